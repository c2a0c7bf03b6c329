#pragma once
// Row and column clearers (types 1 and 2), the line pass that every line power
// uses, and the behaviours of the row and column sweep effects.
#include <initializer_list>

#include "engine/EngineTypes.h"
#include "engine/PieceDefinition.h"
#include "platform/core.h"
#include "platform/routines.h"

namespace linepass {

// Which specials met on the way a pass fires at once.
enum class Fire { Nothing, ColumnClearers, RowClearers };

struct Rules {
    bool leaveColourClearers = true;
    Fire clearers = Fire::Nothing;
    bool bombs = false;
};

// Schedules the destruction of every cell from origin's neighbour to the edge,
// direction by direction, 0.1 s apart, worth `score` points each.
void run(CellPos origin, std::initializer_list<BoardDirection> dirs, Rules rules, int score);

// The four passes of the clearers and their combinations.
inline constexpr Rules rowRules{true, Fire::ColumnClearers, true};
inline constexpr Rules columnRules{true, Fire::RowClearers, true};
inline constexpr Rules diagonalRules{false, Fire::Nothing, false};
inline constexpr Rules comboColumnRules{true, Fire::ColumnClearers, true};
inline constexpr Rules comboRowRules{true, Fire::RowClearers, true};
// Passes that fire nothing at once (bomb with a clearer).
inline constexpr Rules quietRules{true, Fire::Nothing, false};

}  // namespace linepass

class HorizontalPiece : public PieceDefinition {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    HorizontalPiece() { isSpecial = true; }
    static inline pf::Current<HorizontalPiece> mee;

    void awake() override;
    void start() override { mee = selfAs<HorizontalPiece>(); }

    bool matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                         CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) override;
    bool performPower(CellPos arrayRef) override;
    bool powerMatched(CellPos posA, CellPos posB, bool execute, GamePiece* thisGp,
                      GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;

    // The row (square board) or both diagonals (hexagon board) through arrayRef.
    void doHorizontalPower(CellPos arrayRef);
    pf::Routine doPowerMergeHV(CellPos posA, CellPos posB, CellPos thisBd, CellPos otherBd);
};

class VerticalPiece : public PieceDefinition {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    VerticalPiece() { isSpecial = true; }
    static inline pf::Current<VerticalPiece> mee;

    void awake() override;
    void start() override { mee = selfAs<VerticalPiece>(); }

    bool matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                         CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) override;
    bool performPower(CellPos arrayRef) override;
    bool powerMatched(CellPos posA, CellPos posB, bool execute, GamePiece* thisGp,
                      GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;

    // The column through arrayRef, on both board kinds.
    void doVerticalPower(CellPos arrayRef);
    pf::Routine doPowerMergeHV(CellPos posA, CellPos posB, CellPos thisBd, CellPos otherBd);
};

// The sweep effects: a stretch along the line in 0.2 s, then a fade in 0.2 s.
class horizontalAnimScript : public pf::Component {
  public:
    void awake() override;
    void start() override;
    void onEnable() override;
    void animate();
    void init();
    PF_METHODS(horizontalAnimScript, pf::Component, PF_M(horizontalAnimScript, animate),
               PF_M(horizontalAnimScript, init))

  protected:
    virtual pf::Vec3 stretched() const { return {70, 2, transform().localScale().z}; }

  private:
    pf::Vec3 restScale_{1, 1, 1};
    bool started_ = false;
};

class verticalAnimScript : public horizontalAnimScript {
  protected:
    pf::Vec3 stretched() const override { return {2, 70, transform().localScale().z}; }
};
