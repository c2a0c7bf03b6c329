// A frame of 300 sprites and 40 text labels at 540 x 960 through SDL's software
// renderer (the window's fallback without a GPU and the screenshot path).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "content/content.h"
#include "platform/art.h"
#include "platform/backend/sdl/painter.h"
#include "platform/core.h"
#include "platform/draw.h"
#include "platform/render.h"
#include "platform/text.h"

namespace {

// Shared by the two frame benchmarks. The background and the loop's 299 sprites make the 300.
void buildScene() {
    pf::resetWorld();
    content::registerAll();
    pf::art::install();
    pf::text::installSizeProvider();
    pf::setScreenSize(540, 960);
    auto cam = pf::GameObject::create("Main Camera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<pf::Camera>()->orthographicSize = 8;
    auto bg = pf::GameObject::create("Background");
    bg->transform().setPosition({0, 0, 20});
    bg->addComponent<pf::SpriteRenderer>()->sprite = "bg_level_0";
    // A 9 x 9 board of floors and pieces, then icons and stars around it.
    for (int i = 0; i < 299; ++i) {
        auto g = pf::GameObject::create("S" + std::to_string(i));
        // Layers 0 to 2 fill all 81 cells and layer 3 only cells 0 to 55. For i = 100, cell 19 of
        // layer 1 lands at (-3, -2, -1) and shows piece_8, from (19 * 7 + 1) % 9.
        int cell = i % 81, layer = i / 81;
        g->transform().setPosition({-4.0f + static_cast<float>(cell % 9),
                                    -4.0f + static_cast<float>(cell / 9) + (layer == 3 ? 0.3f : 0),
                                    -static_cast<float>(layer)});
        g->transform().setLocalScale({0.95f, 0.95f, 1});
        auto r = g->addComponent<pf::SpriteRenderer>();
        if (layer == 0)
            r->sprite = cell % 2 ? "floor_0" : "floor_1";
        else if (layer == 1 || layer == 2)
            r->sprite = "piece_" + std::to_string((cell * 7 + layer) % 9);
        else
            r->sprite = cell % 3 ? "star_small" : "icon_coin";
    }
    for (int i = 0; i < 40; ++i) {
        auto g = pf::GameObject::create("T" + std::to_string(i));
        // Four columns and ten rows, at z -5 in front of the sprites. The last label, i = 39,
        // stands at (3.4, 6.5) and reads 2443.
        g->transform().setPosition(
            {-3.5f + static_cast<float>(i % 4) * 2.3f, -7.0f + static_cast<float>(i / 4) * 1.5f, -5});
        auto t = g->addComponent<pf::TextLabel>();
        t->text = std::to_string(1000 + i * 37);
        t->fontSize = 40;
        t->characterSize = 0.12f;
    }
}

void BM_RenderFrameSoftware(benchmark::State& state) {
    buildScene();
    // Draws the art up front so that its cost stays out of the timed frames.
    pf::art::drawAll();
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    {
        // The inner block ends the painter's life before the renderer it was given is destroyed.
        pf::draw::Painter painter(r);
        painter.paint(pf::draw::build(540, 960));  // textures made once, as in a running game
        for (auto _ : state) {
            // The draw list is built anew for each frame, so its cost is part of this time;
            // BM_BuildDrawList measures it alone.
            painter.paint(pf::draw::build(540, 960));
            SDL_RenderPresent(r);
        }
        state.counters["quads"] = pf::draw::build(540, 960).quadCount();
    }
    // The renderer goes first, because it draws into the surface.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
    pf::resetWorld();
}
BENCHMARK(BM_RenderFrameSoftware)->Unit(benchmark::kMillisecond);

// Needs no SDL surface or renderer, as the list is built but not painted.
void BM_BuildDrawList(benchmark::State& state) {
    buildScene();
    for (auto _ : state) benchmark::DoNotOptimize(pf::draw::build(540, 960));
    pf::resetWorld();
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

void BM_DrawSpriteLibrary(benchmark::State& state) {
    content::registerAll();
    for (auto _ : state) {
        // Cleared inside the timed loop so that each pass draws the whole library again instead of
        // finding it cached.
        pf::art::clearCache();
        pf::art::drawAll();
    }
}
// Fixed at three passes, so the library does not choose the count itself.
BENCHMARK(BM_DrawSpriteLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
