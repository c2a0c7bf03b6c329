#pragma once
// Touch components of the board visuals. A piece visual carries a PieceTracker,
// a panel visual that takes taps a PanelTracker. Their enabled state is part of
// the model: a disabled PieceTracker marks a piece that may not be dragged.
#include "engine/EngineTypes.h"
#include "platform/core.h"

class PieceTracker : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    CellPos arrayRef{0, 0};
    static inline bool isBeingDragged;
    static inline CellPos dragOrigin;

    void onPointerDown() override;
    void onPointerEnter() override;
    void onPointerUp() override;
    void onPointerClick() override;

    // Applies the armed power-up to this piece's cell.
    void makedelay();
    // Disarms the power-up and refreshes the strip.
    void commonCodeForPowerUps();
    // Draws the colour changer's next colour.
    void changecolor();

    PF_METHODS(PieceTracker, pf::Component, PF_M(PieceTracker, makedelay), PF_M(PieceTracker, changecolor))
};

class PanelTracker : public pf::Component {
  public:
    CellPos arrayRef{0, 0};
    int x() const { return arrayRef[0]; }
    int y() const { return arrayRef[1]; }

    void onEnable() override;
    void onPointerClick() override;
};
