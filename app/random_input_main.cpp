// The random-input pass: every registered scene and a sample of level starts, each
// played for a few minutes of game time under random presses, moves, drags and
// releases from fixed seeds, each in a process of its own. A crash, a sanitizer
// report (in a sanitizer build) or a frame that runs over a second of real time
// fails the pass, and the seed and the script that replay the run with
// tilebloom-headless are printed.
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/bootstrap.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/render.h"
#include "scenes/scenes.h"
#include "tools/input_script.h"
#include "tools/random_input.h"

namespace {

void usage() {
    std::puts(
        "usage: tilebloom-random-input [--seeds N] [--first-seed S] [--seconds T] [--jobs J] [--out DIR]\n"
        "                              [--scene NAME ...] [--level N ...] [--frame-limit SECONDS]\n"
        "Plays every registered scene and levels 1, 10, 14, 21, 33, 47 and 59 (or only the scenes\n"
        "and levels named) for T seconds of game time (180) under random pointer input, N seeds\n"
        "each (2) from S (1), J at a time (the processor count). Fails on a crash, a sanitizer\n"
        "report or a frame over the limit (1 s of real time), printing the seed and the script.");
}

// A nonzero level makes this a level start and the scene name is then ignored; level 0 means a
// scene run.
struct Case {
    std::string scene;  // empty for a level start
    int level = 0;
    std::uint64_t seed = 1;
    // Names the run's script and log files, with the seed in it so that the seeds of one scene
    // keep separate files: level 14 with seed 2 gives "level14-seed2".
    std::string name() const {
        return (level ? "level" + std::to_string(level) : scene) + "-seed" + std::to_string(seed);
    }
    std::string what() const {
        return (level ? "level " + std::to_string(level) : "scene \"" + scene + "\"") + ", seed " +
               std::to_string(seed);
    }
    // Options for tilebloom-headless that repeat the run, for instance "--level 14 --seed 2
    // --seconds 180 --input" and the script's path.
    std::string runnerArgs(double seconds, const std::string& script) const {
        std::ostringstream s;
        s << (level ? "--level " + std::to_string(level) : "--scene " + scene) << " --seed " << seed
          << " --seconds " << seconds << " --input " << script;
        return s.str();
    }
};

// Seconds on the steady clock, so a change of the system time cannot make a frame look slow.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---- one run, in the child ----

std::atomic<double> g_since{0};  // when the watched span (start-up, then each frame) began
// Seconds the watched span may last. It is atomic, like g_since and g_frame, because the main
// thread writes it while the watchdog thread reads it.
std::atomic<double> g_limit{0};
std::atomic<long> g_frame{0};
// The -1 matches neither frame 1 nor the frame before it, so no frame counts as a scene build
// until a load has been seen.
long g_loadedIn = -1;  // the frame in which the last scene load happened (0: before the first)
pthread_t g_main;

// A frame that never ends is found too: the watchdog reports it and aborts the
// main thread, so a sanitizer build prints where it was.
constexpr double kHangSeconds = 10;
// Runs on a detached thread for the life of the child and looks at the current span every 20 ms. A
// g_since of zero means that nothing is being timed.
void watchdog() {
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const double since = g_since.load();
        if (since <= 0 || now() - since <= g_limit.load()) continue;
        std::fprintf(stderr, "random input: frame %ld ran for over %.0f s of real time (it hangs)\n",
                     g_frame.load(), g_limit.load());
        std::fflush(stderr);
        // The signal goes to the main thread itself, so the stack at the abort is that of the
        // stuck frame and not the watchdog's.
        pthread_kill(g_main, SIGABRT);
        // Leaves the abort ten seconds to print its report and end the process. If it has not,
        // _Exit ends it without running exit handlers beside the stuck main thread.
        std::this_thread::sleep_for(std::chrono::seconds(10));
        std::_Exit(70);
    }
}

