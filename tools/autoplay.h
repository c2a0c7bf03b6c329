#pragma once
// Automated player for testing: plays the loaded level scene with a greedy
// choice among the possible moves until the level ends.
#include <cstdint>
#include <string>

namespace autoplay {

struct Result {
    bool ended = false;  // the level reached its result within the time allowed
    bool won = false;
    std::int64_t score = 0;
    int stars = 0;
    int movesUsed = 0;
    double seconds = 0;     // simulated seconds played
    int treasures = 0;      // collected
    double endSeconds = 0;  // from the goals met to the result page (a win), simulated seconds
    std::string line() const;
};

// Runs frames of the loaded level scene, at most maxSeconds of game time.
Result play(double maxSeconds = 1800);

}  // namespace autoplay
