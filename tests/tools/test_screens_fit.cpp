// The screens the walk found texts on that were wider than their boxes or too small
// to read, each opened as a player opens it: the checks find no such text now.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/bootstrap.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "tools/screen_checks.h"

namespace {

std::string runnerPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / "tilebloom-headless").string();
}

struct Screen {
    const char* name;
    const char* args;       // runner options
    const char* script;     // input script lines (empty: none)
    const char* only = "";  // only the texts whose path holds this (empty: every text)
};

// The runner's check lines for a screen that name `kind` (": label ", ": dead ", ...) and hold
// `only`; the runner opened as the screen says, on a store of its own.
std::string checkLines(const std::string& runner, const Screen& s, const std::string& kind,
                       const std::string& only = "") {
    char dir[] = "/tmp/tb-fit-XXXXXX";
    if (!mkdtemp(dir)) {
        ADD_FAILURE() << "no temporary folder";
        return {};
    }
    const std::string script = std::string(dir) + "/input.txt";
    std::string cmd = "\"" + runner + "\" --prefs " + dir + "/prefs.db " + s.args + " --check";
    if (*s.script) {
        std::ofstream(script) << s.script;
        cmd += " --input " + script;
    }
    std::string found;
    if (FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r")) {
        char line[1024];
        while (fgets(line, sizeof line, p))
            if (std::string(line).find(kind) != std::string::npos &&
                std::string(line).find(only) != std::string::npos)
                found += line;
        pclose(p);
    } else {
        ADD_FAILURE() << "cannot start " << runner;
    }
    std::filesystem::remove_all(dir);
    return found;
}

