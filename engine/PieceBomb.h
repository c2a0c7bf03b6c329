#pragma once
// The bomb (type 3): made by two crossing lines, blasts the cells around it.
#include <memory>

#include "engine/EngineTypes.h"
#include "engine/PieceDefinition.h"
#include "platform/core.h"
#include "platform/routines.h"

class BombPiece : public PieceDefinition {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    BombPiece() { isSpecial = true; }
    static inline pf::Current<BombPiece> mee;

    void awake() override;
    void start() override { mee = selfAs<BombPiece>(); }

    bool matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                         CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) override;
    bool performPower(CellPos arrayRef) override;
    bool powerMatched(CellPos posA, CellPos posB, bool execute, GamePiece* thisGp,
                      GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;

    // Every cell within `radius` of arrayRef (not the cell itself) goes 0.1 s later.
    void doBombPower(CellPos arrayRef, int radius);
    pf::Routine doPowerMergeX(CellPos posA, CellPos posB, int radius);
    pf::Routine doPowerMergeXX(CellPos posA, CellPos posB, int radius, std::shared_ptr<GamePiece> thisGp,
                               std::shared_ptr<GamePiece> otherGp);
};
