/*
 * Shows the game in an SDL window, turns SDL events into game input and drives the steps at about
 * 60 a second. The constructor opens the window, and the first run() creates the renderer while a
 * second thread starts the game and prepares its first frame. After that run() paces the calls to
 * step() and catches up when late, with drawThisStep holding back the drawing of all but the last
 * step in a batch. render() keeps the last picture in a texture, so that an unchanged screen costs
 * no painting and a small change repaints only its area.
 */
#include "platform/sdl_backend.h"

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
#include "platform/device.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/text.h"

namespace pf::sdl {
namespace {

// Needs the letters to be consecutive in input::Key as they are in SDL: SDLK_c becomes A + 2. Keys
// without a mapping give nullopt and are ignored by pollInput().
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

}  // namespace

// The SDL objects here are raw pointers, released by ~Window() in dependency order.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<draw::Painter> painter;
    SDL_Texture* layer = nullptr;  // the picture kept between frames, painted again only where it changed
    int layerW = 0, layerH = 0;
    draw::Frame shown;      // the last frame presented
    int shownChanges = -1;  // the art library's changes when it was
    bool repaint = true;    // the window lost what it showed (exposed, resized)
    bool reportFirst = false;
    // False on every catch-up step but the last of a batch, see run().
    bool drawThisStep = true;
    // Set at the very end of the constructor, so a partly opened window stays false and run()
    // refuses it.
    bool ok = false;
    // Tells the destructor whether there is a subsystem to shut down.
    bool videoInit = false;
    int outW = 0, outH = 0;

    bool vsync = false;
    bool offMainThread = false;        // the first step, while the renderer is created
    std::optional<draw::Frame> first;  // that step's frame, drawn as the first

