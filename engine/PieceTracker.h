#pragma once
// Touch components of the board visuals. A piece visual carries a PieceTracker,
// a panel visual that takes taps a PanelTracker. Their enabled state is part of
// the model: a disabled PieceTracker marks a piece that may not be dragged.
#include <string>

#include "engine/EngineTypes.h"
#include "platform/core.h"
#include "platform/routines.h"

class PieceTracker : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    CellPos arrayRef{0, 0};
    static inline bool isBeingDragged;
    static inline CellPos dragOrigin;
    static inline bool inpowerupmode;

    void onPointerDown() override;
    void onPointerEnter() override;
    void onPointerUp() override;
    void onPointerClick() override;

    // Applies the armed power-up to this piece's cell.
    void makedelay();
    // Disarms the power-up and refreshes the strip.
    static void commonCodeForPowerUps();
    // Draws the colour changer's next colour.
    void changecolor();

    // The lollipop figure of the strip grows over a cell.
    static void showLollipopAt(pf::Vec3 position);

    // A repainted visual keeps the look of its template here, for the pool to get it back.
    void rememberOwnLook();
    void restoreOwnLook();

    PF_METHODS(PieceTracker, pf::Component, PF_M(PieceTracker, makedelay), PF_M(PieceTracker, changecolor))

  private:
    pf::Routine applyLater(float delay);
    std::string ownSprite_, ownName_;
    bool repainted_ = false;
};

class PanelTracker : public pf::Component {
  public:
    CellPos arrayRef{0, 0};
    int x() const { return arrayRef[0]; }
    int y() const { return arrayRef[1]; }

    void onEnable() override;
    void onPointerClick() override;
};
