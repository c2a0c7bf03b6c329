/*
 * Sums the channels into the buffers the sound device asks for. The control calls change channel
 * state under m_, and the device's thread enters through callback into mix, which holds the same
 * lock for a whole buffer, so a change takes effect between buffers and never inside one. Channels
 * must be created with setChannelCount before play has any effect, since calls on an index out of
 * range do nothing.
 */
#include "platform/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace pf::audio {

namespace {
constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(std::int16_t));  // stereo
}

Mixer::Mixer() : format_(AUDIO_S16SYS) {}

Mixer::~Mixer() { closeDevice(); }

bool Mixer::openDevice(int rate, std::string* error) {
    // An open device is kept as it is, and the new rate is ignored.
    if (device_) return true;
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &Mixer::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    {
        std::lock_guard lock(m_);
        format_ = have.format;
        silence_ = have.silence;
    }
    device_ = id;
    // SDL opens a device paused, so the format and silence value are in place before the first
    // callback runs.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void Mixer::closeDevice() {
    {
        std::lock_guard lock(m_);
        // Nothing recreates the channels on reopening; setChannelCount must be called again.
        channels_.clear();
    }
    // Not under the lock: closing waits for the device's thread, which may be mixing.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void Mixer::pauseDevice(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void Mixer::callback(void* self, std::uint8_t* out, int bytes) { static_cast<Mixer*>(self)->mix(out, bytes); }

Mixer::Channel* Mixer::channel(int i) {
    // Callers hold m_ while they use the pointer, because a resize may move or drop the channel.
    return i >= 0 && i < static_cast<int>(channels_.size()) ? &channels_[static_cast<size_t>(i)] : nullptr;
}
const Mixer::Channel* Mixer::channel(int i) const {
    return i >= 0 && i < static_cast<int>(channels_.size()) ? &channels_[static_cast<size_t>(i)] : nullptr;
}

void Mixer::setChannelCount(int n) {
    std::lock_guard lock(m_);
    channels_.resize(static_cast<size_t>(std::max(0, n)));
}

int Mixer::channelCount() const {
    std::lock_guard lock(m_);
    return static_cast<int>(channels_.size());
}

void Mixer::play(int ch, const std::int16_t* samples, std::size_t count, bool loop) {
    std::lock_guard lock(m_);
    Channel* c = channel(ch);
    if (!c) return;
    std::size_t bytes = count * sizeof(std::int16_t);
    // The remainder cuts off an unfinished frame: 5 samples are 10 bytes and play as 8. A stray
    // half frame would swap left and right after a loop wraps.
    int length = static_cast<int>(
        std::min<std::size_t>(bytes - bytes % kFrameBytes, std::numeric_limits<int>::max() - kFrameBytes));
    if (!samples || length <= 0) {
        c->left = 0;
        c->loop = false;
        return;
    }
    c->start = c->at = reinterpret_cast<const std::uint8_t*>(samples);
    c->length = c->left = length;
    c->loop = loop;
    c->paused = false;
}

void Mixer::halt(int ch) {
    std::lock_guard lock(m_);
    auto stop = [](Channel& c) {
        // Both fields must be cleared, since sounding() stays true while loop is set.
        c.left = 0;
        c.loop = false;
    };
    if (ch < 0)
        for (Channel& c : channels_) stop(c);
    else if (Channel* c = channel(ch))
        stop(*c);
}

void Mixer::pause(int ch) {
    std::lock_guard lock(m_);
    if (Channel* c = channel(ch); c && c->sounding()) c->paused = true;
}

void Mixer::resume(int ch) {
    std::lock_guard lock(m_);
    if (Channel* c = channel(ch); c && c->sounding()) c->paused = false;
}

void Mixer::setVolume(int ch, int volume) {
    std::lock_guard lock(m_);
    if (Channel* c = channel(ch)) c->volume = std::clamp(volume, 0, kMaxVolume);
}

void Mixer::setMasterVolume(int volume) {
    std::lock_guard lock(m_);
    master_ = std::clamp(volume, 0, kMaxVolume);
}

bool Mixer::playing(int ch) const {
    std::lock_guard lock(m_);
    const Channel* c = channel(ch);
    return c && c->sounding();
}

bool Mixer::paused(int ch) const {
    std::lock_guard lock(m_);
    const Channel* c = channel(ch);
    return c && c->sounding() && c->paused;
}

void Mixer::mix(std::uint8_t* out, int bytes) {
    std::lock_guard lock(m_);
    // SDL_MixAudioFormat adds to what the buffer already holds, so it has to start as silence.
    std::memset(out, silence_, static_cast<size_t>(std::max(0, bytes)));
    for (Channel& c : channels_) {
        if (c.paused || c.left <= 0) continue;
        // Integer division rounds down: 64 and 64 give 32, but 10 and 10 give 0, which is silent.
        const int volume = master_ * c.volume / kMaxVolume;
        int index = 0;
        while (c.left > 0 && index < bytes) {
            int n = std::min(c.left, bytes - index);
            SDL_MixAudioFormat(out + index, c.at, format_, static_cast<Uint32>(n), volume);
            c.at += n;
            c.left -= n;
            index += n;
        }
        // A loop fills the rest of the buffer from its start, as often as it fits.
        while (c.loop && index < bytes) {
            // play never stores a loop of zero length, so n is positive and this ends. With 100
            // bytes left of a 400-byte loop and a 1024-byte buffer, 100, 400, 400 and 124 bytes
            // are mixed, leaving 276 for the next call.
            int n = std::min(c.length, bytes - index);
            SDL_MixAudioFormat(out + index, c.start, format_, static_cast<Uint32>(n), volume);
            c.at = c.start + n;
            c.left = c.length - n;
            index += n;
        }
        // When the run ends exactly at the buffer's end, the loop is rewound here; otherwise the
        // test at the top would skip the channel from the next buffer on.
        if (c.left == 0 && c.loop) {
            c.at = c.start;
            c.left = c.length;
        }
    }
}

}  // namespace pf::audio
