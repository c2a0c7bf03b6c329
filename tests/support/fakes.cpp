#include "support/fakes.h"

#include <thread>

#include "platform/core.h"
#include "platform/routines.h"

namespace pf::device {

void FakeAdNetwork::deliver(std::function<void()> fn) {
    if (deliverFromThread) {
        std::thread t(std::move(fn));  // an SDK thread: the receiver must post to the frame loop
        // Joining here means the callback has finished before deliver returns, in either mode.
        t.join();
    } else {
        fn();
    }
}
void FakeAdNetwork::setConfiguration(const AdConfig& c) {
    config = c;
    calls.push_back("configure");
}
void FakeAdNetwork::initialize(std::function<void()> done) {
    calls.push_back("initialize");
    if (done) deliver(std::move(done));
}
void FakeAdNetwork::setListener(std::function<void(const AdEvent&)> fn) { listener_ = std::move(fn); }
void FakeAdNetwork::setAppStateListener(std::function<void(AppState)> fn) { appState_ = std::move(fn); }
void FakeAdNetwork::emit(const AdEvent& e) {
    // With no listener set, the event is dropped, not kept for a later one.
    if (listener_) deliver([this, e] { listener_(e); });
}
void FakeAdNetwork::setAppState(AppState s) {
    if (appState_) deliver([this, s] { appState_(s); });
}

int FakeAdNetwork::load(AdFormat format, const std::string& unitId, const AdRequest&) {
    calls.push_back(std::string("load ") + formatName(format) + " " + unitId);
    ads_.push_back({format});
    // Handles are one-based positions in ads_: the first load gets 1 and uses ads_[0]. Entries are
    // never erased, so a handle keeps its meaning.
    int handle = static_cast<int>(ads_.size());
    const Script& s = script[static_cast<int>(format)];
    // The outcome is copied now, so changing the script later does not alter a load already under
    // way.
    bool ok = s.loadOk;
    std::string err = s.loadError;
    auto finish = [this, handle, format, ok, err] {
        AdEvent e{format, ok ? AdEventKind::Loaded : AdEventKind::FailedToLoad, handle};
        if (ok)
            ads_[static_cast<size_t>(handle - 1)].loaded = true;
        else
            e.error = e.errorFull = err;
        // The loaded flag is set before this, so a listener that asks isLoaded sees the new state.
        emit(e);
    };
    // Zero latency reports the event before load has returned the handle to its caller. Otherwise
    // the delay ends half a frame early, so rounding cannot push it past the intended frame: 3
    // frames wait 2.5.
    if (s.latencyFrames <= 0)
        finish();
    else
        invokeFunction(nullptr, finish, (static_cast<double>(s.latencyFrames) - 0.5) * kFrameSeconds);
    return handle;
}

bool FakeAdNetwork::isLoaded(int handle) const {
    return handle >= 1 && handle <= static_cast<int>(ads_.size()) &&
           ads_[static_cast<size_t>(handle - 1)].loaded;
}
// Showing uses the ad up but raises no event; a test sends those through emit.
void FakeAdNetwork::show(int handle) {
    calls.push_back("show " + std::to_string(handle));
    if (handle >= 1 && handle <= static_cast<int>(ads_.size()))
        ads_[static_cast<size_t>(handle - 1)].loaded = false;
}
void FakeAdNetwork::destroy(int handle) {
    calls.push_back("destroy " + std::to_string(handle));
    if (handle >= 1 && handle <= static_cast<int>(ads_.size()))
        ads_[static_cast<size_t>(handle - 1)].loaded = false;
}
void FakeAdNetwork::openInspector(std::function<void(std::optional<std::string>)> done) {
    calls.push_back("inspector");
    if (done) deliver([done] { done(std::nullopt); });
}
int FakeAdNetwork::loadCount(AdFormat f) const {
    // The trailing space stops a format whose name merely begins with this one from matching.
    // Failed loads count too, since load records the call first.
    std::string prefix = std::string("load ") + formatName(f) + " ";
    int n = 0;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) ++n;
    return n;
}

void FakeFriendsService::logIn(std::function<void(bool)> done) {
    bool ok = isLoggedIn;
    if (done) pf::post([done, ok] { done(ok); });
}
void FakeFriendsService::fetchFriends(std::function<void(std::vector<Friend>)> done) {
    if (done) pf::post([done, f = friends] { done(f); });
}
void FakeFriendsService::fetchInvitableFriends(std::function<void(std::vector<Friend>)> done) {
    if (done) pf::post([done, f = invitable] { done(f); });
}
void FakeFriendsService::fetchRequests(std::function<void(std::vector<FriendRequest>)> done) {
    if (done) pf::post([done, r = requests] { done(r); });
}
void FakeFriendsService::sendRequest(const std::vector<std::string>& to, const std::string& kind,
                                     const std::string& message, std::function<void(bool)> done) {
    // Recorded even when sendOk is false, so a test can inspect a refused send.
    sent.push_back({to, kind, message});
    bool ok = sendOk;
    if (done) pf::post([done, ok] { done(ok); });
}
void FakeFriendsService::deleteRequest(const std::string& requestId) {
    deleted.push_back(requestId);
    std::erase_if(requests, [&](const FriendRequest& r) { return r.id == requestId; });
}

void FakeLocation::start() {
    // A repeated start keeps the first start time; only stop followed by start begins the wait
    // again.
    if (!enabled || started_) return;
    started_ = true;
    startedAt_ = pf::time();
}
void FakeLocation::stop() { started_ = false; }
LocationStatus FakeLocation::status() const {
    if (!started_) return LocationStatus::Stopped;
    // With readyAfter 1 and a start at 5.0, 5.9 is still Initializing and 6.0 is not. A set fail
    // also shows only after this wait.
    if (pf::time() - startedAt_ < readyAfter) return LocationStatus::Initializing;
    return fail ? LocationStatus::Failed : LocationStatus::Running;
}
LocationData FakeLocation::lastData() const {
    return status() == LocationStatus::Running ? data : LocationData{};
}

}  // namespace pf::device
