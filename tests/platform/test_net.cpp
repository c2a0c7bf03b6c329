#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/core.h"
#include "platform/image_library.h"
#include "platform/net.h"
#include "support/local_http_server.h"

namespace {

// A few canned answers by path; png is served at /picture.png.
void cannedAnswers(testsupport::LocalHttpServer::Exchange& ex, const std::string& png) {
    const std::string& path = ex.path();
    if (path == "/level.xml")
        ex.reply("200 OK", "<choco><totallevels>1</totallevels></choco>");
    else if (path == "/missing")
        ex.reply("404 Not Found", "nothing here");
    else if (path == "/big")
        ex.reply("200 OK", std::string(5000, 'x'));
    else if (path == "/big-unsized")
        ex.reply("200 OK", std::string(5000, 'y'), false);
    else if (path == "/garbage")
        ex.sendRaw("THIS IS NOT HTTP\r\n\r\nat all");
    else if (path == "/picture.png")
        ex.reply("200 OK", png);
    else if (path == "/slow")
        ex.hold(3000);
    else
        ex.reply("500 Internal Server Error", "");
}

class NetTest : public ::testing::Test {
  protected:
    NetTest() {
        server_.start([this](testsupport::LocalHttpServer::Exchange& ex) { cannedAnswers(ex, pngBytes_); });
    }
    void SetUp() override {
        pf::resetWorld();
        pf::net::clearResponder();
    }
    void TearDown() override {
        pf::net::clearResponder();
        pf::resetWorld();
    }
    // Steps frames (with a little real time for the socket) until the request is done.
    static const pf::net::Response& wait(const pf::net::Request& r) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!r.done() && std::chrono::steady_clock::now() < until) {
            pf::step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return r.response();
    }
    std::string pngBytes_;  // outlives the server, whose threads read it
    testsupport::LocalHttpServer server_;
};

TEST_F(NetTest, GetAgainstALocalServer) {
    pf::net::Options small;
    small.maxBytes = 1000;
    small.totalTimeoutMs = 300;
    struct Case {
        const char* path;
        bool ok;
        long status;
        const char* error;  // fragment of the error text
    } cases[] = {
        {"/level.xml", true, 200, ""},
        {"/missing", false, 404, "HTTP status 404"},
        {"/big", false, 200, "larger than 1000"},
        {"/big-unsized", false, 200, "larger than 1000"},
        {"/garbage", false, 0, ""},
        {"/slow", false, 0, "timed out"},
    };
    for (const auto& c : cases) {
        auto r = pf::net::get(server_.url(c.path), small);
        const auto& res = wait(r);
        ASSERT_TRUE(r.done()) << c.path;
        EXPECT_EQ(res.ok, c.ok) << c.path << ": " << res.error;
        if (c.status) {
            EXPECT_EQ(res.status, c.status) << c.path;
        }
        EXPECT_NE(res.error.find(c.error), std::string::npos) << c.path << ": " << res.error;
        if (!c.ok) {
            EXPECT_FALSE(res.error.empty()) << c.path;
            EXPECT_TRUE(res.body.empty()) << c.path;
        }
    }
    EXPECT_EQ(pf::net::pendingCount(), 0);
    EXPECT_FALSE(pf::net::get("ftp://127.0.0.1/x").response().ok);
    EXPECT_FALSE(pf::net::get("file:///etc/passwd").response().ok);
}

TEST_F(NetTest, RoutinesAwaitTheResponse) {
    struct Loader : pf::Component {
        std::string url;
        pf::net::Response got;
        bool finished = false;
        pf::Routine run() {
            got = co_await pf::net::get(url);
            finished = true;
        }
    };
    auto l = pf::GameObject::create("Loader")->addComponent<Loader>();
    l->url = server_.url("/level.xml");
    l->startRoutine("run", l->run());
    EXPECT_FALSE(l->finished);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!l->finished && std::chrono::steady_clock::now() < until) {
        pf::step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(l->finished);
    EXPECT_TRUE(l->got.ok);
    EXPECT_EQ(l->got.body, "<choco><totallevels>1</totallevels></choco>");
}

TEST_F(NetTest, PicturesDecode) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    std::string path = ::testing::TempDir() + "tilebloom_pic_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(pf::image_library::savePng(s, path, nullptr));
    SDL_FreeSurface(s);
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string bytes(static_cast<size_t>(SDL_RWsize(f)), '\0');
    SDL_RWread(f, bytes.data(), 1, bytes.size());
    SDL_RWclose(f);
    std::remove(path.c_str());
    pngBytes_ = bytes;

    auto r = pf::net::get(server_.url("/picture.png"));
    const auto& res = wait(r);
    ASSERT_TRUE(res.ok) << res.error;
    auto img = pf::net::decodeImage(res.body);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->w, 3);
    EXPECT_EQ(img->h, 2);
    EXPECT_EQ(img->px[1], 200);
    std::string why;
    EXPECT_FALSE(pf::net::decodeImage("<html>not a picture</html>", &why).has_value());
    EXPECT_FALSE(why.empty());
}

TEST_F(NetTest, ResponderAnswersAfterItsLatency) {
    pf::net::setResponder([](const std::string& url) -> std::optional<pf::net::CannedReply> {
        if (url == "https://levels.example/chocodata") return pf::net::CannedReply{200, "<choco/>", "", 3};
        if (url == "https://levels.example/down")
            return pf::net::CannedReply{0, "", "could not resolve host", 1};
        return std::nullopt;
    });
    auto a = pf::net::get("https://levels.example/chocodata");
    auto b = pf::net::get("https://levels.example/down");
    auto c = pf::net::get("https://elsewhere.example/");
    pf::stepFrames(2);
    EXPECT_FALSE(a.done());
    EXPECT_TRUE(b.done());
    EXPECT_EQ(b.response().error, "could not resolve host");
    pf::step();
    ASSERT_TRUE(a.done());
    EXPECT_EQ(a.response().body, "<choco/>");
    EXPECT_EQ(c.response().error, "no canned response");
    auto d = pf::net::get("https://levels.example/chocodata");
    d.cancel();
    EXPECT_EQ(d.response().error, "cancelled");
}

}  // namespace
