// The floor the game's start-up is measured against: a bare SDL program that opens
// the game's window (same size, flags and renderer) and presents one frame, then
// waits. Prints the monotonic clock at that first present, as the game does with
// --report-first-frame.
//
// With --screen the first frame draws about what the game's level screen draws (50
// pictures, 0.9 million pixels, put into textures; 210 blended quads painted into a kept
// layer, which then goes to the window), so bench/side_by_side.py --screen can tell the
// renderer's own cost of a drawn first screen from the game's.
//
// With --moving it stays a moving screen: every frame (60 Hz, paced by the clock) it clears,
// copies a full-window background and 14 sprites that glide about, and presents: the plain
// program a moving screen of the game is measured against. With --burst it does the least the
// title needs for its turning ray burst (see burstScreen). With --title it is that burst
// program holding what the title holds (see holdTitle) and drawing again each frame what the
// title draws over the burst and what moves elsewhere (kTitleParts): the floor of the title's
// memory and of its picture.
#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

struct Picture {
    int w, h;
    std::vector<std::uint32_t> px;
};

// A backdrop and 49 pieces, made before the renderer as the game's are.
std::vector<Picture> screenPictures() {
    std::vector<Picture> pictures{{540, 960, {}}};
    for (int i = 0; i < 49; ++i) pictures.push_back({96, 84, {}});
    for (auto& p : pictures) {
        p.px.resize(static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
        for (size_t k = 0; k < p.px.size(); ++k)
            p.px[k] = (static_cast<std::uint32_t>(k * 2654435761u) & 0x00ffffffu) |
                      (k % 7 ? 0xff000000u : 0x80000000u);
    }
    return pictures;
}

bool drawScreen(SDL_Renderer* r, const std::vector<Picture>& pictures) {
    std::vector<SDL_Texture*> textures;
    for (const auto& p : pictures) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
        if (!t) return false;
        SDL_UpdateTexture(t, nullptr, p.px.data(), p.w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    SDL_Texture* layer = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 540, 960);
    if (!layer) return false;
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(r, layer);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, textures[0], nullptr, nullptr);
    for (int q = 0; q < 209; ++q) {
        SDL_Rect d{(q * 37) % 480, (q * 53) % 900, 60, 60};
        SDL_RenderCopy(r, textures[1 + static_cast<size_t>(q % 49)], nullptr, &d);
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderCopy(r, layer, nullptr, nullptr);
    return true;
}

void movingScreen(SDL_Renderer* r, const std::vector<Picture>& pictures) {
    SDL_Texture* back = nullptr;
    SDL_Texture* piece = nullptr;
    for (SDL_Texture** t : {&back, &piece}) {
        const Picture& p = pictures[t == &back ? 0 : 1];
        *t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
        if (!*t) return;
        SDL_UpdateTexture(*t, nullptr, p.px.data(), p.w * 4);
        SDL_SetTextureBlendMode(*t, SDL_BLENDMODE_BLEND);
    }
    const Uint64 tick = SDL_GetPerformanceFrequency() / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    for (long frame = 0;; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return;
        SDL_SetRenderDrawColor(r, 40, 20, 60, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, back, nullptr, nullptr);
        for (int k = 0; k < 14; ++k) {
            long t = frame + k * 37;
            SDL_Rect d{static_cast<int>((t * (2 + k % 3)) % 480),
                       static_cast<int>((t * (1 + k % 4) + k * 61) % 880), 60, 60};
            SDL_RenderCopy(r, piece, nullptr, &d);
        }
        SDL_RenderPresent(r);
        next += tick;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        else
            next = now;
    }
}

// What the title keeps besides its burst and background, made once and drawn once: a texture
// of each size of the title's other 24 (its 26 take 5.9 MB) and its music bed as the mixer
// holds it (19.2 s of float stereo at 44.1 kHz).
std::vector<float> holdTitle(SDL_Renderer* r, std::vector<SDL_Texture*>& held) {
    static const int sizes[][2] = {{128, 128}, {128, 128}, {128, 153}, {154, 154}, {179, 128}, {179, 205},
                                   {179, 205}, {179, 205}, {179, 205}, {188, 60},  {192, 102}, {205, 115},
                                   {256, 307}, {360, 28},  {384, 141}, {384, 205}, {64, 102},  {64, 45},
                                   {64, 64},   {64, 64},   {77, 102},  {89, 51},   {89, 89},   {102, 64}};
    std::vector<std::uint32_t> px;
    int at = 0;
    for (const auto& s : sizes) {
        px.assign(static_cast<size_t>(s[0]) * static_cast<size_t>(s[1]),
                  0x80f0d0a0u + static_cast<unsigned>(at));
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s[0], s[1]);
        if (!t) continue;
        SDL_UpdateTexture(t, nullptr, px.data(), s[0] * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_Rect d{at % 400, (at * 37) % 800, s[0] / 2, s[1] / 2};
        SDL_RenderCopy(r, t, nullptr, &d);
        held.push_back(t);
        at += 16;
    }
    std::vector<float> bed(static_cast<size_t>(19.2 * 44100) * 2);
    for (size_t k = 0; k < bed.size(); ++k) bed[k] = static_cast<float>(k % 997) * 1e-4f;
    return bed;
}

// What the title draws again each frame besides its burst, at the title's places and sizes
// (screen pixels): what stands over the burst in its box (clouds, planet, sparkles, parachute,
// star, the five letters, the name and the line under it, a button), and what moves elsewhere
// with the background under it painted again (mascot, balloon, far cloud).
struct Stand {
    SDL_Rect at;
    bool own;  // outside the burst's box: its box of background first
};
constexpr Stand kTitleParts[] = {
    {{18, 31, 188, 106}, false}, {{420, 353, 99, 60}, false}, {{441, 9, 88, 91}, false},
    {{18, 13, 36, 35}, false},   {{180, 90, 36, 36}, false},  {{343, 6, 35, 36}, false},
    {{486, 163, 36, 35}, false}, {{10, 266, 64, 75}, false},  {{9, 153, 54, 55}, false},
    {{68, 199, 58, 66}, false},  {{168, 199, 31, 66}, false}, {{248, 199, 49, 66}, false},
    {{333, 199, 50, 66}, false}, {{411, 198, 66, 65}, false}, {{169, 258, 202, 78}, false},
    {{93, 319, 355, 35}, false}, {{471, 100, 69, 78}, false}, {{209, 740, 123, 139}, true},
    {{463, 564, 60, 88}, true},  {{0, 510, 121, 85}, true},
};

// The least the title needs each frame for its turning ray burst alone: the box of a
// 555-pixel translucent disc turning over the background, painted again (the background
// copied 1:1 into it, the disc over it) and presented; the rest of the picture is kept.
void burstScreen(SDL_Renderer* r, const std::vector<Picture>& pictures, bool title = false) {
    const Picture& bg = pictures[0];
    SDL_Texture* back = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bg.w, bg.h);
    const int n = 555;
    std::vector<std::uint32_t> disc(static_cast<size_t>(n) * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = static_cast<float>(x - n / 2), dy = static_cast<float>(y - n / 2);
            float d = std::sqrt(dx * dx + dy * dy) / (n / 2.f);
            auto a =
                static_cast<std::uint32_t>(d < 1 ? 40 * (1 - d) * (1 + std::sin(7 * std::atan2(dy, dx))) : 0);
            disc[static_cast<size_t>(y) * n + x] = (a << 24) | 0xfff0d0u;
        }
    SDL_Texture* burst = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
    if (!back || !burst) return;
    SDL_UpdateTexture(back, nullptr, bg.px.data(), bg.w * 4);
    SDL_UpdateTexture(burst, nullptr, disc.data(), n * 4);
    SDL_SetTextureBlendMode(back, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(burst, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r, back, nullptr, nullptr);
    std::vector<float> bed;
    std::vector<SDL_Texture*> held;
    if (title) bed = holdTitle(r, held);
    const SDL_Rect box{0, 264 - n / 2, 540, n};
    const Uint64 tick = SDL_GetPerformanceFrequency() / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    for (long frame = 0;; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return;
        SDL_RenderSetClipRect(r, &box);
        SDL_RenderCopy(r, back, &box, &box);
        SDL_Rect d{270 - n / 2, 264 - n / 2, n, n};
        SDL_RenderCopyEx(r, burst, nullptr, &d, static_cast<double>(frame) * 0.2, nullptr, SDL_FLIP_NONE);
        if (!held.empty()) {
            size_t k = 0;
            for (const Stand& s : kTitleParts) {
                SDL_RenderSetClipRect(r, s.own ? &s.at : &box);
                if (s.own) SDL_RenderCopy(r, back, &s.at, &s.at);
                SDL_RenderCopy(r, held[k++ % held.size()], nullptr, &s.at);
            }
        }
        SDL_RenderPresent(r);
        next += tick;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < next)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        else
            next = now;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view mode = argc > 1 ? argv[1] : "";
    bool screen = mode == "--screen", moving = mode == "--moving", title = mode == "--title";
    bool burst = mode == "--burst" || title;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* w = SDL_CreateWindow("Tilebloom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    std::vector<Picture> pictures;
    if (screen || moving || burst) pictures = screenPictures();
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 40, 20, 60, 255);
    if (!screen) SDL_RenderClear(r);
    if (screen && !drawScreen(r, pictures)) return 1;
    SDL_RenderPresent(r);
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("first frame %.6f\n",
                static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9);
    std::fflush(stdout);
    bool quit = false;
    if (moving || burst) {
        if (moving)
            movingScreen(r, pictures);
        else
            burstScreen(r, pictures, title);
        quit = true;
    }
    while (!quit) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, 1000) && e.type == SDL_QUIT) quit = true;
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
