#pragma once
// The panel type family: the floor or blocker layer of a cell. One shared
// component per type on the panel manager object; a type's index there is the
// level file's panel digit.
#include <string>
#include <vector>

#include "platform/core.h"

class Board;
class BoardPanel;
class GameManager;

class PanelDefinition : public pf::Component {
  public:
    bool isInFront = false;
    bool hasStartingPiece = true;
    bool hasDefaultPanel = true;
    bool hasNoSkin = false;
    int defaultStrength = 0;
    std::vector<std::string> skin;  // template name per remaining durability

    // The operations, in the order of their slots.
    virtual bool gotHit(BoardPanel& p);
    virtual void onGameStart(Board& cell);
    virtual void onPanelCreate(BoardPanel& p);
    virtual void onPanelDestroy(BoardPanel& p);
    virtual void onPanelClicked(BoardPanel& p);
    virtual void onPlayerMove(BoardPanel& p);
    virtual void onBoardStabilize(BoardPanel& p);
    virtual bool splashDamage(BoardPanel& p);
    virtual bool allowsGravity(BoardPanel& p) = 0;
    virtual bool isMatchable(BoardPanel& p) = 0;
    virtual bool isSwitchable(BoardPanel& p) = 0;
    virtual bool isDestructible(BoardPanel& p) = 0;
    virtual bool isStealable(BoardPanel& p) = 0;
    virtual bool isFillable(BoardPanel& p) = 0;
    virtual bool isSolid(BoardPanel& p) = 0;
    virtual void playAudioVisuals(BoardPanel& p) = 0;

    static GameManager& gm();
};

// A type whose flags are constants (every type of the game but the hole and the
// portal entry, whose gravity flag follows a rule).
class ConstantFlagPanel : public PanelDefinition {
  public:
    struct Flags {
        bool allowsGravity, isMatchable, isSwitchable, isDestructible, isStealable, isFillable, isSolid;
    };
    explicit ConstantFlagPanel(Flags f) : flags_(f) {}
    bool allowsGravity(BoardPanel&) override { return flags_.allowsGravity; }
    bool isMatchable(BoardPanel&) override { return flags_.isMatchable; }
    bool isSwitchable(BoardPanel&) override { return flags_.isSwitchable; }
    bool isDestructible(BoardPanel&) override { return flags_.isDestructible; }
    bool isStealable(BoardPanel&) override { return flags_.isStealable; }
    bool isFillable(BoardPanel&) override { return flags_.isFillable; }
    bool isSolid(BoardPanel&) override { return flags_.isSolid; }
    void playAudioVisuals(BoardPanel&) override {}

  private:
    Flags flags_;
};

// The ordinary floor.
class BasicPanel : public ConstantFlagPanel {
  public:
    BasicPanel() : ConstantFlagPanel({true, true, true, true, true, true, false}) {}
    bool gotHit(BoardPanel&) override { return false; }
    bool splashDamage(BoardPanel&) override { return false; }
};

// A hole: pieces pass through it and never rest in it.
class EmptyPanel : public ConstantFlagPanel {
  public:
    EmptyPanel() : ConstantFlagPanel({false, true, false, true, true, false, false}) {}
    bool gotHit(BoardPanel&) override { return false; }
    bool splashDamage(BoardPanel&) override { return false; }
    bool allowsGravity(BoardPanel& p) override;
};

// Blockers: base hit, their own splash, a sound and an effect per hit.
class BlockerPanel : public ConstantFlagPanel {
  public:
    BlockerPanel(Flags f, std::string sound, int effect)
        : ConstantFlagPanel(f), sound_(std::move(sound)), effect_(effect) {}
    void playAudioVisuals(BoardPanel& p) override;

  private:
    std::string sound_;
    int effect_;
};

class FrostPanel : public BlockerPanel {
  public:
    FrostPanel() : BlockerPanel({false, false, false, false, false, true, true}, "icePanelHitFx", 13) {}
    bool splashDamage(BoardPanel& p) override;
};
class LockedPanel : public BlockerPanel {
  public:
    LockedPanel() : BlockerPanel({true, true, false, true, false, false, false}, "lockedPanelHitFx", 12) {}
    bool splashDamage(BoardPanel&) override { return false; }
};
class RockPanel : public BlockerPanel {
  public:
    RockPanel() : BlockerPanel({false, false, false, false, false, false, true}, "rockPanelHitFx", 11) {}
    bool splashDamage(BoardPanel& p) override;
};
class ShadedPanel : public BlockerPanel {
  public:
    ShadedPanel() : BlockerPanel({true, true, true, true, true, true, false}, "shadedPanelHitFx", 14) {}
    bool splashDamage(BoardPanel&) override { return false; }
};
class bearRescue : public BlockerPanel {
  public:
    bearRescue() : BlockerPanel({true, true, true, true, true, true, false}, "shadedPanelHitFx", 14) {}
    bool splashDamage(BoardPanel&) override { return false; }
};
class dummyFrostPanel : public BlockerPanel {
  public:
    dummyFrostPanel() : BlockerPanel({false, false, false, false, false, true, true}, "icePanelHitFx", 13) {}
    bool splashDamage(BoardPanel& p) override;
};

// The starting point for a new panel type: two durability steps per hit.
class aTemplate2 : public ConstantFlagPanel {
  public:
    aTemplate2() : ConstantFlagPanel({true, true, true, true, true, true, false}) {}
    bool gotHit(BoardPanel& p) override;
    void onGameStart(Board&) override {}
    void onPanelCreate(BoardPanel&) override {}
    void onPanelDestroy(BoardPanel&) override {}
    void onPanelClicked(BoardPanel&) override {}
    void onPlayerMove(BoardPanel&) override {}
    void onBoardStabilize(BoardPanel&) override {}
    bool splashDamage(BoardPanel&) override { return false; }
};
