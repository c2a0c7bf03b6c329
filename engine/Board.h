#pragma once
// One cell of the level's grid: its piece and panel, the flags through which
// the timed routines keep out of each other's way, and its neighbours.
#include <memory>
#include <vector>

#include "engine/BoardPanel.h"
#include "engine/EngineTypes.h"
#include "engine/GamePiece.h"
#include "engine/PanelDefinition.h"
#include "platform/core.h"

class GameManager;
class PieceDefinition;
class HUDPopUp;
class WinningConditions;

class Board {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    Board(GameManager& owner, CellPos pos, pf::Vec3 local);
    ~Board();
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    pf::Vec3 position;
    pf::Vec3 localPos;
    std::shared_ptr<GamePiece> piece;  // assign through setPiece
    std::unique_ptr<BoardPanel> panel;
    pf::Ref<HUDPopUp> scoreHUD;
    bool isFalling = false;
    bool isActive = true;
    bool isBeingDelayed = false;
    bool mustWait = true;
    CellPos arrayRef;
    GameManager* gm = nullptr;
    Board* top = nullptr;
    Board* bottom = nullptr;
    Board* left = nullptr;
    Board* right = nullptr;
    Board* topLeft = nullptr;
    Board* topRight = nullptr;
    Board* bottomLeft = nullptr;
    Board* bottomRight = nullptr;
    std::vector<Board*> allNeighbourBoards;
    static inline int setDelaycount;
    pf::Vec3 prevPos;
    float scaleVall = 0;

    int x() const { return arrayRef[0]; }
    int y() const { return arrayRef[1]; }
    bool isFilled() const { return piece && piece->pd; }
    PieceDefinition* pd() const { return isFilled() ? piece->pd : nullptr; }
    bool justCreated() const { return isFilled() && piece->justCreated; }
    void setJustCreated(bool v) {
        if (isFilled()) piece->justCreated = v;
    }
    // Makes p this cell's piece and this cell its owner.
    void setPiece(std::shared_ptr<GamePiece> p);

    void init();
    void initNeighbourReferences();
    Board* boardEnumToReference(BoardDirection d) const {
        const unsigned i = static_cast<unsigned>(d);
        return i < 8 ? links_[i] : nullptr;
    }
    Board* getBoardFromDirection(BoardDirection d, int distance) const;
    std::vector<Board*> getAllBoardInDirection(BoardDirection d) const;
    // How many cells in a row, from the next one towards d, hold a matchable
    // piece of this cell's colour; this cell holds a piece.
    int sameColourRun(BoardDirection d) const;

    bool canBeMatched() const {
        return panel && piece && !piece->justCreated && !isFalling && !piece->markedForDestroy &&
               panel->isMatchable();
    }
    bool canBeMatched(bool forSuggestion) const;
    bool preStartMatched() const;
    bool allowGravity() const;
    bool replacementNeeded() const;
    bool causesLandslideEffect() const;

    void createObject(PieceDefinition* type, int slot);
    void reset(PieceDefinition* type, int slot);
    void setSpecialPiece(PieceDefinition* type);
    bool panelHit();
    void SplashDamage();
    void destroyBox();
    void forceDestroyBox();
    void destroyMarked();
    void convertToSpecial(PieceDefinition* type);
    void convertToSpecial(PieceDefinition* type, int slot);
    void convertToSpecialNoDestroy(PieceDefinition* type, int slot);
    void shuffleEffect(pf::GameObject& visual);

    // Gravity and refill.
    void spawnNew(PieceDefinition* type, pf::Vec3 offset, float fallTime, int slot);
    void spawnNewAppear(PieceDefinition* type, float time, int slot);
    static void appearTweeningSubFunction(float value, pf::GameObject& visual);
    void applyTweening(float fallTime);
    void applyTweeningAfterEffects(float time, const std::vector<pf::Vec3>& path);

  private:
    void flyToGoal();
    Board* links_[8] = {};  // the neighbour fields by direction, for the scans
};
