/*
 * Plays clips for game objects: AudioSource turns play, pause and stop calls into clock times and
 * mixer channels, and one shared Device holds the mixer, the channel table and the event log.
 * Samples come from sound(), which hands out a finished clip or queues it for the Maker thread,
 * and update() starts waiting and delayed clips later. Timing runs on unscaledTime() and clip
 * lengths, not on the mixer, so sources behave the same with no device open. Only the Maker's
 * queue, clips and flags are under its mutex; the rest of Device has no lock and must stay on one
 * thread.
 */
#include "platform/audio.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend/sdl/mixer.h"
#include "platform/log.h"

namespace pf {
namespace audio {
namespace {

// Clips for the mixer are made on a thread of their own, off the frame's path: a
// clip asked for before it is ready starts once it is.
struct Maker {
    std::mutex m;
    std::condition_variable wake;
    std::deque<std::string> queue;
    // Made: the mixer's copy only. The map's nodes stay put while channels play from them.
    std::map<std::string, std::vector<float>, std::less<>> pcm;
    // Set when a clip is queued and kept after it is made, so a name is queued once until
    // closeDevice() clears the map.
    std::map<std::string, bool, std::less<>> asked;
    bool quit = false;
    bool held = false;  // asked clips wait (the window's first frame is being made)
    std::thread thread;

