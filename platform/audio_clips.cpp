// The sound library: every clip is synthesized from a short recipe (tones with
// envelopes and pitch sweeps, filtered noise), stereo at 44.1 kHz.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "platform/audio.h"
#include "platform/log.h"

namespace pf::audio {
namespace {

constexpr float kPi2 = 6.2831853f;
constexpr float kRate = static_cast<float>(kSampleRate);

enum class Wave { Sine, Tri, Soft, Bell };

struct Buf {
    std::vector<float> s;  // interleaved L, R
    bool wrap = false;     // music: tails wrap to the start for a seamless loop
    explicit Buf(float seconds) : s(static_cast<size_t>(seconds * kRate) * 2, 0.f) {}
    int frames() const { return static_cast<int>(s.size() / 2); }
    void add(int f, float l, float r) {
        if (wrap) f = ((f % frames()) + frames()) % frames();
        if (f < 0 || f >= frames()) return;
        s[static_cast<size_t>(f) * 2] += l;
        s[static_cast<size_t>(f) * 2 + 1] += r;
    }
};

float osc(Wave w, float ph) {
    float x = std::sin(ph);
    switch (w) {
        case Wave::Sine:
            return x;
        case Wave::Tri:
            return 2.f / 3.14159f * std::asin(x);
        case Wave::Soft:
            return 0.75f * x + 0.2f * std::sin(3 * ph) + 0.08f * std::sin(5 * ph);
        case Wave::Bell:
            return 0.6f * x + 0.25f * std::sin(2.76f * ph) + 0.15f * std::sin(5.4f * ph);
    }
    return x;
}

// A tone from t0 lasting dur, pitch sliding f0 -> f1 (exponentially), with a
// short attack and an exponential decay.
void tone(Buf& b, float t0, float dur, float f0, float f1, float amp, Wave w = Wave::Sine,
          float attack = 0.005f, float decay = 0, float pan = 0, float vibrato = 0) {
    int start = static_cast<int>(t0 * kRate), n = static_cast<int>(dur * kRate);
    float ph = 0;
    float gl = std::sqrt(0.5f * (1 - pan)), gr = std::sqrt(0.5f * (1 + pan));
    if (decay <= 0) decay = dur / 4;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float k = t / dur;
        float f = f0 * std::pow(f1 / f0, k);
        if (vibrato > 0) f *= 1 + vibrato * std::sin(kPi2 * 6 * t);
        ph += kPi2 * f / kRate;
        float env = std::min(1.f, t / attack) * std::exp(-t / decay);
        float tail = std::min(1.f, (dur - t) / 0.01f);  // no click at the end
        float v = osc(w, ph) * env * tail * amp;
        b.add(start + i, v * gl, v * gr);
    }
}

struct Rng {
    std::uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 8388608.f - 1.f;
    }
};

// Noise through a one-pole low-pass whose cutoff slides c0 -> c1 (Hz).
void noise(Buf& b, float t0, float dur, float amp, float c0, float c1, float attack = 0.005f, float decay = 0,
           std::uint32_t seed = 7, bool highpass = false) {
    Rng r{seed};
    int start = static_cast<int>(t0 * kRate), n = static_cast<int>(dur * kRate);
    float y = 0;
    if (decay <= 0) decay = dur / 4;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate, k = t / dur;
        float c = c0 * std::pow(c1 / c0, k);
        float a = 1 - std::exp(-kPi2 * c / kRate);
        float x = r.next();
        y += a * (x - y);
        float v = (highpass ? x - y : y) * std::min(1.f, t / attack) * std::exp(-t / decay) *
                  std::min(1.f, (dur - t) / 0.01f) * amp;
        b.add(start + i, v, v);
    }
}

float note(int semisFromA4) { return 440.f * std::pow(2.f, static_cast<float>(semisFromA4) / 12.f); }
// Semitones from A4 of a few handy notes.
constexpr int C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19, G6 = 22, C7 = 27;

