#pragma once
// Enumerations shared by the board, the level loop and the type families.
// Their integer values are stored and compared, so they are fixed.
#include <array>

enum class BoardType { Square = 0, Hexagon = 1 };
enum class NewPieceMethod { Appear = 0, FallByGravity = 1 };
enum class Gravity { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
enum class GameState { GameActive = 0, GameFinalizing = 1, GameOver = 2 };
enum class BoardDirection {
    Top = 0,
    Bottom = 1,
    Left = 2,
    Right = 3,
    BottomRight = 4,
    BottomLeft = 5,
    TopLeft = 6,
    TopRight = 7
};

// A cell position {x, y}: x the column from the left, y the row from the bottom.
using CellPos = std::array<int, 2>;