    void run() {
        std::unique_lock lock(m);
        while (true) {
            wake.wait(lock, [&] { return quit || (!held && !queue.empty()); });
            if (quit) return;
            std::string name = std::move(queue.front());
            queue.pop_front();
            // Making samples can take a while, so the lock is dropped to let ask() and sound()
            // through meanwhile. The name was moved out of the queue first, so nothing shared is
            // touched.
            lock.unlock();
            std::vector<float> out = makeClipSamples(name);
            lock.lock();
            pcm[name] = std::move(out);
        }
    }
    void ask(const std::string& name) {
        std::lock_guard lock(m);
        if (asked[name]) return;
        asked[name] = true;
        queue.push_back(name);
        wake.notify_one();
    }
    // Requests still queue up while held, and a clip already in the making is finished. Waking the
    // thread when holding is harmless, since its wait condition is checked again.
    void hold(bool on) {
        {
            std::lock_guard lock(m);
            held = on;
        }
        wake.notify_one();
    }
    void start() {
        // Written without the lock because no maker thread exists yet. The previous one must have
        // been joined by stop(), as assigning over a joinable std::thread terminates the program.
        quit = false;
        thread = std::thread([this] {
            // Below the frame's threads: on a busy machine the first frame comes before the clips.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
            run();
        });
    }
    void stop() {
        {
            // Setting quit under the lock keeps the wakeup from slipping between the thread's
            // check and its sleep.
            std::lock_guard lock(m);
            quit = true;
            queue.clear();
        }
        wake.notify_one();
        // Waits for the clip in the making, if there is one. Without a started thread there is
        // nothing to join, so stop() can be called at any time.
        if (thread.joinable()) thread.join();
    }
};

struct Device {
    bool open = false;
    bool offline = false;  // mixed by the caller, clips made on the spot
    // True while an SDL_InitSubSystem call is still to be matched by SDL_QuitSubSystem.
    bool subsystem = false;
    // Kept without a device too, like the master volume, and applied when one opens.
    bool outputPaused = false;
    float master = 1;
    std::vector<bool> used;  // mixer channels handed out (kept without a device too)
    Maker maker;
    Mixer mixer{kSampleRate};
    std::map<std::string, const std::vector<float>*, std::less<>> ready;  // made clips seen so far
    std::deque<Event> events;
    ~Device() {
        maker.stop();
        mixer.closeDevice();
    }
};
Device& dev() {
    static Device d;
    return d;
}

// The clip's samples for the mixer, or null while they are being made (or without a device).
const std::vector<float>* sound(const std::string& name) {
    Device& d = dev();
    if (!d.open || name.empty()) return nullptr;
    // Fast path: a clip seen once is found here without taking the maker's lock.
    if (auto it = d.ready.find(name); it != d.ready.end()) return it->second;
    const std::vector<float>* pcm = nullptr;
    {
        std::lock_guard lock(d.maker.m);
        // The pointer stays good after the lock is released, because map nodes don't move and
        // entries go only in closeDevice().
        if (auto it = d.maker.pcm.find(name); it != d.maker.pcm.end()) pcm = &it->second;
    }
    if (!pcm && d.offline) {
        std::lock_guard lock(d.maker.m);
        pcm = &(d.maker.pcm[name] = makeClipSamples(name));
    }
    if (!pcm) {
        // The caller has to ask again later; AudioSource::update() does so each time it runs.
        d.maker.ask(name);
        return nullptr;
    }
    d.ready[name] = pcm;
    return pcm;
}

void playOn(int channel, const std::vector<float>& pcm, bool loop) {
    dev().mixer.play(channel, pcm.data(), pcm.size(), loop);
}

// Hands out the lowest free channel: with channels 0 and 2 taken it returns 1, and with 0 to 2 all
// taken it grows the table and returns 3. The table never shrinks, so the warning below comes at
// most once.
int allocChannel() {
    Device& d = dev();
    for (size_t i = 0; i < d.used.size(); ++i)
        if (!d.used[i]) {
            d.used[i] = true;
            return static_cast<int>(i);
        }
    d.used.push_back(true);
    if (d.used.size() == Mixer::kMaxChannels + 1)
        log::warning("more than " + std::to_string(Mixer::kMaxChannels) +
                     " sounds at once; the ones past that are not heard");
    if (d.open) d.mixer.setChannelCount(static_cast<int>(d.used.size()));
    return static_cast<int>(d.used.size()) - 1;
}

void freeChannel(int ch) {
    Device& d = dev();
    // A source that never played passes -1, which is ignored here.
    if (ch < 0 || ch >= static_cast<int>(d.used.size())) return;
    if (d.open) d.mixer.halt(ch);
    d.used[static_cast<size_t>(ch)] = false;
}

void logEvent(const Component& src, const std::string& clip, const char* action) {
    Device& d = dev();
    d.events.push_back({frameCount(), src.gameObject().name(), clip, action});
    // Keeps the newest 20000 events.
    if (d.events.size() > 20000) d.events.pop_front();
}

}  // namespace

// Returns true at once if anything is open, offline mixing included. On failure the subsystem is
// given back and the game carries on without sound.
bool openDevice() {
    Device& d = dev();
    if (d.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("no sound device (") + SDL_GetError() + "); the game runs silently");
        return false;
    }
    d.subsystem = true;
    if (std::string why; !d.mixer.openDevice(&why)) {
        log::warning("no sound device (" + why + "); the game runs silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        d.subsystem = false;
        return false;
    }
    d.open = true;
    if (d.outputPaused) d.mixer.pauseDevice(true);
    // Sources may have taken channels before the device opened: 20 handed out gives 20 channels, 3
    // gives 16.
    d.mixer.setChannelCount(std::max<int>(16, static_cast<int>(d.used.size())));
    d.mixer.setMasterVolume(d.master);
    // A clip is made in the background when first played (a short one in a few ms, within
    // the device's own buffer), so clips never played take no memory.
    d.maker.start();
    return true;
}

// Fails if a real device is already open. The maker thread is not started, since sound() makes
// clips itself in this mode.
bool openOffline() {
    Device& d = dev();
    if (d.open) return d.offline;
    d.open = d.offline = true;
    d.mixer.setChannelCount(std::max<int>(16, static_cast<int>(d.used.size())));
    d.mixer.setMasterVolume(d.master);
    return true;
}

void mixOffline(std::int16_t* out, int frames) {
    Device& d = dev();
    if (d.offline)
        d.mixer.mix(out, frames);
    else
        std::fill(out, out + 2 * std::max(0, frames), std::int16_t{0});
}

void closeDevice() {
    Device& d = dev();
    // The thread must be joined before the maps are cleared below, as it writes to pcm. Channel
    // numbers in use are kept, so sources still own theirs if a device opens again.
    d.maker.stop();
    if (d.open) {
        d.mixer.closeDevice();  // before the samples it plays from go
        d.ready.clear();
        d.maker.pcm.clear();
        d.maker.asked.clear();
        d.open = d.offline = false;
    }
    if (d.subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.subsystem = false;
}

bool deviceOpen() { return dev().open; }

void holdMaking(bool held) { dev().maker.hold(held); }

void pauseOutput(bool paused) {
    Device& d = dev();
    d.outputPaused = paused;
    if (d.open) d.mixer.pauseDevice(paused);
}

bool outputPaused() { return dev().outputPaused; }

void setListenerVolume(float v) {
    Device& d = dev();
    d.master = std::clamp(v, 0.f, 1.f);
    if (d.open) d.mixer.setMasterVolume(d.master);
}
float listenerVolume() { return dev().master; }

const std::deque<Event>& events() { return dev().events; }
void clearEvents() { dev().events.clear(); }
// An empty clip counts the action for every clip.
int countEvents(std::string_view action, std::string_view clip) {
    int n = 0;
    for (const auto& e : dev().events)
        if (e.action == action && (clip.empty() || e.clip == clip)) ++n;
    return n;
}

}  // namespace audio

// ---- AudioSource ----------------------------------------------------------------------

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::play(unsigned long delaySamples) {
    if (!isActiveAndEnabled()) {
        audio::logEvent(*this, clip, "refused");
        return;
    }
    // Playing the same clip while paused resumes it where it was, and the delay is ignored. A
    // changed clip starts afresh.
    if (paused_ && clip == playingClip_) {
        unPause();
        return;
    }
    // The channel is silenced but kept, so the new clip reuses it.
    if (channel_ >= 0 && audio::dev().open) audio::dev().mixer.halt(channel_);
    paused_ = false;
    waiting_ = false;
    scheduled_ = !clip.empty();
    started_ = false;
    playingClip_ = clip;
    startAt_ = unscaledTime() + static_cast<double>(delaySamples) / audio::kSampleRate;
    audio::logEvent(*this, clip, "play");
    // Without a delay the clip starts within this call; otherwise update() starts it once startAt_
    // is reached.
    if (scheduled_ && delaySamples == 0) startNow();
}

void AudioSource::playDelayed(float seconds) {
    play(static_cast<unsigned long>(std::max(0.f, seconds) * audio::kSampleRate));
}

void AudioSource::startNow() {
    started_ = true;
    if (channel_ < 0) channel_ = audio::allocChannel();
    if (const auto* pcm = audio::sound(playingClip_)) {
        audio::playOn(channel_, *pcm, loop);
        applyVolume();
    } else {
        waiting_ = audio::dev().open;  // sounds once it is made
    }
}

void AudioSource::playOneShot(const std::string& name, float scale) {
    if (!isActiveAndEnabled()) {
        audio::logEvent(*this, name, "refused");
        return;
    }
    // Each shot has its own channel, so shots overlap each other and the main clip. Its end is
    // fixed now, even if the samples come later.
    Shot s{audio::allocChannel(), unscaledTime() + audio::clipLength(name), scale, {}};
    audio::logEvent(*this, name, "playOnce");
    if (const auto* pcm = audio::sound(name)) {
        audio::playOn(s.channel, *pcm, false);
        shots_.push_back(s);
        applyVolume();
    } else {
        if (audio::dev().open) s.waitingFor = name;
        shots_.push_back(s);
    }
}

void AudioSource::stop() {
    // Read before the flags are cleared, because isPlaying() depends on them.
    bool was = isPlaying() || paused_;
    scheduled_ = started_ = paused_ = waiting_ = false;
    if (channel_ >= 0 && audio::dev().open) audio::dev().mixer.halt(channel_);
    for (auto& s : shots_) audio::freeChannel(s.channel);
    shots_.clear();
    if (was) audio::logEvent(*this, playingClip_, "stop");
}

void AudioSource::pause() {
    if (paused_ || !isPlaying()) return;
    paused_ = true;
    double now = unscaledTime();
    // Negative if a delayed clip has not begun: paused at 10 with a start at 12 it is -2, and
    // resuming at 30 moves the start to 32.
    pausedPos_ = now - startAt_;
    for (auto& s : shots_) s.endAt -= now;  // time left while paused
    if (audio::dev().open) {
        if (channel_ >= 0 && started_) audio::dev().mixer.pause(channel_);
        for (auto& s : shots_) audio::dev().mixer.pause(s.channel);
    }
    audio::logEvent(*this, playingClip_, "pause");
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    double now = unscaledTime();
    startAt_ = now - pausedPos_;
    // Turns the time left back into an end time: a shot due at 13 and paused at 10 holds 3, and
    // resumed at 30 ends at 33.
    for (auto& s : shots_) s.endAt += now;
    if (audio::dev().open) {
        if (channel_ >= 0 && started_) audio::dev().mixer.resume(channel_);
        for (auto& s : shots_) audio::dev().mixer.resume(s.channel);
    }
    audio::logEvent(*this, playingClip_, "resume");
}

double AudioSource::position() const { return paused_ ? pausedPos_ : unscaledTime() - startAt_; }

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    double now = unscaledTime();
    // A looping clip counts as playing until stopped, and a delayed one already counts before its
    // start.
    if (scheduled_ && (loop || now < startAt_ + audio::clipLength(playingClip_))) return true;
    for (const auto& s : shots_)
        if (now < s.endAt) return true;
    return false;
}

float AudioSource::clipLength() const { return audio::clipLength(clip); }

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    applyVolume();
}

