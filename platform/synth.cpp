#include "platform/synth.h"

#include <algorithm>
#include <cmath>

namespace pf::synth {

namespace {

// Walks the frames a sound covers from `start`, wrapping round a loop.
struct Cursor {
    Buffer& b;
    int f;
    Cursor(Buffer& buf, int start) : b(buf), f(start) {
        if (b.wrap && b.frames() > 0) f = ((f % b.frames()) + b.frames()) % b.frames();
    }
    void add(float l, float r) {
        if (f >= 0 && f < b.frames()) {
            b.samples[static_cast<std::size_t>(f) * 2] += l;
            b.samples[static_cast<std::size_t>(f) * 2 + 1] += r;
        }
        if (++f == b.frames() && b.wrap) f = 0;
    }
};

// Factor that takes a value from `from` to `to` over n samples, one multiplication a sample.
double stepFactor(double from, double to, double n) {
    return from == to ? 1.0 : std::pow(to / from, 1.0 / n);
}

}  // namespace

float osc(Wave w, float ph) {
    float x = std::sin(ph);
    switch (w) {
        case Wave::Sine:
            return x;
        case Wave::Tri: {
            // asin(sin(ph)): the phase folded into [-pi/2, pi/2].
            constexpr float kPi = kPi2 / 2;
            float y = ph - kPi2 * std::floor(ph / kPi2 + 0.5f);
            if (y > kPi / 2)
                y = kPi - y;
            else if (y < -kPi / 2)
                y = -kPi - y;
            return 2.f / 3.14159f * y;
        }
        case Wave::Soft: {
            // sin(3 ph) and sin(5 ph) from sin(ph).
            float x2 = x * x;
            float s3 = x * (3 - 4 * x2), s5 = x * (5 - x2 * (20 - 16 * x2));
            return 0.75f * x + 0.2f * s3 + 0.08f * s5;
        }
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
    // The pitch slides and the envelope decays by a constant factor a sample; the
    // vibrato is a turning pointer.
    const double sweep = stepFactor(f0, f1, static_cast<double>(dur) * kRate);
    const double fall = std::exp(-1.0 / (static_cast<double>(decay) * kRate));
    const double turnC = std::cos(kPi2 * 6.0 / kRate), turnS = std::sin(kPi2 * 6.0 / kRate);
    double f = f0, env = 1, vc = 1, vs = 0;
    Cursor out(b, start);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float fi = static_cast<float>(f);
        if (vibrato > 0) {
            fi *= 1 + vibrato * static_cast<float>(vs);
            double c = vc * turnC - vs * turnS;
            vs = vs * turnC + vc * turnS;
            vc = c;
        }
        ph += kPi2 * fi / kRate;
        float e = std::min(1.f, t / attack) * static_cast<float>(env);
        float tail = std::min(1.f, (dur - t) / 0.01f);  // no click at the end
        float v = osc(w, ph) * e * tail * amp;
        out.add(v * gl, v * gr);
        f *= sweep;
        env *= fall;
    }
}

void noise(Buffer& b, float t0, float dur, float amp, float c0, float c1, float attack, float decay,
           std::uint32_t seed, bool highpass, float pan) {
    Dice r{seed};
    const float gl = std::sqrt(1 - pan), gr = std::sqrt(1 + pan);  // 1 and 1 in the middle, as before
    int start = static_cast<int>(t0 * kRate), n = static_cast<int>(dur * kRate);
    float y = 0;
    if (decay <= 0) decay = dur / 4;
    // The filter's cutoff slides by a constant factor a sample; its coefficient is
    // worked out every kBlock samples and followed in a straight line between.
    constexpr int kBlock = 16;
    const double sweep = stepFactor(c0, c1, static_cast<double>(dur) * kRate);
    const double sweepBlock = std::pow(sweep, kBlock);
    const double fall = std::exp(-1.0 / (static_cast<double>(decay) * kRate));
    auto coef = [](double c) { return 1 - std::exp(-kPi2 * c / kRate); };
    double c = c0, env = 1;
    double a0 = coef(c), a1 = coef(c * sweepBlock);
    Cursor out(b, start);
    for (int i = 0; i < n; ++i) {
        int k = i % kBlock;
        if (k == 0 && i > 0) {
            c *= sweepBlock;
            a0 = a1;
            a1 = coef(c * sweepBlock);
        }
        float a = static_cast<float>(a0 + (a1 - a0) * (k / static_cast<double>(kBlock)));
        float t = static_cast<float>(i) / kRate;
        float x = r.next();
        y += a * (x - y);
        float v = (highpass ? x - y : y) * std::min(1.f, t / attack) * static_cast<float>(env) *
                  std::min(1.f, (dur - t) / 0.01f) * amp;
        out.add(v * gl, v * gr);
        env *= fall;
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
