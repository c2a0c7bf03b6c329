#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "levels/NetLevelFileSource.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/core.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace {

const char* kGood = R"(<choco boards="1"><totallevels count="1"/>
<lv1 activeObj="5" bid="b1" score="1000" moves="20" timebase="" treasures="" collecttarget=""/>
<b1><r panels="00000" pStrength="11111" piecpowerary="00000"/><r panels="00000" pStrength="11111" piecpowerary="00000"/>
<r panels="00000" pStrength="11111" piecpowerary="00000"/><r panels="00200" pStrength="11111" piecpowerary="00000"/>
<r panels="00000" pStrength="11111" piecpowerary="00000"/></b1></choco>)";

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

// An HTTP server on 127.0.0.1 answering fixed bodies by path; "/slow" never answers.
class LocalServer {
public:
    std::map<std::string, std::pair<std::string, std::string>> routes;  // path -> status line, body

    LocalServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 16);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    void start() { accepter_ = std::thread([this] { acceptLoop(); }); }
    ~LocalServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (accepter_.joinable()) accepter_.join();
        for (auto& t : handlers_) t.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void acceptLoop() {
        while (!stop_) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            handlers_.emplace_back([this, c] { handle(c); });
        }
    }
    void handle(int c) {
        std::string req;
        char buf[1024];
        while (req.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
        }
        const std::string path = req.size() > 4 ? req.substr(4, req.find(' ', 4) - 4) : "";
        auto it = routes.find(path);
        if (path == "/slow" || it == routes.end()) {
            for (int i = 0; i < 200 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            const auto& [status, body] = it->second;
            send(c, "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\n\r\n" + body);
        }
        ::close(c);
    }
    static void send(int c, const std::string& s) {
        size_t off = 0;
        while (off < s.size()) {
            ssize_t n = ::send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<size_t>(n);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread accepter_;
    std::vector<std::thread> handlers_;
};

int reportedLevels = -1;

// The whole road of a download, through the real HTTP client, to a server on
// this machine: only a good document replaces the packaged copy.
TEST(LevelDownload, OnlyAGoodDocumentFromTheServerIsUsed) {
    LocalServer server;
    server.routes["/good"] = {"200 OK", kGood};
    server.routes["/missing"] = {"404 Not Found", kGood};
    server.routes["/big"] = {"200 OK", std::string(3000, ' ') + kGood};
    server.routes["/malformed"] = {"200 OK", "<choco><lv1 activeObj=\"5\"></choco>"};
    server.routes["/other-element"] = {"200 OK", replaced(kGood, "bid=\"b1\"", "bid=\"totallevels\"")};
    server.routes["/level-as-board"] = {"200 OK", replaced(kGood, "bid=\"b1\"", "bid=\"lv1\"")};
    server.start();

    struct Case {
        const char* path;
        bool used;  // the served document, not the packaged copy
    } cases[] = {
        {"/good", true},         {"/missing", false},       {"/slow", false},
        {"/big", false},         {"/malformed", false},     {"/other-element", false},
        {"/level-as-board", false},
    };
    for (const auto& c : cases) {
        pf::resetWorld();
        pf::prefs::open(":memory:");
        VeskLevelParserXML::xmlDoc.clear();
        VeskLevelParserXML::GameIsReadyToplay = false;
        VeskLevelParserXML::mee.reset();
        VeskLevelParserXML::allowLoopbackHttp = true;
        VeskLevelParserXML::fileSource = std::make_shared<NetLevelFileSource>();
        VeskLevelParserXML::downloadLimits = LevelDownloadLimits{};
        VeskLevelParserXML::downloadLimits.totalTimeoutSeconds = 0.1;  // the client's own time-out ends "/slow"
        VeskLevelParserXML::downloadLimits.maxBytes = 2000;
        VeskLevelParserXML::levelCountReady = [](int n) { reportedLevels = n; };
        reportedLevels = -1;
        auto label = pf::GameObject::create("messageTxt")->addComponent<pf::TextLabel>();
        auto parser = pf::GameObject::create("LevelData")->addComponent<VeskLevelParserXML>();
        parser->levelFileUrl = server.url(c.path);

        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!VeskLevelParserXML::GameIsReadyToplay && std::chrono::steady_clock::now() < until) {
            pf::step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(VeskLevelParserXML::GameIsReadyToplay) << c.path;
        if (c.used) {
            EXPECT_EQ(reportedLevels, 1) << c.path;
            EXPECT_EQ(label->text, "") << c.path;
        } else {
            EXPECT_GE(reportedLevels, 60) << c.path;  // the packaged copy
            EXPECT_EQ(label->text, "XML from Resources") << c.path;
        }
        VeskLevelParserXML::levelCountReady = nullptr;
        VeskLevelParserXML::fileSource.reset();
        VeskLevelParserXML::allowLoopbackHttp = false;
        VeskLevelParserXML::downloadLimits = LevelDownloadLimits{};
        VeskLevelParserXML::mee.reset();
        pf::resetWorld();
        pf::prefs::close();
    }
}

// Plain http is refused unless it is the tests' loopback server.
TEST(LevelDownload, PlainHttpElsewhereIsNeverFetched) {
    pf::resetWorld();
    pf::prefs::open(":memory:");
    VeskLevelParserXML::xmlDoc.clear();
    VeskLevelParserXML::GameIsReadyToplay = false;
    VeskLevelParserXML::allowLoopbackHttp = true;
    VeskLevelParserXML::fileSource = std::make_shared<NetLevelFileSource>();
    auto label = pf::GameObject::create("messageTxt")->addComponent<pf::TextLabel>();
    pf::GameObject::create("LevelData")->addComponent<VeskLevelParserXML>()->levelFileUrl = "http://levels.example/x";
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
