#pragma once
// Measuring a recorded mix as a sound engineer would: samples at full scale, the
// gated loudness of ITU-R BS.1770 (K-weighting, 400 ms blocks, absolute and relative
// gates), the loudest 3 s, and the steps between neighbouring samples that a click makes.
#include <cstdint>
#include <string>
#include <vector>

namespace soundmeasure {

struct Wav {
    int rate = 0;
    std::vector<std::int16_t> samples;  // interleaved stereo
    int frames() const { return static_cast<int>(samples.size() / 2); }
    int frameAt(double seconds) const;  // clamped to the recording
};
// A 16-bit stereo PCM file; false when it is anything else.
bool readWav(const std::string& path, Wav& out);

// Frames [from, to) of a recording.
struct Span {
    int from = 0, to = 0;
};

int fullScaleSamples(const Wav& w, Span s);
double peakDbfs(const Wav& w, Span s);
// Integrated loudness in LUFS (-70 or lower for silence).
double integratedLufs(const Wav& w, Span s);
// The loudest 3 s window (short-term loudness), stepped by 100 ms.
double maxShortTermLufs(const Wav& w, Span s);
// The largest step |x[n] - x[n-1]| of either channel inside the span, and the given
// percentile of all steps (0..1 of full scale).
double maxStep(const Wav& w, Span s);
double stepPercentile(const Wav& w, Span s, double p);

}  // namespace soundmeasure
