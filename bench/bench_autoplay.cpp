// The headless runner's autoplay of level 13 (a 16-move level, about 66 s of game
// time) played to its result in one process, as `tilebloom-headless --level 13
// --autoplay --seed 1` plays it. Target: at least 2000 times real time (under 40 ms)
// in every run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/bootstrap.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/log.h"
#include "tools/autoplay.h"

namespace {

void BM_HeadlessAutoplayLevel13(benchmark::State& state) {
    pf::log::Capture quiet;
    pf::headless::install();
    double gameSeconds = 0;
    for (auto _ : state) {
        app::StartOptions options;
        options.seed = 1;
        options.level = 13;
        if (!app::start(options) || !pf::loadSceneNow("InGame")) {
            state.SkipWithError("level 13 does not open");
            break;
        }
        const autoplay::Result r = autoplay::play();
        gameSeconds += r.seconds;
        if (!r.ended) state.SkipWithError("level 13 did not end");
        state.PauseTiming();
        app::stop();
        state.ResumeTiming();
    }
    pf::setBackend(nullptr);  // the benchmarks after this one install their own
    // Game seconds played per wall second.
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
// The machine may be shared: five runs, each shown, and the slowest beside the median.
BENCHMARK(BM_HeadlessAutoplayLevel13)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
