#include "levels/NetLevelFileSource.h"

#include <algorithm>
#include <utility>

#include "platform/core.h"
#include "platform/net.h"

namespace {

// Waits for one transfer on its own kept object, so a scene load during the
// download does not drop the answer.
class LevelDownload : public pf::Component {
  public:
    pf::net::Request request;
    std::function<void(LevelDownloadResult)> done;

    pf::Routine run() {
        pf::net::Response r = co_await request;
        LevelDownloadResult out;
        // A status other than 200 is a finished request; the reader judges it.
        // Transport failures, time-outs and oversized bodies are not.
        out.ok = r.ok || (r.status != 0 && r.status != 200);
        out.status = r.status;
        out.body = std::move(r.body);
        out.error = std::move(r.error);
        auto callback = std::move(done);
        pf::destroy(gameObject());
        if (callback) callback(std::move(out));
    }
};

}  // namespace

void NetLevelFileSource::get(const std::string& url, const LevelDownloadLimits& limits,
                             std::function<void(LevelDownloadResult)> done) {
    pf::net::Options options;
    const double total = limits.requestTimeoutSeconds();
    options.connectTimeoutMs = static_cast<long>(std::min(limits.connectTimeoutSeconds, total) * 1000);
    options.totalTimeoutMs = std::max(1L, static_cast<long>(total * 1000));
    options.maxBytes = limits.maxBytes;
    auto holder = pf::GameObject::create("LevelDownload");
    pf::dontDestroyOnLoad(*holder);
    auto d = holder->addComponent<LevelDownload>();
    d->request = pf::net::get(url, options);
    d->done = std::move(done);
    d->startRoutine("run", d->run());
}
