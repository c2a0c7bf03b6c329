#pragma once
// Scripted pointer input for the headless runner: one action per line at a
// simulated time, so a play can be replayed from a seed and a script.
//
//   # comments and blank lines are skipped
//   0.5  press   X Y          pointer down at pixel (X, Y) counted from the top left, as a
//                             screenshot, the window and xdotool count them
//   0.55 move    X Y
//   0.6  release X Y
//   2.0  drag    X Y NX NY    press at (X, Y), move onto (NX, NY), release there, over three frames
//   3.0  click   NAME         press and release on the active object NAME (or a "/" path)
#include <string>
#include <vector>

namespace inputscript {

struct Action {
    double at = 0;
    enum Kind { Press, Move, Release, Drag, Click } kind = Press;
    float x = 0, y = 0;    // pixels from the top left
    float nx = 0, ny = 0;  // where a drag ends
    std::string name;      // the clicked object
};

// Parses a script; false with a message naming the line on a bad one.
bool parse(const std::string& text, std::vector<Action>& out, std::string& error);
bool load(const std::string& path, std::vector<Action>& out, std::string& error);
// Plays the actions on the world's clock (a global routine, started now).
void start(std::vector<Action> actions);

}  // namespace inputscript
