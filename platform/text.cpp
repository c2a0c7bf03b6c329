/*
 * Turns UTF-8 text into sizes and RGBA pixels, using fonts opened on demand and cached by size,
 * weight and outline. One shared state sits behind a recursive lock; init() searches for the font
 * files once, and font() goes through it on each request, so callers need no set-up call.
 * measure() and lineHeight() work at one reference size and scale the result, with estimates when
 * there is no font, while rasterize() opens the exact size and gives an empty image instead.
 * closeIdleFonts() ages the cache by periods, and shutdown() drops everything so that the next use
 * starts afresh.
 */
#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

#include "platform/image_library.h"
#include "platform/log.h"
#include "platform/render.h"

namespace pf::text {
namespace {

constexpr int kRefSize = 64;  // measurement size; other sizes scale from it

struct State {
    bool tried = false;
    bool ok = false;
    bool ttfInit = false;
    std::string regular, bold;
    struct Open {
        TTF_Font* f = nullptr;
        long asked = 0;  // the period it was last asked for in
    };
    std::map<std::tuple<int, bool, int>, Open> fonts;  // (size, bold, outline)
    long period = 0;
    std::unordered_map<std::string, Vec2> measureCache;  // text at the reference size
    // Does at exit what shutdown() does on request, closing the fonts before TTF_Quit. After
    // shutdown() the map is empty and ttfInit false, so nothing is released twice.
    ~State() {
        for (auto& [k, o] : fonts)
            if (o.f) TTF_CloseFont(o.f);
        if (ttfInit) TTF_Quit();
    }
};
State& st() {
    static State s;
    return s;
}
// The sprite library draws on worker threads; every font call goes through this lock.
std::recursive_mutex& fontLock() {
    // Recursive because measure() and rasterize() hold it while font() calls init(), which locks
    // it again; a plain mutex would deadlock there.
    static std::recursive_mutex m;
    return m;
}

// Plain stdio: a miss through SDL sets its per-thread error text, which SDL never
// frees on the sprite library's worker threads.
bool fileExists(const std::string& p) {
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// The caller holds the lock. The font returned belongs to the cache and is valid until
// closeIdleFonts() or shutdown() closes it.
TTF_Font* font(int size, bool bold, int outline) {
    State& s = st();
    if (!init()) return nullptr;
    // Clamped before the key is built, so sizes 1 and 4 share one entry.
    size = std::clamp(size, 4, 512);
    auto key = std::make_tuple(size, bold, outline);
    auto it = s.fonts.find(key);
    if (it != s.fonts.end()) {
        it->second.asked = s.period;
        return it->second.f;
    }
    const std::string& path = bold && !s.bold.empty() ? s.bold : s.regular;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A failed open is stored as null too, so it is not retried on each call; that is why the
    // closing loops test for null.
    s.fonts[key] = {f, s.period};
    return f;
}

// Keeps empty lines, since they take up height: a trailing '\n' adds an empty last line, and empty
// text gives one empty line. The views point into t, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view t) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t nl = t.find('\n', start);
        if (nl == std::string_view::npos) {
            out.push_back(t.substr(start));
            break;
        }
        out.push_back(t.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

// Copies a rendered line into an RGBA image; an empty one when it did not render.
Image toImage(SDL_Surface* s) { return image_library::toImage(s).value_or(Image{}); }

// Straight-alpha "over" of src onto dst at (ox, oy).
void blendOver(Image& dst, const Image& src, int ox, int oy) {
    for (int y = 0; y < src.h; ++y) {
        int dy = y + oy;
        if (dy < 0 || dy >= dst.h) continue;
        for (int x = 0; x < src.w; ++x) {
            int dx = x + ox;
            if (dx < 0 || dx >= dst.w) continue;
            const std::uint8_t* s = &src.px[(static_cast<size_t>(y) * src.w + x) * 4];
            std::uint8_t* d = &dst.px[(static_cast<size_t>(dy) * dst.w + dx) * 4];
            float sa = s[3] / 255.f, da = d[3] / 255.f;
            // Colours are weighted by alpha, then divided by the combined alpha. Source alpha 128
            // over an opaque pixel gives oa = 1 and about the average of both colours; over a
            // clear pixel oa = sa, and the source colour comes through unchanged.
            float oa = sa + da * (1 - sa);
            // Both pixels are clear here, and going on would divide by zero.
            if (oa <= 0) continue;
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<std::uint8_t>(std::lround((s[k] * sa + d[k] * da * (1 - sa)) / oa));
            d[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
        }
    }
}

}  // namespace

bool init() {
    std::lock_guard<std::recursive_mutex> lock(fontLock());
    State& s = st();
    // Failure is remembered like success, so the search and its warning are not repeated until
    // shutdown() resets the flags.
    if (s.tried) return s.ok;
    s.tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::warning(std::string("fonts unavailable: ") + TTF_GetError());
        return false;
    }
    s.ttfInit = true;
    const char* dirs[] = {TB_SOURCE_DIR "/assets/fonts/", "/usr/share/fonts/truetype/dejavu/",
                          "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"};
    for (const char* d : dirs) {
        std::string b = std::string(d) + "DejaVuSans-Bold.ttf", r = std::string(d) + "DejaVuSans.ttf";
        // The first directory holding either face wins. A single face serves both weights: regular
        // takes the bold path here, and font() falls back to regular when bold is empty.
        if (fileExists(b) || fileExists(r)) {
            s.bold = fileExists(b) ? b : "";
            s.regular = fileExists(r) ? r : b;
            break;
        }
    }
    if (s.regular.empty()) {
        log::warning(
            "no DejaVu font found (install fonts-dejavu-core); text sizes are estimated and not drawn");
        return false;
    }
    s.ok = true;
    return true;
}

bool available() { return init(); }

void shutdown() {
    std::lock_guard<std::recursive_mutex> lock(fontLock());
    State& s = st();
    for (auto& [k, o] : s.fonts)
        if (o.f) TTF_CloseFont(o.f);
    s.fonts.clear();
    s.measureCache.clear();
    if (s.ttfInit) TTF_Quit();
    s.ttfInit = s.tried = s.ok = false;
    s.regular.clear();
    s.bold.clear();
}

// A font asked for in period 3 survives the call that ends period 3 (3 < 3 is false). If nobody
// asks again, the next call, made in period 4, closes it.
int closeIdleFonts() {
    std::lock_guard<std::recursive_mutex> lock(fontLock());
    State& s = st();
    int closed = 0;
    for (auto it = s.fonts.begin(); it != s.fonts.end();) {
        if (it->second.asked < s.period) {
            if (it->second.f) TTF_CloseFont(it->second.f);
            it = s.fonts.erase(it);
            ++closed;
        } else {
            ++it;
        }
    }
    ++s.period;
    return closed;
}

int openFonts() {
    std::lock_guard<std::recursive_mutex> lock(fontLock());
    return static_cast<int>(st().fonts.size());
}

// The reference is bound to the shared state, so it reads empty after shutdown().
const std::string& fontPath() {
    std::lock_guard<std::recursive_mutex> lock(fontLock());
    init();
    return st().bold.empty() ? st().regular : st().bold;
}

float lineHeight(int pixelSize, bool bold) {
    std::lock_guard<std::recursive_mutex> lock(fontLock());
    TTF_Font* f = font(kRefSize, bold, 0);
    if (!f) return 1.2f * static_cast<float>(pixelSize);
    return static_cast<float>(TTF_FontLineSkip(f)) * static_cast<float>(pixelSize) / kRefSize;
}

Vec2 measure(std::string_view t, int pixelSize, bool bold) {
    std::lock_guard<std::recursive_mutex> lock(fontLock());
    float scale = static_cast<float>(pixelSize) / kRefSize;
    State& s = st();
    // One entry serves all pixel sizes, as the stored size is the reference one; the prefix keeps
    // bold and regular apart.
    std::string key = (bold ? "b" : "r") + std::string(t);
    if (auto it = s.measureCache.find(key); it != s.measureCache.end())
        return {it->second.x * scale, it->second.y * scale};
    TTF_Font* f = font(kRefSize, bold, 0);
    Vec2 ref;
    auto lines = splitLines(t);
    if (!f) {
        size_t longest = 0;
        for (auto l : lines) longest = std::max(longest, l.size());
        // The estimate counts bytes, not characters. Four ASCII letters give 0.6 * 64 * 4 = 153.6
        // at the reference size, which is 48 pixels at size 20.
        ref = {0.6f * kRefSize * static_cast<float>(longest),
               1.2f * kRefSize * static_cast<float>(lines.size())};
    } else {
        int wmax = 0;
        for (auto l : lines) {
            int w = 0, h = 0;
            if (!l.empty() && TTF_SizeUTF8(f, std::string(l).c_str(), &w, &h) == 0) wmax = std::max(wmax, w);
        }
        ref = {static_cast<float>(wmax),
               static_cast<float>(TTF_FontLineSkip(f)) * static_cast<float>(lines.size())};
    }
    if (s.measureCache.size() > 4096) s.measureCache.clear();  // counter texts change all the time
    s.measureCache.emplace(std::move(key), ref);
    return {ref.x * scale, ref.y * scale};
}

// Works in two passes: the lines are rendered first to learn the widest one, then placed in an
// image of the final size.
Raster rasterize(std::string_view t, int pixelSize, bool bold, bool outline, Align align) {
    std::lock_guard<std::recursive_mutex> lock(fontLock());
    Raster out;
    pixelSize = std::clamp(pixelSize, 4, 512);
    TTF_Font* f = font(pixelSize, bold, 0);
    if (!f || t.empty()) return out;
    // The outline is 9% of the size and at least one pixel: size 40 gives 3.6, rounded to 4, and
    // size 4 gives 0.36, raised to 1.
    int o = outline ? std::max(1, static_cast<int>(std::lround(pixelSize * 0.09f))) : 0;
    TTF_Font* fo = o ? font(pixelSize, bold, o) : nullptr;
    auto lines = splitLines(t);
    int skip = TTF_FontLineSkip(f);
    std::vector<Image> fills(lines.size()), outs(lines.size());
    int wmax = 0;
    const SDL_Color white{255, 255, 255, 255}, dark{38, 24, 60, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        std::string line(lines[i]);
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), white);
        fills[i] = toImage(s);
        SDL_FreeSurface(s);
        if (fo) {
            SDL_Surface* so = TTF_RenderUTF8_Blended(fo, line.c_str(), dark);
            outs[i] = toImage(so);
            SDL_FreeSurface(so);
        }
        wmax = std::max(wmax, fills[i].w);
    }
    out.margin = o;
    // At least one pixel each way, so text made of line breaks alone still gives a non-empty
    // image.
    out.image.w = std::max(1, wmax + 2 * o);
    out.image.h = std::max(1, skip * static_cast<int>(lines.size()) + 2 * o);
    out.image.px.assign(static_cast<size_t>(out.image.w) * out.image.h * 4, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (fills[i].empty()) continue;
        int x = 0;
        // With a widest line of 100 pixels, a line of 60 starts at 20 when centred and at 40 when
        // set right.
        if (align == Align::Center) x = (wmax - fills[i].w) / 2;
        if (align == Align::Right) x = wmax - fills[i].w;
        int y = static_cast<int>(i) * skip;
        // The outline goes down first and the fill on top, moved in by the outline width; the
        // other order would darken the fill's edges.
        if (!outs[i].empty()) blendOver(out.image, outs[i], x, y);
        blendOver(out.image, fills[i], x + o, y + o);
    }
    return out;
}

// A font size of 0 or less counts as 16. With characterSize 1, a text 50 pixels wide measures 5
// world units.
Vec2 labelWorldSize(const TextLabel& label) {
    int size = label.fontSize > 0 ? label.fontSize : 16;
    Vec2 px = measure(label.text, size, label.bold);
    float unit = label.characterSize / 10.0f;
    return {px.x * unit, px.y * unit};
}

void installSizeProvider() {
    setTextSizeProvider([](const TextLabel& l) { return labelWorldSize(l); });
}

}  // namespace pf::text
