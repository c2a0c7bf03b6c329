#pragma once
// Where a downloaded level file comes from. The level reader asks a source for
// one GET of the configured address; the real source is an HTTP client, tests
// plug in a fake.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

struct LevelDownloadLimits {
    double connectTimeoutSeconds = 5;
    // Real seconds after which the packaged copy is in use, whatever the source does.
    double totalTimeoutSeconds = 15;
    std::size_t maxBytes = 4u * 1024u * 1024u;

    // The source's own time-out ends the request a little before that, so the
    // packaged copy takes over on the source's answer and the guard is only a backstop.
    double requestTimeoutSeconds() const {
        return totalTimeoutSeconds - std::min(1.0, totalTimeoutSeconds / 10);
    }
    // When the reader stops waiting for any answer (real time).
    double guardSeconds() const { return totalTimeoutSeconds - std::min(0.25, totalTimeoutSeconds / 40); }
};

struct LevelDownloadResult {
    bool ok = false;  // the request completed (any status)
    long status = 0;  // HTTP status
    std::string body;
    std::string error;  // why it did not complete
};

class LevelFileSource {
  public:
    virtual ~LevelFileSource() = default;
    // Starts a GET of url within the limits (https with certificate checks).
    // done runs exactly once, on the frame loop, possibly before get returns.
    virtual void get(const std::string& url, const LevelDownloadLimits& limits,
                     std::function<void(LevelDownloadResult)> done) = 0;
};
