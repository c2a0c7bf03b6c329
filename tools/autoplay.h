#pragma once
// Automated player for testing: plays the loaded level scene until the level
// ends, with a greedy choice among the possible moves, or a random one (a
// player who swaps without looking: the levels must be lost that way).
#include <cstdint>
#include <optional>
#include <random>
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
    int limit = 0;          // the level's move limit, or its seconds on a timed level
    double used = 0;  // moves (or the level clock's seconds) used when the goals were met or play stopped
    std::string line() const;
};

// Plan: looks a swap ahead on a copy of the board (lines, specials, what falls and matches
// again, the goals' wants), then the best reply: the walk's player.
enum class Mode { Greedy, Random, Plan };

// Runs frames of the loaded level scene, at most maxSeconds of game time. The
// random player draws its moves from its own source, seeded with seed.
Result play(Mode mode = Mode::Greedy, std::uint64_t seed = 1, double maxSeconds = 1800);

// Plays in the frames the game runs itself (a window): the loaded level to its end, then the
// same level again, for as long as the game runs. For measuring play.
void playInFrames();

// The board alone: the swap the automated player would make now, when the board takes
// one (the level running, not paused, settled, no power-up at work, no goal met yet).
struct Move {
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
};
// The random player's swap instead when draw is given: any possible move, drawn from it.
std::optional<Move> nextMove(Mode mode = Mode::Greedy, std::mt19937_64* draw = nullptr);
// The screen point (pixels from the top left) of a board cell's middle.
std::optional<std::pair<float, float>> cellOnScreen(int x, int y);

}  // namespace autoplay