void pluck(Buf& b, float t, int n, float amp, float len = 0.35f, float pan = 0) {
    tone(b, t, len, note(n), note(n), amp, Wave::Soft, 0.003f, len / 3.5f, pan);
    tone(b, t, len * 0.6f, note(n + 12), note(n + 12), amp * 0.3f, Wave::Sine, 0.002f, len / 6, pan);
}
void bell(Buf& b, float t, int n, float amp, float len = 0.6f) {
    tone(b, t, len, note(n), note(n), amp, Wave::Bell, 0.002f, len / 3);
}

void normalize(Buf& b, float peak) {
    float m = 0;
    for (float v : b.s) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : b.s) v *= peak / m;
}

// A looping bed: soft pad chords, a plucked arpeggio, a light beat.
Buf musicBed(float bpm, const std::vector<std::vector<int>>& chords, int rootShift, std::uint32_t seed) {
    float beat = 60.f / bpm;
    float bar = beat * 4;
    Buf b(bar * static_cast<float>(chords.size()));
    b.wrap = true;
    for (size_t c = 0; c < chords.size(); ++c) {
        float t0 = bar * static_cast<float>(c);
        for (int n : chords[c]) {
            tone(b, t0, bar * 1.1f, note(n + rootShift - 12), note(n + rootShift - 12), 0.07f, Wave::Tri,
                 0.25f, bar * 1.2f, -0.3f);
            tone(b, t0, bar * 1.1f, note(n + rootShift), note(n + rootShift), 0.04f, Wave::Sine, 0.3f, bar,
                 0.3f);
        }
        tone(b, t0, beat * 1.8f, note(chords[c][0] + rootShift - 24), note(chords[c][0] + rootShift - 24),
             0.16f, Wave::Soft, 0.01f, beat);
        tone(b, t0 + beat * 2, beat * 1.8f, note(chords[c][0] + rootShift - 24),
             note(chords[c][0] + rootShift - 24), 0.12f, Wave::Soft, 0.01f, beat);
        static const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int i = 0; i < 8; ++i) {
            int n = chords[c][static_cast<size_t>(pattern[i]) % chords[c].size()] + rootShift + 12;
            pluck(b, t0 + beat * 0.5f * static_cast<float>(i), n, 0.09f, 0.3f, i % 2 ? 0.35f : -0.35f);
        }
        for (int i = 0; i < 4; ++i) {
            float t = t0 + beat * static_cast<float>(i);
            tone(b, t, 0.12f, 140, 50, i % 2 ? 0.08f : 0.2f, Wave::Sine, 0.002f, 0.05f);
            noise(b, t + beat * 0.5f, 0.05f, 0.03f, 6000, 9000, 0.001f, 0.015f,
                  seed + static_cast<unsigned>(i + 4 * c), true);
        }
    }
    normalize(b, 0.5f);
    return b;
}

using Recipe = std::function<Buf()>;

