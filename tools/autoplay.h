#pragma once
// Automated player for testing: plays the loaded level scene with a greedy
// choice among the possible moves until the level ends.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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

// Plays in the frames the game runs itself (a window): the loaded level to its end, then the
// same level again, for as long as the game runs. For measuring play.
void playInFrames();

// The board alone: the swap the automated player would make now, when the board takes
// one (the level running, not paused, settled, no power-up at work, no goal met yet).
struct Move {
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
};
std::optional<Move> nextMove();
// The screen point (pixels from the top left) of a board cell's middle.
std::optional<std::pair<float, float>> cellOnScreen(int x, int y);

}  // namespace autoplay
