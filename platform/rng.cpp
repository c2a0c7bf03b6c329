#include "platform/rng.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace pf::rng {
namespace {

struct Engine {
    uint64_t s[4];
};

uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Engine makeEngine(uint64_t seedValue) {
    Engine e{};
    for (auto& w : e.s) w = splitmix64(seedValue);
    return e;
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Seed 0 until the game seeds it, so an unseeded run is still reproducible.
Engine g_engine = makeEngine(0);
// Draws that change only what is shown come from their own engine, so a run
// replays the same board whatever the screens draw.
constexpr uint64_t kLooksSalt = 0x6c6f6f6b73ULL;
Engine g_looks = makeEngine(kLooksSalt);
std::deque<double> g_script;

uint64_t step(Engine& e) {
    uint64_t* s = e.s;
    uint64_t result = rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

// Lemire's multiply-and-reject on 32-bit draws: exact and without bias.
int unbiased(Engine& e, int a, int b) {
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));  // 1 .. 2^32 - 1
    uint64_t m = (step(e) >> 32) * span;
    uint32_t low = uint32_t(m);
    if (low < span) {
        uint32_t threshold = uint32_t((uint64_t(1) << 32) - span) % uint32_t(span);
        while (low < threshold) {
            m = (step(e) >> 32) * span;
            low = uint32_t(m);
        }
    }
    return static_cast<int>(int64_t(a) + int64_t(m >> 32));
}

bool takeScripted(double& out) {
    if (g_script.empty()) return false;
    out = g_script.front();
    g_script.pop_front();
    return true;
}

}  // namespace

void seed(uint64_t s) {
    g_engine = makeEngine(s);
    g_looks = makeEngine(s ^ kLooksSalt);
}

uint64_t next() { return step(g_engine); }

int range(int a, int b) {
    if (a >= b) return a;
    double d;
    if (takeScripted(d)) {
        double f = std::floor(d);
        if (!(f >= a)) return a;  // also NaN
        if (f > double(b) - 1) return b - 1;
        return static_cast<int>(f);
    }
    return unbiased(g_engine, a, b);
}

float value() {
    double d;
    if (takeScripted(d)) return static_cast<float>(d);
    constexpr float kMax = float((1u << 24) - 1);
    return float(next() >> 40) / kMax;
}

float range(float a, float b) {
    double d;
    if (takeScripted(d)) return static_cast<float>(d);
    constexpr float kMax = float((1u << 24) - 1);
    float t = float(next() >> 40) / kMax;
    float r = a + (b - a) * t;
    // Rounding may step just past an end; keep the closed range.
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

void script(std::vector<double> draws) { g_script.assign(draws.begin(), draws.end()); }
void clearScript() { g_script.clear(); }
size_t scriptRemaining() { return g_script.size(); }

namespace looks {
int range(int a, int b) { return a >= b ? a : unbiased(g_looks, a, b); }
}  // namespace looks

}  // namespace pf::rng
