// The settle test's search for possible moves on a settled 9 x 9 board with six
// colours (target under 10 us): the whole search, and the first-hit form.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "engine/GameManager.h"
#include "platform/core.h"
#include "platform/log.h"

namespace {

GameManager* settledBoard() {
    GameManager* gm = benchsupport::loadBenchBoard("BenchMoves", 92, true, 11);
    pf::runUntil([gm] { return gm->checkedPossibleMove && gm->boardIsSettled(); }, 60);
    return gm;
}

void BM_PossibleMovesSearch(benchmark::State& state) {
    pf::log::Capture quiet;
    GameManager* gm = settledBoard();
    size_t found = 0;
    for (auto _ : state) {
        // The settle test's own pass: every switchable filled cell asks for a move.
        int cells = 0;
        for (const auto& c : gm->board.cells())
            if (c->isFilled() && c->panel->isSwitchable() && gm->checkNeighbourMatch(*c, c->piece->slotNum))
                ++cells;
        benchmark::DoNotOptimize(cells);
        found = static_cast<size_t>(cells);
    }
    state.counters["cells"] = static_cast<double>(found);
    pf::resetWorld();
}
BENCHMARK(BM_PossibleMovesSearch);

void BM_PossibleMovesList(benchmark::State& state) {
    pf::log::Capture quiet;
    GameManager* gm = settledBoard();
    for (auto _ : state) {
        auto moves = gm->possibleMoves();
        benchmark::DoNotOptimize(moves.data());
    }
    pf::resetWorld();
}
BENCHMARK(BM_PossibleMovesList);

}  // namespace
