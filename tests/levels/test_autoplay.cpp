// Every level of our level file is tuned against the headless runner's two
// automated players over seeds 1-10 (the rules are at the top of tools/levels.txt):
// the greedy player wins it, each of its wins reaches the result page within
// 20 s of game time of the goals met (the end turns leftover moves into specials
// and pops them), and its median win uses at least half the moves or the time;
// from level 3 on a player making random legal swaps loses it in most seeds.
// One test per level, so that ctest plays them side by side.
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
#include <vector>

namespace {

constexpr int kSeeds = 10;
constexpr double kLongestEnd = 20.0;  // game seconds from the goals met to the result page
constexpr double kLeastUsed = 0.5;    // the median win's share of the moves (or the time)
constexpr int kRandomFrom = 3;        // the random player loses from this level on ...
constexpr int kRandomLosses = 6;      // ... in at least this many of the seeds

std::string levelFile() { return std::string(TB_SOURCE_DIR) + "/assets/chocodata.xml"; }

std::string runnerPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / "tilebloom-headless").string();
}

int levelCount() {
    std::ifstream in(levelFile());
    std::stringstream ss;
    ss << in.rdbuf();
    std::smatch m;
    const std::string text = ss.str();
    return std::regex_search(text, m, std::regex("<totallevels count=\"(\\d+)\"")) ? std::stoi(m[1]) : 0;
}

// TB_AUTOPLAY_EVERY=N plays a sample (the sanitizer pass, where a run is far slower): the seeds s
// with (level + s) % N == 0, both players. A sample checks each run, not the figures over the seeds.
int sampleEvery() {
    const char* every = std::getenv("TB_AUTOPLAY_EVERY");
    return every ? std::max(1, std::atoi(every)) : 1;
}

struct PlayerRun {
    std::string player;
    int seed = 0;
    std::string line;  // the runner's result line
    bool won = false;
    double end = 0, used = 0;
    int limit = 0, stars = 0;
};

double field(const std::string& line, const char* name) {
    const std::string key = std::string(" ") + name + " ";
    const auto at = line.find(key);
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + key.size());
}

// Plays the level with the given players and seeds, a few runs at a time.
std::vector<PlayerRun> play(int level, const std::vector<std::string>& players, const std::vector<int>& seeds,
                            int parallel) {
    const std::string runner = runnerPath();
    std::string jobs;
    for (const auto& p : players)
        for (int s : seeds) jobs += p + " " + std::to_string(s) + "\n";
    // Each job prints "<player> <seed> result ..."; an empty result shows a run that broke.
    const std::string cmd = "printf '" + jobs + "' | xargs -P " + std::to_string(parallel) +
                            " -L 1 sh -c 'echo \"$0 $1 $(\"" + runner + "\" --autoplay $0 --level " +
                            std::to_string(level) + " --seed $1 --levels \"" + levelFile() +
                            "\" 2>/dev/null | grep ^result)\"'";
    std::vector<PlayerRun> runs;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return runs;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) {
        std::istringstream in(buf);
        PlayerRun r;
        in >> r.player >> r.seed;
        std::getline(in, r.line);
        r.won = r.line.find("result won ") != std::string::npos;
        r.end = field(r.line, "end");
        r.used = field(r.line, "used");
        r.limit = static_cast<int>(field(r.line, "limit"));
        r.stars = static_cast<int>(field(r.line, "stars"));
        runs.push_back(r);
    }
    pclose(p);
    return runs;
}

bool runnerMissing() {
    const std::string runner = runnerPath();
    return runner.empty() || access(runner.c_str(), X_OK) != 0;
}

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, AsksForItsMovesEndsSoonAndIsLostByRandomSwaps) {
    if (runnerMissing()) GTEST_SKIP() << "build tilebloom-headless first";
    const int level = GetParam();
    const int every = sampleEvery();
    std::vector<int> seeds;
    for (int s = 1; s <= kSeeds; ++s)
        if ((level + s) % every == 0) seeds.push_back(s);
    if (seeds.empty()) GTEST_SKIP() << "no seed of this level in the sample";
    const auto runs = play(level, {"greedy", "random"}, seeds, 8);
    ASSERT_EQ(runs.size(), 2 * seeds.size());
    std::vector<double> shares;
    int randomLosses = 0;
    for (const PlayerRun& r : runs) {
        const std::string what = "level " + std::to_string(level) + " " + r.player + " seed " +
                                 std::to_string(r.seed) + ":" + r.line;
        ASSERT_TRUE(r.line.find("result won ") != std::string::npos ||
                    r.line.find("result lost ") != std::string::npos)
            << what;
        ASSERT_GT(r.limit, 0) << what;
        if (r.player == "random") {
            randomLosses += !r.won;
            continue;
        }
        if (!r.won) continue;
        EXPECT_LE(r.end, kLongestEnd) << what;
        shares.push_back(r.used / r.limit);
    }
    if (every != 1) return;
    ASSERT_FALSE(shares.empty()) << "level " << level << " is won with none of seeds 1-" << kSeeds;
    std::sort(shares.begin(), shares.end());
    const size_t n = shares.size();
    const double median = n % 2 ? shares[n / 2] : (shares[n / 2 - 1] + shares[n / 2]) / 2;
    EXPECT_GE(median, kLeastUsed) << "level " << level << ": the median win uses too little of the limit";
    if (level >= kRandomFrom) {
        EXPECT_GE(randomLosses, kRandomLosses) << "level " << level << ": random swaps win too often";
    }
}

INSTANTIATE_TEST_SUITE_P(Autoplay, EveryLevel, ::testing::Range(1, levelCount() + 1),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return "Level" + std::to_string(p.param);
                         });

// The star scales are chosen so that wins over the whole file earn one, two and
// three stars: the first seed that wins each level. One shell per level, eight at a time.
TEST(Autoplay, WinsOverTheFileEarnOneTwoAndThreeStars) {
    if (runnerMissing()) GTEST_SKIP() << "build tilebloom-headless first";
    if (sampleEvery() != 1) GTEST_SKIP() << "played on the whole file only";
    const int levels = levelCount();
    ASSERT_GT(levels, 0);
    const std::string cmd =
        "seq 1 " + std::to_string(levels) + " | xargs -P 8 -I{} sh -c '" + "for s in $(seq 1 " +
        std::to_string(kSeeds) + "); do r=$(\"" + runnerPath() +
        "\" --autoplay --level {} --seed $s --levels \"" + levelFile() +
        "\" 2>/dev/null | grep ^result); case \"$r\" in *\" won \"*) echo \"$r\"; exit 0;; " + "esac; done'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    std::set<int> stars;
    char line[512];
    while (fgets(line, sizeof line, p)) stars.insert(static_cast<int>(field(line, "stars")));
    pclose(p);
    EXPECT_EQ(stars, (std::set<int>{1, 2, 3}));
}

}  // namespace
