#include "platform/backend/sdl/mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pf::audio {

namespace {

// The limiter's curve: level in, level out. Straight up to the knee, then bending
// smoothly towards the ceiling, which it never reaches.
constexpr float kKnee = 0.6f;
float limited(float peak) {
    if (peak <= kKnee) return peak;
    const float room = Mixer::kCeiling * 0.999f - kKnee;
    return kKnee + room * std::tanh((peak - kKnee) / room);
}

std::int16_t toPcm(float v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
}

}  // namespace

Mixer::Mixer(int rate)
    : rate_(rate),
      fadeOut_(1.f / (kFadeOutSeconds * static_cast<float>(rate))),
      fadeIn_(1.f / (kFadeInSeconds * static_cast<float>(rate))) {
    reset();
}

Mixer::~Mixer() { closeDevice(); }

bool Mixer::openDevice(std::string* error) {
    if (device_) return true;
    SDL_AudioSpec want{};
    want.freq = rate_;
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
    device_ = id;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void Mixer::closeDevice() {
    // Closing waits for the device's thread, after which nothing reads the channels.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    reset();
}

void Mixer::reset() {
    count_ = 0;
    audible_.store(0);
    for (int i = 0; i < kMaxChannels; ++i) {
        wanted_[static_cast<size_t>(i)] = Wanted{};
        wanted_[static_cast<size_t>(i)].flags = kStopped;
        publish(i);
        mail_[static_cast<size_t>(i)].ended.store(0);
        heard_[static_cast<size_t>(i)] = Heard{};
        heard_[static_cast<size_t>(i)].seen.flags = kStopped;
    }
    voices_.fill(Voice{});
    delay_.fill(0);
    want_.fill(1);
    held_.fill(1);
    heldSum_ = kLookahead;
    pressed_ = 0;
    tap_ = 0;
    gain_ = 1;
    awayGain_ = away_.load() ? 0.f : 1.f;
}

void Mixer::pauseDevice(bool paused) { away_.store(paused, std::memory_order_release); }

void Mixer::callback(void* self, std::uint8_t* out, int bytes) {
    static_cast<Mixer*>(self)->mix(reinterpret_cast<std::int16_t*>(out), bytes / 4);
}

// ---- The game's side ----------------------------------------------------------------

void Mixer::publish(int ch) {
    Mailbox& m = mail_[static_cast<size_t>(ch)];
    const Wanted& w = wanted_[static_cast<size_t>(ch)];
    const std::uint32_t s = m.seq.load(std::memory_order_relaxed);
    // Odd while it changes. Each field is stored with release, so a reader that sees
    // a new field also sees the odd count after it.
    m.seq.store(s + 1, std::memory_order_relaxed);
    m.samples.store(w.samples, std::memory_order_release);
    m.frames.store(w.frames, std::memory_order_release);
    m.serial.store(w.serial, std::memory_order_release);
    m.flags.store(w.flags, std::memory_order_release);
    m.volume.store(w.volume, std::memory_order_release);
    m.seq.store(s + 2, std::memory_order_release);
}

void Mixer::setChannelCount(int n) {
    n = std::clamp(n, 0, kMaxChannels);
    for (int i = n; i < count_; ++i) {
        wanted_[static_cast<size_t>(i)].flags |= kStopped;
        publish(i);
    }
    // New channels start silent at full volume.
    for (int i = count_; i < n; ++i) {
        Wanted& w = wanted_[static_cast<size_t>(i)];
        w.flags = kStopped;
        w.volume = 1;
        publish(i);
    }
    count_ = n;
    audible_.store(n, std::memory_order_release);
}

void Mixer::play(int ch, const float* samples, std::size_t count, bool loop) {
    if (ch < 0 || ch >= count_) return;
    Wanted& w = wanted_[static_cast<size_t>(ch)];
    const std::size_t frames = std::min<std::size_t>(count / 2, 0xffffffffu);
    ++w.serial;
    w.samples = samples;
    w.frames = static_cast<std::uint32_t>(frames);
    w.flags = !samples || frames == 0 ? kStopped : loop ? kLoop : 0;
    publish(ch);
}

void Mixer::halt(int ch) {
    if (ch < 0) {
        for (int i = 0; i < count_; ++i) halt(i);
        return;
    }
    if (ch >= count_ || (wanted_[static_cast<size_t>(ch)].flags & kStopped)) return;
    wanted_[static_cast<size_t>(ch)].flags |= kStopped;
    publish(ch);
}

void Mixer::pause(int ch) {
    if (!playing(ch) || paused(ch)) return;
    wanted_[static_cast<size_t>(ch)].flags |= kPaused;
    publish(ch);
}

void Mixer::resume(int ch) {
    if (!paused(ch)) return;
    wanted_[static_cast<size_t>(ch)].flags &= ~kPaused;
    publish(ch);
}

void Mixer::setVolume(int ch, float volume) {
    if (ch < 0 || ch >= count_) return;
    wanted_[static_cast<size_t>(ch)].volume = std::clamp(volume, 0.f, 1.f);
    publish(ch);
}

void Mixer::setMasterVolume(float volume) { master_.store(std::clamp(volume, 0.f, 1.f)); }

bool Mixer::playing(int ch) const {
    if (ch < 0 || ch >= count_) return false;
    const Wanted& w = wanted_[static_cast<size_t>(ch)];
    if (w.flags & kStopped) return false;
    return (w.flags & kLoop) ||
           mail_[static_cast<size_t>(ch)].ended.load(std::memory_order_acquire) != w.serial;
}

bool Mixer::paused(int ch) const { return playing(ch) && (wanted_[static_cast<size_t>(ch)].flags & kPaused); }

// ---- The device's side --------------------------------------------------------------

bool Mixer::read(int ch, Wanted& out) const {
    const Mailbox& m = mail_[static_cast<size_t>(ch)];
    const std::uint32_t s = m.seq.load(std::memory_order_acquire);
    if (s & 1) return false;
    out.samples = m.samples.load(std::memory_order_acquire);
    out.frames = m.frames.load(std::memory_order_acquire);
    out.serial = m.serial.load(std::memory_order_acquire);
    out.flags = m.flags.load(std::memory_order_acquire);
    out.volume = m.volume.load(std::memory_order_acquire);
    return m.seq.load(std::memory_order_relaxed) == s;  // unchanged meanwhile: a whole state
}

void Mixer::letGo(int v) {
    Voice& voice = voices_[static_cast<size_t>(v)];
    if (voice.channel >= 0) {
        Heard& h = heard_[static_cast<size_t>(voice.channel)];
        if (h.voice == v) h.voice = -1;
        mail_[static_cast<size_t>(voice.channel)].ended.store(voice.serial, std::memory_order_release);
    }
    voice.channel = -1;
    voice.fadeTo = 0;
}

int Mixer::startVoice(int ch, const Wanted& w) {
    // No more than a few of one sound at once: the oldest of them fades out.
    if (!(w.flags & kLoop)) {
        int same = 0, oldest = -1;
        for (int i = 0; i < kMaxVoices; ++i) {
            const Voice& v = voices_[static_cast<size_t>(i)];
            if (!v.active() || v.data != w.samples || v.fadeTo == 0) continue;
            ++same;
            if (oldest < 0 || v.born < voices_[static_cast<size_t>(oldest)].born) oldest = i;
        }
        if (same >= kMaxSameSound) letGo(oldest);
    }
    // A free voice, else the quietest fading one, else the oldest.
    int pick = -1;
    for (int i = 0; i < kMaxVoices && pick < 0; ++i)
        if (!voices_[static_cast<size_t>(i)].active()) pick = i;
    for (int i = 0; i < kMaxVoices && pick < 0; ++i) {
        const Voice& v = voices_[static_cast<size_t>(i)];
        if (v.channel < 0 && (pick < 0 || v.fade < voices_[static_cast<size_t>(pick)].fade)) pick = i;
    }
    if (pick < 0) {
        pick = 0;
        for (int i = 1; i < kMaxVoices; ++i)
            if (voices_[static_cast<size_t>(i)].born < voices_[static_cast<size_t>(pick)].born) pick = i;
    }
    if (voices_[static_cast<size_t>(pick)].channel >= 0) letGo(pick);
    Voice& v = voices_[static_cast<size_t>(pick)];
    v.data = w.samples;
    v.frames = w.frames;
    v.pos = 0;
    v.loop = (w.flags & kLoop) != 0;
    v.channel = ch;
    v.serial = w.serial;
    v.born = ++clock_;
    // A loop's first frame holds its own wrapped tail: it fades in. A one-shot starts
    // from its own silence, attack untouched.
    v.fade = v.loop ? 0.f : 1.f;
    v.fadeTo = (w.flags & kPaused) ? 0.f : 1.f;
    v.gain = w.volume * master_.load(std::memory_order_relaxed);
    return pick;
}

void Mixer::update(int ch) {
    Heard& h = heard_[static_cast<size_t>(ch)];
    Mailbox& m = mail_[static_cast<size_t>(ch)];
    if (ch >= audible_.load(std::memory_order_acquire)) {
        if (h.voice >= 0) letGo(h.voice);
        return;
    }
    const std::uint32_t seq = m.seq.load(std::memory_order_relaxed);
    if (seq == h.seq) return;
    Wanted w;
    if (!read(ch, w)) return;  // mid-change: the next block reads it
    h.seq = seq;
    if (w.serial != h.seen.serial) {
        if (h.voice >= 0) letGo(h.voice);
        if (!(w.flags & kStopped)) h.voice = startVoice(ch, w);
    } else if ((w.flags & kStopped) && h.voice >= 0) {
        letGo(h.voice);
    }
    h.seen = w;
    if (h.voice >= 0) voices_[static_cast<size_t>(h.voice)].fadeTo = (w.flags & kPaused) ? 0.f : 1.f;
}

void Mixer::mixBlock(float* bus, int frames) {
    const float master = master_.load(std::memory_order_relaxed);
    for (int vi = 0; vi < kMaxVoices; ++vi) {
        Voice& v = voices_[static_cast<size_t>(vi)];
        if (!v.active()) continue;
        const float target =
            v.channel >= 0 ? heard_[static_cast<size_t>(v.channel)].seen.volume * master : v.gain;
        // Held in a pause: no sound, no movement.
        if (v.fade == 0 && v.fadeTo == 0) {
            v.gain = target;
            if (v.channel < 0) v = Voice{};
            continue;
        }
        const float gainStep = (target - v.gain) / static_cast<float>(frames);
        float gain = v.gain;
        bool ended = false;
        for (int f = 0; f < frames; ++f) {
            if (v.pos >= v.frames) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                v.pos = 0;
            }
            if (v.fade != v.fadeTo) {
                v.fade = v.fade < v.fadeTo ? std::min(v.fadeTo, v.fade + fadeIn_)
                                           : std::max(v.fadeTo, v.fade - fadeOut_);
                if (v.fade == 0 && v.fadeTo == 0) break;  // faded out: paused or gone
            }
            gain += gainStep;
            const float g = gain * v.fade;
            bus[f * 2] += v.data[v.pos * 2] * g;
            bus[f * 2 + 1] += v.data[v.pos * 2 + 1] * g;
            ++v.pos;
        }
        v.gain = target;
        if (ended && v.channel >= 0) {
            heard_[static_cast<size_t>(v.channel)].voice = -1;
            mail_[static_cast<size_t>(v.channel)].ended.store(v.serial, std::memory_order_release);
        }
        if (ended || (v.channel < 0 && v.fade == 0)) v = Voice{};
    }
}

