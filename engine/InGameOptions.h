#pragma once
#include "engine/EngineTypes.h"

// Scene values of the level object that differ between boards.
struct InGameOptions {
    BoardType boardType = BoardType::Square;
    bool pooling = true;
    bool eliminatePreStartMatch = true;
    Gravity gravity = Gravity::DOWN;
    NewPieceMethod newPieceMode = NewPieceMethod::FallByGravity;
    float cellSize = 1.0f;
    // The goal tracker runs (goal check, clock, goal displays): on in the game's
    // "InGame", off on boards built only to exercise the engine.
    bool goals = false;
};