    // Creating the renderer takes a good while (a software GL compiles its shaders), so the
    // game starts, steps its first frame and makes that frame's pictures meanwhile on
    // another thread. Events stay with this thread: that step polls none.
    bool openRenderer(const std::function<bool()>& start, bool& started) {
        SDL_RendererInfo info;
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        // The renderer doesn't exist yet, so its kind is predicted: the hint asks for software,
        // there are no drivers, or the first driver listed is a software one.
        bool software = (asked && std::string_view(asked) == "software") || SDL_GetNumRenderDrivers() <= 0 ||
                        (SDL_GetRenderDriverInfo(0, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE));
        std::shared_ptr<draw::Prepared> ready;
        // The thread writes started, first, ready and offMainThread through references, so this
        // thread must leave them alone until the join.
        std::thread prep([&] {
            // Without a start function the game counts as started.
            started = !start || start();
            if (!started) return;
            // Makes pollInput() leave the SDL event queue alone during this step. render() returns
            // early as well, because the painter is not there yet.
            offMainThread = true;
            step();
            offMainThread = false;
            if (quitRequested()) return;
            first = draw::build(outW, outH);
            ready = draw::prepare(*first, software);
        });
        // Flags 0: accelerated when there is a GPU, SDL's software renderer otherwise.
        renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        // Must come before every return: destroying a thread that has not been joined ends the
        // program.
        prep.join();
        if (!renderer) {
            log::error(std::string("cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        // The first frame was laid out for the size the window reported. If the renderer's output
        // differs, the frame is dropped and render() builds a new one.
        int w = outW, h = outH;
        updateSize();
        if (first && (w != outW || h != outH)) first.reset();  // laid out for another size
        painter = std::make_unique<draw::Painter>(renderer);
        painter->adopt(std::move(ready));
        return true;
    }

    // Falls back to the window's size when the renderer gives none, then passes the result on so
    // that cameras and layout agree with the output.
    void updateSize() {
        if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0)
            SDL_GetWindowSize(window, &outW, &outH);
        setScreenSize(outW, outH);
    }
    // Window points to screen pixels with the origin at the bottom left.
    Vec2 toScreen(int x, int y) const {
        // On a high-density display the window may be 270 x 480 points with an output of 540 x
        // 960. Point (100, 100) is then scaled by 2 and flipped to (200, 760).
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        float sx = static_cast<float>(outW) / static_cast<float>(std::max(1, ww));
        float sy = static_cast<float>(outH) / static_cast<float>(std::max(1, wh));
        return {static_cast<float>(x) * sx, static_cast<float>(outH) - static_cast<float>(y) * sy};
    }
};

// Each failure logs and returns early; ok() stays false and the destructor releases only what was
// made.
Window::Window(const Options& o) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error(std::string("cannot start the video system: ") + SDL_GetError());
        return;
    }
    m.videoInit = true;
    m.reportFirst = o.reportFirstFrame;
    // SDL reads this hint when a texture is created, so it has to be set before any are.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) {
        log::error(std::string("cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(m.window, 270, 480);
    // The renderer comes when the window first runs (see openRenderer); the scenes loaded
    // before then are laid out for the window's size in pixels.
    SDL_GetWindowSizeInPixels(m.window, &m.outW, &m.outH);
    setScreenSize(m.outW, m.outH);
    m.vsync = o.vsync;
    art::install();
    text::installSizeProvider();
    text::init();
    // Sprites are drawn when a frame first shows them, sounds when first played.
    if (o.audio) audio::openDevice();
    device::useSystemUrlOpener(true);
    setBackend(this);
    m.ok = true;
}

// Textures go before their renderer, the renderer before its window, and the video system last.
// The backend is cleared only if it is still this window, so that a newer one isn't unhooked.
Window::~Window() {
    Impl& m = *impl_;
    if (backend() == this) setBackend(nullptr);
    audio::closeDevice();
    m.painter.reset();
    if (m.layer) SDL_DestroyTexture(m.layer);
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::ok() const { return impl_->ok; }

// The renderer is created by run(), so before that the answer is "none".
std::string Window::rendererName() const {
    SDL_RendererInfo info;
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0) return "none";
    return info.name;
}

// Drains all waiting events first, so that processFrame() sees this frame's input complete. The
// input and network stages run even in the first step, when the event queue is skipped.
void Window::pollInput() {
    Impl& m = *impl_;
    SDL_Event e;
    while (!m.offMainThread && SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                requestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The new size also makes render() replace its kept texture.
                        m.updateSize();
                        m.repaint = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SHOWN:
                        m.repaint = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        sendApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        sendApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_RESTORED: {
                        m.repaint = true;
                        // Both events share one path: minimised means paused and in the
                        // background, restored the reverse.
                        bool away = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
                        sendApplicationPause(away);
                        // The cast gives null for another kind of ad network, which is then not
                        // told.
                        if (auto* d = dynamic_cast<device::DesktopAdNetwork*>(&device::ads()))
                            d->appStateChanged(away ? device::AppState::Background
                                                    : device::AppState::Foreground);
                        break;
                    }
                    case SDL_WINDOWEVENT_LEAVE:
                        input::injectPointerLeave();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                input::injectPointerMove(m.toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Other mouse buttons are ignored.
                if (e.button.button == SDL_BUTTON_LEFT)
                    input::injectPointerDown(m.toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input::injectPointerUp(m.toScreen(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                input::TouchPhase ph = e.type == SDL_FINGERDOWN ? input::TouchPhase::Began
                                       : e.type == SDL_FINGERUP ? input::TouchPhase::Ended
                                                                : input::TouchPhase::Moved;
                // SDL gives finger positions as 0 to 1 from the top left. On a 540 x 960 output,
                // (0.5, 0.25) becomes (270, 720) from the bottom left.
                Vec2 p{e.tfinger.x * static_cast<float>(m.outW),
                       (1 - e.tfinger.y) * static_cast<float>(m.outH)};
                input::injectTouch(static_cast<int>(e.tfinger.fingerId), ph, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Drops the repeats sent while a key is held, so one press gives one key-down.
                if (e.key.repeat) break;
                if (auto k = mapKey(e.key.keysym.sym)) input::injectKey(*k, e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
    input::processFrame();
    net::poll();
}

void Window::render() {
    Impl& m = *impl_;
    if (!m.ok || !m.painter || !m.drawThisStep) return;
    // The frame prepared during start-up is used once, then dropped so that later calls build
    // their own.
    draw::Frame f = m.first ? std::move(*m.first) : draw::build(m.outW, m.outH);
    m.first.reset();
    // A resting screen is neither painted nor presented again.
    if (!m.repaint && m.shownChanges == art::changes() && draw::sameLook(f, m.shown)) return;
    // A new texture has no defined content, so repaint is forced and the whole picture is painted
    // into it.
    if (!m.layer || m.layerW != m.outW || m.layerH != m.outH) {
        if (m.layer) SDL_DestroyTexture(m.layer);
        m.layer =
            SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m.outW, m.outH);
        // With blending off the copy replaces the window's pixels; otherwise see-through parts of
        // the layer would mix with what was there before.
        if (m.layer) SDL_SetTextureBlendMode(m.layer, SDL_BLENDMODE_NONE);
        m.layerW = m.outW;
        m.layerH = m.outH;
        m.repaint = true;
    }
    draw::Area area;
    // A partial paint needs a kept picture that is still valid: same texture, nothing lost, same
    // art, and a difference that changedArea() can bound. In all other cases the whole frame is
    // painted.
    bool part =
        m.layer && !m.repaint && m.shownChanges == art::changes() && draw::changedArea(m.shown, f, area);
    // Without a usable render target the frame is painted straight to the window, in full.
    if (m.layer && SDL_SetRenderTarget(m.renderer, m.layer) == 0) {
        // Only what changed is painted into the kept picture, which then goes to the screen whole.
        m.painter->paint(f, part ? &area : nullptr);
        // The target goes back to the window first, since a texture can't be copied while it is
        // being drawn to. Clearing the clip lets the copy cover the whole output.
        SDL_SetRenderTarget(m.renderer, nullptr);
        SDL_RenderSetClipRect(m.renderer, nullptr);
        SDL_RenderCopy(m.renderer, m.layer, nullptr, nullptr);
    } else {
        m.painter->paint(f);
    }
    SDL_RenderPresent(m.renderer);
    if (m.reportFirst) {
        m.reportFirst = false;
        timespec ts{};
        // A monotonic reading, not the time since launch, so it has to be compared with another
        // reading of the same clock.
        clock_gettime(CLOCK_MONOTONIC, &ts);
        std::printf("first frame %.6f\n",
                    static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9);
        // Sends the line out at once even when the output is piped and buffered.
        std::fflush(stdout);
    }
    // Moved only now, after painting and comparing are done with both frames.
    m.shown = std::move(f);
    m.shownChanges = art::changes();
    m.repaint = false;
}

// Returns 1 when the window is unusable, the renderer fails or start() returns false, and 0 after
// a normal quit.
int Window::run(const std::function<bool()>& start) {
    Impl& m = *impl_;
    if (!m.ok) return 1;
    using clk = std::chrono::steady_clock;
    const auto frame = std::chrono::nanoseconds(16'666'667);
    auto next = clk::now();
    // True on the first run only, so start is not called again by a later one.
    if (!m.renderer) {
        bool started = false;
        if (!m.openRenderer(start, started) || !started) return 1;
        log::info("window " + std::to_string(m.outW) + " x " + std::to_string(m.outH) + ", renderer " +
                  rendererName());
        // Shows the prepared frame without another step. The schedule then restarts from here, so
        // the time spent on set-up doesn't count as lateness.
        render();
        next = clk::now() + frame;
    }
    while (!quitRequested()) {
        auto now = clk::now();
        if (now < next) {
            std::this_thread::sleep_until(next);  // the kernel wakes us on time: no spinning
            now = clk::now();
        }
        // Counts the slots that have passed: 40 ms after next is two whole frames, so three steps
        // run and next moves on by three.
        int due = 1 + static_cast<int>((now - next) / frame);
        if (due > 4) {  // far behind (a pause in the debugger, a dragged window): drop the backlog
            due = 1;
            next = now;
        }
        for (int i = 0; i < due && !quitRequested(); ++i) {
            // Steps that are only catching up would be painted over at once, so just the last one
            // draws.
            m.drawThisStep = i == due - 1;
            step();
        }
        // Reset because a quit can end the batch before its drawing step.
        m.drawThisStep = true;
        next += frame * due;
    }
    // Sent after the last step, and not on the failure returns above.
    sendApplicationQuit();
    return 0;
}

}  // namespace pf::sdl
