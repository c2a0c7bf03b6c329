#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "levels/VeskLevelParserXML.h"
#include "platform/clock.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "support/level_text.h"

namespace {

const char* kSmallFile = R"(<choco boards="1"><totallevels count="1"/>
<lv1 activeObj="5" bid="b1" score="1000" moves="20" timebase="" treasures="" collecttarget=""/>
<b1><r panels="00000" pStrength="11111" piecpowerary="00000"/><r panels="00000" pStrength="11111" piecpowerary="00000"/>
<r panels="00000" pStrength="11111" piecpowerary="00000"/><r panels="00200" pStrength="11111" piecpowerary="00000"/>
<r panels="00000" pStrength="11111" piecpowerary="00000"/></b1></choco>)";

// A download the game takes: more levels than the packaged copy.
const std::string kComplete = testsupport::levelFileText(testsupport::kCompleteDownloadLevels);
constexpr int kCompleteLevels = testsupport::kCompleteDownloadLevels;

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

// A download that answers when the test says so (or at once).
class FakeSource : public LevelFileSource {
  public:
    int calls = 0;
    std::string url;
    LevelDownloadLimits limits;
    std::function<void(LevelDownloadResult)> pending;
    std::optional<LevelDownloadResult> immediate;
    void get(const std::string& u, const LevelDownloadLimits& l,
             std::function<void(LevelDownloadResult)> done) override {
        ++calls;
        url = u;
        limits = l;
        if (immediate)
            done(*immediate);
        else
            pending = std::move(done);
    }
};

LevelDownloadResult answer(long status, std::string body) {
    LevelDownloadResult r;
    r.ok = true;
    r.status = status;
    r.body = std::move(body);
    return r;
}

int reportedLevels = -1;

class LevelParser : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        pf::prefs::open(":memory:");
        VeskLevelParserXML::xmlDoc.clear();
        VeskLevelParserXML::GameIsReadyToplay = false;
        VeskLevelParserXML::downloadStarted = false;
        VeskLevelParserXML::mee.reset();
        VeskLevelParserXML::currentLevel = 0;
        VeskLevelParserXML::currentLevelVo = LevelVO{};
        VeskLevelParserXML::pcolors = "null";
        VeskLevelParserXML::services.levelNumberSource = nullptr;
        VeskLevelParserXML::services.levelCountReady = [](int n) { reportedLevels = n; };
        reportedLevels = -1;
        source = std::make_shared<FakeSource>();
        VeskLevelParserXML::fileSource = source;
        label = pf::GameObject::create("messageTxt")->addComponent<pf::TextLabel>();
    }
    void TearDown() override {
        pf::clock::useReal();
        VeskLevelParserXML::fileSource.reset();
        VeskLevelParserXML::services.levelCountReady = nullptr;
        VeskLevelParserXML::mee.reset();
        pf::resetWorld();
        pf::prefs::close();
    }
    pf::Ref<VeskLevelParserXML> makeParser(const std::string& url, bool fromResource = false) {
        auto p = pf::GameObject::create("LevelData")->addComponent<VeskLevelParserXML>();
        p->levelFileUrl = url;
        p->isXMLFromResource = fromResource;
        return p;
    }
    std::shared_ptr<FakeSource> source;
    pf::Ref<pf::TextLabel> label;
};

TEST_F(LevelParser, PackagedCopyWhenTheSceneAsksForIt) {
    auto parser = makeParser("https://levels.example/choco.xml", true);
    EXPECT_EQ(pf::prefs::getInt("levelsUnlock_87", 0), 1);  // first-run defaults at creation
    EXPECT_FALSE(VeskLevelParserXML::GameIsReadyToplay);
    pf::step();
    EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay);
    EXPECT_EQ(source->calls, 0);
    EXPECT_GE(reportedLevels, 60);
    EXPECT_TRUE(VeskLevelParserXML::mee == parser);
    EXPECT_TRUE(parser->gameObject().keptAcrossLoads());
    EXPECT_EQ(label->text, "");
}

