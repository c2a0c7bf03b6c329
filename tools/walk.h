#pragma once
// The walk: the whole game played as a player takes it, from a cold start on the
// store given, every level of the level file in order and the other roads once each,
// with the screen checks (tools/screen_checks.h) on every screen it reaches. Presses
// go through the pointer as the mouse's do.
#include <string>

#include "app/bootstrap.h"

namespace walk {

struct Options {
    bool pressEveryButton = true;  // the dead-button check (a forked copy per button)
    int levels = 0;                // levels played from the level file (0: every one)
};

// Before the game starts: the walk's wall clock, and its store (a file, so a second launch
// finds it: a private temporary one in place of ":memory:"). Returns the store's path.
std::string prepare(const std::string& prefsPath);

// Plays the walk on the game started with `start`; prints one line per screen and a last
// line "walk: <n> levels won, <m> screens checked, <k> faults". 0 when there was no fault.
int run(const Options& options, const app::StartOptions& start);

// The checks on the screen as it stands, one line per fault; the fault count.
int checkNow(const std::string& screen, bool pressEveryButton);

}  // namespace walk
