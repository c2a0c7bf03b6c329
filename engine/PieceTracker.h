#pragma once
// Touch components of the board visuals. A piece visual carries a PieceTracker,
// a panel visual that takes taps a PanelTracker. Their enabled state is part of
// the model: a disabled PieceTracker marks a piece that may not be dragged.
#include "engine/EngineTypes.h"
#include "platform/core.h"

class PieceTracker : public pf::Component {
public:
    CellPos arrayRef{0, 0};
    static inline bool isBeingDragged = false;
    static inline CellPos dragOrigin{0, 0};
};

class PanelTracker : public pf::Component {
public:
    CellPos arrayRef{0, 0};
    int x() const { return arrayRef[0]; }
    int y() const { return arrayRef[1]; }
};