// As tilebloom-headless runs it, so its --input replays this run exactly.
int runCase(const Case& c, double seconds, const std::string& script, double frameLimit) {
    // Set before the watchdog starts, as that thread signals whatever g_main holds.
    g_main = pthread_self();
    // In place before the first load, which is therefore noted as frame 0 and lets frame 1 count
    // as that scene's set-up frame.
    pf::setSceneLoadObserver([](const std::string&) { g_loadedIn = g_frame.load(); });
    std::thread(watchdog).detach();
    // The limit must be stored before g_since: the watchdog wakes to a nonzero g_since, and with
    // the limit still 0 it would abort the run at once.
    g_limit = 60;  // start-up is no frame: only a hang fails it
    g_since = now();
    pf::headless::install();
    app::StartOptions options;
    options.seed = c.seed;
    options.level = c.level;
    if (!app::start(options)) return 10;
    std::vector<inputscript::Action> actions;
    std::string error;
    // The child parses the same text that the parent saved to the script file, so a replay through
    // --input gets the same actions.
    if (!inputscript::parse(script, actions, error)) {
        std::fprintf(stderr, "random input: the script does not read: %s\n", error.c_str());
        return 11;
    }
    if (!pf::loadSceneNow(c.level ? "InGame" : c.scene)) return 12;  // in "frame 0"
    inputscript::start(std::move(actions));
    // Part frames round up, so 2.01 s (120.6) plays 121 frames. The small subtraction keeps a
    // product that lands a hair above a whole number from adding a frame.
    const long frames = static_cast<long>(std::ceil(seconds * 60.0 - 1e-6));
    double slowest = 0;
    long played = 0, slowestFrame = 0;
    std::string slowestScene;
    // With the default limit of 1 s this is 10 s: a 3 s frame ends and is failed by the check
    // below, while one past 10 s is aborted midway. A --frame-limit of 20 raises both to 20 s.
    g_limit = std::max(frameLimit, kHangSeconds);
    for (; played < frames && !pf::quitRequested(); ++played) {
        const long frame = played + 1;
        g_frame = frame;
        const double start = now();
        // Starts the watchdog's span afresh, so it times this frame alone.
        g_since = start;
        pf::step();
        // A scene is built in the frame that loads it and set up in the next: those two
        // are only held to the hang limit (a sanitizer build is many times slower).
        const bool building = g_loadedIn == frame || g_loadedIn == frame - 1;
        // A scene loaded in frame 7 exempts frames 7 and 8 from this limit.
        if (!building && now() - start > frameLimit) {
            std::fprintf(stderr, "random input: frame %ld took %.2f s of real time, over the %.1f s limit\n",
                         frame, now() - start, frameLimit);
            std::fflush(stderr);
            return 71;
        }
        if (!building && now() - start > slowest) {
            slowest = now() - start;
            slowestFrame = played + 1;
            slowestScene = pf::currentSceneName();
        }
    }
    // Stops the watchdog's timing, so shutting down is not reported as a hanging frame.
    g_since = 0;
    app::stop();
    std::printf("random input: %ld frames, the slowest %.3f s (frame %ld, in %s), scene builds aside\n",
                played, slowest, slowestFrame, slowestScene.c_str());
    std::fflush(stdout);
    return 0;
}

// ---- the pass, in the parent ----

