// The board's hot paths: one headless frame of the level scene on a 9 x 9
// board in the middle of a cascade (target under 50 us), and one full pass of
// the match check over a flagged, settled board (target under 5 us).
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/GameManager.h"
#include "platform/core.h"
#include "platform/log.h"

namespace {

GameManager* buildBoard(bool preStartRemoval, unsigned long long seed) {
    return benchsupport::loadBenchBoard("BenchBoard", 91, preStartRemoval, seed);
}

bool busy(const GameManager& gm) {
    for (const auto& c : gm.board.cells())
        if (c->isFalling || c->isBeingDelayed) return true;
    return false;
}

// Clears the three bottom rows, so the board refills and cascades again.
void knockDown(GameManager& gm) {
    for (int x = 0; x < gm.boardWidth; ++x)
        for (int y = 0; y < 3; ++y) gm.board(x, y)->forceDestroyBox();
}

void BM_LevelFrameMidCascade(benchmark::State& state) {
    pf::log::Capture quiet;
    GameManager* gm = buildBoard(false, 5);
    pf::step();
    knockDown(*gm);
    for (auto _ : state) {
        if (!busy(*gm)) {
            state.PauseTiming();
            knockDown(*gm);
            pf::step();
            state.ResumeTiming();
        }
        pf::step();
    }
    pf::resetWorld();
}
BENCHMARK(BM_LevelFrameMidCascade)->Unit(benchmark::kMicrosecond);

void BM_MatchCheckPass(benchmark::State& state) {
    pf::log::Capture quiet;
    GameManager* gm = buildBoard(true, 3);
    pf::step();
    pf::runUntil([&] { return gm->checkedPossibleMove; }, 60);
    for (auto _ : state) {
        for (const auto& c : gm->board.cells()) c->isActive = true;
        gm->boardChecker();
    }
    state.counters["score"] = static_cast<double>(gm->score);  // stays 0: no pass found a line
    pf::resetWorld();
}
BENCHMARK(BM_MatchCheckPass)->Unit(benchmark::kMicrosecond);

}  // namespace
