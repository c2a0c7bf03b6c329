#include "platform/backend/sdl/painter.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/art.h"
#include "platform/draw_area.h"
#include "platform/log.h"
#include "platform/text.h"

namespace pf::draw {

namespace {

// Resampling weights of one axis: box filter when shrinking, linear when growing.
struct Tap {
    int src;
    float w;
};
std::vector<std::vector<Tap>> weights(int srcN, int dstN) {
    std::vector<std::vector<Tap>> out(static_cast<size_t>(dstN));
    float scale = static_cast<float>(srcN) / static_cast<float>(dstN);
    for (int i = 0; i < dstN; ++i) {
        auto& taps = out[static_cast<size_t>(i)];
        if (scale > 1) {
            float a = static_cast<float>(i) * scale, b = a + scale;
            for (int k = static_cast<int>(std::floor(a)); k < static_cast<int>(std::ceil(b)); ++k) {
                float w = std::min(b, static_cast<float>(k + 1)) - std::max(a, static_cast<float>(k));
                if (w > 0) taps.push_back({std::clamp(k, 0, srcN - 1), w / scale});
            }
        } else {
            float c = (static_cast<float>(i) + 0.5f) * scale - 0.5f;
            int k = static_cast<int>(std::floor(c));
            float f = c - static_cast<float>(k);
            taps.push_back({std::clamp(k, 0, srcN - 1), 1 - f});
            taps.push_back({std::clamp(k + 1, 0, srcN - 1), f});
        }
    }
    return out;
}

// A picture resampled to exactly w x h pixels (premultiplied filtering), mirrored
// when asked; the result is packed ARGB8888.
std::vector<std::uint32_t> resample(const Image& img, int w, int h, bool flipX, bool flipY) {
    auto wx = weights(img.w, w), wy = weights(img.h, h);
    std::vector<float> mid(static_cast<size_t>(w) * img.h * 4, 0.f);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : wx[static_cast<size_t>(x)]) {
                const std::uint8_t* p = &img.px[(static_cast<size_t>(y) * img.w + t.src) * 4];
                float a = p[3] / 255.f * t.w;
                acc[0] += p[0] * a;
                acc[1] += p[1] * a;
                acc[2] += p[2] * a;
                acc[3] += a;
            }
            std::copy_n(acc, 4, &mid[(static_cast<size_t>(y) * w + x) * 4]);
        }
    std::vector<std::uint32_t> out(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : wy[static_cast<size_t>(y)]) {
                const float* p = &mid[(static_cast<size_t>(t.src) * w + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += p[c] * t.w;
            }
            float a = std::clamp(acc[3], 0.f, 1.f);
            auto ch = [&](int c) {
                return a > 0
                           ? static_cast<std::uint32_t>(std::lround(std::clamp(acc[c] / acc[3], 0.f, 255.f)))
                           : 0u;
            };
            int ox = flipX ? w - 1 - x : x, oy = flipY ? h - 1 - y : y;
            out[static_cast<size_t>(oy) * w + ox] = (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) |
                                                    (ch(0) << 16) | (ch(1) << 8) | ch(2);
        }
    return out;
}

std::vector<std::uint32_t> pack(const Image& img) {
    std::vector<std::uint32_t> px(static_cast<size_t>(img.w) * img.h);
    for (size_t i = 0; i < px.size(); ++i) {
        const std::uint8_t* s = &img.px[i * 4];
        px[i] = (std::uint32_t{s[3]} << 24) | (std::uint32_t{s[0]} << 16) | (std::uint32_t{s[1]} << 8) | s[2];
    }
    return px;
}

// A sprite's texture: its picture at the mip level the quad's screen size needs.
std::string spriteKey(const std::string& name, float screenSize) {
    auto [w, h] = art::pixelSize(name);
    int level = 0;
    float full = static_cast<float>(std::max(w, h));
    while (level < 6 && full / static_cast<float>(1 << (level + 1)) >= screenSize * 1.1f) ++level;
    std::string key = name;
    key += '#';
    key += static_cast<char>('0' + level);
    return key;
}
float quadSize(const std::array<Vec2, 4>& c) {
    return std::max(edgeLength(c[0], c[1]), edgeLength(c[0], c[3]));
}

std::string textKey(const Quad& q) {
    std::string key = q.text;
    key += '\x1f';
    key += std::to_string(q.rasterSize);
    key += q.bold ? 'b' : 'r';
    key += q.outline ? 'o' : 'n';
    key += static_cast<char>('0' + q.align);
    return key;
}
text::Raster raster(const Quad& q) {
    return text::rasterize(
        q.text, q.rasterSize, q.bold, q.outline,
        q.align == 0 ? text::Align::Left : (q.align == 2 ? text::Align::Right : text::Align::Center));
}

// Sprites of the frame that have neither a picture nor (through `hasTexture`) a texture,
// with the mip level they are drawn at (0: the whole picture, which the software path sizes).
template <class HasTexture>
std::vector<std::pair<std::string, int>> missingPictures(const Frame& f, bool software,
                                                         HasTexture hasTexture) {
    std::vector<std::pair<std::string, int>> missing;
    for (const auto& p : f.passes)
        for (const auto& q : p.quads) {
            if (q.kind == Kind::Text || q.sprite.empty()) continue;
            bool scrolls = q.uvOffset.x != 0 || q.uvOffset.y != 0;
            if (software && !scrolls) {
                if (!art::isDrawn(q.sprite)) missing.emplace_back(q.sprite, 0);
                continue;
            }
            // Asked first: it also tells the painter the texture is still in the picture.
            if (hasTexture(q) || art::isDrawn(q.sprite)) continue;
            missing.emplace_back(q.sprite, spriteKey(q.sprite, quadSize(q.corners)).back() - '0');
        }
    return missing;
}

SDL_Color vertexColor(const Color& c) {
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

struct Prepared {
    struct Pixels {
        std::vector<std::uint32_t> px;
        int w = 0, h = 0, version = 0, margin = 0;
    };
    std::unordered_map<std::string, Pixels> sprites;  // by texture key
    std::unordered_map<std::string, Pixels> texts;
};

std::shared_ptr<Prepared> prepare(const Frame& f, bool software) {
    auto out = std::make_shared<Prepared>();
    auto missing = missingPictures(f, software, [](const Quad&) { return false; });
    if (!missing.empty()) art::drawSomeAt(missing);
    for (const auto& p : f.passes)
        for (const auto& q : p.quads) {
            if (q.kind == Kind::Text) {
                std::string key = textKey(q);
                if (out->texts.count(key)) continue;
                auto ras = raster(q);
                out->texts.emplace(std::move(key), Prepared::Pixels{pack(ras.image), ras.image.w, ras.image.h,
                                                                    0, ras.margin});
            } else if (!software && !q.sprite.empty()) {
                // The software path sizes each picture to its quad as it paints.
                std::string key = spriteKey(q.sprite, quadSize(q.corners));
                if (out->sprites.count(key)) continue;
                const Image& img = art::mip(q.sprite, key.back() - '0');
                out->sprites.emplace(std::move(key),
                                     Prepared::Pixels{pack(img), img.w, img.h, art::version(q.sprite), 0});
            }
        }
    return out;
}

struct Painter::Impl {
    SDL_Renderer* r = nullptr;
    bool software = false;
    struct Tex {
        SDL_Texture* t = nullptr;
        int w = 0, h = 0, version = 0, margin = 0;
        long lastUsed = 0;
        bool opaque = false;  // every pixel opaque: copied without blending
        // Where the picture is not clear, with a texel and a half around for filtering: a box
        // (fractions of the picture from its top left) and a radius around its centre (texels).
        bool blank = false;
        float x0 = 0, y0 = 0, x1 = 1, y1 = 1, radius = 1e9f;
        // A box of opaque pixels around the centre, a texel in from its edges so that filtering
        // reads nothing else: the quad sets the pixels there whatever lies under them.
        bool solid = false;
        float sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    };
    // The opaque texels in a row around column `cx`: [l, r), empty when that texel is not opaque.
    static std::pair<int, int> opaqueRun(const std::vector<std::uint32_t>& px, int w, int y, int cx) {
        const std::uint32_t* row = px.data() + static_cast<size_t>(y) * w;
        if (row[cx] >> 24 != 255) return {0, 0};
        int l = cx, r = cx + 1;
        while (l > 0 && row[l - 1] >> 24 == 255) --l;
        while (r < w && row[r] >> 24 == 255) ++r;
        return {l, r};
    }
    // Grows a box of opaque texels row by row from the centre, the wider next row first, and
    // keeps the largest box met.
    static void measureSolid(Tex& t, const std::vector<std::uint32_t>& px, int w, int h, bool mx, bool my) {
        t.solid = false;
        if (w < 3 || h < 3) return;
        int cx = w / 2, cy = h / 2;
        auto [l, r] = opaqueRun(px, w, cy, cx);
        if (r - l < 3) return;
        int top = cy, bottom = cy + 1;
        long best = static_cast<long>(r - l);
        int bl = l, br = r, bt = top, bb = bottom;
        for (;;) {
            std::pair<int, int> up{0, 0}, down{0, 0};
            if (top > 0) up = opaqueRun(px, w, top - 1, cx);
            if (bottom < h) down = opaqueRun(px, w, bottom, cx);
            int wu = std::min(r, up.second) - std::max(l, up.first);
            int wd = std::min(r, down.second) - std::max(l, down.first);
            if (wu <= 0 && wd <= 0) break;
            if (wu >= wd) {
                --top;
                l = std::max(l, up.first);
                r = std::min(r, up.second);
            } else {
                ++bottom;
                l = std::max(l, down.first);
                r = std::min(r, down.second);
            }
            if (long a = static_cast<long>(r - l) * (bottom - top); a > best) {
                best = a;
                bl = l, br = r, bt = top, bb = bottom;
            }
        }
        if (br - bl < 3 || bb - bt < 3) return;
        float fw = static_cast<float>(w), fh = static_cast<float>(h);
        t.solid = true;
        t.sx0 = static_cast<float>(bl + 1) / fw;
        t.sx1 = static_cast<float>(br - 1) / fw;
        t.sy0 = static_cast<float>(bt + 1) / fh;
        t.sy1 = static_cast<float>(bb - 1) / fh;
        if (mx) std::tie(t.sx0, t.sx1) = std::pair{1 - t.sx1, 1 - t.sx0};
        if (my) std::tie(t.sy0, t.sy1) = std::pair{1 - t.sy1, 1 - t.sy0};
    }
    // Measures where a texture's pixels (ARGB) are not clear, in the picture as it is drawn
    // unmirrored.
    static void measure(Tex& t, const std::vector<std::uint32_t>& px, int w, int h, bool mx = false,
                        bool my = false) {
        int minX = w, maxX = -1, minY = h, maxY = -1;
        float r2 = 0, cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
        bool opaque = true;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t a = px[static_cast<size_t>(y) * w + x] >> 24;
                opaque = opaque && a == 255;
                if (a == 0) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
                r2 = std::max(r2, dx * dx + dy * dy);
            }
        t.opaque = opaque;
        t.blank = maxX < 0;
        measureSolid(t, px, w, h, mx, my);
        if (t.blank) return;
        constexpr float bleed = 1.5f;
        float fw = static_cast<float>(w), fh = static_cast<float>(h);
        t.x0 = (static_cast<float>(minX) - bleed) / fw;
        t.x1 = (static_cast<float>(maxX + 1) + bleed) / fw;
        t.y0 = (static_cast<float>(minY) - bleed) / fh;
        t.y1 = (static_cast<float>(maxY + 1) + bleed) / fh;
        if (mx) std::tie(t.x0, t.x1) = std::pair{1 - t.x1, 1 - t.x0};
        if (my) std::tie(t.y0, t.y1) = std::pair{1 - t.y1, 1 - t.y0};
        t.radius = std::sqrt(r2) + 0.71f + bleed;
    }
    std::unordered_map<std::string, Tex> sprites;  // mip levels
    std::unordered_map<std::string, Tex> exact;    // pictures at their exact screen size (software renderer)
    std::unordered_map<std::string, Tex> texts;    // text rasters
    // Exact-size pictures already laid over a pass's clear colour (software renderer): the
    // first picture of a pass lands on nothing but that colour, so it is blended once and
    // then copied without blending.
    std::unordered_map<std::string, Tex> overClear;
    std::unordered_map<std::string, long> askedOverClear;  // not made yet: the paint that asked
    bool clipped = false;  // the target's clip rectangle, kept to be set again
    SDL_Rect clip{0, 0, 0, 0};
    long frame = 0;
    std::vector<std::string> uploaded;  // sprites whose pictures went into textures in this paint
    bool released = false;              // pictures let go since the heaps were last trimmed
    long trimmedAt = 1;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::vector<float> cutsU, cutsV;
    static constexpr float kSoftwareTile = 192;  // pixels
    std::shared_ptr<Prepared> ready;             // made before this painter, for its next paint
    using Ready = std::unordered_map<std::string, Prepared::Pixels>;

    ~Impl() {
        for (auto* m : {&sprites, &exact, &texts, &overClear})
            for (auto& [k, t] : *m) SDL_DestroyTexture(t.t);
    }

    void setClip(const SDL_Rect* c) {
        clipped = c != nullptr;
        if (c) clip = *c;
        SDL_RenderSetClipRect(r, c);
    }

    SDL_Texture* upload(const std::vector<std::uint32_t>& px, int w, int h) {
        if (w <= 0 || h <= 0) return nullptr;
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    Tex* sprite(const std::string& name, float screenSize) {
        std::string key = spriteKey(name, screenSize);
        int level = key.back() - '0';
        int ver = art::version(name);
        auto it = sprites.find(key);
        if (it != sprites.end() && it->second.version == ver) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        Tex t{nullptr, 0, 0, ver, 0, frame};
        auto put = [&](const std::vector<std::uint32_t>& px, int w, int h) {
            t.t = upload(px, w, h);
            t.w = w;
            t.h = h;
            measure(t, px, w, h);
        };
        if (auto got = ready ? ready->sprites.find(key) : Ready::iterator{};
            ready && got != ready->sprites.end() && got->second.version == ver) {
            put(got->second.px, got->second.w, got->second.h);
        } else {
            const Image& img = art::mip(name, level);
            put(pack(img), img.w, img.h);
        }
        uploaded.push_back(name);
        if (it != sprites.end()) {
            SDL_DestroyTexture(it->second.t);
            it->second = t;
            return &it->second;
        }
        return &sprites.emplace(std::move(key), t).first->second;
    }

    Tex* textTex(const Quad& q) {
        std::string key = textKey(q);
        auto it = texts.find(key);
        if (it != texts.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        Tex t{nullptr, 0, 0, 0, 0, frame};
        if (auto got = ready ? ready->texts.find(key) : Ready::iterator{};
            ready && got != ready->texts.end()) {
            t.t = upload(got->second.px, got->second.w, got->second.h);
            t.w = got->second.w;
            t.h = got->second.h;
            t.margin = got->second.margin;
        } else {
            auto ras = raster(q);
            t.t = upload(pack(ras.image), ras.image.w, ras.image.h);
            t.w = ras.image.w;
            t.h = ras.image.h;
            t.margin = ras.margin;
        }
        return &texts.emplace(std::move(key), t).first->second;
    }

    static std::string exactKey(const Quad& q, int w, int h, bool mx, bool my) {
        std::string key = q.kind == Kind::Text ? textKey(q) : q.sprite;
        key += '@';
        key += std::to_string(w);
        key += 'x';
        key += std::to_string(h);
        key += mx ? 'X' : '-';
        key += my ? 'Y' : '-';
        return key;
    }

    // The picture at exactly w x h pixels, mirrored as asked.
    Tex* exactTex(const Quad& q, const std::string& key, int w, int h, bool mx, bool my) {
        int ver = q.kind == Kind::Text ? 0 : art::version(q.sprite);
        auto it = exact.find(key);
        if (it != exact.end() && it->second.version == ver) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        Tex t;
        std::vector<std::uint32_t> px;
        if (q.kind == Kind::Text) {
            auto ras = raster(q);
            t.margin = ras.margin;
            if (ras.image.empty()) return nullptr;
            px = resample(ras.image, w, h, mx, my);
        } else {
            px = resample(art::image(q.sprite), w, h, mx, my);
        }
        measure(t, px, w, h, mx, my);
        t.t = upload(px, w, h);
        t.w = w;
        t.h = h;
        t.version = ver;
        t.lastUsed = frame;
        if (it != exact.end()) {
            SDL_DestroyTexture(it->second.t);
            it->second = t;
            return &it->second;
        }
        return &exact.emplace(key, t).first->second;
    }

    // An exact-size picture blended over an opaque colour, made by the renderer itself so
    // its pixels are the ones blending in place gives. Made only for a picture asked for in
    // two paints running, so a fading or recoloured one is not blended twice per paint.
    static std::string overClearKey(const std::string& exactKey, SDL_Color mod, SDL_Color under) {
        std::string key = exactKey;
        for (Uint8 v : {mod.r, mod.g, mod.b, mod.a, under.r, under.g, under.b}) {
            key += '.';
            key += std::to_string(v);
        }
        return key;
    }
    Tex* overClearTex(const std::string& exactKey, const Tex& src, SDL_Color mod, SDL_Color under) {
        std::string key = overClearKey(exactKey, mod, under);
        auto it = overClear.find(key);
        if (it != overClear.end() && it->second.version == src.version) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        auto asked = askedOverClear.find(key);
        if (asked == askedOverClear.end() || asked->second < frame - 1) {
            askedOverClear[key] = frame;
            return nullptr;
        }
        askedOverClear.erase(asked);
        SDL_Texture* prev = SDL_GetRenderTarget(r);
        SDL_Texture* t =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, src.w, src.h);
        if (!t) return nullptr;
        bool made = SDL_SetRenderTarget(r, t) == 0;
        if (made) {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, under.r, under.g, under.b, 255);
            SDL_RenderClear(r);
            SDL_SetTextureColorMod(src.t, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(src.t, mod.a);
            SDL_SetTextureBlendMode(src.t, SDL_BLENDMODE_BLEND);
            made = SDL_RenderCopy(r, src.t, nullptr, nullptr) == 0;
        }
        // Back to the painted target, which comes back unclipped.
        SDL_SetRenderTarget(r, prev);
        setClip(clipped ? &clip : nullptr);
        if (!made) {
            SDL_DestroyTexture(t);
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        Tex blended{t, src.w, src.h, src.version, 0, frame, true};
        if (it != overClear.end()) {
            SDL_DestroyTexture(it->second.t);
            it->second = blended;
            return &it->second;
        }
        return &overClear.emplace(std::move(key), blended).first->second;
    }

    // Widens a text quad by the raster's outline margin.
    static std::array<Vec2, 4> widen(const std::array<Vec2, 4>& c, float mx, float my) {
        Vec2 u{c[1].x - c[0].x, c[1].y - c[0].y}, v{c[3].x - c[0].x, c[3].y - c[0].y};
        auto at = [&](float a, float b) {
            return Vec2{c[0].x + u.x * a + v.x * b, c[0].y + u.y * a + v.y * b};
        };
        return {at(-mx, -my), at(1 + mx, -my), at(1 + mx, 1 + my), at(-mx, 1 + my)};
    }

    // Software renderer, unturned quad without texture scrolling: a 1:1 copy of a
    // picture made at the quad's pixel size (the fast path of SDL's software blitter).
    // `under`: the opaque colour every pixel under the quad holds (a pass's clear colour
    // before anything is drawn over it), or null.
    bool exactCopy(const Quad& q, const std::array<Vec2, 4>& c, int margin, int textW, int textH,
                   const SDL_Color* under) {
        SDL_Rect d;
        bool fx = false, fy = false;
        if (!copyRect(q, c, margin, textW, textH, d, fx, fy)) return false;
        if (d.w <= 0 || d.h <= 0) return true;
        std::string key = exactKey(q, d.w, d.h, fx, fy);
        Tex* t = exactTex(q, key, d.w, d.h, fx, fy);
        if (!t || !t->t) return true;
        SDL_Color col = vertexColor(q.color);
        if (under && !(t->opaque && col.a == 255))
            if (Tex* b = overClearTex(key, *t, col, *under)) {
                SDL_RenderCopy(r, b->t, nullptr, &d);
                return true;
            }
        SDL_SetTextureColorMod(t->t, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t->t, col.a);
        SDL_SetTextureBlendMode(t->t, t->opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(r, t->t, nullptr, &d);
        return true;
    }

    // Whether a pass's first quad paints every pixel of `area` whatever was there (an opaque
    // picture, or one already blended over the pass's clear colour), so the clear can go.
    bool hides(const Quad& q, const SDL_Color& clear, const SDL_Rect& area) {
        if (q.kind == Kind::Text || q.uvOffset.x != 0 || q.uvOffset.y != 0) return false;
        if (!software) return coversOpaque(q, area);
        SDL_Rect d, in;
        bool fx = false, fy = false;
        if (!copyRect(q, q.corners, 0, 0, 0, d, fx, fy) || d.w <= 0 || d.h <= 0) return false;
        SDL_Rect reach = d;
        if (q.clipped) {
            SDL_Rect c{q.clip.x, q.clip.y, q.clip.w, q.clip.h};
            if (!SDL_IntersectRect(&d, &c, &reach)) return false;
        }
        if (!SDL_IntersectRect(&reach, &area, &in) || !SDL_RectEquals(&in, &area)) return false;
        std::string key = exactKey(q, d.w, d.h, fx, fy);
        Tex* t = exactTex(q, key, d.w, d.h, fx, fy);
        if (!t || !t->t) return false;
        SDL_Color col = vertexColor(q.color);
        if (t->opaque && col.a == 255) return true;
        auto it = overClear.find(overClearKey(key, col, clear));
        return it != overClear.end() && it->second.version == t->version;
    }

    // Through the triangle path: an unturned quad whose picture is opaque everywhere and
    // whose edges lie outside `area` sets every pixel of it, however the picture is filtered.
    bool coversOpaque(const Quad& q, const SDL_Rect& area) {
        const auto& c = q.corners;
        constexpr float eps = 0.01f;
        if (std::fabs(c[0].y - c[1].y) >= eps || std::fabs(c[2].y - c[3].y) >= eps ||
            std::fabs(c[0].x - c[3].x) >= eps || std::fabs(c[1].x - c[2].x) >= eps)
            return false;
        Vec2 lo = q.screenMin(), hi = q.screenMax();
        SDL_Rect reach = area;
        if (q.clipped) {
            SDL_Rect own{q.clip.x, q.clip.y, q.clip.w, q.clip.h};
            if (!SDL_IntersectRect(&area, &own, &reach) || !SDL_RectEquals(&reach, &area)) return false;
        }
        if (lo.x > static_cast<float>(area.x) || lo.y > static_cast<float>(area.y) ||
            hi.x < static_cast<float>(area.x + area.w) || hi.y < static_cast<float>(area.y + area.h))
            return false;
        if (vertexColor(q.color).a != 255) return false;
        Tex* t = sprite(q.sprite, quadSize(q.corners));
        return t && t->t && t->opaque;
    }

    // The screen rectangle of an unturned quad's 1:1 copy and how its picture is mirrored;
    // false when the quad is turned or too big for one picture.
    static bool copyRect(const Quad& q, const std::array<Vec2, 4>& c, int margin, int textW, int textH,
                         SDL_Rect& d, bool& fx, bool& fy) {
        constexpr float eps = 0.01f;
        bool aligned = std::fabs(c[0].y - c[1].y) < eps && std::fabs(c[2].y - c[3].y) < eps &&
                       std::fabs(c[0].x - c[3].x) < eps && std::fabs(c[1].x - c[2].x) < eps;
        if (!aligned) return false;
        bool mx = c[1].x<c[0].x, my = c[3].y> c[0].y;  // mirrored by a negative scale
        float x0 = std::min(c[0].x, c[1].x), x1 = std::max(c[0].x, c[1].x);
        float y0 = std::min(c[0].y, c[3].y), y1 = std::max(c[0].y, c[3].y);
        if (q.kind == Kind::Text && textW > 0) {
            // Grow by the outline margin measured at the raster size.
            float sx = (x1 - x0) / static_cast<float>(std::max(1, textW - 2 * margin));
            float sy = (y1 - y0) / static_cast<float>(std::max(1, textH - 2 * margin));
            x0 -= static_cast<float>(margin) * sx;
            x1 += static_cast<float>(margin) * sx;
            y0 -= static_cast<float>(margin) * sy;
            y1 += static_cast<float>(margin) * sy;
        }
        d = SDL_Rect{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
        d.w = static_cast<int>(std::lround(x1)) - d.x;
        d.h = static_cast<int>(std::lround(y1)) - d.y;
        fx = mx != q.flipX;
        fy = my != q.flipY;
        return d.w <= 4096 && d.h <= 4096;
    }

    void quad(const Quad& q, const SDL_Color* under = nullptr) {
        std::array<Vec2, 4> c = q.corners;
        bool scrolls = q.uvOffset.x != 0 || q.uvOffset.y != 0;
        Tex* t = nullptr;
        if (q.kind == Kind::Text) {
            t = textTex(q);
            if (!t || !t->t) return;
            if (software && exactCopy(q, c, t->margin, t->w, t->h, under)) return;
            float mx =
                static_cast<float>(t->margin) / std::max(1.f, static_cast<float>(t->w - 2 * t->margin));
            float my =
                static_cast<float>(t->margin) / std::max(1.f, static_cast<float>(t->h - 2 * t->margin));
            c = widen(c, mx, my);
        } else {
            if (software && !scrolls && exactCopy(q, c, 0, 0, 0, under)) return;
            t = sprite(q.sprite, quadSize(c));
            if (!t || !t->t) return;
        }
        SDL_Color col = vertexColor(q.color);
        // On a GPU an opaque picture replaces what is under it, the same pixels as blending
        // gives, without reading the target.
        if (!software)
            SDL_SetTextureBlendMode(t->t,
                                    t->opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Local (u, v) in [0, 1] with v up; a texture offset wraps, so the quad is cut
        // where the shifted texture coordinate crosses 1.
        float ou = q.uvOffset.x - std::floor(q.uvOffset.x), ov = q.uvOffset.y - std::floor(q.uvOffset.y);
        Vec2 u{c[1].x - c[0].x, c[1].y - c[0].y}, v{c[3].x - c[0].x, c[3].y - c[0].y};
        // SDL's software rasteriser overflows on big textured triangles (a turned
        // full-screen ray burst came out as hard wedges), so cut those into tiles.
        auto cuts = [&](float wrapAt, float edge, std::vector<float>& out) {
            out.assign({0.f});
            int n = software ? std::max(1, static_cast<int>(std::ceil(edge / kSoftwareTile))) : 1;
            for (int k = 1; k < n; ++k) out.push_back(static_cast<float>(k) / static_cast<float>(n));
            out.push_back(1.f);
            if (wrapAt > 1e-5f) out.insert(std::upper_bound(out.begin(), out.end(), 1 - wrapAt), 1 - wrapAt);
        };
        cuts(ou, std::hypot(u.x, u.y), cutsU);
        cuts(ov, std::hypot(v.x, v.y), cutsV);
        int nu = static_cast<int>(cutsU.size()) - 1, nv = static_cast<int>(cutsV.size()) - 1;
        auto pos = [&](float a, float b) {
            return SDL_FPoint{c[0].x + u.x * a + v.x * b, c[0].y + u.y * a + v.y * b};
        };
        verts.clear();
        indices.clear();
        for (int iu = 0; iu < nu; ++iu)
            for (int iv = 0; iv < nv; ++iv) {
                float a0 = cutsU[iu], a1 = cutsU[iu + 1], b0 = cutsV[iv], b1 = cutsV[iv + 1];
                // Texture coordinates of this tile: from frac(a0 + offset), as wide as the tile.
                float tu0 = a0 + ou >= 1 - 1e-6f ? a0 + ou - 1 : a0 + ou, tu1 = tu0 + (a1 - a0);
                float tv0 = b0 + ov >= 1 - 1e-6f ? b0 + ov - 1 : b0 + ov, tv1 = tv0 + (b1 - b0);
                auto tex = [&](float tu, float tv) {
                    if (q.flipX) tu = 1 - tu;
                    if (q.flipY) tv = 1 - tv;
                    return SDL_FPoint{tu, 1 - tv};
                };
                // Top-left corner first: SDL's software renderer then recognises an
                // unturned quad as a rectangle copy.
                int base = static_cast<int>(verts.size());
                verts.push_back({pos(a0, b1), col, tex(tu0, tv1)});
                verts.push_back({pos(a1, b1), col, tex(tu1, tv1)});
                verts.push_back({pos(a1, b0), col, tex(tu1, tv0)});
                verts.push_back({pos(a0, b0), col, tex(tu0, tv0)});
                for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
            }
        SDL_RenderGeometry(r, t->t, verts.data(), static_cast<int>(verts.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    // The texture a sprite quad was last drawn with, if it is still there.
    const Tex* drawnWith(const Quad& q) const {
        if (q.kind == Kind::Text || q.sprite.empty()) return nullptr;
        bool scrolls = q.uvOffset.x != 0 || q.uvOffset.y != 0;
        if (scrolls) return nullptr;  // the picture wraps: anywhere in the quad
        const Tex* t = nullptr;
        SDL_Rect d;
        bool fx = false, fy = false;
        if (software && copyRect(q, q.corners, 0, 0, 0, d, fx, fy)) {
            auto it = exact.find(exactKey(q, d.w, d.h, fx, fy));
            if (it != exact.end()) t = &it->second;
        } else {
            auto it = sprites.find(spriteKey(q.sprite, quadSize(q.corners)));
            if (it != sprites.end()) t = &it->second;
        }
        return t && t->version == art::version(q.sprite) ? t : nullptr;
    }

    // The pixels a quad can touch: its box, narrowed to where its picture is not clear.
    Area cover(const Quad& q, int W, int H) const {
        Area box = coverBox(q, W, H);
        const Tex* t = box.w > 0 ? drawnWith(q) : nullptr;
        if (!t) return box;
        if (t->blank) return Area{};
        const auto& c = q.corners;
        Vec2 u{c[1].x - c[0].x, c[1].y - c[0].y}, v{c[3].x - c[0].x, c[3].y - c[0].y};
        auto pos = [&](float a, float b) {
            return Vec2{c[0].x + u.x * a + v.x * b, c[0].y + u.y * a + v.y * b};
        };
        auto px = [](float f) { return static_cast<int>(std::clamp(f, -1e6f, 1e6f)); };
        auto grown = [&](Vec2 lo, Vec2 hi) {
            Area a{px(std::floor(lo.x - 2)), px(std::floor(lo.y - 2)), 0, 0};
            a.w = std::max(0, px(std::ceil(hi.x + 2)) - a.x);
            a.h = std::max(0, px(std::ceil(hi.y + 2)) - a.y);
            return a;
        };
        // The box in the picture, where the quad puts it (local b runs up, the picture's rows down).
        float a0 = q.flipX ? 1 - t->x1 : t->x0, a1 = q.flipX ? 1 - t->x0 : t->x1;
        float b0 = q.flipY ? t->y0 : 1 - t->y1, b1 = q.flipY ? t->y1 : 1 - t->y0;
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (Vec2 p : {pos(a0, b0), pos(a1, b0), pos(a1, b1), pos(a0, b1)}) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        Area in = box;
        if (!intersect(box, grown(lo, hi), in)) return Area{};
        // The circle around the picture's centre, turned and stretched with the quad.
        Vec2 mid = pos(0.5f, 0.5f);
        float tw = static_cast<float>(std::max(1, t->w)), th = static_cast<float>(std::max(1, t->h));
        float ex = t->radius * std::hypot(u.x / tw, v.x / th),
              ey = t->radius * std::hypot(u.y / tw, v.y / th);
        if (!intersect(in, grown({mid.x - ex, mid.y - ey}, {mid.x + ex, mid.y + ey}), in)) return Area{};
        return in;
    }

    // The pixels an unturned sprite quad sets whatever lies under them (its picture opaque
    // there, drawn at alpha 1); empty when it has none.
    Area solid(const Quad& q) const {
        const auto& c = q.corners;
        constexpr float eps = 0.01f;
        if (q.kind == Kind::Text || vertexColor(q.color).a != 255 || std::fabs(c[0].y - c[1].y) >= eps ||
            std::fabs(c[2].y - c[3].y) >= eps || std::fabs(c[0].x - c[3].x) >= eps ||
            std::fabs(c[1].x - c[2].x) >= eps)
            return Area{};
        const Tex* t = drawnWith(q);
        if (!t || !t->solid) return Area{};
        float a0 = q.flipX ? 1 - t->sx1 : t->sx0, a1 = q.flipX ? 1 - t->sx0 : t->sx1;
        float b0 = q.flipY ? t->sy0 : 1 - t->sy1, b1 = q.flipY ? t->sy1 : 1 - t->sy0;
        Vec2 u{c[1].x - c[0].x, c[1].y - c[0].y}, v{c[3].x - c[0].x, c[3].y - c[0].y};
        float xa = c[0].x + u.x * a0, xb = c[0].x + u.x * a1, ya = c[0].y + v.y * b0, yb = c[0].y + v.y * b1;
        auto px = [](float f) { return static_cast<int>(std::clamp(f, -1e6f, 1e6f)); };
        // Pixels whose centres lie inside.
        Area a{px(std::ceil(std::min(xa, xb))), px(std::ceil(std::min(ya, yb))), 0, 0};
        a.w = std::max(0, px(std::floor(std::max(xa, xb))) - a.x);
        a.h = std::max(0, px(std::floor(std::max(ya, yb))) - a.y);
        if (a.w > 0 && a.h > 0 && q.clipped && !intersect(a, q.clip, a)) return Area{};
        return a.w > 0 && a.h > 0 ? a : Area{};
    }

    // Paints the frame, only `within` when given: the rest of the target keeps what it holds.
    void paintArea(const Frame& f, const Area* within) {
        SDL_Rect all{0, 0, f.width, f.height};
        if (within) all = SDL_Rect{within->x, within->y, within->w, within->h};
        setClip(within ? &all : nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        // What lies under the last quad that sets every pixel of the area is not drawn.
        size_t fromPass = 0, fromQuad = 0;
        bool hidden = false;
        Area whole{all.x, all.y, all.w, all.h};
        for (size_t n = f.passes.size(); n-- > 0 && !hidden;) {
            const Pass& p = f.passes[n];
            Area vp{p.x, p.y, p.w, p.h}, in;
            if (!intersect(vp, whole, in) || in.x != whole.x || in.y != whole.y || in.w != whole.w ||
                in.h != whole.h)
                continue;
            for (size_t k = p.quads.size(); k-- > 0;) {
                Area s = solid(p.quads[k]), at;
                if (s.w > 0 && intersect(s, whole, at) && at.x == whole.x && at.y == whole.y &&
                    at.w == whole.w && at.h == whole.h) {
                    fromPass = n;
                    fromQuad = k;
                    hidden = true;
                    break;
                }
            }
        }
        // Black outside the cameras' viewports (no need when the first camera fills the screen).
        bool covered = !f.passes.empty() && f.passes[0].clearColor && f.passes[0].x <= 0 &&
                       f.passes[0].y <= 0 && f.passes[0].x + f.passes[0].w >= f.width &&
                       f.passes[0].y + f.passes[0].h >= f.height;
        if (!covered && !hidden) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            if (within)
                SDL_RenderFillRect(r, &all);  // a clear would ignore the clip
            else
                SDL_RenderClear(r);
        }
        for (size_t n = fromPass; n < f.passes.size(); ++n) {
            const auto& p = f.passes[n];
            SDL_Rect vp{p.x, p.y, p.w, p.h};
            if (within && !SDL_IntersectRect(&vp, &all, &vp)) continue;
            setClip(&vp);
            SDL_Color clear = vertexColor(p.clear);
            bool under = hidden && n == fromPass;
            if (p.clearColor && !under && !(!p.quads.empty() && hides(p.quads.front(), clear, vp))) {
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
                // A clear of the whole target paints the same as a fill and on a software GL
                // needs no shader of its own.
                if (!within && vp.x <= 0 && vp.y <= 0 && vp.x + vp.w >= f.width && vp.y + vp.h >= f.height)
                    SDL_RenderClear(r);
                else
                    SDL_RenderFillRect(r, &vp);
            }
            // Quads with a clip of their own narrow the viewport while they are drawn.
            bool narrowed = false;
            SDL_Rect cur = vp;
            bool first = p.clearColor && !under;  // nothing drawn over the clear colour yet
            for (size_t k = under ? fromQuad : 0; k < p.quads.size(); ++k) {
                const Quad& q = p.quads[k];
                // A quad that touches nothing of the area is left out (it would draw nothing).
                if (within) {
                    Area box = cover(q, f.width, f.height), in;
                    if (!intersect(box, *within, in)) continue;
                }
                if (q.clipped) {
                    SDL_Rect c{q.clip.x, q.clip.y, q.clip.w, q.clip.h}, in;
                    if (!SDL_IntersectRect(&vp, &c, &in)) continue;
                    if (!narrowed || !SDL_RectEquals(&in, &cur)) setClip(&in);
                    cur = in;
                    narrowed = true;
                } else if (narrowed) {
                    setClip(&vp);
                    narrowed = false;
                }
                quad(q, first ? &clear : nullptr);
                first = false;
            }
        }
    }

    // Draws the sprites this frame needs and nobody has drawn yet, together on worker threads.
    void drawMissing(const Frame& f) {
        auto missing = missingPictures(f, software, [&](const Quad& q) {
            auto it = sprites.find(spriteKey(q.sprite, quadSize(q.corners)));
            if (it == sprites.end() || it->second.version != art::version(q.sprite)) return false;
            it->second.lastUsed = frame;
            return true;
        });
        if (!missing.empty()) art::drawSomeAt(missing);
    }

    void evict() {
        // Text rasters and exact-size pictures no longer shown (running counters
        // and scale tweens make many), and mip levels of sprites that no frame draws at
        // that size any more (a picture growing in leaves every level it passed).
        // Sprites are marked as used in drawMissing, whether painted or not.
        for (auto* m : {&texts, &exact, &overClear, &sprites})
            for (auto it = m->begin(); it != m->end();) {
                if (it->second.lastUsed < frame - 120) {
                    SDL_DestroyTexture(it->second.t);
                    it = m->erase(it);
                } else {
                    ++it;
                }
            }
        std::erase_if(askedOverClear, [&](const auto& a) { return a.second < frame - 1; });
    }

    // Lets the pictures that went into textures in this paint go: a picture is made again
    // (read back from the sprite cache, mostly) only when another size of it is needed.
    void releaseUploaded() {
        if (software) return;  // the software path makes pictures at their screen size from the drawn ones
        for (const auto& name : uploaded) art::release(name);
        released = released || !uploaded.empty();
        uploaded.clear();
#ifdef __GLIBC__
        // The pictures were made on the drawing threads' heaps, which keep freed pages unless
        // asked to give them back; at most twice a second, and never in the first paint.
        if (released && frame - trimmedAt >= 30) {
            malloc_trim(0);
            released = false;
            trimmedAt = frame;
        }
#endif
    }
};

Painter::Painter(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    impl_->r = renderer;
    SDL_RendererInfo info;
    impl_->software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}
Painter::~Painter() = default;

void Painter::paint(const Frame& f, const std::vector<Area>* within) {
    Impl& m = *impl_;
    ++m.frame;
    m.drawMissing(f);
    if (!within) {
        m.paintArea(f, nullptr);
    } else {
        for (const Area& a : *within)
            if (a.w > 0 && a.h > 0) m.paintArea(f, &a);
    }
    m.setClip(nullptr);
    m.ready.reset();
    m.releaseUploaded();
    if (m.frame % 60 == 0) m.evict();
    if (m.frame % 120 == 0) text::closeIdleFonts();
}

void Painter::adopt(std::shared_ptr<Prepared> ready) { impl_->ready = std::move(ready); }

Area Painter::cover(const Quad& q, int width, int height) const { return impl_->cover(q, width, height); }

Area Painter::solid(const Quad& q) const { return impl_->solid(q); }

int Painter::textureCount() const {
    return static_cast<int>(impl_->sprites.size() + impl_->exact.size() + impl_->texts.size() +
                            impl_->overClear.size());
}

}  // namespace pf::draw
