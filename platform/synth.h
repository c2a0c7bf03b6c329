#pragma once
// Synthesis primitives for clip recipes: a stereo sample buffer, tones with
// envelopes and pitch sweeps, filtered noise, plucked and bell notes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pf::synth {

constexpr float kPi2 = 6.2831853f;
constexpr float kRate = 44100.f;  // samples a second

enum class Wave { Sine, Tri, Soft, Bell };

struct Buffer {
    std::vector<float> samples;  // interleaved L, R
    bool wrap = false;           // a loop (music): tails wrap to the start, and it keeps its own level
    explicit Buffer(float seconds) : samples(static_cast<std::size_t>(framesFor(seconds)) * 2, 0.f) {}
    static float framesFor(float seconds) {
        return static_cast<float>(static_cast<std::size_t>(seconds * kRate));
    }
    int frames() const { return static_cast<int>(samples.size() / 2); }
    void add(int f, float l, float r) {
        if (wrap) f = ((f % frames()) + frames()) % frames();
        if (f < 0 || f >= frames()) return;
        samples[static_cast<std::size_t>(f) * 2] += l;
        samples[static_cast<std::size_t>(f) * 2 + 1] += r;
    }
};

float osc(Wave w, float ph);

// A tone from t0 lasting dur, pitch sliding f0 -> f1 (exponentially), with a
// short attack and an exponential decay (dur / 4 when decay is 0).
void tone(Buffer& b, float t0, float dur, float f0, float f1, float amp, Wave w = Wave::Sine,
          float attack = 0.005f, float decay = 0, float pan = 0, float vibrato = 0);

// A small repeatable random source, -1..1.
struct Dice {
    std::uint32_t s;
    float next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 8388608.f - 1.f;
    }
};

// Noise through a one-pole low-pass whose cutoff slides c0 -> c1 (Hz); the
// high-pass form keeps what the low-pass takes away; pan -1 (left) to 1 (right).
void noise(Buffer& b, float t0, float dur, float amp, float c0, float c1, float attack = 0.005f,
           float decay = 0, std::uint32_t seed = 7, bool highpass = false, float pan = 0);

// Frequency of the note this many semitones from A4.
float note(int semisFromA4);
// Semitones from A4 of a few handy notes.
constexpr int C5 = 3, D5 = 5, E5 = 7, F5 = 8, G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19, G6 = 22, C7 = 27;

// A plucked note with its octave; a bell note.
void pluck(Buffer& b, float t, int n, float amp, float len = 0.35f, float pan = 0);
void bell(Buffer& b, float t, int n, float amp, float len = 0.6f);

// Scales the buffer so its loudest sample is `peak`.
void normalize(Buffer& b, float peak);

}  // namespace pf::synth
