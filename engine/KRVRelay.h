#pragma once
// The relay of board-wide events: it fans each one out to the piece type and
// the panel type of every cell, so the type families can react without the
// level loop knowing them.
#include <cstdint>

class GameManager;
class WinningConditions;

class KRVRelay {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    // Cleared by every player move; nothing reads it.
    static inline bool isStabled;

    static GameManager* gm();
    static WinningConditions* wc();

    static void onGameStart();
    static void onPreGameStart() {}
    static void onPlayerMove();
    static void onBoardStabilize();
    static void onComboEnd();
    static void onCombo() {}
    static std::int64_t onScoreIssue(std::int64_t gain) { return gain; }
    static void onPieceClick(int x, int y);
    static void onPanelClick(int x, int y);
    static void onNoMoreMoves() {}
    static void onBoardReset() {}
};
