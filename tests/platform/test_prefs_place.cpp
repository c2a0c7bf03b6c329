// Where the player's store goes, and one running copy of the window game per store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;
namespace prefs = pf::prefs;

namespace {

// HOME and XDG_DATA_HOME as a test sets them, both put back afterwards; a temporary
// folder to point them at.
class StorePlace : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only variables that are set go into the map, so a name missing from it means unset when
        // TearDown puts things back.
        for (const char* name : {"HOME", "XDG_DATA_HOME"})
            if (const char* v = std::getenv(name)) saved[name] = v;
        char tmpl[] = "/tmp/tb-place-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // Both names are restored whichever of them the test changed. Unset and empty are
        // different states, so a variable that was absent is removed.
        for (const char* name : {"HOME", "XDG_DATA_HOME"})
            if (auto it = saved.find(name); it != saved.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        fs::remove_all(dir);
    }
    // No value removes the variable, while an empty string leaves it set to nothing. The cases
    // need both states.
    static void set(const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }
    std::map<std::string, std::string> saved;
    std::string dir;
};

TEST_F(StorePlace, TheDataHomeOrElseTheHomesLocalShare) {
    const std::string home = dir + "/home";
    fs::create_directories(home);
    struct Case {
        const char* what;
        std::optional<std::string> xdg;
        std::string want;  // empty: refused
    } cases[] = {
        {"an empty XDG_DATA_HOME is unset", "", home + "/.local/share/tilebloom/tilebloom/prefs.db"},
        {"unset", std::nullopt, home + "/.local/share/tilebloom/tilebloom/prefs.db"},
        {"a relative one is no data home", "data", home + "/.local/share/tilebloom/tilebloom/prefs.db"},
        {"set, made when missing", dir + "/data/", dir + "/data/tilebloom/tilebloom/prefs.db"},
        {"under a file: refused", dir + "/home/file/data", ""},
        {"the top of the disk: refused", "/", ""},
    };
    // A plain file in the middle of a path: no folder can be made below it. That data home is
    // refused outright, without falling back to the good HOME.
    std::ofstream(home + "/file") << "not a folder";
    // HOME is usable in every case, so a refusal comes from XDG_DATA_HOME alone.
    for (const Case& c : cases) {
        set("HOME", home);
        set("XDG_DATA_HOME", c.xdg);
        pf::log::Capture cap;
        // Asking for the path also makes its folder, which is why the accepted cases look for the
        // directory afterwards.
        EXPECT_EQ(prefs::defaultPath(), c.want) << c.what;
        if (c.want.empty())
            EXPECT_TRUE(cap.contains("progress is not kept")) << c.what;
        else
            EXPECT_TRUE(fs::is_directory(fs::path(c.want).parent_path())) << c.what;
    }
}

TEST_F(StorePlace, NoHomeAndNoDataHomeIsRefusedWithALine) {
    // Noted first, since the machine may already have such a folder; the test claims only that
    // these calls did not change that.
    const bool hadTop = fs::exists("/tilebloom");
    // Homes that cannot serve: unset, empty, the top of the disk, and a folder that does not
    // exist. A missing data home is created, a missing home is not.
    for (std::optional<std::string> home :
         {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"/"},
          std::optional<std::string>{dir + "/gone"}}) {
        set("HOME", home);
        set("XDG_DATA_HOME", "");
        // A new capture for each home, so every refusal has to log its own line.
        pf::log::Capture cap;
        EXPECT_EQ(prefs::defaultPath(), "") << home.value_or("(unset)");
        EXPECT_TRUE(cap.contains("progress is not kept")) << home.value_or("(unset)");
    }
    EXPECT_EQ(fs::exists("/tilebloom"), hadTop);  // nothing made at the top of the disk
}

// Another process's lock stands for another copy: flock keeps separate opens of one file apart.
bool heldByOther(const std::string& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // The try does not block, so a held lock shows at once as EWOULDBLOCK and other errors do not
    // count as held. errno is read before close can change it. If the try succeeds, closing the
    // descriptor gives the lock up again.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

TEST_F(StorePlace, TheLockBesideTheStoreKeepsASecondCopyOut) {
    const std::string store = dir + "/prefs.db";
    EXPECT_EQ(prefs::lockStore(store), prefs::LockResult::Locked);
    // The lock outlives the call that took it, though no handle is returned. With flock, closing
    // the descriptor opened for this check does not release the store's own lock.
    EXPECT_TRUE(heldByOther(store + ".lock"));
    EXPECT_EQ(prefs::lockStore(store), prefs::LockResult::HeldElsewhere);
    // A folder that cannot take the lock file enforces nothing (and says so).
    pf::log::Capture cap;
    EXPECT_EQ(prefs::lockStore(dir + "/missing/prefs.db"), prefs::LockResult::Unlocked);
    EXPECT_TRUE(cap.contains("no lock file"));
}

// Looks in the folder of the running test program through Linux's /proc, so the working folder
// does not matter. If the link cannot be read the result is empty, and the access check then skips
// the test.
std::string besideThisTest(const char* name) {
    std::error_code ec;
    auto self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / name).string();
}

// The window game on a store another copy holds says so and ends before opening a window
// (the dummy video: no display needed); the headless runner takes no lock.
TEST_F(StorePlace, ASecondWindowGameOnTheStoreEndsWithALineAndTheRunnerStillRuns) {
    const std::string game = besideThisTest("tilebloom"), runner = besideThisTest("tilebloom-headless");
    if (access(game.c_str(), X_OK) != 0 || access(runner.c_str(), X_OK) != 0)
        GTEST_SKIP() << "build tilebloom and tilebloom-headless first";
    const std::string home = dir + "/home";
    fs::create_directories(home);
    const std::string store = home + "/.local/share/tilebloom/tilebloom/prefs.db";
    // Made by hand because O_CREAT creates the lock file but not the folders above it.
    fs::create_directories(fs::path(store).parent_path());
    // Close-on-exec keeps this descriptor out of the programs started below, so the lock stays
    // with the test alone.
    const int fd = ::open((store + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    // Appends the program's output, errors included, to out and returns its exit code, or -1 if
    // the pipe could not be opened or the command did not exit normally.
    auto run = [](const std::string& cmd, std::string& out) {
        FILE* p = popen((cmd + " 2>&1").c_str(), "r");
        if (!p) return -1;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        const int st = pclose(p);
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    };
    std::string out;
    // An empty XDG_DATA_HOME sends the game to the store under HOME, whose lock is held. Should it
    // start all the same, timeout ends it after 60 seconds with code 124, not the 1 expected here.
    const int rc =
        run("HOME='" + home + "' XDG_DATA_HOME= SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" +
                game + "'",
            out);
    EXPECT_EQ(rc, 1) << out;
    EXPECT_NE(out.find("already running"), std::string::npos) << out;
    std::string runnerOut;
    // Run on the same store while the lock is still held, so exit code 0 shows that the runner
    // does not need it.
    EXPECT_EQ(run("timeout 60 '" + runner + "' --seconds 1 --prefs '" + store + "'", runnerOut), 0)
        << runnerOut;
    ::close(fd);
}

}  // namespace
