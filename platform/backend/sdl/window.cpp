#include "platform/backend/sdl/window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/art.h"
#include "platform/audio.h"
#include "platform/backend/sdl/painter.h"
#include "platform/device.h"
#include "platform/draw.h"
#include "platform/heap.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/render.h"
#include "platform/text.h"

namespace pf::sdl {
namespace {

std::optional<input::Key> mapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<input::Key>(static_cast<int>(input::Key::A) + (k - SDLK_a));
    switch (k) {
        case SDLK_UP:
            return input::Key::Up;
        case SDLK_DOWN:
            return input::Key::Down;
        case SDLK_LEFT:
            return input::Key::Left;
        case SDLK_RIGHT:
            return input::Key::Right;
        case SDLK_SPACE:
            return input::Key::Space;
        case SDLK_RETURN:
            return input::Key::Return;
        case SDLK_ESCAPE:
            return input::Key::Escape;
        case SDLK_BACKSPACE:
            return input::Key::Backspace;
        default:
            return std::nullopt;
    }
}

constexpr float kWheelNotch = 0.1f;  // of the screen's height

// Shows parts of an OpenGL window's back buffer without swapping it (Mesa's
// GLX_MESA_copy_sub_buffer), so the back buffer keeps the whole picture from frame to frame:
// a frame paints and shows only what changed, and no kept picture is copied.
struct SubBufferShow {
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using CurrentContext = void* (*)();
    using QueryContext = int (*)(void*, void*, int, int*);
    using QueryExtensions = const char* (*)(void*, int);
    using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
    CopySubBuffer copy = nullptr;
    void* display = nullptr;
    unsigned long drawable = 0;

