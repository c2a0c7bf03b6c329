// Every level of our level file can be won: the headless runner's automated
// player plays each level with a few fixed seeds, and at least one must win.
// That win must also reach its result page soon: the end turns leftover moves
// into specials and pops them, which on a cascading board can take minutes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string runnerPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / "tilebloom-headless").string();
}

int levelCount() {
    std::ifstream in(std::string(TB_SOURCE_DIR) + "/assets/chocodata.xml");
    std::stringstream ss;
    ss << in.rdbuf();
    std::smatch m;
    const std::string text = ss.str();
    return std::regex_search(text, m, std::regex("<totallevels count=\"(\\d+)\"")) ? std::stoi(m[1]) : 0;
}

TEST(Autoplay, EveryLevelOfOurFileIsWonWithOneOfFiveSeedsAndEndsSoon) {
    const std::string runner = runnerPath();
    if (runner.empty() || access(runner.c_str(), X_OK) != 0) GTEST_SKIP() << "build tilebloom-headless first";
    const int levels = levelCount();
    ASSERT_GT(levels, 0);
    // TB_AUTOPLAY_EVERY=N plays every Nth level only (the sanitizer pass, where a run is far slower).
    const char* every = std::getenv("TB_AUTOPLAY_EVERY");
    const int stride = every ? std::max(1, std::atoi(every)) : 1;
    const int played = (levels - 1) / stride + 1;
    // One shell per level, eight at a time; each stops at its first win.
    const std::string cmd =
        "seq 1 " + std::to_string(stride) + " " + std::to_string(levels) + " | xargs -P 8 -I{} sh -c '" +
        "for s in 1 2 3 4 5; do r=$(\"" + runner +
        "\" --autoplay --level {} --seed $s 2>/dev/null | grep ^result); " +
        "case \"$r\" in *\" won \"*) echo \"level {} seed $s $r\"; exit 0;; esac; done; " +
        "echo \"level {} lost $r\"'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::map<int, std::string> results;
    char line[512];
    while (fgets(line, sizeof line, p)) {
        int level = 0;
        if (std::sscanf(line, "level %d", &level) == 1) results[level] = line;
    }
    pclose(p);
    ASSERT_EQ(static_cast<int>(results.size()), played);
    std::set<int> stars;
    for (const auto& [level, text] : results) {
        EXPECT_NE(text.find(" won "), std::string::npos) << text;
        // Game time from the goals met to the result page, for the first seed that wins.
        double end = 1e9;
        if (const auto at = text.find(" end ");
            at != std::string::npos && std::sscanf(text.c_str() + at, " end %lf", &end) == 1)
            EXPECT_LT(end, 40.0) << text;
        else
            ADD_FAILURE() << "no end time: " << text;
        int n = 0;
        if (const auto at = text.find(" stars ");
            at != std::string::npos && std::sscanf(text.c_str() + at, " stars %d", &n) == 1)
            stars.insert(n);
    }
    // The star scales are chosen so that wins over the whole file earn one, two and three stars.
    if (stride == 1) {
        EXPECT_EQ(stars, (std::set<int>{1, 2, 3}));
    }
}

}  // namespace
