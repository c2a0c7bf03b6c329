#pragma once
// The colour clearer (type 4): made by a line of five; clears one colour, and
// runs the swap combinations with plain pieces, clearers, bombs and itself.
// Its sweeps also carry out the magic-ball power-up.
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/PieceDefinition.h"
#include "platform/core.h"
#include "platform/routines.h"

class Board;

class SpecialFive : public PieceDefinition {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    SpecialFive() { isSpecial = true; }
    static inline pf::Current<SpecialFive> mee;

    // Sparks of running sweeps, removed at the next clean-up (shared by every sweep).
    std::vector<pf::Ref<pf::GameObject>> effGMList;
    // Where the sparks of the sweep that set it last start.
    pf::Vec3 aa;

    void awake() override;
    void start() override;

    bool matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                         CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) override;
    bool performPower(CellPos arrayRef) override;
    bool powerMatched(CellPos posA, CellPos posB, bool execute, GamePiece* thisGp,
                      GamePiece* otherGp) override;
    using PieceDefinition::powerMatched;
    void extraPiecePositioning(pf::GameObject& visual) override;

    // The colour sweep: every plain piece of slotNum, cleared about 1 s after the sparks.
    pf::Routine specialFiveColored(CellPos arrayRef, CellPos thisBd, int slotNum, float delay, bool visuals);
    pf::Routine specialMergeFive(CellPos posA, CellPos posB, std::shared_ptr<GamePiece> thisGp,
                                 std::shared_ptr<GamePiece> otherGp, float delay);
    pf::Routine doPowerMergeFiveVH(CellPos posA, CellPos posB, std::shared_ptr<GamePiece> thisGp,
                                   std::shared_ptr<GamePiece> otherGp, float delay);
    pf::Routine TovinPowerUp(CellPos posA, CellPos posB, std::shared_ptr<GamePiece> thisGp,
                             std::shared_ptr<GamePiece> otherGp, float delay);
    pf::Routine doPowerMergeFiveFive(CellPos posA, CellPos posB, std::shared_ptr<GamePiece> thisGp,
                                     std::shared_ptr<GamePiece> otherGp);
    // The magic ball on a row or column clearer, or on a bomb (tapped cell thisGp).
    pf::Routine specialFiveColoredVH(CellPos arrayRef, CellPos thisGp, int slotNum, float delay,
                                     bool visuals);
    pf::Routine specialFiveColoredBomb(CellPos arrayRef, CellPos thisGp, int slotNum, float delay,
                                       bool visuals);

    // Entry points of the magic ball (the cell input calls them on mee).
    void specialfive_powerup(CellPos arrayRef, CellPos thisBd, int slotNum, float delay, bool visuals);
    void specialfive_tov(CellPos arrayRef, CellPos thisBd, int slotNum, float delay, bool visuals);
    void specialfive_tov_bomb(CellPos arrayRef, CellPos thisBd, int slotNum, float delay, bool visuals);

    // The colour changer: every plain piece of slotNum, and the tapped piece,
    // takes the strip's chosen colour, one after another.
    void colorChange_tovin(CellPos arrayRef, CellPos thisBd, int slotNum, float delay, bool visuals);
    pf::Routine Tov_ColorChange(CellPos thisBd, int slotNum, bool visuals);
    // Repaints one cell's piece after the delay; the cell is looked at for lines 3 s later.
    pf::Routine ChangeColorInTime(CellPos thisBd, float delay);

    // How one conversion sweep runs (the four rows of its table).
    struct ConversionSweep {
        bool bombs;           // converts to bombs, else to row or column clearers
        bool skinSpark;       // the spark is a copy of this type's own look
        float flight;         // spark travel time
        float waitBefore;     // per cell, before the spark is kept or the piece converted
        float waitAfterKeep;  // per cell, after the spark is kept
        bool keepSparks;      // sparks wait in effGMList for the clean-up 1 s after the last cell
    };

  private:
    // The piece that set the sweep off is given; the merge, if any, is done.
    pf::Routine conversionSweep(ConversionSweep how, int slot, std::shared_ptr<GamePiece> trigger,
                                bool fromPartnerCell, std::shared_ptr<GamePiece> partner, float delay);
    // A colour clearer set off by a tapped clearer or bomb: the sweep starts after the swap time.
    pf::Routine tappedSweep(ConversionSweep how, CellPos tappedCell, int slotNum, float delay);
    pf::Routine detonationQueue(std::vector<std::shared_ptr<GamePiece>> toBeDestroyed, bool bombs);
    pf::Ref<pf::GameObject> makeSpark(const std::string& templ);
};

namespace colourclearer {
// A cell that a sweep visits: filled with a plain piece of the colour.
bool qualifies(const Board& c, int slot);
}  // namespace colourclearer