std::map<std::string, Recipe, std::less<>>& recipes() {
    static std::map<std::string, Recipe, std::less<>> r = [] {
        std::map<std::string, Recipe, std::less<>> m;
        m["click"] = [] {
            Buf b(0.06f);
            tone(b, 0, 0.06f, 1400, 900, 0.6f, Wave::Sine, 0.001f, 0.015f);
            noise(b, 0, 0.01f, 0.2f, 4000, 4000, 0.0005f, 0.003f);
            return b;
        };
        m["pop"] = [] {
            Buf b(0.14f);
            tone(b, 0, 0.12f, 500, 1500, 0.7f, Wave::Sine, 0.002f, 0.04f);
            tone(b, 0.02f, 0.1f, 1000, 2200, 0.2f, Wave::Sine, 0.002f, 0.03f);
            return b;
        };
        m["swap"] = [] {
            Buf b(0.22f);
            noise(b, 0, 0.2f, 0.3f, 600, 3000, 0.05f, 0.1f);
            tone(b, 0, 0.2f, 380, 720, 0.35f, Wave::Tri, 0.02f, 0.1f);
            return b;
        };
        m["swap_back"] = [] {
            Buf b(0.3f);
            tone(b, 0, 0.13f, 600, 420, 0.4f, Wave::Tri, 0.01f, 0.06f);
            tone(b, 0.13f, 0.15f, 600, 380, 0.4f, Wave::Tri, 0.01f, 0.07f);
            return b;
        };
        m["land"] = [] {
            Buf b(0.1f);
            tone(b, 0, 0.1f, 220, 90, 0.6f, Wave::Sine, 0.001f, 0.03f);
            return b;
        };
        static const int scale[5] = {C5, E5, G5, C6, E6};
        for (int i = 0; i < 5; ++i)
            m["match_" + std::to_string(i + 1)] = [i] {
                Buf b(0.5f);
                pluck(b, 0, scale[i], 0.5f, 0.45f);
                bell(b, 0.03f, scale[i] + 12, 0.15f, 0.4f);
                return b;
            };
        m["line"] = [] {
            Buf b(0.45f);
            noise(b, 0, 0.4f, 0.4f, 800, 8000, 0.01f, 0.15f);
            tone(b, 0, 0.4f, 300, 1800, 0.35f, Wave::Soft, 0.005f, 0.15f);
            return b;
        };
        m["bomb"] = [] {
            Buf b(0.8f);
            tone(b, 0, 0.7f, 130, 38, 0.8f, Wave::Sine, 0.002f, 0.25f);
            noise(b, 0, 0.75f, 0.6f, 2500, 200, 0.002f, 0.2f, 11);
            return b;
        };
        m["colorbomb"] = [] {
            Buf b(0.9f);
            for (int i = 0; i < 10; ++i) bell(b, 0.05f * static_cast<float>(i), C6 + 2 * i, 0.2f, 0.35f);
            noise(b, 0, 0.8f, 0.12f, 5000, 12000, 0.05f, 0.3f, 5, true);
            return b;
        };
        m["wave"] = [] {
            Buf b(0.8f);
            noise(b, 0, 0.7f, 0.35f, 400, 4000, 0.15f, 0.3f, 9);
            for (int i = 0; i < 5; ++i) pluck(b, 0.1f * static_cast<float>(i), scale[i] + 12, 0.18f, 0.3f);
            return b;
        };
        m["sparkle"] = [] {
            Buf b(0.6f);
            Rng dice{3};
            for (int i = 0; i < 8; ++i)
                bell(b, 0.06f * static_cast<float>(i), C7 + static_cast<int>(std::fabs(dice.next()) * 12), 0.14f,
                     0.25f);
            return b;
        };
        m["combo"] = [] {
            Buf b(0.7f);
            for (int i = 0; i < 4; ++i) pluck(b, 0.06f * static_cast<float>(i), scale[i] + 12, 0.35f, 0.5f);
            return b;
        };
        for (int i = 0; i < 3; ++i)
            m["star_" + std::to_string(i + 1)] = [i] {
                Buf b(0.9f);
                static const int n[3] = {C6, E6, G6};
                bell(b, 0, n[i], 0.5f, 0.8f);
                bell(b, 0.08f, n[i] + 12, 0.2f, 0.6f);
                return b;
            };
        m["score"] = [] {
            Buf b(0.04f);
            tone(b, 0, 0.04f, 2200, 2200, 0.35f, Wave::Sine, 0.001f, 0.01f);
            return b;
        };
        m["coin"] = [] {
            Buf b(0.45f);
            tone(b, 0, 0.08f, note(B5), note(B5), 0.35f, Wave::Soft, 0.002f, 0.05f);
            tone(b, 0.07f, 0.38f, note(E6), note(E6), 0.4f, Wave::Soft, 0.002f, 0.12f);
            return b;
        };
        m["life"] = [] {
            Buf b(0.5f);
            pluck(b, 0, E5, 0.4f);
            pluck(b, 0.12f, A5, 0.45f, 0.38f);
            return b;
        };
        m["unlock"] = [] {
            Buf b(0.8f);
            pluck(b, 0, C5, 0.35f);
            pluck(b, 0.1f, G5, 0.35f);
            bell(b, 0.2f, C6, 0.4f, 0.55f);
            return b;
        };
        m["prize"] = [] {
            Buf b(1.1f);
            for (int i = 0; i < 3; ++i) pluck(b, 0.1f * static_cast<float>(i), scale[i] + 12, 0.35f);
            for (int n : {C6, E6, G6}) tone(b, 0.3f, 0.8f, note(n), note(n), 0.18f, Wave::Soft, 0.01f, 0.35f);
            return b;
        };
        m["wheel_tick"] = [] {
            Buf b(0.03f);
            tone(b, 0, 0.03f, 2600, 1800, 0.4f, Wave::Sine, 0.0005f, 0.008f);
            return b;
        };
        m["booster"] = [] {
            Buf b(0.6f);
            noise(b, 0, 0.3f, 0.3f, 500, 5000, 0.05f, 0.1f);
            for (int n : {C5, E5, G5})
                tone(b, 0.15f, 0.45f, note(n), note(n + 12), 0.15f, Wave::Soft, 0.01f, 0.2f);
            return b;
        };
        m["hint"] = [] {
            Buf b(0.5f);
            bell(b, 0, G5, 0.35f, 0.45f);
            return b;
        };
        m["frost"] = [] {
            Buf b(0.35f);
            noise(b, 0, 0.3f, 0.5f, 3000, 9000, 0.001f, 0.06f, 21, true);
            bell(b, 0.01f, C7, 0.2f, 0.3f);
            return b;
        };
        m["rock"] = [] {
            Buf b(0.35f);
            tone(b, 0, 0.2f, 160, 70, 0.6f, Wave::Sine, 0.001f, 0.05f);
            noise(b, 0, 0.3f, 0.5f, 1800, 500, 0.001f, 0.07f, 31);
            return b;
        };
        m["glass"] = [] {
            Buf b(0.5f);
            bell(b, 0, C7 + 2, 0.35f, 0.45f);
            noise(b, 0, 0.2f, 0.3f, 6000, 10000, 0.001f, 0.04f, 41, true);
            return b;
        };
        m["lock"] = [] {
            Buf b(0.4f);
            for (float f : {620.f, 1130.f, 1790.f})
                tone(b, 0, 0.35f, f, f * 0.98f, 0.2f, Wave::Sine, 0.001f, 0.08f);
            noise(b, 0, 0.05f, 0.3f, 3000, 3000, 0.001f, 0.01f);
            return b;
        };
        m["bear"] = [] {
            Buf b(0.5f);
            tone(b, 0, 0.45f, 300, 700, 0.5f, Wave::Tri, 0.01f, 0.2f, 0, 0.04f);
            return b;
        };
        m["treasure"] = [] {
            Buf b(1.0f);
            for (int i = 0; i < 5; ++i) pluck(b, 0.07f * static_cast<float>(i), scale[i] + 12, 0.3f);
            noise(b, 0.3f, 0.6f, 0.1f, 6000, 12000, 0.05f, 0.25f, 51, true);
            return b;
        };
        m["whoosh"] = [] {
            Buf b(0.35f);
            noise(b, 0, 0.33f, 0.5f, 300, 3500, 0.08f, 0.12f, 61);
            return b;
        };
        m["tick"] = [] {
            Buf b(0.05f);
            tone(b, 0, 0.05f, 1500, 1400, 0.5f, Wave::Tri, 0.0005f, 0.012f);
            return b;
        };
        m["error"] = [] {
            Buf b(0.4f);
            tone(b, 0, 0.15f, 180, 170, 0.35f, Wave::Soft, 0.005f, 0.1f);
            tone(b, 0.2f, 0.15f, 160, 150, 0.35f, Wave::Soft, 0.005f, 0.1f);
            return b;
        };
        m["win"] = [] {
            Buf b(2.0f);
            int seq[4] = {C5, E5, G5, C6};
            for (int i = 0; i < 4; ++i) pluck(b, 0.14f * static_cast<float>(i), seq[i], 0.4f, 0.4f);
            for (int n : {C5, E5, G5, C6})
                tone(b, 0.6f, 1.3f, note(n), note(n), 0.14f, Wave::Soft, 0.02f, 0.6f);
            bell(b, 0.6f, C7, 0.2f, 1.0f);
            return b;
        };
        m["lose"] = [] {
            Buf b(1.6f);
            int seq[4] = {G5 - 12, G5 - 13, G5 - 14, G5 - 15};
            for (int i = 0; i < 4; ++i)
                tone(b, 0.3f * static_cast<float>(i), i == 3 ? 0.9f : 0.3f, note(seq[i]), note(seq[i]), 0.4f,
                     Wave::Tri, 0.01f, i == 3 ? 0.5f : 0.2f, 0, i == 3 ? 0.01f : 0);
            return b;
        };
        m["music_menu"] = [] {
            // I - V - vi - IV, twice, in C at 100 beats a minute.
            std::vector<std::vector<int>> ch{
                {C5, E5, G5}, {G5 - 12, B5 - 12, D5}, {A5 - 12, C5, E5}, {F5 - 12, A5 - 12, C5}};
            const auto once = ch;
            ch.insert(ch.end(), once.begin(), once.end());
            return musicBed(100, ch, 0, 71);
        };
        m["music_level"] = [] {
            // vi - IV - I - V in D at 112.
            std::vector<std::vector<int>> ch{
                {A5 - 12, C5, E5}, {F5 - 12, A5 - 12, C5}, {C5, E5, G5}, {G5 - 12, B5 - 12, D5}};
            const auto once = ch;
            ch.insert(ch.end(), once.begin(), once.end());
            return musicBed(112, ch, 2, 91);
        };
        return m;
    }();
    return r;
}