void AudioSource::setMute(bool m) {
    mute_ = m;
    applyVolume();
}

// Has to follow each playOn(), since a channel may have been used before at another volume. Shots
// multiply in their own scale: volume 0.5 with scale 0.8 gives 0.4.
void AudioSource::applyVolume() {
    if (!audio::dev().open) return;
    float v = mute_ ? 0.f : volume_;
    audio::Mixer& mixer = audio::dev().mixer;
    if (channel_ >= 0) mixer.setVolume(channel_, v);
    for (auto& s : shots_) mixer.setVolume(s.channel, v * s.scale);
}

void AudioSource::update() {
    double now = unscaledTime();
    // The small slack keeps rounding in the clock sum from delaying the start by one more update.
    if (scheduled_ && !started_ && !paused_ && now >= startAt_ - 1e-9) startNow();
    if (waiting_ && scheduled_ && started_ && !paused_)
        if (const auto* pcm = audio::sound(playingClip_)) {
            waiting_ = false;
            audio::playOn(channel_, *pcm, loop);
            applyVolume();
        }
    if (!paused_)
        for (auto& s : shots_)
            if (!s.waitingFor.empty() && now < s.endAt)
                if (const auto* pcm = audio::sound(s.waitingFor)) {
                    s.waitingFor.clear();
                    audio::playOn(s.channel, *pcm, false);
                    applyVolume();
                }
    // The end is counted from startAt_, even if the clip was made late and sounded later than
    // that.
    if (scheduled_ && !paused_ && !loop && now >= startAt_ + audio::clipLength(playingClip_))
        scheduled_ = started_ = waiting_ = false;
    // While paused, endAt holds time left rather than a clock time, so it can't be compared with
    // now.
    if (!paused_)
        std::erase_if(shots_, [&](const Shot& s) {
            if (now < s.endAt) return false;
            audio::freeChannel(s.channel);
            return true;
        });
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { releaseChannels(); }

void AudioSource::releaseChannels() {
    stop();
    // stop() keeps the main channel for the next play, so it is given back here. Setting it to -1
    // makes a second call harmless.
    audio::freeChannel(channel_);
    channel_ = -1;
}

}  // namespace pf