TEST_F(LevelParser, NoAddressMeansThePackagedCopyWithoutAMessage) {
    makeParser("");
    pf::step();
    EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay);
    EXPECT_EQ(source->calls, 0);
    EXPECT_GE(reportedLevels, 60);
    EXPECT_EQ(label->text, "");
}

TEST_F(LevelParser, AGoodDownloadReplacesThePackagedCopy) {
    pf::log::Capture log;
    makeParser("https://levels.example/choco.xml");
    pf::step();
    ASSERT_EQ(source->calls, 1);
    EXPECT_EQ(source->url, "https://levels.example/choco.xml");
    EXPECT_DOUBLE_EQ(source->limits.connectTimeoutSeconds, 5);
    EXPECT_DOUBLE_EQ(source->limits.totalTimeoutSeconds, 15);
    EXPECT_EQ(source->limits.maxBytes, 4u * 1024u * 1024u);
    EXPECT_FALSE(VeskLevelParserXML::GameIsReadyToplay);  // waiting for the answer

    source->pending(answer(200, kComplete));
    pf::step();
    EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay);
    EXPECT_EQ(reportedLevels, kCompleteLevels);
    EXPECT_TRUE(log.contains("XML loaded allboards found=1"));
    EXPECT_EQ(label->text, "");
}

// As many levels as the packaged copy is enough, also for a player who has won every
// one of them (the level opened after the last win is in no file); a byte-order mark is no fault.
TEST_F(LevelParser, ADownloadAsCompleteAsTheGameIsTaken) {
    const int packaged = [] {
        LevelFile f;
        EXPECT_TRUE(f.loadFile(VeskLevelParserXML::packagedLevelFilePath()));
        return f.totalLevelsCount().value_or(0);
    }();
    const std::string same = testsupport::levelFileText(packaged);
    struct Case {
        const char* what;
        std::string body;
        int unlocked;
    } cases[] = {
        {"as many as the packaged copy", same, 1},
        {"every level won", same, packaged + 1},
        {"a byte-order mark", "\xEF\xBB\xBF" + kComplete, kCompleteLevels},
    };
    for (const Case& c : cases) {
        pf::prefs::setInt("levelsUnlock_87", c.unlocked);
        std::string why;
        EXPECT_TRUE(VeskLevelParserXML::acceptDownloadedText(c.body, 1u << 20, &why))
            << c.what << ": " << why;
    }
}

struct FailedDownload {
    const char* what;
    std::string url;
    std::optional<LevelDownloadResult> reply;
    bool withSource = true;
    int unlocked = 0;  // "levelsUnlock_87" before the download; 0: the first-run value
};

// Names each case in test lists by what it is, not by its bytes.
void PrintTo(const FailedDownload& c, std::ostream* os) { *os << c.what; }

std::vector<FailedDownload> failedDownloads() {
    std::string faulty = replaced(kComplete, "score=\"1000\"", "score=\"1000X\"");  // no score goal
    faulty = replaced(faulty, "00200", "00000");  // and no frost: no goal at all
    const std::string count = "count=\"" + std::to_string(kCompleteLevels) + "\"";
    const std::string doctype = "<!DOCTYPE choco [<!ENTITY m \"1000\">]>\n";
    LevelDownloadResult failed;
    failed.error = "could not resolve host";
    const std::string x = "https://levels.example/x";
    return {
        {"request error", x, failed},
        {"status 404", x, answer(404, kComplete)},
        {"too large", x, answer(200, std::string(4u * 1024u * 1024u + 1, ' '))},
        {"not xml", x, answer(200, "<choco><lv1></choco>")},
        {"faulty level", x, answer(200, faulty)},
        {"counted level missing", x,
         answer(200, replaced(kComplete, count, "count=\"" + std::to_string(kCompleteLevels + 1) + "\""))},
        {"plain http", "http://levels.example/x", answer(200, kComplete)},
        // A download is taken only with no problem at all, warnings included.
        {"a warning: 40 colours", x, answer(200, replaced(kComplete, "activeObj=\"5\"", "activeObj=\"40\""))},
        {"no download service", x, answer(200, kComplete), false},
        // A download replaces the whole game: never with less than it has.
        {"one level, fewer than the packaged copy", x, answer(200, kSmallFile)},
        {"a good file short of the levels the player has won", x, answer(200, kComplete), true,
         kCompleteLevels + 2},
        {"a byte-order mark and one level", x, answer(200, "\xEF\xBB\xBF" + std::string(kSmallFile))},
        {"a DOCTYPE", x, answer(200, "<!DOCTYPE choco>\n" + kComplete)},
        {"entity declarations", x, answer(200, doctype + replaced(kComplete, "\"1000\"", "\"&m;\""))},
    };
}