Buf blip() {
    Buf b(0.12f);
    tone(b, 0, 0.12f, 880, 660, 0.5f, Wave::Soft, 0.003f, 0.04f);
    return b;
}

struct Cache {
    std::mutex m;
    std::map<std::string, std::vector<float>, std::less<>> samples;
    std::map<std::string, bool, std::less<>> warned;
};
Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

std::vector<std::string> clipNames() {
    std::vector<std::string> out;
    for (auto& [n, r] : recipes()) out.push_back(n);
    return out;
}

bool hasClip(std::string_view name) { return recipes().count(name) > 0; }

const std::vector<float>& clipSamples(std::string_view name) {
    Cache& c = cache();
    {
        std::lock_guard lock(c.m);
        if (auto it = c.samples.find(name); it != c.samples.end()) return it->second;
    }
    // Synthesis runs outside the lock so the device can make clips on several threads.
    auto r = recipes().find(name);
    bool known = r != recipes().end();
    Buf b = known ? r->second() : blip();
    if (known && !b.wrap) normalize(b, 0.7f);
    std::lock_guard lock(c.m);
    if (!known && !c.warned[std::string(name)]) {
        c.warned[std::string(name)] = true;
        log::warning("sound \"" + std::string(name) + "\" is not in the sound library; a blip plays instead");
    }
    return c.samples.emplace(std::string(name), std::move(b.s)).first->second;
}

float clipLength(std::string_view name) {
    if (name.empty()) return 0;
    return static_cast<float>(clipSamples(name).size() / 2) / kRate;
}

}  // namespace pf::audio
