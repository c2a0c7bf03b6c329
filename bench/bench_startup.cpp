// Start-up work alone: what the first screen of the level needs drawn and made
// before the window can show it (its sprites at the resolution they are drawn at
// and the clips its first frames play), from nothing. The music bed is made on
// its own thread and starts when ready, so it is timed apart.
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "app/bootstrap.h"
#include "platform/art.h"
#include "platform/audio.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/draw.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/text.h"

namespace {

struct FirstScreen {
    std::vector<std::string> sprites;
    std::vector<std::string> clips;
};

// The sprites and clips of the level scene's first frame.
FirstScreen firstScreen() {
    static const FirstScreen once = [] {
        pf::log::Capture quiet;
        pf::headless::install();
        pf::setScreenSize(540, 960);
        app::StartOptions options;
        options.level = 1;
        FirstScreen s;
        if (!app::start(options) || !pf::loadSceneNow("InGame")) return s;
        pf::audio::clearEvents();
        pf::step();
        std::set<std::string> sprites, clips;
        for (const auto& p : pf::draw::build(540, 960).passes)
            for (const auto& q : p.quads)
                if (!q.sprite.empty()) sprites.insert(q.sprite);
        for (const auto& e : pf::audio::events())
            if (e.action == "play" || e.action == "playOnce") clips.insert(e.clip);
        app::stop();
        s.sprites.assign(sprites.begin(), sprites.end());
        s.clips.assign(clips.begin(), clips.end());
        return s;
    }();
    return once;
}

void BM_StartUpWorkFirstScreen(benchmark::State& state) {
    const FirstScreen s = firstScreen();
    pf::text::init();
    for (auto _ : state) {
        pf::art::clearCache();
        pf::art::drawSome(s.sprites);
        for (const auto& c : s.clips)
            if (c.rfind("music_", 0) != 0) benchmark::DoNotOptimize(pf::audio::makeClipSamples(c));
    }
    state.counters["sprites"] = static_cast<double>(s.sprites.size());
    state.counters["clips"] = static_cast<double>(s.clips.size());
}
BENCHMARK(BM_StartUpWorkFirstScreen)->Unit(benchmark::kMillisecond);

void BM_MakeLevelMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pf::audio::makeClipSamples("music_level"));
}
BENCHMARK(BM_MakeLevelMusic)->Unit(benchmark::kMillisecond);

}  // namespace
