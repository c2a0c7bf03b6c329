// The game's sound as a player hears it: the headless runner records the mix of the
// title, the map, a level with a long end sequence, and a walk from the title through
// the map into a level with the music switched off and on, and we measure what an
// audio engineer would: samples at full scale, gated loudness, and clicks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "app/sound_measure.h"

namespace {

namespace sm = soundmeasure;

std::string runnerPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / "tilebloom-headless").string();
}

struct SoundEvent {
    double at = 0;  // seconds into the recording
    std::string action, clip;
};

struct Recording {
    sm::Wav wav;
    std::vector<SoundEvent> sounds;
    double goalsMet = -1, ended = -1;  // an autoplay's goals and result page, seconds
    std::string log;
    std::vector<SoundEvent> of(const std::string& action) const {
        std::vector<SoundEvent> out;
        for (const auto& e : sounds)
            if (e.action == action) out.push_back(e);
        return out;
    }
};

// Each recording is made once per test program, on first use, several side by side.
class SoundRecording : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        runner_ = runnerPath();
        dir_ = std::filesystem::temp_directory_path() / ("tilebloom_sound_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The walk: title -> map, the map's music off and on, a level, its music off and on.
        std::ofstream(dir_ / "walk.txt") << "2.0 click playBtn\n"
                                            "6.0 click settingsBtn\n"
                                            "8.0 click musicOnBtn\n"
                                            "10.0 click musicOffBtn\n"
                                            "12.0 click optionsBackBtn\n"
                                            "14.0 click lvl1/node\n"
                                            "17.0 click TR_Play\n"
                                            "21.0 click targetOkBtn\n"
                                            "24.0 click pauseBtn\n"
                                            "26.0 click pauseOptionsBtn\n"
                                            "28.0 click musicOnBtn\n"
                                            "30.0 click musicOffBtn\n";
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    void SetUp() override {
        if (runner_.empty() || access(runner_.c_str(), X_OK) != 0)
            GTEST_SKIP() << "build tilebloom-headless first";
    }
    // Starts the named recordings that are not made yet, then waits for them all.
    static void need(std::initializer_list<const char*> names) {
        const std::map<std::string, std::string> args = {
            {"title", "--scene mainMenu --seconds 40"},
            {"map", "--scene levelSelection --seconds 30"},
            {"level", "--level 20 --seed 10 --autoplay --seconds 6"},
            // The click checks hear the music alone (sound effects off).
            {"walk",
             "--scene mainMenu --seconds 34 --prefs-set skey=0 --input " + (dir_ / "walk.txt").string()},
            {"won", "--level 1 --seed 1 --autoplay --seconds 6 --prefs-set skey=0"}};
        for (const char* n : names)
            if (!made_.count(n)) made_[n] = record(n, args.at(n)).share();
        for (const char* n : names) {
            const Recording& r = made_[n].get();
            ASSERT_GT(r.wav.frames(), 0) << "no recording of " << n << ":\n" << r.log;
        }
    }
    static const Recording& get(const char* name) { return made_.at(name).get(); }

    static std::future<Recording> record(const std::string& name, const std::string& args) {
        return std::async(std::launch::async, [name, args] {
            Recording r;
            const std::string wav = (dir_ / (name + ".wav")).string();
            const std::string cmd =
                "\"" + runner_ + "\" " + args + " --record-audio \"" + wav + "\" 2>/dev/null";
            FILE* p = popen(cmd.c_str(), "r");
            if (!p) return r;
            char line[512];
            while (fgets(line, sizeof line, p)) {
                r.log += line;
                char action[64], clip[128];
                double at = 0, seconds = 0, end = 0;
                if (std::sscanf(line, "sound at %lf %63s %127s", &at, action, clip) == 3)
                    r.sounds.push_back({at, action, clip});
                if (std::string(line).rfind("result ", 0) == 0) {
                    const char* s = std::strstr(line, " seconds ");
                    const char* e = std::strstr(line, " end ");
                    if (s && e && std::sscanf(s, " seconds %lf", &seconds) == 1 &&
                        std::sscanf(e, " end %lf", &end) == 1) {
                        r.ended = seconds;
                        r.goalsMet = seconds - end;
                    }
                }
            }
            pclose(p);
            sm::readWav(wav, r.wav);
            return r;
        });
    }
    static sm::Span all(const Recording& r) { return {0, r.wav.frames()}; }
    static sm::Span between(const Recording& r, double from, double to) {
        return {r.wav.frameAt(from), r.wav.frameAt(to)};
    }

    static inline std::string runner_;
    static inline std::filesystem::path dir_;
    static inline std::map<std::string, std::shared_future<Recording>> made_;
};

