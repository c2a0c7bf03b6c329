#include "platform/synth.h"

#include <algorithm>
#include <cmath>

namespace pf::synth {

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

void tone(Buffer& b, float t0, float dur, float f0, float f1, float amp, Wave w, float attack, float decay,
          float pan, float vibrato) {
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

void noise(Buffer& b, float t0, float dur, float amp, float c0, float c1, float attack, float decay,
           std::uint32_t seed, bool highpass) {
    Dice r{seed};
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
void pluck(Buffer& b, float t, int n, float amp, float len, float pan) {
    tone(b, t, len, note(n), note(n), amp, Wave::Soft, 0.003f, len / 3.5f, pan);
    tone(b, t, len * 0.6f, note(n + 12), note(n + 12), amp * 0.3f, Wave::Sine, 0.002f, len / 6, pan);
}
void bell(Buffer& b, float t, int n, float amp, float len) {
    tone(b, t, len, note(n), note(n), amp, Wave::Bell, 0.002f, len / 3);
}

void normalize(Buffer& b, float peak) {
    float m = 0;
    for (float v : b.samples) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : b.samples) v *= peak / m;
}

}  // namespace pf::synth
