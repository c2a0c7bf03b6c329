#pragma once
// Non-blocking HTTP GET through libcurl's multi interface, polled from the frame
// loop (no threads). HTTPS checks certificates and host names; transfers have a
// connect and a total time-out and a size cap; only status 200 counts as success.
//
//   pf::Routine LevelLoader::download() {
//       auto r = co_await pf::net::get(url);          // resumes once it finished
//       if (!r.ok) pf::log::warning("level download failed: " + r.error);
//   }
// A fake responder (tests, headless runs) answers instead of the network.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/routines.h"
#include "platform/text.h"

namespace pf::net {

struct Options {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxBytes = 4u << 20;  // 4 MiB
    int maxRedirects = 3;
};

struct Response {
    bool ok = false;    // finished with status 200
    long status = 0;    // HTTP status, 0 when none arrived
    std::string body;   // empty unless ok
    std::string error;  // why it failed, for the log
};

class Request {
  public:
    struct State;
    Request() = default;
    bool valid() const { return static_cast<bool>(s_); }
    bool done() const;  // polls once, then answers
    const Response& response() const;
    // Stops the transfer; the response becomes an error "cancelled".
    void cancel();
    const std::string& url() const;

    // Awaitable in a routine: resumes on the first frame at which the request is done.
    struct Awaiter {
        std::shared_ptr<State> s;
        UntilAwaiter until;
        bool await_ready() const;
        void await_suspend(Routine::Handle h);
        Response await_resume() const;
    };
    Awaiter operator co_await() const;

  private:
    friend Request get(std::string url, const Options& options);
    std::shared_ptr<State> s_;
};

Request get(std::string url, const Options& options = {});
// Advances every transfer; the backends call it each frame, waits call it too.
void poll();
int pendingCount();
// Stops every transfer (end of the program).
void shutdown();

// Canned answers instead of the network while a responder is installed (tests).
struct CannedReply {
    long status = 200;
    std::string body;
    std::string error;      // non-empty: a transport failure with this text
    int latencyFrames = 1;  // done on the frame this many frames after the request
};
using Responder = std::function<std::optional<CannedReply>(const std::string& url)>;
// Urls the responder does not answer fail with "no canned response".
void setResponder(Responder fn);
void clearResponder();

// Pictures from the network are taken up to this size.
constexpr std::size_t kMaxPictureBytes = 2u << 20;
// Decodes a PNG, JPEG or WebP picture of at most kMaxPictureBytes, 4096 pixels a
// side and 2048 x 2048 pixels in all, checked before decoding (platform/image_library.h);
// nullopt with *error set when it cannot.
std::optional<Image> decodeImage(const std::string& bytes, std::string* error = nullptr);

}  // namespace pf::net
