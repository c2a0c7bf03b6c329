#pragma once
// The special piece types, in their type order after the normal piece.
#include "engine/PieceBomb.h"
#include "engine/PieceClearers.h"
#include "engine/PieceColorClearer.h"
#include "engine/PieceWave.h"
