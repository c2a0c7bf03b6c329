#pragma once
// The game's one random source: xoshiro256** (Blackman and Vigna), seeded through
// splitmix64, with our own range mappings so that a seed gives the same run on
// every standard library.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pf::rng {

void seed(uint64_t s);
// The raw 64-bit output of the generator.
uint64_t next();

// An integer in [a, b) without bias; a >= b returns a and draws nothing.
int range(int a, int b);
// A decimal in [a, b], both ends reachable (24-bit steps).
float range(float a, float b);
// A decimal in [0, 1], both ends reachable.
float value();

// Tests: the next calls take these draws in order instead of the generator, one
// draw per call: an integer range returns the draw (rounded down) clamped into
// [a, b - 1], a decimal call returns the draw as it is. When the script runs out
// the generator takes over again.
void script(std::vector<double> draws);
void clearScript();
size_t scriptRemaining();

// A second source, for draws that change only what is shown (a backdrop, a
// sparkle): seeded with the first, never scripted, and drawing from it leaves
// the first source's sequence as it was.
namespace looks {
// An integer in [a, b) without bias; a >= b returns a and draws nothing.
int range(int a, int b);
}  // namespace looks

}  // namespace pf::rng
