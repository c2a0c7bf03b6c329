#pragma once
// Portals: a piece resting on an entrance is carried to the paired exit and
// falls on from there. Entrances and exits pair by equal durability.
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/PanelDefinition.h"

class PortalA : public ConstantFlagPanel {
  public:
    PortalA() : ConstantFlagPanel({false, false, false, true, false, false, true}) {}

    // Parallel lists: entry i of boardB is the exit paired with entry i of boardA.
    std::vector<Board*> boardA;
    std::vector<Board*> boardB;
    pf::Ref<GameManager> gm;

    void awake() override;
    bool gotHit(BoardPanel&) override { return false; }
    bool splashDamage(BoardPanel&) override { return false; }
    void onGameStart(Board& cell) override;
    void onPanelCreate(BoardPanel& p) override;
    void onPanelDestroy(BoardPanel&) override {}
    void onPlayerMove(BoardPanel&) override {}
    void onBoardStabilize(BoardPanel&) override {}
    bool allowsGravity(BoardPanel& p) override;

    // The cell past the given one in the direction of gravity; may lie off the board.
    CellPos getExitPath(const Board& cell) const;

  private:
    bool asking_ = false;  // the rule is being answered (it asks the board, which may ask it again)
};

class PortalB : public ConstantFlagPanel {
  public:
    PortalB() : ConstantFlagPanel({false, false, false, true, true, false, false}) {}
    bool gotHit(BoardPanel&) override { return false; }
    bool splashDamage(BoardPanel&) override { return false; }
    void onPanelCreate(BoardPanel& p) override;
    void onPanelDestroy(BoardPanel&) override {}
    void onPlayerMove(BoardPanel&) override {}
    void onBoardStabilize(BoardPanel&) override {}
};
