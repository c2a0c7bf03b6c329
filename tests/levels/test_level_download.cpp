/*
 * Runs level downloads from end to end. A local HTTP server gives good or bad answers, the parser
 * component fetches one through NetLevelFileSource while pf::step drives the frames, and the tests
 * read the outcome from the reported level count, the message label and the log. The parser keeps
 * its document, flags, limits and source in static members, so each test sets them before it adds
 * the component and puts them back at the end. The URL is assigned after the component is added
 * and before the first step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "levels/NetLevelFileSource.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "support/level_text.h"
#include "support/local_http_server.h"

namespace {

const std::string kGood = testsupport::levelFileText(testsupport::kCompleteDownloadLevels);

// Swaps only the first match. The text must contain from: otherwise find gives npos and
// std::string::replace throws std::out_of_range.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

using Routes = std::map<std::string, std::pair<std::string, std::string>>;  // path -> status line, body

// Answers fixed bodies by path; "/slow" and unknown paths never answer.
testsupport::LocalHttpServer::Handler serveRoutes(const Routes& routes) {
    // The handler keeps a reference, so the routes must outlive the server. The test below
    // declares them first, and locals are destroyed in reverse order.
    return [&routes](testsupport::LocalHttpServer::Exchange& ex) {
        auto it = routes.find(ex.path());
        if (ex.path() == "/slow" || it == routes.end())
            ex.hold(2000);
        else
            ex.reply(it->second.first, it->second.second);
    };
}

// At file scope so that a callback without captures can write it; -1 means that no count has been
// reported.
int reportedLevels = -1;

// The whole road of a download, through the real HTTP client, to a server on
// this machine: only a good document replaces the packaged copy.
TEST(LevelDownload, OnlyAGoodDocumentFromTheServerIsUsed) {
    Routes routes;
    routes["/good"] = {"200 OK", kGood};
    // The body is good, so the status alone must cause the refusal.
    routes["/missing"] = {"404 Not Found", kGood};
    // 2000 bytes longer than kGood, while the limit set below allows 1000 more, so it is 1000
    // bytes too long.
    routes["/big"] = {"200 OK", std::string(2000, ' ') + kGood};
    routes["/malformed"] = {"200 OK", "<choco><lv1 activeObj=\"5\"></choco>"};
    // This and the next document are well-formed, but the board id names an element that is no
    // board, so only a check of the content can refuse them.
    routes["/other-element"] = {"200 OK", replaced(kGood, "bid=\"b1\"", "bid=\"totallevels\"")};
    routes["/level-as-board"] = {"200 OK", replaced(kGood, "bid=\"b1\"", "bid=\"lv1\"")};
    testsupport::LocalHttpServer server;
    server.start(serveRoutes(routes));

    struct Case {
        const char* path;
        bool used;  // the served document, not the packaged copy
    } cases[] = {
        {"/good", true},       {"/missing", false},       {"/slow", false},           {"/big", false},
        {"/malformed", false}, {"/other-element", false}, {"/level-as-board", false},
    };
    for (const auto& c : cases) {
        pf::resetWorld();
        pf::prefs::open(":memory:");
        VeskLevelParserXML::xmlDoc.clear();
        VeskLevelParserXML::GameIsReadyToplay = false;
        VeskLevelParserXML::downloadStarted = false;
        VeskLevelParserXML::mee.reset();
        VeskLevelParserXML::allowLoopbackHttp = true;
        VeskLevelParserXML::fileSource = std::make_shared<NetLevelFileSource>();
        VeskLevelParserXML::downloadLimits = LevelDownloadLimits{};
        VeskLevelParserXML::downloadLimits.totalTimeoutSeconds =
            0.1;  // the client's own time-out ends "/slow"
        VeskLevelParserXML::downloadLimits.maxBytes = kGood.size() + 1000;
        VeskLevelParserXML::services.levelCountReady = [](int n) { reportedLevels = n; };
        // Cleared for each case, or the count from the case before could pass for this one's.
        reportedLevels = -1;
        auto label = pf::GameObject::create("messageTxt")->addComponent<pf::TextLabel>();
        auto parser = pf::GameObject::create("LevelData")->addComponent<VeskLevelParserXML>();
        parser->levelFileUrl = server.url(c.path);

        // The answer comes over a real socket, so real time bounds the wait. When it runs out, the
        // check below fails and the test does not hang.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!VeskLevelParserXML::GameIsReadyToplay && std::chrono::steady_clock::now() < until) {
            pf::step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Set after a refused download too, so it does not tell which document is in use; the
        // count and the label do.
        EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay) << c.path;
        if (c.used) {
            EXPECT_EQ(reportedLevels, testsupport::kCompleteDownloadLevels) << c.path;
            EXPECT_EQ(label->text, "") << c.path;
        } else {
            EXPECT_GE(reportedLevels, 60) << c.path;  // the packaged copy
            EXPECT_EQ(label->text, "XML from Resources") << c.path;
        }
        VeskLevelParserXML::services.levelCountReady = nullptr;
        VeskLevelParserXML::fileSource.reset();
        VeskLevelParserXML::allowLoopbackHttp = false;
        VeskLevelParserXML::downloadLimits = LevelDownloadLimits{};
        VeskLevelParserXML::mee.reset();
        pf::resetWorld();
        pf::prefs::close();
    }
}

// A server that never answers is given up by the request's own time-out, inside the
// reader's real-time guard: the log says why, and the packaged copy is in use in time.
TEST(LevelDownload, ASilentServerIsGivenUpByTheRequestsOwnTimeOut) {
    testsupport::LocalHttpServer server;
    server.start([](testsupport::LocalHttpServer::Exchange& ex) { ex.hold(8000); });
    pf::resetWorld();
    pf::prefs::open(":memory:");
    VeskLevelParserXML::xmlDoc.clear();
    VeskLevelParserXML::GameIsReadyToplay = false;
    VeskLevelParserXML::downloadStarted = false;
    VeskLevelParserXML::allowLoopbackHttp = true;
    VeskLevelParserXML::fileSource = std::make_shared<NetLevelFileSource>();
    VeskLevelParserXML::downloadLimits.totalTimeoutSeconds = 3;  // the request's own: 2.7 s
    pf::log::Capture log;
    pf::GameObject::create("messageTxt")->addComponent<pf::TextLabel>();
    pf::GameObject::create("LevelData")->addComponent<VeskLevelParserXML>()->levelFileUrl =
        server.url("/quiet");
    const auto asked = std::chrono::steady_clock::now();
    // With no sleep, frames pass much faster than real time, so a guard that counted frames or
    // game time would fire early and leave waited below 2.5. The 6 s cap ends the loop if the game
    // never gets ready.
    while (!VeskLevelParserXML::GameIsReadyToplay &&
           std::chrono::steady_clock::now() - asked < std::chrono::seconds(6))
        pf::step();  // frames as fast as they come, like the headless runner
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay);
    EXPECT_GT(waited, 2.5);
    EXPECT_LT(waited, 3.5);  // 3 s, give or take a busy machine's scheduling
    // Two messages tell the two ways of giving up apart: the request must time out before the
    // reader's guard speaks.
    EXPECT_TRUE(log.contains("timed out")) << "the request's own time-out";
    EXPECT_FALSE(log.contains("no answer in time"));
    VeskLevelParserXML::allowLoopbackHttp = false;
    VeskLevelParserXML::fileSource.reset();
    VeskLevelParserXML::downloadLimits = LevelDownloadLimits{};
    VeskLevelParserXML::mee.reset();
    pf::resetWorld();
    pf::prefs::close();
}

// Plain http is refused unless it is the tests' loopback server.
TEST(LevelDownload, PlainHttpElsewhereIsNeverFetched) {
    pf::resetWorld();
    pf::prefs::open(":memory:");
    VeskLevelParserXML::xmlDoc.clear();
    VeskLevelParserXML::GameIsReadyToplay = false;
    VeskLevelParserXML::downloadStarted = false;
    // Loopback is allowed here, so the refusal must come from the host in the address and not from
    // the switch being off.
    VeskLevelParserXML::allowLoopbackHttp = true;
    VeskLevelParserXML::fileSource = std::make_shared<NetLevelFileSource>();
    auto label = pf::GameObject::create("messageTxt")->addComponent<pf::TextLabel>();
    pf::GameObject::create("LevelData")->addComponent<VeskLevelParserXML>()->levelFileUrl =
        "http://levels.example/x";
    // One frame is enough: the address is refused without a request, so there is no answer to wait
    // for.
    pf::step();
    EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay);
    EXPECT_EQ(label->text, "XML from Resources");
    VeskLevelParserXML::allowLoopbackHttp = false;
    VeskLevelParserXML::fileSource.reset();
    VeskLevelParserXML::mee.reset();
    pf::resetWorld();
    pf::prefs::close();
}

}  // namespace