    // False when the renderer draws through no GLX context with the extension.
    bool open(SDL_Renderer* r) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) != 0 || std::string_view(info.name) != "opengl") return false;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::string_view(driver) != "x11") return false;
        auto fn = [](const char* name) { return SDL_GL_GetProcAddress(name); };
        auto currentDisplay = reinterpret_cast<CurrentDisplay>(fn("glXGetCurrentDisplay"));
        auto currentDrawable = reinterpret_cast<CurrentDrawable>(fn("glXGetCurrentDrawable"));
        auto currentContext = reinterpret_cast<CurrentContext>(fn("glXGetCurrentContext"));
        auto queryContext = reinterpret_cast<QueryContext>(fn("glXQueryContext"));
        auto queryExtensions = reinterpret_cast<QueryExtensions>(fn("glXQueryExtensionsString"));
        if (!currentDisplay || !currentDrawable || !currentContext || !queryContext || !queryExtensions)
            return false;
        SDL_RenderFlush(r);  // SDL makes its context current when it draws
        void* context = currentContext();
        display = currentDisplay();
        drawable = currentDrawable();
        if (!context || !display || !drawable) return false;
        int screen = 0;
        if (queryContext(display, context, 0x800C /* GLX_SCREEN */, &screen) != 0) return false;
        const char* ext = queryExtensions(display, screen);
        if (!ext) return false;
        for (std::string_view all(ext); !all.empty();) {
            size_t end = all.find(' ');
            if (all.substr(0, end) == "GLX_MESA_copy_sub_buffer") {
                copy = reinterpret_cast<CopySubBuffer>(fn("glXCopySubBufferMESA"));
                return copy != nullptr;
            }
            if (end == std::string_view::npos) break;
            all.remove_prefix(end + 1);
        }
        return false;
    }
    // Boxes in pixels from the top left of a drawable `height` pixels high.
    void show(SDL_Renderer* r, const std::vector<draw::Area>& boxes, int height) {
        SDL_RenderFlush(r);
        for (const auto& b : boxes) copy(display, drawable, b.x, height - b.y - b.h, b.w, b.h);
    }
};

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<draw::Painter> painter;
    SDL_Texture* layer = nullptr;  // the picture kept between frames, painted again only where it changed
    int layerW = 0, layerH = 0;
    std::optional<SubBufferShow> straight;  // or the back buffer keeps it
    draw::Frame shown;                      // the last frame presented
    int shownChanges = -1;                  // the art library's changes when it was
    bool repaint = true;                    // the window lost what it showed (exposed, resized)
    bool reportFirst = false;
    bool firstShown = false;
    bool drawThisStep = true;
    bool ok = false;
    bool videoInit = false;
    int outW = 0, outH = 0;  // the game's screen in pixels, fixed for the run
    int winW = 0, winH = 0;  // the window's drawable size in pixels
    Box box;                 // where the picture goes in it
    bool minimized = false, hidden = false;
    bool isAway = false;             // either: the game is paused
    int shapeW = 540, shapeH = 960;  // the game's shape
    bool fitted = false;             // placed on the display's usable area
    bool framed = false;             // with the window manager's frame known
    Uint64 fitUntil = 0;             // a frame that comes later than the first events, until then

    // The largest size of the game's shape on the display's usable area (without panels and
    // docks) with the window's frame, centred, so the title bar is on the screen too. False
    // when the display tells no area.
    bool fitToDisplay() {
        SDL_Rect usable{};
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return false;
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
            top = left = bottom = right = 0;
        framed = top > 0 || left > 0 || bottom > 0 || right > 0;
        Box b = fitShape(usable.w - left - right, usable.h - top - bottom, shapeW, shapeH);
        SDL_SetWindowSize(window, b.w, b.h);
        SDL_SetWindowPosition(window, usable.x + left + b.x, usable.y + top + b.y);
        return true;
    }

    bool vsync = false;
    bool offMainThread = false;        // the first step, while the renderer is created
    std::optional<draw::Frame> first;  // that step's frame, drawn as the first

    // Creating the renderer takes a good while (a software GL compiles its shaders), so the
    // game starts, steps its first frame and makes that frame's pictures meanwhile on
    // another thread. Events stay with this thread: that step polls none.
    bool openRenderer(const std::function<bool()>& start, bool& started) {
        SDL_RendererInfo info;
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        bool software = (asked && std::string_view(asked) == "software") || SDL_GetNumRenderDrivers() <= 0 ||
                        (SDL_GetRenderDriverInfo(0, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
        std::shared_ptr<draw::Prepared> ready;
        std::thread prep([&] {
            started = !start || start();
            if (!started) return;
            offMainThread = true;
            step();
            offMainThread = false;
            if (quitRequested()) return;
            first = draw::build(outW, outH);
            ready = draw::prepare(*first, software);
        });
        // Flags 0: accelerated when there is a GPU, SDL's software renderer otherwise.
        renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        prep.join();
        if (!renderer) {
            log::error(std::string("cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        updateBox();
        painter = std::make_unique<draw::Painter>(renderer);
        painter->adopt(std::move(ready));
        // Shown parts need no vertical sync: only a swap waits for one.
        if (SubBufferShow show; !vsync && show.open(renderer)) straight = show;
        return true;
    }

    // Black bars on the window beside the picture.
    void fillBars() {
        if (box.w >= winW && box.h >= winH) return;
        const bool side = box.w < winW;
        SDL_Rect bars[2] = {side ? SDL_Rect{0, 0, box.x, winH} : SDL_Rect{0, 0, winW, box.y},
                            side ? SDL_Rect{box.x + box.w, 0, winW - box.x - box.w, winH}
                                 : SDL_Rect{0, box.y + box.h, winW, winH - box.y - box.h}};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderFillRects(renderer, bars, 2);
    }
    // The kept picture to the window at the game's shape.
    void present() {
        SDL_Rect dst{box.x, box.y, box.w, box.h};
        fillBars();
        SDL_RenderCopy(renderer, layer, nullptr, &dst);
    }
    // Without a kept picture the frame is painted straight into the box.
    void paintDirect(const draw::Frame& f) {
        const float sx = static_cast<float>(box.w) / static_cast<float>(std::max(1, outW));
        const float sy = static_cast<float>(box.h) / static_cast<float>(std::max(1, outH));
        SDL_RenderSetScale(renderer, sx, sy);
        SDL_Rect vp{static_cast<int>(static_cast<float>(box.x) / sx),
                    static_cast<int>(static_cast<float>(box.y) / sy), outW, outH};
        SDL_RenderSetViewport(renderer, &vp);
        painter->paint(f);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetScale(renderer, 1, 1);
        fillBars();
    }
    // The game keeps its screen size; a resized window only moves and scales the picture,
    // as the scenes are fitted to the screen once, when they load.
    void updateBox() {
        if (!renderer || SDL_GetRendererOutputSize(renderer, &winW, &winH) != 0 || winW <= 0 || winH <= 0)
            SDL_GetWindowSizeInPixels(window, &winW, &winH);
        box = fitShape(winW, winH, outW, outH);
    }
    // Drawable pixels (x, y from the top left, fractions of the window for touches) to
    // screen pixels with the origin at the bottom left.
    Vec2 fromPixels(float x, float y) const {
        float sx = static_cast<float>(outW) / static_cast<float>(std::max(1, box.w));
        float sy = static_cast<float>(outH) / static_cast<float>(std::max(1, box.h));
        return {(x - static_cast<float>(box.x)) * sx,
                static_cast<float>(outH) - (y - static_cast<float>(box.y)) * sy};
    }
    Vec2 toScreen(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        return fromPixels(
            static_cast<float>(x) * static_cast<float>(winW) / static_cast<float>(std::max(1, ww)),
            static_cast<float>(y) * static_cast<float>(winH) / static_cast<float>(std::max(1, wh)));
    }
    // On the picture, not on the bars beside it.
    bool onPicture(Vec2 s) const {
        return s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(outW) && s.y < static_cast<float>(outH);
    }

    // Minimised or hidden is the game's pause, as a phone app's in the background: nothing
    // steps, sounds or draws until it is back. Only that return is a return from the
    // background (maximising, un-maximising and fullscreen are not).
    // Taken after each batch of events, so a window hidden and shown again at once (made
    // anew, re-mapped) never was away.
    void noteAway() {
        const bool now = minimized || hidden;
        if (now == isAway) return;
        isAway = now;
        repaint = true;
        log::info(now ? "window minimised or hidden: the game is paused" : "window back: the game goes on");
        audio::pauseOutput(now);
        sendApplicationPause(now);
        if (auto* d = dynamic_cast<device::DesktopAdNetwork*>(&device::ads()))
            d->appStateChanged(now ? device::AppState::Background : device::AppState::Foreground);
    }

    void handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                requestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (fitted && !framed && SDL_GetTicks64() < fitUntil) {
                    int top = 0, left = 0, bottom = 0, right = 0;
                    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
                        (top > 0 || left > 0 || bottom > 0 || right > 0))
                        fitToDisplay();  // a slow window manager: fitted again with its frame
                }
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        updateBox();
                        repaint = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        repaint = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        sendApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        sendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimized = false;
                        repaint = true;
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        hidden = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        hidden = false;
                        repaint = true;
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        input::injectPointerLeave();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                input::injectPointerMove(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Only the left button; a press on the bars beside the picture is nobody's.
                if (e.button.button == SDL_BUTTON_LEFT) {
                    Vec2 p = toScreen(e.button.x, e.button.y);
                    if (onPicture(p)) input::injectPointerDown(p);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input::injectPointerUp(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEWHEEL: {
                // A notch is as long as a drag of a tenth of the screen.
                float notches = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                if (notches != 0) input::injectScroll(notches * kWheelNotch * static_cast<float>(outH));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                input::TouchPhase ph = e.type == SDL_FINGERDOWN ? input::TouchPhase::Began
                                       : e.type == SDL_FINGERUP ? input::TouchPhase::Ended
                                                                : input::TouchPhase::Moved;
                Vec2 p = fromPixels(e.tfinger.x * static_cast<float>(winW),
                                    e.tfinger.y * static_cast<float>(winH));
                if (ph == input::TouchPhase::Began && !onPicture(p)) break;
                input::injectTouch(static_cast<int>(e.tfinger.fingerId), ph, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                if (auto k = mapKey(e.key.keysym.sym)) input::injectKey(*k, e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
};

Window::Window(const Options& o) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    heap::returnLargeBlocks();  // a window plays for hours
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(std::string("cannot start the video system: ") + SDL_GetError());
        return;
    }
    m.videoInit = true;
    m.reportFirst = o.reportFirstFrame;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m.shapeW = std::max(1, o.width);
    m.shapeH = std::max(1, o.height);
    SDL_Rect usable{};
    Box size{0, 0, m.shapeW, m.shapeH};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        size = fitShape(usable.w, usable.h, m.shapeW, m.shapeH);
    // A window made for the renderer to come: SDL would otherwise make it again for an
    // OpenGL renderer, hiding and moving it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (SDL_RendererInfo info; SDL_GetRenderDriverInfo(0, &info) == 0 && info.name &&
                               std::string_view(info.name).starts_with("opengl"))
        if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
            !asked || std::string_view(asked).starts_with("opengl"))
            flags |= SDL_WINDOW_OPENGL;
    m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                size.h, flags);
    if (!m.window && (flags & SDL_WINDOW_OPENGL))  // no OpenGL here: the renderer will be another
        m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                    size.h, flags & ~SDL_WINDOW_OPENGL);
    if (!m.window) {
        log::error(std::string("cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_ShowWindow(m.window);
    SDL_PumpEvents();  // the window manager's frame comes with the first events
    m.fitted = m.fitToDisplay();
    m.fitUntil = SDL_GetTicks64() + 2000;
    SDL_GetWindowSize(m.window, &size.w, &size.h);
    SDL_SetWindowMinimumSize(m.window, std::min(270, size.w), std::min(480, size.h));
    // The renderer comes when the window first runs (see openRenderer); the scenes are laid
    // out for the window's first size in pixels, of the game's shape, whatever comes later.
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(m.window, &pw, &ph);
    Box screen = fitShape(std::max(1, pw), std::max(1, ph), o.width, o.height);
    m.outW = screen.w;
    m.outH = screen.h;
    setScreenSize(m.outW, m.outH);
    m.updateBox();
    m.vsync = o.vsync;
    art::install();
    text::installSizeProvider();
    text::init();
    // Sprites are drawn when a frame first shows them, sounds when first played.
    if (o.audio && audio::openDevice()) audio::holdMaking(true);  // until the first frame is shown
    device::useSystemUrlOpener(true);
    setBackend(this);
    m.ok = true;
}

Window::~Window() {
    Impl& m = *impl_;
    if (backend() == this) setBackend(nullptr);
    if (m.isAway) audio::pauseOutput(false);
    audio::closeDevice();
    m.painter.reset();
    if (m.layer) SDL_DestroyTexture(m.layer);
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Box fitShape(int areaW, int areaH, int shapeW, int shapeH) {
    areaW = std::max(1, areaW);
    areaH = std::max(1, areaH);
    shapeW = std::max(1, shapeW);
    shapeH = std::max(1, shapeH);
    Box b;
    // Wider than the shape: the height decides; otherwise the width does.
    if (static_cast<long long>(areaW) * shapeH > static_cast<long long>(areaH) * shapeW) {
        b.h = areaH;
        b.w = std::max(1, static_cast<int>((static_cast<long long>(areaH) * shapeW + shapeH / 2) / shapeH));
    } else {
        b.w = areaW;
        b.h = std::max(1, static_cast<int>((static_cast<long long>(areaW) * shapeH + shapeW / 2) / shapeW));
    }
    b.w = std::min(b.w, areaW);
    b.h = std::min(b.h, areaH);
    b.x = (areaW - b.w) / 2;
    b.y = (areaH - b.h) / 2;
    return b;
}

bool Window::ok() const { return impl_->ok; }

Box Window::pictureBox() const { return impl_->box; }

bool Window::away() const { return impl_->isAway; }

unsigned Window::windowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

std::string Window::rendererName() const {
    SDL_RendererInfo info;
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "none";
    return info.name;
}

void Window::pollInput() {
    Impl& m = *impl_;
    SDL_Event e;
    while (!m.offMainThread && SDL_PollEvent(&e)) m.handle(e);
    m.noteAway();
    input::processFrame();
    net::poll();
}

void Window::render() {
    Impl& m = *impl_;
    if (!m.ok || !m.painter || !m.drawThisStep || m.isAway) return;
    draw::Frame f = m.first ? std::move(*m.first) : draw::build(m.outW, m.outH);
    m.first.reset();
    // A resting screen is neither painted nor presented again.
    if (!m.repaint && m.shownChanges == art::changes() && draw::sameLook(f, m.shown)) return;
    std::vector<draw::Area> areas;
    bool part = !m.repaint && m.shownChanges == art::changes() &&
                draw::changedAreas(m.shown, f, areas, m.painter.get());
    if (part && areas.empty()) {  // another list, the same pixels
        m.shown = std::move(f);
        return;
    }
    // The back buffer holds the whole picture when it is shown 1:1: only what changed is
    // painted and shown. Otherwise a kept picture is painted and goes to the window whole.
    if (m.straight && m.box.x == 0 && m.box.y == 0 && m.box.w == m.outW && m.box.h == m.outH &&
        m.winW == m.outW && m.winH == m.outH) {
        if (m.layer) {
            SDL_DestroyTexture(m.layer);
            m.layer = nullptr;
            part = false;  // the back buffer held the bars and the scaled picture
        }
        m.painter->paint(f, part ? &areas : nullptr);
        if (!part) areas.assign(1, draw::Area{0, 0, m.outW, m.outH});
        m.straight->show(m.renderer, areas, m.winH);
    } else {
        if (!m.layer || m.layerW != m.outW || m.layerH != m.outH) {
            if (m.layer) SDL_DestroyTexture(m.layer);
            m.layer = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        m.outW, m.outH);
            if (m.layer) SDL_SetTextureBlendMode(m.layer, SDL_BLENDMODE_NONE);
            m.layerW = m.outW;
            m.layerH = m.outH;
            part = false;
        }
        if (m.layer && SDL_SetRenderTarget(m.renderer, m.layer) == 0) {
            // Only what changed is painted into the kept picture.
            m.painter->paint(f, part ? &areas : nullptr);
            SDL_SetRenderTarget(m.renderer, nullptr);
            SDL_RenderSetClipRect(m.renderer, nullptr);
            m.present();
        } else {
            m.paintDirect(f);
        }
        SDL_RenderPresent(m.renderer);
    }
    if (!m.firstShown) {
        m.firstShown = true;
        audio::holdMaking(false);
    }
    if (m.reportFirst) {
        m.reportFirst = false;
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::printf("first frame %.6f\n",
                    static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9);
        std::fflush(stdout);
    }
    m.shown = std::move(f);
    m.shownChanges = art::changes();
    m.repaint = false;
}

int Window::run(const std::function<bool()>& start) {
    Impl& m = *impl_;
    if (!m.ok) return 1;
    using clk = std::chrono::steady_clock;
    const auto frame = std::chrono::nanoseconds(16'666'667);
    auto next = clk::now();
    if (!m.renderer) {
        bool started = false;
        if (!m.openRenderer(start, started) || !started) return 1;
        log::info("window " + std::to_string(m.outW) + " x " + std::to_string(m.outH) + ", renderer " +
                  rendererName());
        render();
        next = clk::now() + frame;
    }
    while (!quitRequested()) {
        if (m.isAway) {
            // Paused: block on the window's events (no frames, no drawing) until it is back.
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 500)) {
                m.handle(e);
                while (SDL_PollEvent(&e)) m.handle(e);
            }
            m.noteAway();
            next = clk::now();
            continue;
        }
        auto now = clk::now();
        if (now < next) {
            std::this_thread::sleep_until(next);  // the kernel wakes us on time: no spinning
            now = clk::now();
        }
        int due = 1 + static_cast<int>((now - next) / frame);
        if (due > 4) {  // far behind (a pause in the debugger, a dragged window): drop the backlog
            due = 1;
            next = now;
        }
        for (int i = 0; i < due && !quitRequested() && !m.isAway; ++i) {
            m.drawThisStep = i == due - 1;
            step();
        }
        m.drawThisStep = true;
        next += frame * due;
    }
    sendApplicationQuit();
    return 0;
}

}  // namespace pf::sdl
