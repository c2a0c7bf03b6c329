#pragma once
// The headless runner's sound recording: the game's own mixer, run with no device
// and pulled once a frame at game time (1/60 s, 735 frames at 44.1 kHz), written
// as a 16-bit stereo WAV file. Each sound event is printed as it is heard:
// "sound at T ACTION CLIP SOURCE", T in seconds into the recording.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core.h"

namespace app {

class AudioRecorder : public pf::Backend {
  public:
    AudioRecorder() = default;
    ~AudioRecorder() override;
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    // Opens the file and the offline mixer and puts itself in front of the installed
    // presentation; false with a log line when the file cannot be written.
    bool start(const std::string& path);
    // Fills in the file's header and closes it; false when a write failed.
    bool finish();

    void pollInput() override;
    void render() override;  // the presentation's frame, then the frame's sound

  private:
    std::FILE* file_ = nullptr;
    pf::Backend* inner_ = nullptr;
    std::uint32_t frames_ = 0;
    long lastFrame_ = -1;  // the game frame whose sound events are printed
    bool failed_ = false;
    std::string path_;
};

}  // namespace app
