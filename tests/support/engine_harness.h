#pragma once
// Test harness for the board: builds a level scene from a small text grid,
// records a time-stamped log of board events, and runs the frame loop until a
// condition holds (failing the test loudly on a time-out).
//
// Grid tokens, one per cell, rows from the top row down, separated by spaces:
//   <piece>[<special>][:<panel><strength>]
//   piece:   0..8 colour slot, '.' any colour, '-' no piece at the start
//   special: h row clearer, v column clearer, b bomb, c colour clearer, w wave, t treasure
//   panel:   _ floor, e hole, f frost, l lock, r rock, g glass, p portal in, q portal out, B bear
//   strength: a digit (the level file's strength; default 1)
// Examples: "3", "2:f2", "-:r1", ".h", "-:e".
#include <functional>
#include <string>
#include <vector>

#include "engine/BoardEvents.h"
#include "engine/EngineTypes.h"
#include "engine/GameManager.h"
#include "platform/log.h"

namespace harness {

struct LoggedEvent {
    double t = 0;
    boardevents::Kind kind{};
    int x = -1, y = -1;
    long long a = 0, b = 0;
    std::string text;
    std::string str() const;
};

class EventLog {
  public:
    std::vector<LoggedEvent> events;
    std::vector<LoggedEvent> of(boardevents::Kind k) const;
    int count(boardevents::Kind k) const;
    int count(boardevents::Kind k, std::string_view text) const;
    // Every event as one line each, in order.
    std::string dump() const;
    void clear() { events.clear(); }
};

struct BoardSetup {
    std::vector<std::string> rows;  // top row first
    int colours = 5;
    BoardType boardType = BoardType::Square;
    bool preStartRemoval = false;
    bool pooling = true;
    Gravity gravity = Gravity::DOWN;
    NewPieceMethod mode = NewPieceMethod::FallByGravity;
    int starsScoreNumber = 1000;
    unsigned long long seed = 1;
    int normalScore = 20;  // scorePerCube of the plain type
    bool clearPrefs = true;
    // Effect objects draw from the game's random source (their particles), which
    // would take scripted draws; they are off unless asked for.
    bool effects = false;
    // Runs before the level object is built (booster choices, record tweaks).
    std::function<void()> beforeBuild;
    // Runs after the level object is built and the grid is applied, before the first frame.
    std::function<void(GameManager&)> beforeFirstFrame;
};

// Resets every static the engine and its neighbours keep between levels.
void resetStatics();

class EngineHarness {
  public:
    explicit EngineHarness(const BoardSetup& setup, bool startFrame = true);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    GameManager& gm() const { return *gm_; }
    Board& cell(int x, int y) const { return *gm_->board(x, y); }
    EventLog& log() { return log_; }
    pf::log::Capture& logLines() { return capture_; }

    // The next refill colours, in order.
    void scriptSpawns(const std::vector<int>& colours);
    // Runs the first frame (the loops start and every cell starts).
    void firstFrame();
    void stepSeconds(double s);
    // Runs frames until pred holds; a time-out fails the test with the log.
    bool runUntil(const std::function<bool()>& pred, double maxSeconds,
                  const std::string& what = "condition");
    bool runUntilQuiet(double maxSeconds = 30) {
        return runUntil([this] { return quiet(); }, maxSeconds, "quiet board");
    }

    // The level loop's settle test has passed since the last change.
    bool settled() const;
    // Settled, no power routine pending and no cell falling, waiting or flagged.
    // A test that changes the board from outside the loops calls
    // gm().notifyBoardHasChanged() first, as the engine's own changes do.
    bool quiet() const;
    // Colours of the grid, top row first, '-' for an empty cell, special letters after the digit.
    std::string colours() const;
    // Cells that stand in a line of three of one colour right now.
    int linesOfThree() const;
    double now() const;

  private:
    GameManager* gm_ = nullptr;
    EventLog log_;
    pf::log::Capture capture_;
    boardevents::Sink previousSink_;
};

}  // namespace harness
