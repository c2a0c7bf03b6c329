#pragma once
// Random pointer input for the random-input pass: presses, moves, releases, taps
// and drags at random points (a few just off the screen), with pauses between
// them, written as a script for the headless runner (tools/input_script.h), so a
// run that fails is replayed exactly with --input. The same seed gives the same
// script.
#include <cstdint>
#include <string>

namespace randominput {

std::string makeScript(std::uint64_t seed, double seconds, int width, int height);

}  // namespace randominput
