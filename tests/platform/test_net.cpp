/*
 * Runs the HTTP client and the picture decoder from request to result. The request tests either
 * fetch from a server in the same process, which answers by path, or install a responder that
 * answers by URL. In both cases a request moves on as the test steps frames, so a test starts it,
 * steps until it is done and then reads the response. The picture tests need no world: they hand
 * bytes straight to the decoder and check the size, or the reason for a refusal.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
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
    // The handler captures this, so it reads pngBytes_ when a request arrives, not when the server
    // starts. A test may therefore fill the picture in later, as long as it does so before asking
    // for it.
    NetTest() {
        server_.start([this](testsupport::LocalHttpServer::Exchange& ex) { cannedAnswers(ex, pngBytes_); });
    }
    void SetUp() override {
        // The responder and the world outlast a single test, so both are cleared before and after
        // each one. A responder left behind would answer the next test's requests in place of the
        // local server.
        pf::resetWorld();
        pf::net::clearResponder();
    }
    void TearDown() override {
        pf::net::clearResponder();
        pf::resetWorld();
    }
    // Steps frames (with a little real time for the socket) until the request is done.
    static const pf::net::Response& wait(const pf::net::Request& r) {
        // The deadline keeps a request that never finishes from hanging the run. When it passes,
        // the response is returned as it stands, so done() has to be checked where that matters.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!r.done() && std::chrono::steady_clock::now() < until) {
            pf::step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return r.response();
    }
    // Members are destroyed in reverse order of declaration, so this must stay declared above
    // server_.
    std::string pngBytes_;  // outlives the server, whose threads read it
    testsupport::LocalHttpServer server_;
};

TEST_F(NetTest, GetAgainstALocalServer) {
    // Tight limits bring the failures about quickly: a 5000-byte body overruns 1000 bytes, and the
    // 300 ms total runs out while /slow is still being held.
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
        // A 0 in the table means the status is not compared, as for /garbage and /slow. The
        // oversized answers still report 200, although they fail.
        if (c.status) {
            EXPECT_EQ(res.status, c.status) << c.path;
        }
        EXPECT_NE(res.error.find(c.error), std::string::npos) << c.path << ": " << res.error;
        // A failed request gives a reason and no body, even when bytes did arrive, such as the
        // text sent with the 404.
        if (!c.ok) {
            EXPECT_FALSE(res.error.empty()) << c.path;
            EXPECT_TRUE(res.body.empty()) << c.path;
        }
    }
    EXPECT_EQ(pf::net::pendingCount(), 0);
    // Neither scheme may report ok; the result is read straight after get(), with no frame
    // stepped.
    EXPECT_FALSE(pf::net::get("ftp://127.0.0.1/x").response().ok);
    EXPECT_FALSE(pf::net::get("file:///etc/passwd").response().ok);
}

TEST_F(NetTest, RoutinesAwaitTheResponse) {
    struct Loader : pf::Component {
        std::string url;
        pf::net::Response got;
        bool finished = false;
        // The routine suspends at co_await and resumes with the finished response, so finished
        // also shows that the lines after the wait ran.
        pf::Routine run() {
            got = co_await pf::net::get(url);
            finished = true;
        }
    };
    auto l = pf::GameObject::create("Loader")->addComponent<Loader>();
    l->url = server_.url("/level.xml");
    l->startRoutine("run", l->run());
    // No frame has been stepped yet, so the routine must still be waiting here.
    EXPECT_FALSE(l->finished);
    // The request lives inside the routine, out of reach of wait(), so this loop watches the
    // component's flag under the same ten-second limit.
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
    // The process id keeps test processes that run side by side from sharing a file.
    std::string path = ::testing::TempDir() + "tilebloom_pic_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(pf::image_library::savePng(s, path, nullptr));
    SDL_FreeSurface(s);
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string bytes(static_cast<size_t>(SDL_RWsize(f)), '\0');
    SDL_RWread(f, bytes.data(), 1, bytes.size());
    SDL_RWclose(f);
    std::remove(path.c_str());
    // Set before the request below, because the server reads it while answering.
    pngBytes_ = bytes;

    auto r = pf::net::get(server_.url("/picture.png"));
    const auto& res = wait(r);
    ASSERT_TRUE(res.ok) << res.error;
    auto img = pf::net::decodeImage(res.body);
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(img->w, 3);
    EXPECT_EQ(img->h, 2);
    // Four bytes a pixel in RGBA order make px[1] the first pixel's green. PNG is lossless, so the
    // 200 filled in above comes back exactly.
    EXPECT_EQ(img->px[1], 200);
    std::string why;
    EXPECT_FALSE(pf::net::decodeImage("<html>not a picture</html>", &why).has_value());
    EXPECT_FALSE(why.empty());
}

// Makes a one-colour PNG by way of a temporary file, removed before returning so that the next
// call can use the same name. The save is checked with EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::string pngOf(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    std::string path = ::testing::TempDir() + "tilebloom_pic_" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(pf::image_library::savePng(s, path, nullptr));
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

// Most significant byte first, the order PNG uses for its sizes: 4097 is 0x1001 and becomes 00 00
// 10 01.
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// Pictures from outside are measured by their header before any decoder sees them,
// and decoded only by the decoder of the format the header names.
TEST(Pictures, AreMeasuredBeforeTheyAreDecoded) {
    const std::string png = pngOf(3, 2);
    // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23, after the signature, the
    // chunk length and the chunk name. Only these are replaced; the header's checksum stays that
    // of the 3 x 2 picture, so the size has to be judged before the checksum for the expected
    // reason to appear.
    auto withSize = [&](std::uint32_t w, std::uint32_t h) {
        return png.substr(0, 16) + be32(w) + be32(h) + png.substr(24);
    };
    // A 1 x 1 GIF.
    const std::string gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
        "!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
        "D\x01\x00;",
        43);
    // Up to the frame header: 5000 x 5000, then the same at 8 x 8.
    const std::string jpegHead(
        "\xFF\xD8\xFF\xE0\x00\x04JF\xFF\xC0\x00\x0B\x08\x13\x88\x13\x88\x01\x01\x11\x00", 21);
    std::string smallJpegHead = jpegHead;
    // The explicit length of 4 is needed because the text begins with a zero byte, where a plain C
    // string would end.
    smallJpegHead.replace(13, 4, std::string("\x00\x08\x00\x08", 4));
    // Each limit is met on its own. 3000 is less than the accepted width of 4000, so 3000 x 3000
    // is refused for its 9,000,000 pixels and not for a side. The case of too many bytes starts
    // with a valid PNG, so only its length is wrong.
    struct Case {
        const char* what;
        std::string bytes;
        int w;                // 0: refused
        const char* because;  // part of the reason
    } cases[] = {
        {"a small PNG", png, 3, ""},
        {"a wide PNG", pngOf(4000, 1), 4000, ""},
        {"a PNG wider than a side may be", withSize(4097, 1), 0, "4097 x 1 pixels"},
        {"a PNG of too many pixels", withSize(3000, 3000), 0, "3000 x 3000 pixels"},
        {"a PNG of no pixels", withSize(0, 5), 0, "0 x 5 pixels"},
        {"a PNG cut short", png.substr(0, 40), 0, "not a picture"},
        {"too many bytes", png + std::string(pf::net::kMaxPictureBytes, '\0'), 0, "bytes"},
        {"a GIF", gif, 0, "not a PNG, JPEG or WebP"},
        {"a JPEG of 5000 x 5000", jpegHead, 0, "5000 x 5000 pixels"},
        {"a JPEG header without its picture", smallJpegHead, 0, "not a picture"},
        {"a BMP", "BM" + std::string(60, '\0'), 0, "not a PNG, JPEG or WebP"},
        {"a TGA", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff\x20\0", 18), 0, "not a PNG"},
        {"text", "<html>not a picture</html>", 0, "not a PNG"},
        {"nothing", "", 0, "no picture data"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto img = pf::net::decodeImage(c.bytes, &why);
        if (c.w == 0) {
            EXPECT_FALSE(img.has_value()) << c.what;
            // Matching the reason as well catches a picture that is refused, but by a different
            // check from the one meant.
            EXPECT_NE(why.find(c.because), std::string::npos) << c.what << ": " << why;
        } else {
            ASSERT_TRUE(img.has_value()) << c.what << ": " << why;
            EXPECT_EQ(img->w, c.w) << c.what;
            // Four bytes a pixel with no row padding: 3 x 2 gives 24. The cast comes first so that
            // the product is worked out in size_t.
            EXPECT_EQ(img->px.size(), static_cast<size_t>(img->w) * img->h * 4) << c.what;
        }
    }
}

// The fuzzer's seed pictures: each format decodes to the size its header declares.
TEST(Pictures, EachFormatDecodesToItsHeadersSize) {
    for (const char* name : {"small.png", "small.jpg", "progressive.jpg", "small.webp", "lossless.webp"}) {
        std::ifstream in(std::string(TB_SOURCE_DIR) + "/tests/fuzz/corpus/picture/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The expected size comes from the header reader, so no sizes are listed here and the
        // reader and the decoder must agree on each format.
        const auto header = pf::image_library::readHeader(bytes);
        ASSERT_TRUE(header.has_value()) << name;
        std::string why;
        const auto img = pf::net::decodeImage(bytes, &why);
        ASSERT_TRUE(img.has_value()) << name << ": " << why;
        EXPECT_EQ(img->w, header->w) << name;
        EXPECT_EQ(img->h, header->h) << name;
    }
}

TEST_F(NetTest, ResponderAnswersAfterItsLatency) {
    // The last number of a reply is its latency in frames: the reply with 3 is still pending after
    // two steps and done after the third, while the one with 1 is done within the first two.
    pf::net::setResponder([](const std::string& url) -> std::optional<pf::net::CannedReply> {
        if (url == "https://levels.example/chocodata") return pf::net::CannedReply{200, "<choco/>", "", 3};
        if (url == "https://levels.example/down")
            return pf::net::CannedReply{0, "", "could not resolve host", 1};
        // A URL the responder does not know ends in an error of its own, checked below for the
        // third request.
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
    // Cancelling settles the request at once: the error is there without another step, though the
    // reply was three frames away.
    d.cancel();
    EXPECT_EQ(d.response().error, "cancelled");
}

}  // namespace
