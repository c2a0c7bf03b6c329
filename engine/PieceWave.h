#pragma once
// The whole-board wave (type 5), made by a line of six, and the treasure piece
// (type 6), which only the refill brings in.
#include "engine/EngineTypes.h"
#include "engine/PieceDefinition.h"
#include "platform/core.h"
#include "platform/routines.h"

namespace wave {
// Strikes every cell of the grid at 0.05 s per column plus row of distance from
// origin, `score` points each.
void layOut(CellPos origin, int score);
}  // namespace wave

class SpecialSix : public PieceDefinition {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    SpecialSix() { isSpecial = true; }
    static inline pf::Current<SpecialSix> mee;

    void awake() override;
    void start() override { mee = selfAs<SpecialSix>(); }

    bool matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                         CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) override;
    bool performPower(CellPos arrayRef) override;
    bool powerMatched(int x1, int y1, int x2, int y2, bool execute, PieceDefinition* pdMain,
                      PieceDefinition* pdSub) override;
    using PieceDefinition::powerMatched;

    void doPower6Match(CellPos pos);
    pf::Routine doPower6Merge(int posX1, int posY1, int posX2, int posY2);
};

class TreasurePiece : public PieceDefinition {
  public:
    TreasurePiece() {
        isSpecial = true;
        createdByMatch = false;
        isDestructible = false;
    }

    bool matchConditions(int, int, CellList&, CellList&, CellList&, CellList&) override { return false; }
    bool performPower(CellPos) override { return false; }
    bool powerMatched(int, int, int, int, bool, PieceDefinition*, PieceDefinition*) override { return false; }
    using PieceDefinition::powerMatched;
    void onPieceCreated(GamePiece& gp) override;
    void onPieceDestroyed(GamePiece& gp) override;
    PieceDefinition* chanceToSpawnThis(int x, int y) override;
    int skinToUseDuringSpawn(int x, int y) override;
};
