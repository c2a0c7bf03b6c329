/*
 * Writes the run's mixed sound to a WAV file by taking the place of the platform backend. start()
 * opens the file and wraps the current backend, each render() passes the call on and then appends
 * a sixtieth of a second of sound, and finish() puts the wrapped backend back and completes the
 * file. The recording's length thus follows the number of render calls, not real time. A short
 * write is kept in failed_ and reported by finish().
 */
#include "app/record_audio.h"

#include <array>
#include <bit>
#include <cstring>
#include <iterator>

#include "platform/audio.h"
#include "platform/log.h"

namespace app {
namespace {

constexpr int kChannels = 2;
constexpr int kBits = 16;
// At 44.1 kHz this is 735 sample frames; a rate that 60 does not divide would make the sound drift
// from game time.
constexpr int kFramesPerTick = pf::audio::kSampleRate / 60;
static_assert(kFramesPerTick * 60 == pf::audio::kSampleRate, "a frame holds whole sample frames");
static_assert(std::endian::native == std::endian::little, "samples are written as they are in memory");

// Lowest byte first, as WAV wants: 0x12345678 is stored as 78 56 34 12.
void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// The 44-byte header of a PCM WAV file holding `frames` frames.
std::array<std::uint8_t, 44> header(std::uint32_t frames) {
    std::array<std::uint8_t, 44> h{};
    const std::uint32_t blockAlign = kChannels * kBits / 8;
    const std::uint32_t data = frames * blockAlign;
    std::memcpy(h.data(), "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is the other 36 header bytes plus the
    // data.
    put32(h.data() + 4, 36 + data);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(h.data() + 16, 16);
    put16(h.data() + 20, 1);  // PCM
    put16(h.data() + 22, kChannels);
    put32(h.data() + 24, pf::audio::kSampleRate);
    put32(h.data() + 28, pf::audio::kSampleRate * blockAlign);
    put16(h.data() + 32, static_cast<std::uint16_t>(blockAlign));
    put16(h.data() + 34, kBits);
    std::memcpy(h.data() + 36, "data", 4);
    put32(h.data() + 40, data);
    return h;
}

}  // namespace

AudioRecorder::~AudioRecorder() { finish(); }

bool AudioRecorder::start(const std::string& path) {
    path_ = path;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        pf::log::error("--record-audio: cannot write " + path);
        return false;
    }
    // Holds the header's place with a length of zero until finish() knows the real one.
    const auto h = header(0);
    failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
    if (!pf::audio::openOffline()) {
        pf::log::error("--record-audio: a sound device is open already");
        failed_ = true;
    }
    inner_ = pf::backend();
    pf::setBackend(this);
    return !failed_;
}

bool AudioRecorder::finish() {
    if (pf::backend() == this) pf::setBackend(inner_);
    // A second call, such as the destructor's after an explicit finish(), has no file left and
    // just repeats the result.
    if (!file_) return !failed_;
    const auto h = header(frames_);
    failed_ |= std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size();
    // The right side of |= is evaluated even when failed_ is already set, so the file is always
    // closed.
    failed_ |= std::fclose(file_) != 0;
    file_ = nullptr;
    if (failed_) pf::log::error("--record-audio: writing " + path_ + " failed");
    return !failed_;
}

void AudioRecorder::pollInput() {
    if (inner_) inner_->pollInput();
}

void AudioRecorder::render() {
    if (inner_) inner_->render();
    if (!file_) return;
    const auto& events = pf::audio::events();
    // Walks back from the newest event to the first one later than the last rendered frame, so
    // each is printed once.
    auto e = events.end();
    while (e != events.begin() && std::prev(e)->frame > lastFrame_) --e;
    for (; e != events.end(); ++e)
        std::printf("sound at %.3f %s %s %s\n", frames_ / static_cast<double>(pf::audio::kSampleRate),
                    e->action.c_str(), e->clip.c_str(), e->source.c_str());
    lastFrame_ = pf::frameCount();
    std::array<std::int16_t, kFramesPerTick * kChannels> buf;
    pf::audio::mixOffline(buf.data(), kFramesPerTick);
    if (std::fwrite(buf.data(), sizeof buf[0], buf.size(), file_) != buf.size()) failed_ = true;
    frames_ += kFramesPerTick;
}

}  // namespace app
