/*
 * Reads a recording into memory and computes level, loudness and click figures over a span of its
 * frames. integratedLufs and maxShortTermLufs both work on blockPowers, which filters the signal
 * and averages it in overlapping blocks; maxStep and stepPercentile both work on steps. Spans are
 * used as given, without a range check, so they must lie inside the recording; frameAt yields
 * frame numbers that do. Where there is nothing to measure, the level figures are -200 and the
 * step figures 0.
 */
#include "app/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace soundmeasure {
namespace {

std::uint32_t le32(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    // The top byte is widened to unsigned first, since shifting it by 24 as an int could run into
    // the sign bit.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
std::uint16_t le16(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

// One second-order section, direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // The last two inputs and outputs are the filter's memory, so one instance must see one
    // channel's samples in order.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The K-weighting of BS.1770 for any rate: the head's high shelf (+4 dB above about
// 1.5 kHz) and the revised low-frequency high-pass (about 38 Hz).
std::pair<Biquad, Biquad> kWeighting(int rate) {
    const double pi = 3.14159265358979323846;
    double fs = rate;
    // High shelf.
    double g = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
    double k = std::tan(pi * f0 / fs);
    // vh is the shelf's gain at high frequencies, about 1.585 for 4 dB; at zero frequency the
    // coefficients give a gain of 1.
    double vh = std::pow(10.0, g / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    // High-pass.
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(pi * f0 / fs);
    a0 = 1 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset in the recording adds nothing once
    // the filter settles.
    Biquad hp{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    return {shelf, hp};
}

// Mean square of the K-weighted signal, summed over both channels, in blocks of
// `block` frames every `hop` frames.
std::vector<double> blockPowers(const Wav& w, Span s, int block, int hop) {
    std::vector<double> weighted(static_cast<size_t>(std::max(0, s.to - s.from)));
    for (int ch = 0; ch < 2; ++ch) {
        // Fresh filters for each channel keep the memory of the left one out of the right one.
        auto [shelf, hp] = kWeighting(w.rate);
        for (int f = s.from; f < s.to; ++f) {
            double x = w.samples[static_cast<size_t>(f) * 2 + static_cast<size_t>(ch)] / 32768.0;
            double y = hp(shelf(x));
            weighted[static_cast<size_t>(f - s.from)] += y * y;
        }
    }
    std::vector<double> out;
    // Only whole blocks count, and hop must be positive for the loop to advance. One second at
    // 48,000 Hz in blocks of 19,200 every 4,800 frames gives 7 blocks; a span shorter than a block
    // gives none.
    for (size_t at = 0; at + static_cast<size_t>(block) <= weighted.size(); at += static_cast<size_t>(hop)) {
        double sum = 0;
        for (size_t i = at; i < at + static_cast<size_t>(block); ++i) sum += weighted[i];
        out.push_back(sum / block);
    }
    return out;
}

double lufs(double power) { return power > 0 ? -0.691 + 10 * std::log10(power) : -200; }

std::vector<double> steps(const Wav& w, Span s) {
    std::vector<double> out;
    // Starts at frame 1 at the earliest, because every step needs a frame before it. For a later
    // start, the first step reaches back to the frame just before the span.
    for (int f = std::max(1, s.from); f < s.to; ++f)
        for (int ch = 0; ch < 2; ++ch) {
            size_t i = static_cast<size_t>(f) * 2 + static_cast<size_t>(ch);
            // Two places back is the same channel's previous sample. A jump from -32768 to 32767
            // comes out just under 2.
            out.push_back(std::abs(w.samples[i] - w.samples[i - 2]) / 32768.0);
        }
    return out;
}

}  // namespace

int Wav::frameAt(double seconds) const {
    // The result may equal frames(), which suits the open end of a Span.
    return std::clamp(static_cast<int>(std::lround(seconds * rate)), 0, frames());
}

bool readWav(const std::string& path, Wav& out) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t len = le32(b.data() + at + 4);
        const char* body = b.data() + at + 8;
        if (b.compare(at, 4, "fmt ") == 0 && len >= 16) {
            // Only plain PCM with two channels of 16 bits is accepted, and a data chunk counts
            // only after such a format chunk.
            format = le16(body) == 1 && le16(body + 2) == 2 && le16(body + 14) == 16;
            out.rate = static_cast<int>(le32(body + 4));
        } else if (b.compare(at, 4, "data") == 0 && format) {
            // The length is cut to the bytes present and to whole stereo frames: 10 bytes give 2
            // frames, or 4 samples.
            size_t n = std::min<size_t>(len, b.size() - at - 8) / 4 * 2;
            out.samples.resize(n);
            std::memcpy(out.samples.data(), body, n * 2);
            return out.rate > 0;
        }
        // Chunks of odd length are followed by a padding byte that their length does not include.
        at += 8 + len + (len & 1);
    }
    return false;
}

int fullScaleSamples(const Wav& w, Span s) {
    int n = 0;
    for (int f = s.from; f < s.to; ++f)
        for (int ch = 0; ch < 2; ++ch) {
            std::int16_t v = w.samples[static_cast<size_t>(f) * 2 + static_cast<size_t>(ch)];
            // Counts samples and not frames, so a frame with both channels at full scale adds 2.
            n += v >= 32767 || v <= -32767;
        }
    return n;
}

double peakDbfs(const Wav& w, Span s) {
    int m = 0;
    for (int f = s.from; f < s.to; ++f)
        for (int ch = 0; ch < 2; ++ch)
            m = std::max(m, std::abs(int{w.samples[static_cast<size_t>(f) * 2 + static_cast<size_t>(ch)]}));
    // A peak of 32768 is 0 dB and one of 16384 about -6 dB.
    return m > 0 ? 20 * std::log10(m / 32768.0) : -200;
}

double integratedLufs(const Wav& w, Span s) {
    const std::vector<double> blocks = blockPowers(w, s, w.rate * 4 / 10, w.rate / 10);
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : blocks)
            if (lufs(p) > gate) {
                sum += p;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) return -200;
    // The second gate lies 10 below the first mean. With equally many blocks at -20 and -60, the
    // first mean is about -23 and the gate about -33, so the quiet blocks drop out and the result
    // is -20.
    return lufs(gatedMean(lufs(absolute) - 10));
}

double maxShortTermLufs(const Wav& w, Span s) {
    double m = 0;
    // Comparing powers and converting once gives the same winner as comparing loudness. A span
    // under 3 s has no window and yields -200.
    for (double p : blockPowers(w, s, w.rate * 3, w.rate / 10)) m = std::max(m, p);
    return lufs(m);
}

double maxStep(const Wav& w, Span s) {
    double m = 0;
    for (double v : steps(w, s)) m = std::max(m, v);
    return m;
}

double stepPercentile(const Wav& w, Span s, double p) {
    std::vector<double> v = steps(w, s);
    if (v.empty()) return 0;
    // The position is rounded down: with 5 steps, 0.5 picks index 2, the middle one, and 1 picks
    // the largest.
    auto at = v.begin() + static_cast<long>(std::clamp(p, 0.0, 1.0) * static_cast<double>(v.size() - 1));
    // Only the element at this position has to be in its sorted place, so a full sort is not
    // needed.
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

}  // namespace soundmeasure