TEST_F(SoundRecording, NothingReachesFullScaleEvenInALongCascade) {
    need({"title", "map", "level"});
    const Recording &titleRun = get("title"), &mapRun = get("map"), &levelRun = get("level");
    // The level must give the mix something to do: a real game and a long end sequence.
    ASSERT_GT(levelRun.goalsMet, 10) << levelRun.log;
    ASSERT_GT(levelRun.ended - levelRun.goalsMet, 10) << levelRun.log;
    EXPECT_GT(levelRun.of("playOnce").size(), 100u);
    for (const Recording* r : {&titleRun, &mapRun, &levelRun})
        EXPECT_EQ(sm::fullScaleSamples(r->wav, all(*r)), 0);
    EXPECT_LT(sm::peakDbfs(levelRun.wav, all(levelRun)), -0.5);
}

TEST_F(SoundRecording, TitleMapAndLevelPlayAsLoudAsEachOtherAndTheEndNotMuchLouder) {
    need({"title", "map", "level"});
    const Recording &titleRun = get("title"), &mapRun = get("map"), &levelRun = get("level");
    const double title = sm::integratedLufs(titleRun.wav, between(titleRun, 10, 40));
    const double map = sm::integratedLufs(mapRun.wav, all(mapRun));
    const double play = sm::integratedLufs(levelRun.wav, between(levelRun, 0, levelRun.goalsMet));
    const double end =
        sm::integratedLufs(levelRun.wav, between(levelRun, levelRun.goalsMet, levelRun.ended + 6));
    std::printf(
        "loudness: title %.1f, map %.1f, level play %.1f, end sequence %.1f LUFS (loudest 3 s %.1f)\n", title,
        map, play, end,
        sm::maxShortTermLufs(levelRun.wav, between(levelRun, levelRun.goalsMet, levelRun.ended + 6)));
    for (double l : {title, map, play}) {
        EXPECT_GE(l, -20);
        EXPECT_LE(l, -16);
    }
    EXPECT_LE(std::max({title, map, play}) - std::min({title, map, play}), 2);
    EXPECT_LE(end, play + 2);
}

// Where the music stops, pauses, starts or resumes, it fades: the sound ends (or
// begins) at silence, so the steps where it meets the silence are no larger than the
// music's own everyday steps; and a stop or pause takes 10 to 50 ms.
TEST_F(SoundRecording, MusicStopsAndStartsWithoutAClick) {
    need({"map", "walk", "won"});
    const Recording &mapRun = get("map"), &walkRun = get("walk"), &wonRun = get("won");
    // The music's own steps: the map's bed and the level's bed alone.
    const double own = std::min(sm::stepPercentile(mapRun.wav, all(mapRun), 0.99),
                                sm::stepPercentile(wonRun.wav, between(wonRun, 2, wonRun.goalsMet), 0.99));
    std::printf("the music's own 99th-percentile step: %.4f of full scale\n", own);
    ASSERT_GT(own, 0.001);
    const int rate = walkRun.wav.rate;
    const int edge = rate / 500;  // 2 ms either side of the edge
    const int lag = 64;           // the mixer's look-ahead, and a frame to spare
    auto silent = [](const sm::Wav& w, int f) { return w.samples[f * 2] == 0 && w.samples[f * 2 + 1] == 0; };
    int stops = 0, starts = 0;
    for (const Recording* r : {&walkRun, &wonRun}) {
        const sm::Wav& w = r->wav;
        for (const SoundEvent& e : r->sounds) {
            if (e.clip.rfind("music_", 0) != 0) continue;
            SCOPED_TRACE(e.action + " " + e.clip + " at " + std::to_string(e.at));
            const int at = w.frameAt(e.at);
            if (e.action == "stop" || e.action == "pause") {
                // Where it falls silent for good (20 ms of nothing).
                int end = -1;
                for (int f = at, quiet = 0; f < std::min(w.frames(), at + rate / 10) && end < 0; ++f) {
                    quiet = silent(w, f) ? quiet + 1 : 0;
                    if (quiet == rate / 50) end = f - quiet + 1;
                }
                ASSERT_GE(end, 0) << "no silence after it";
                const double fadeMs = 1000.0 * (end - at - lag) / rate;
                EXPECT_GE(fadeMs, 10);
                EXPECT_LE(fadeMs, 50);
                EXPECT_LE(sm::maxStep(w, {end - edge, end + edge}), own);
                ++stops;
            } else if (e.action == "play" || e.action == "resume") {
                if (!silent(w, at)) continue;  // over another sound: no edge to measure
                int begin = at;
                while (begin < w.frames() && silent(w, begin)) ++begin;
                ASSERT_LT(begin, at + rate / 10) << "it never sounds";
                EXPECT_LE(sm::maxStep(w, {begin - edge, begin + edge}), own);
                ++starts;
            }
        }
    }
    // The walk and the win reached every kind of edge: the scene changes, the switches, the win's pause.
    EXPECT_GE(stops, 5);
    EXPECT_GE(starts, 4);
    EXPECT_EQ(walkRun.of("pause").size(), 1u) << walkRun.log;
    EXPECT_EQ(walkRun.of("resume").size(), 1u) << walkRun.log;
    EXPECT_EQ(wonRun.of("pause").size(), 1u) << wonRun.log;
}

}  // namespace
