// Reading our level file: parsing it and reading every level's record and board.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "levels/LevelFile.h"
#include "levels/LevelVO.h"
#include "platform/log.h"

namespace {

std::string packagedText() {
    std::ifstream in(std::string(TB_SOURCE_DIR) + "/assets/chocodata.xml", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void BM_LevelFileParseAndReadEveryLevel(benchmark::State& state) {
    const std::string text = packagedText();
    // The reader logs a line per board; the sink's cost is not the reader's.
    auto previous = pf::log::setSink([](pf::log::Level, std::string_view) {});
    int levels = 0;
    for (auto _ : state) {
        LevelFile file;
        if (!file.parseText(text)) {
            pf::log::setSink(previous);
            state.SkipWithError("the packaged level file does not parse");
            return;
        }
        levels = file.totalLevelsCount().value_or(0);
        LevelVO vo;
        for (int n = 1; n <= levels; ++n) {
            vo.resetTarget();
            auto lists = file.readBoard(n, vo);
            benchmark::DoNotOptimize(lists);
        }
    }
    pf::log::setSink(previous);
    state.counters["levels"] = levels;
}
BENCHMARK(BM_LevelFileParseAndReadEveryLevel)->Unit(benchmark::kMillisecond);

}  // namespace
