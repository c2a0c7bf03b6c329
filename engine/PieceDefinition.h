#pragma once
// The piece type family: one shared component per kind of piece on the piece
// manager object. A type's index there is its type number.
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "platform/core.h"

class Board;
class GamePiece;
class GameManager;

using CellList = std::vector<Board*>;

class PieceDefinition : public pf::Component {
  public:
    bool createdByMatch = true;
    bool isSpecial = false;
    bool isDestructible = true;
    bool allowGravity = true;
    bool landslideEffect = false;
    bool ignoreReset = false;
    int scorePerCube = 0;
    std::vector<std::string> skin;  // template name per colour slot
    std::string FivepowerAnim;

    // The overridable operations, in their fixed order.
    virtual bool matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                                 CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) = 0;
    virtual bool performPower(CellPos pos);
    virtual bool powerMatched(int x1, int y1, int x2, int y2, bool execute, PieceDefinition* pdMain,
                              PieceDefinition* pdSub);
    virtual bool powerMatched(CellPos posA, CellPos posB, bool execute, GamePiece* thisGp,
                              GamePiece* otherGp);
    virtual void onGameStart(Board& cell);
    virtual void onPieceCreated(GamePiece& piece);
    virtual void onPieceDestroyed(GamePiece& piece);
    virtual void onPieceClicked(GamePiece& piece);
    virtual void onPlayerMove(Board& cell);
    virtual void onBoardStabilize(Board& cell);
    virtual void splashDamage(Board& cell);
    // Template name of the look of colour slot c; empty when there is none.
    virtual std::string getSkin(int c);
    virtual PieceDefinition* chanceToSpawnThis(int x, int y);
    virtual int skinToUseDuringSpawn(int x, int y);
    virtual void extraPiecePositioning(pf::GameObject& visual);
    virtual void checkPattern(int x, int y, int checkNum);

    // Scans the lines through `cell` that a match there takes (X, Y, TRBL, TLBR; a list
    // holds two or more cells or none); false, lists untouched, when no line starts there.
    static bool scanLines(Board& cell, CellList& lx, CellList& ly, CellList& ltrbl, CellList& ltlbr);
    static GameManager& gm();
};

class NormalPiece : public PieceDefinition {
  public:
    bool matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                         CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) override;
    bool performPower(CellPos pos) override;
    bool powerMatched(int x1, int y1, int x2, int y2, bool execute, PieceDefinition* pdMain,
                      PieceDefinition* pdSub) override;
    using PieceDefinition::powerMatched;
};

// The starting point for a new piece type: every hook empty.
class aTemplate1 : public PieceDefinition {
  public:
    bool matchConditions(int, int, CellList&, CellList&, CellList&, CellList&) override { return false; }
    bool performPower(CellPos) override { return false; }
    bool powerMatched(CellPos, CellPos, bool, GamePiece*, GamePiece*) override { return false; }
    using PieceDefinition::powerMatched;
    void onGameStart(Board&) override {}
    void onPieceCreated(GamePiece&) override {}
    void onPieceDestroyed(GamePiece&) override {}
    void onPieceClicked(GamePiece&) override {}
    void onPlayerMove(Board&) override {}
    void onBoardStabilize(Board&) override {}
    void splashDamage(Board&) override {}
    std::string getSkin(int c) override { return PieceDefinition::getSkin(c); }
    PieceDefinition* chanceToSpawnThis(int, int) override { return nullptr; }
    int skinToUseDuringSpawn(int, int) override { return 0; }
    void extraPiecePositioning(pf::GameObject&) override {}
    void checkPattern(int x, int y, int checkNum) override;
};
