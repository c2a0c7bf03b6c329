// The level map: one drawn frame through SDL's software renderer at 540 x 960
// (seven cameras over the nodes and their scenery, the head-up buttons and the
// pages' objects), and building the map scene for 300 levels.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "app/bootstrap.h"
#include "level_map/LController.h"
#include "level_map/LevelStart.h"
#include "level_map/levelSelectionGroup.h"
#include "platform/art.h"
#include "platform/backend/sdl/painter.h"
#include "platform/core.h"
#include "platform/draw.h"
#include "platform/render.h"
#include "platform/text.h"

namespace {

void startGame(int levels) {
    app::start({});
    // Sprites at the sizes the game draws them, as the window and the headless runner have them.
    pf::art::install();
    pf::text::installSizeProvider();
    pf::setScreenSize(540, 960);
    levelstart::ensureLevelData();
    LController::totallevels = levels;
}

// Scrolls the map down to a depth (display-camera units), every camera at its own speed.
void scrollTo(float y) {
    const char* names[7] = {"lvlsDisplayCam", "cam2",        "frontCam", "middleCam",
                            "backCam",        "cloudsBGCam", "frontCam2"};
    for (int i = 0; i < 7; ++i)
        pf::find(names[i])->transform().setPositionY(
            y * levelSelectionGroup::kFactor[static_cast<size_t>(i)] / levelSelectionGroup::kFactor[0]);
}

void BM_MapFrameSoftware(benchmark::State& state) {
    startGame(64);
    pf::loadSceneNow("levelSelection");
    pf::stepSeconds(2);  // the head-up buttons are in
    // Deep enough for every layer's scenery to be in view.
    scrollTo(static_cast<float>(-state.range(0)));
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    {
        pf::draw::Painter painter(r);
        painter.paint(pf::draw::build(540, 960));  // textures made once, as in a running game
        for (auto _ : state) {
            painter.paint(pf::draw::build(540, 960));
            SDL_RenderPresent(r);
        }
        state.counters["quads"] = pf::draw::build(540, 960).quadCount();
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
    app::stop();
}
BENCHMARK(BM_MapFrameSoftware)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_MapBuild300Levels(benchmark::State& state) {
    startGame(300);
    for (auto _ : state) {
        pf::loadSceneNow("levelSelection");
        state.PauseTiming();
        pf::loadSceneNow("showLoadingScene");  // the map's objects go with the next scene
        state.ResumeTiming();
    }
    app::stop();
}
BENCHMARK(BM_MapBuild300Levels)->Unit(benchmark::kMillisecond);

}  // namespace