// A look-ahead limiter on the bus: each frame wants a gain that brings its peak onto
// the curve; the gain applied to a frame is the average, over the look-ahead, of the
// lowest wanted over the look-ahead, so it never exceeds what any frame in reach
// wants and it moves without steps. It lets go slowly.
void Mixer::limit(float* bus, int frames) {
    const float release = 1.f - std::exp(-1.f / (0.15f * static_cast<float>(rate_)));
    for (int f = 0; f < frames; ++f) {
        const float l = bus[f * 2], r = bus[f * 2 + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const size_t t = static_cast<size_t>(tap_);
        pressed_ -= want_[t] < 1.f;
        want_[t] = peak > kKnee ? limited(peak) / peak : 1.f;
        pressed_ += want_[t] < 1.f;
        float low = 1;
        if (pressed_ > 0)
            for (float w : want_) low = std::min(low, w);
        heldSum_ += low - held_[t];
        held_[t] = low;
        delay_[t * 2] = l;
        delay_[t * 2 + 1] = r;
        tap_ = (tap_ + 1) % kLookahead;
        if (tap_ == 0) {  // no drift in the running sum
            heldSum_ = 0;
            for (float h : held_) heldSum_ += h;
        }
        const float avg = static_cast<float>(heldSum_ / kLookahead);
        gain_ = avg < gain_ ? avg : gain_ + (avg - gain_) * release;
        // The oldest frame in the line: the one every wanted gain above has seen.
        const size_t old = static_cast<size_t>(tap_);
        bus[f * 2] = delay_[old * 2] * gain_;
        bus[f * 2 + 1] = delay_[old * 2 + 1] * gain_;
    }
}

void Mixer::mix(std::int16_t* out, int frames) {
    for (int done = 0; done < frames;) {
        const int n = std::min(kBlock, frames - done);
        for (int ch = 0; ch < kMaxChannels; ++ch) update(ch);
        std::fill(bus_.begin(), bus_.begin() + n * 2, 0.f);
        // Away (the window minimised): everything fades out, then holds its place.
        const bool away = away_.load(std::memory_order_acquire);
        if (!away || awayGain_ > 0) {
            mixBlock(bus_.data(), n);
            for (int f = 0; f < n && (away || awayGain_ < 1); ++f) {
                awayGain_ = away ? std::max(0.f, awayGain_ - fadeOut_) : std::min(1.f, awayGain_ + fadeIn_);
                bus_[static_cast<size_t>(f) * 2] *= awayGain_;
                bus_[static_cast<size_t>(f) * 2 + 1] *= awayGain_;
            }
        }
        limit(bus_.data(), n);
        for (int i = 0; i < n * 2; ++i) out[done * 2 + i] = toPcm(bus_[static_cast<size_t>(i)]);
        done += n;
    }
}

}  // namespace pf::audio