class EveryFailedDownload : public LevelParser, public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(EveryFailedDownload, FallsBackToThePackagedCopy) {
    const FailedDownload& c = GetParam();
    if (!c.withSource) VeskLevelParserXML::fileSource.reset();
    if (c.unlocked != 0) pf::prefs::setInt("levelsUnlock_87", c.unlocked);
    source->immediate = c.reply;
    pf::log::Capture log;
    makeParser(c.url);
    pf::step();
    EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay) << c.what;
    EXPECT_GE(reportedLevels, 60) << c.what;  // the packaged copy
    EXPECT_EQ(label->text, "XML from Resources") << c.what;
    EXPECT_TRUE(log.contains("Level file download failed")) << c.what;
    if (c.unlocked != 0) {
        EXPECT_EQ(pf::prefs::getInt("levelsUnlock_87", 0), c.unlocked) << c.what;
    }
    pf::stepSeconds(4.1);
    EXPECT_EQ(label->text, "") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Replies, EveryFailedDownload, ::testing::ValuesIn(failedDownloads()));

// A file of one's own keeps warnings as warnings; a refused one is said to be refused, not a failed download.
TEST_F(LevelParser, ALocalFileIsReadLikeADownloadAndKeepsItsWarnings) {
    const std::string path = ::testing::TempDir() + "tb_local_levels_" + std::to_string(::getpid()) + ".xml";
    auto write = [&](const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
    VeskLevelParserXML::localLevelFile = path;
    write(std::string(kSmallFile)
              .replace(std::string(kSmallFile).find("activeObj=\"5\""), 13, "activeObj=\"40\""));
    ASSERT_TRUE(VeskLevelParserXML::loadNow());
    EXPECT_EQ(reportedLevels, 1);
    VeskLevelParserXML::xmlDoc.clear();
    write("<choco><lv1></choco>");
    pf::log::Capture log;
    ASSERT_TRUE(VeskLevelParserXML::loadNow());  // the packaged copy
    EXPECT_TRUE(log.contains("Level file " + path + " refused"));
    EXPECT_FALSE(log.contains("download"));
    std::remove(path.c_str());
}

// The installed game's address is a setting in the store; the download runs even
// when the packaged copy was read first, and replaces it when it is good.
TEST_F(LevelParser, TheStoredAddressIsDownloadedOnce) {
    pf::prefs::setString(VeskLevelParserXML::kLevelFileAddressKey, "https://levels.example/mine.xml");
    source->immediate = answer(200, kComplete);
    auto holder = pf::GameObject::create("LevelData");
    auto parser = holder->addComponent<VeskLevelParserXML>();
    EXPECT_EQ(parser->levelFileUrl, "https://levels.example/mine.xml");
    ASSERT_TRUE(VeskLevelParserXML::loadNow());  // a level is needed at once: the packaged copy
    EXPECT_GE(reportedLevels, 60);
    pf::step();
    pf::step();
    EXPECT_EQ(source->calls, 1);
    EXPECT_EQ(source->url, "https://levels.example/mine.xml");
    EXPECT_EQ(reportedLevels, kCompleteLevels);  // the downloaded file's count
    makeParser("");
    pf::step();
    EXPECT_EQ(source->calls, 1);
}

// The packaged copy takes over within the request's 15 s of real time, whatever the
// source does; the game clock racing ahead of real time (a headless run) gives up nothing.
TEST_F(LevelParser, ASourceThatNeverAnswersDoesNotLeaveTheGameWithoutLevels) {
    pf::clock::setFake(1'800'000'000);
    makeParser("https://levels.example/choco.xml");
    pf::stepSeconds(60);  // a minute of game time in no real time
    EXPECT_FALSE(VeskLevelParserXML::GameIsReadyToplay);
    const double asked = pf::clock::monotonicSeconds();
    for (int i = 0; i < 300 && !VeskLevelParserXML::GameIsReadyToplay; ++i) {
        pf::clock::advanceFakeMillis(50);
        pf::step();
    }
    EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay);
    EXPECT_GT(pf::clock::monotonicSeconds() - asked, 14.5);
    EXPECT_LE(pf::clock::monotonicSeconds() - asked, 15.0);
    EXPECT_EQ(label->text, "XML from Resources");
    source->pending(answer(200, kComplete));  // a late answer changes nothing
    pf::step();
    EXPECT_GE(reportedLevels, 60);
    // The source is asked to give up before that, so its own answer comes first.
    EXPECT_LT(source->limits.requestTimeoutSeconds(), source->limits.guardSeconds());
    EXPECT_LT(source->limits.guardSeconds(), source->limits.totalTimeoutSeconds);
}

TEST_F(LevelParser, ALaterParserBecomesMeeAndLoadsNothing) {
    source->immediate = answer(200, kComplete);
    auto first = makeParser("https://levels.example/choco.xml");
    pf::step();
    auto second = makeParser("https://levels.example/choco.xml");
    pf::step();
    EXPECT_EQ(source->calls, 1);
    EXPECT_TRUE(VeskLevelParserXML::mee == second);
    EXPECT_TRUE(first.alive());
    EXPECT_TRUE(second->gameObject().keptAcrossLoads());
}

TEST_F(LevelParser, BoardColumnsOfTheChosenLevel) {
    EXPECT_TRUE(VeskLevelParserXML::getMyBoardColumnsData(1).empty());  // nothing loaded yet

    source->immediate = answer(200, kComplete);
    makeParser("https://levels.example/choco.xml");
    pf::step();
    VeskLevelParserXML::currentLevel = 1;
    VeskLevelParserXML::currentLevelVo.resetTarget();
    auto lists = VeskLevelParserXML::getMyBoardColumnsData(99);  // the argument is not used
    ASSERT_EQ(lists.size(), 4u);
    for (const auto& l : lists) EXPECT_EQ(l.size(), 25u);
    EXPECT_EQ(lists[0][15 + 2], 2);  // row 4 from the top, column 2: cell (2, 1)
    const LevelVO& vo = VeskLevelParserXML::currentLevelVo;
    EXPECT_EQ(vo.levelName, "lv1");
    EXPECT_EQ(vo.activeCandyNums, 5);
    EXPECT_EQ(vo.FrozenCount, 1);
    EXPECT_EQ(vo.bwidth, 5);

    // The map's chosen level, when wired, wins over currentLevel.
    VeskLevelParserXML::services.levelNumberSource = [] { return kCompleteLevels + 1; };
    EXPECT_TRUE(VeskLevelParserXML::getMyBoardColumnsData(1).empty());
    EXPECT_EQ(label->text, "Level " + std::to_string(kCompleteLevels + 1) + " is not in the level file");
    EXPECT_EQ(vo.levelName, "lv1");  // the record keeps the last good level
}

TEST_F(LevelParser, MessagesClearFourSecondsAfterTheLastOne) {
    makeParser("", true);
    pf::step();
    VeskLevelParserXML::showMessage("first");
    pf::stepSeconds(3.0);
    VeskLevelParserXML::showMessage("second");
    pf::stepSeconds(1.5);
    EXPECT_EQ(label->text, "second");  // the first clearing was cancelled
    pf::stepSeconds(2.6);
    EXPECT_EQ(label->text, "");

    pf::destroy(label->object());
    pf::step();
    VeskLevelParserXML::showMessage("nowhere to show");  // no label: nothing happens
    pf::stepSeconds(4.1);
}

}  // namespace
