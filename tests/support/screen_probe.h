#pragma once
// What the player sees and presses at a point on the screen (origin bottom-left).
#include <initializer_list>
#include <string>

#include "platform/math.h"

// The object drawn on top at a screen point, counting only quads that paint something there.
std::string drawnOnTop(pf::Vec2 at);

// Each object named (or path) is drawn under something at its middle and a press there reaches
// something else.
void expectCovered(const char* what, std::initializer_list<const char*> names);
