/*
 * Ties a cell to a panel type that many cells can share: the type holds the rules, this object the
 * state of the one cell. The is... and allows... questions are passed to the type together with
 * this object, so the answer can depend on that state.
 */
#pragma once
// The floor or blocker layer of a cell: its panel type, the hits it can still
// take and up to three visuals.
#include "engine/PanelDefinition.h"
#include "platform/core.h"

class Board;
class PanelDefinition;

class BoardPanel {
  public:
    // Stores its arguments and builds no visuals; those appear with initPanels or createPanels.
    BoardPanel(PanelDefinition* type, int strength, Board* owner);
    ~BoardPanel();
    BoardPanel(const BoardPanel&) = delete;
    BoardPanel& operator=(const BoardPanel&) = delete;

    // Zero is a layer still standing; below zero a hit that is taken turns the cell into panel
    // type 0, unless it has that type already.
    int durability = 0;
    Board* master = nullptr;
    // Not owned, and used without a null test by the questions below.
    PanelDefinition* pnd = nullptr;
    pf::Ref<pf::GameObject> backPanel;
    pf::Ref<pf::GameObject> frontPanel;
    pf::Ref<pf::GameObject> defaultPanel;

    void initPanels();
    void setType(PanelDefinition* type, int strength);
    void setStrength(int strength);
    bool gotHit();
    bool splashDamage();
    void createPanels();
    void destroyPanels();
    void createFrontPanel();
    void createBackPanel();
    void createDefaultPanel();
    void attachPanelScript();
    void onPanelCreate();
    void onPanelDestroy();

    bool isDestructible();
    bool isFillable();
    bool isSolid();
    bool isStealable();
    bool allowsGravity();
    bool isMatchable();
    bool isSwitchable();

  private:
    int skinIndex() const;
    pf::Ref<pf::GameObject> makeVisual(const std::string& templateName);
    void place(pf::GameObject& visual);
};

inline bool BoardPanel::isDestructible() { return pnd->isDestructible(*this); }
inline bool BoardPanel::isFillable() { return pnd->isFillable(*this); }
inline bool BoardPanel::isSolid() { return pnd->isSolid(*this); }
inline bool BoardPanel::isStealable() { return pnd->isStealable(*this); }
inline bool BoardPanel::allowsGravity() { return pnd->allowsGravity(*this); }
inline bool BoardPanel::isMatchable() { return pnd->isMatchable(*this); }
inline bool BoardPanel::isSwitchable() { return pnd->isSwitchable(*this); }