std::string slurp(const std::string& path) {
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each returned line ends in a newline, even if the text's last one had none. The size test keeps
// the unsigned subtraction from wrapping: 50 lines with n = 40 start at index 10, 5 lines start at
// 0.
std::string lastLines(const std::string& text, size_t n) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

// The scene names, asked of a process of their own: this one stays as bare as the
// runner's start, so each run's process begins like tilebloom-headless.
std::vector<std::string> registeredScenes() {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        scenes::registerAll();
        std::string names;
        for (const auto& n : pf::sceneNames()) names += n + "\n";
        const ssize_t w = ::write(fds[1], names.data(), names.size());
        // Leaves at once, without flushing output buffers copied from the parent or running its
        // exit handlers.
        std::_Exit(w == static_cast<ssize_t>(names.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    char buf[4096];
    // Reading ends when no write end is open, which is why the parent closes its own first.
    // Draining the pipe before waitpid also keeps a child with a long list from blocking on a full
    // pipe while the parent waits for it.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    // Collects this child here so the main loop's waitpid(-1) does not meet it. After a failed
    // fork pid is -1, which would wait for any child, hence the test.
    if (pid > 0) ::waitpid(pid, &status, 0);
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int seeds = 2;
    std::uint64_t firstSeed = 1;
    double seconds = 180, frameLimit = 1;
    // hardware_concurrency may return 0, and with 0 jobs the loop below would never start a run.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string out;
    std::vector<std::string> scenesAsked;
    std::vector<int> levelsAsked;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seeds")
            seeds = std::max(1, std::atoi(next().c_str()));
        else if (a == "--first-seed")
            firstSeed = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--seconds")
            seconds = std::atof(next().c_str());
        else if (a == "--jobs")
            jobs = static_cast<unsigned>(std::max(1, std::atoi(next().c_str())));
        else if (a == "--out")
            out = next();
        else if (a == "--scene")
            scenesAsked.push_back(next());
        else if (a == "--level")
            levelsAsked.push_back(std::atoi(next().c_str()));
        else if (a == "--frame-limit")
            frameLimit = std::atof(next().c_str());
        else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    if (out.empty()) {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char dir[] = "/tmp/tilebloom-random-input-XXXXXX";
        if (!::mkdtemp(dir)) {
            std::perror("mkdtemp");
            return 1;
        }
        out = dir;
    }
    std::error_code made;
    std::filesystem::create_directories(out, made);
    // Naming just one scene or level turns off the whole default set, not only its own kind.
    if (scenesAsked.empty() && levelsAsked.empty()) {
        scenesAsked = registeredScenes();
        levelsAsked = {1, 10, 14, 21, 33, 47, 59};
    }
    std::vector<Case> cases;
    // Seeds are the outer loop, so every scene and level gets its first seed before any gets its
    // second. Two seeds over 3 scenes and 7 levels make 20 runs.
    for (std::uint64_t s = firstSeed; s < firstSeed + static_cast<std::uint64_t>(seeds); ++s) {
        for (const auto& name : scenesAsked) cases.push_back({name, 0, s});
        for (int level : levelsAsked) cases.push_back({"", level, s});
    }
    std::printf("random input: %zu runs of %.0f s of game time, scripts and logs in %s\n", cases.size(),
                seconds, out.c_str());
    std::fflush(stdout);

    std::map<pid_t, size_t> running;
    std::vector<std::string> scripts(cases.size());
    size_t nextCase = 0;
    int failed = 0;
    // Judges one ended child by its wait status and its log. Only a normal exit with status 0
    // passes.
    auto finish = [&](size_t i, int status) {
        const Case& c = cases[i];
        const std::string base = out + "/" + c.name();
        const std::string log = slurp(base + ".log");
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            std::printf("ok %s: %s", c.what().c_str(), lastLines(log, 1).c_str());
            return;
        }
        ++failed;
        std::string why = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                              : "exit status " + std::to_string(WEXITSTATUS(status));
        // The child's own frame message is looked for first, because aborting a hung frame can
        // leave a sanitizer report in the same log. The closing summary does not match, since a
        // number follows its "random input:".
        if (log.find("random input: frame") != std::string::npos)
            why += ", a frame over the time limit or one that hangs";
        else if (log.find("Sanitizer") != std::string::npos ||
                 log.find("runtime error:") != std::string::npos)
            why += ", a sanitizer report";
        std::printf(
            "FAILED %s (%s)\n  replay: tilebloom-headless %s\n  (a sanitizer build shows the report)\n"
            "  the end of its output:\n%s\n  the script (%s.txt):\n%s\n",
            c.what().c_str(), why.c_str(), c.runnerArgs(seconds, base + ".txt").c_str(),
            lastLines(log, 40).c_str(), base.c_str(), scripts[i].c_str());
    };
    // Starts runs until all job slots are taken or no case is left, then blocks until a child ends
    // and frees a slot.
    while (nextCase < cases.size() || !running.empty()) {
        if (nextCase < cases.size() && running.size() < jobs) {
            const size_t i = nextCase++;
            const Case& c = cases[i];
            const std::string base = out + "/" + c.name();
            // Made before the fork, so the child inherits the text and the parent still has it to
            // print if the run fails.
            scripts[i] = randominput::makeScript(c.seed, seconds, pf::screenWidth(), pf::screenHeight());
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the child starts.
            std::ofstream(base + ".txt", std::ios::binary) << scripts[i];
            // Anything still buffered would be copied by the fork and printed a second time by the
            // child.
            std::fflush(stdout);
            const pid_t pid = ::fork();
            if (pid < 0) {
                std::perror("fork");
                return 1;
            }
            if (pid == 0) {
                if (!std::freopen((base + ".log").c_str(), "w", stdout)) std::_Exit(13);
                ::dup2(::fileno(stdout), STDERR_FILENO);
                // Exiting here keeps the child out of the parent's loop, and std::exit flushes its
                // buffered log and runs the exit handlers.
                std::exit(runCase(c, seconds, scripts[i], frameLimit));
            }
            running[pid] = i;
            continue;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        // waitpid fails when there is no child left to wait for.
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        const size_t i = it->second;
        running.erase(it);
        finish(i, status);
        std::fflush(stdout);
    }
    std::printf("random input: %zu runs, %d failed\n", cases.size(), failed);
    return failed ? 1 : 0;
}