class ScreensFit : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreensFit, NoTextOutOfItsBoxOrTooSmall) {
    const std::string runner = runnerPath();
    if (runner.empty() || access(runner.c_str(), X_OK) != 0) GTEST_SKIP() << "build tilebloom-headless first";
    const std::string labels = checkLines(runner, GetParam(), ": label ", GetParam().only);
    EXPECT_EQ(labels, "") << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Walk, ScreensFit,
    ::testing::Values(
        Screen{"map options", "--scene levelSelection --seconds 4", "1.0 click settingsBtn\n"},
        Screen{"get more lives", "--scene levelSelection --prefs-set GameLifes=2 --seconds 3.6",
               "1.0 click livesStrip\n"},
        Screen{"free lives", "--scene levelSelection --seconds 3.6", "1.0 click freeLivesStrip\n"},
        Screen{"prize wheel", "--scene levelSelection --seconds 4", "1.0 click SpinWheelBtn\n"},
        Screen{"advertisement card", "--prefs-set sessioncount=1 --seconds 5.5", ""},
        Screen{"level complete", "--level 13 --autoplay --seed 1 --seconds 6", ""},
        Screen{"pause", "--level 7 --seconds 4", "1.0 click targetOkBtn\n2.0 click pauseBtn\n"},
        Screen{"out of time", "--level 10 --seconds 100", "1.0 click targetOkBtn\n"},
        Screen{"level failed", "--level 10 --seconds 100", "1.0 click targetOkBtn\n95 click endgame\n"},
        Screen{"title", "--scene mainMenu --seconds 4", ""},
        Screen{"tutorial step", "--level 1 --seconds 2.5", "1.0 click targetOkBtn\n", "messagebox"},
        Screen{"goal strip of six goals", "--level 59 --seconds 4", "1.0 click targetOkBtn\n",
               "placeholderPanel"},
        Screen{"segment map lives clock",
               "--scene levelSelectionSegments --prefs-set GameLifes=2 --seconds 3", "", "LivesBtn"},
        Screen{
            "booster offer",
            "--scene levelSelection --prefs-set levelsUnlock_87=12 --prefs-set GAMEKEY4COINS=100 --seconds 5",
            "1.0 click lvl4/node\n3.0 click ColorBomb/Plus\n", "BoosterPanel"},
        Screen{"target board", "--scene levelSelection --prefs-set levelsUnlock_87=5 --seconds 4",
               "1.0 click lvl5/node\n"}),
    [](const ::testing::TestParamInfo<Screen>& i) {
        std::string n = i.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// The segment map's refill button answers: it sells the refill, or says why not.
TEST(ScreensAnswer, TheSegmentMapsRefillButtonAnswers) {
    const std::string runner = runnerPath();
    if (runner.empty() || access(runner.c_str(), X_OK) != 0) GTEST_SKIP() << "build tilebloom-headless first";
    char dir[] = "/tmp/tb-fit-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string script = std::string(dir) + "/input.txt";
    std::ofstream(script) << "1.0 click LivesBtn\n";
    FILE* p = popen(("\"" + runner + "\" --prefs " + dir + "/prefs.db --prefs-set GameLifes=2 --scene " +
                     "levelSelectionSegments --input " + script + " --seconds 4 --check 2>/dev/null")
                        .c_str(),
                    "r");
    ASSERT_TRUE(p);
    std::string dead;
    char line[1024];
    while (fgets(line, sizeof line, p))
        if (std::string(line).find("dead UIRoot/GetMoreLifes") != std::string::npos) dead += line;
    pclose(p);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(dead, "");
}

// The segment map with a page open: the head-up buttons beside the page are covered with the
// map, so none of them is pressable and dead.
class ScreensLive : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreensLive, NoDeadButton) {
    const std::string runner = runnerPath();
    if (runner.empty() || access(runner.c_str(), X_OK) != 0) GTEST_SKIP() << "build tilebloom-headless first";
    const std::string dead = checkLines(runner, GetParam(), ": dead ");
    EXPECT_EQ(dead, "") << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Walk, ScreensLive,
    ::testing::Values(Screen{"segment map settings",
                             "--scene levelSelectionSegments --prefs-set GameLifes=2 --seconds 4",
                             "1.0 click Setting_Btn\n"},
                      Screen{"segment map lives",
                             "--scene levelSelectionSegments --prefs-set GameLifes=2 --seconds 4",
                             "1.0 click LivesBtn\n"}),
    [](const ::testing::TestParamInfo<Screen>& i) {
        std::string n = i.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// The map as a player finds it: as a cold start shows it (the coin pill clear of the level
// nodes), back from a won level (a node the map rests under the lives pill is hidden whole),
// with the target board open (the map and its head-up buttons covered), and the segment map.
class ScreensClear : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreensClear, NoButtonUnderAnother) {
    const std::string runner = runnerPath();
    if (runner.empty() || access(runner.c_str(), X_OK) != 0) GTEST_SKIP() << "build tilebloom-headless first";
    const std::string buttons = checkLines(runner, GetParam(), ": button ");
    EXPECT_EQ(buttons, "") << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Walk, ScreensClear,
    ::testing::Values(
        Screen{"first map", "--scene levelSelection --seconds 3", ""},
        Screen{"map after level four",
               "--scene levelSelection --prefs-set levelsUnlock_87=5 --prefs-set ppLvlCount=4 "
               "--seconds 4",
               ""},
        Screen{"target board", "--scene levelSelection --prefs-set levelsUnlock_87=5 --seconds 4",
               "1.0 click lvl5/node\n"},
        // The segment map resting on its current node (the node two above it
        // level with the gear or the lives pill before) and at its top.
        Screen{"segment map on level 57",
               "--scene levelSelectionSegments --prefs-set levelsUnlock_87=57 --seconds 4", ""},
        Screen{"segment map on level 60",
               "--scene levelSelectionSegments --prefs-set levelsUnlock_87=60 --seconds 4", ""},
        Screen{"segment map every level won",
               "--scene levelSelectionSegments --prefs-set levelsUnlock_87=64 --seconds 4", ""},
        Screen{"segment map at its top",
               "--scene levelSelectionSegments --prefs-set levelsUnlock_87=60 --seconds 12",
               "4.0 drag 270 200 270 900\n5.0 drag 270 200 270 900\n6.0 drag 270 200 270 900\n"}),
    [](const ::testing::TestParamInfo<Screen>& i) {
        std::string n = i.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// The friends pop-up, kept from the level map and parked at height 30 out of its view, is out of
// the segment map's view too, where the map camera passes that height (current level 9).
TEST(ScreensClear, TheSegmentMapShowsNoPopUpKeptFromTheLevelMap) {
    pf::headless::install();
    app::StartOptions o;
    o.prefsSet = {{"levelsUnlock_87", "9"}};
    ASSERT_TRUE(app::start(o));
    ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
    pf::stepSeconds(1);
    ASSERT_TRUE(pf::find("FriendsPopup").alive());
    ASSERT_TRUE(pf::loadSceneNow("levelSelectionSegments"));
    pf::stepSeconds(6);
    std::string seen;
    for (const auto& d : screencheck::look())
        if (screencheck::pathOf(*d.object).rfind("FriendsPopup", 0) == 0)
            seen += screencheck::pathOf(*d.object) + " at " + d.seen.text() + "\n";
    EXPECT_EQ(seen, "");
    app::stop();
}

}  // namespace
