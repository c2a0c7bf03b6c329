// Memory over many levels played in one process: level 13 started, autoplayed to
// its result and stopped, again and again, as a long session does. After the first
// plays (which fill the caches that last the process: art, fonts, sounds) the heap
// in use after each stop stays flat. Target: "heap_growth_per_level" under 1 KiB
// (allocator noise); it was about 42 KiB while the sound log outlived each run.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "app/bootstrap.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/log.h"
#include "tools/autoplay.h"

namespace {

double heapInUse() {
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

double residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

bool playOnce() {
    app::StartOptions options;
    options.seed = 1;
    options.level = 13;
    if (!app::start(options) || !pf::loadSceneNow("InGame")) return false;
    const autoplay::Result r = autoplay::play();
    app::stop();
    return r.ended;
}

void BM_LevelPlayedManyTimesInOneProcess(benchmark::State& state) {
    pf::log::Sink previous = pf::log::setSink([](pf::log::Level, std::string_view) {});
    pf::headless::install();
    const int plays = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bool ok = true;
        for (int i = 0; i < 4; ++i) ok = playOnce() && ok;
        const double heapBefore = heapInUse(), rssBefore = residentBytes();
        for (int i = 0; i < plays; ++i) ok = playOnce() && ok;
        if (!ok) state.SkipWithError("level 13 did not play to its end");
        state.counters["heap_growth_per_level"] = (heapInUse() - heapBefore) / plays;
        state.counters["rss_growth_per_level"] = (residentBytes() - rssBefore) / plays;
        state.counters["heap_MiB"] = heapInUse() / (1024.0 * 1024.0);
    }
    pf::setBackend(nullptr);  // the benchmarks after this one install their own
    pf::log::setSink(std::move(previous));
}
BENCHMARK(BM_LevelPlayedManyTimesInOneProcess)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
