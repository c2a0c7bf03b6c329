/*
 * Runs the game's frame loop without a window and turns the current world into pictures on demand.
 * Each frame, the backend processes input and polls the network, and builds a draw list only while
 * recording. Screenshots don't use that recorded list: they build a fresh one, paint it into an
 * SDL surface in memory, then save or convert the pixels.
 */
#include "platform/backend/headless/headless.h"

#include <SDL.h>

#include "platform/art.h"
#include "platform/backend/sdl/painter.h"
#include "platform/image_library.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/text.h"

namespace pf::headless {
namespace {

// The caller owns the returned surface and must free it; null means a failure already logged.
SDL_Surface* renderSurface(int w, int h) {
    if (w <= 0) w = screenWidth();
    if (h <= 0) h = screenHeight();
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) {
        log::error(std::string("screenshot: no surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    if (!r) {
        log::error(std::string("screenshot: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surf);
        return nullptr;
    }
    {
        // The frame is built for the picture's size, which may differ from the screen's.
        int sw = screenWidth(), sh = screenHeight();
        // The size is global state, so it is put back as soon as the list is built.
        setScreenSize(w, h);
        draw::Frame f = draw::build(w, h);
        setScreenSize(sw, sh);
        // The inner block destroys the painter while its renderer still exists.
        draw::Painter painter(r);
        painter.paint(f);
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    return surf;
}

}  // namespace

void Backend::pollInput() {
    input::processFrame();
    net::poll();
}

void Backend::render() {
    if (recording_) last_ = draw::build(screenWidth(), screenHeight());
}

Backend& install() {
    static Backend b;
    art::install();
    text::installSizeProvider();
    setBackend(&b);
    return b;
}

bool writeScreenshot(const std::string& path, int w, int h) {
    SDL_Surface* s = renderSurface(w, h);
    if (!s) return false;
    std::string why;
    bool ok = image_library::savePng(s, path, &why);
    if (!ok) log::error("screenshot: cannot write " + path + ": " + why);
    SDL_FreeSurface(s);
    return ok;
}

Image renderImage(int w, int h) {
    SDL_Surface* s = renderSurface(w, h);
    if (!s) return {};
    // A failed conversion yields the same empty image as a failed render.
    std::optional<Image> img = image_library::toImage(s);
    SDL_FreeSurface(s);
    return img.value_or(Image{});
}

}  // namespace pf::headless
