#pragma once
// Test doubles of the device services: scriptable, recording every call.
#include <string>
#include <vector>

#include "platform/device.h"

namespace pf::device {

// Scriptable fake: every call is recorded; loads succeed or fail as set, after a
// latency in frames; callbacks can be delivered from a worker thread.
class FakeAdNetwork : public AdNetwork {
  public:
    struct Script {
        bool loadOk = true;
        std::string loadError = "No fill";
        int latencyFrames = 1;
    };
    Script script[5];  // by AdFormat
    bool deliverFromThread = false;
    std::vector<std::string> calls;  // "load Interstitial unit", "show 3", ...

    void setConfiguration(const AdConfig& config) override;
    void initialize(std::function<void()> done) override;
    void setListener(std::function<void(const AdEvent&)> fn) override;
    void setAppStateListener(std::function<void(AppState)> fn) override;
    int load(AdFormat format, const std::string& unitId, const AdRequest& request) override;
    bool isLoaded(int handle) const override;
    void show(int handle) override;
    void destroy(int handle) override;
    void openInspector(std::function<void(std::optional<std::string>)> done) override;
    // Delivers an event as the network would (on the worker thread when asked).
    void emit(const AdEvent& e);
    void setAppState(AppState s);
    int loadCount(AdFormat f) const;
    AdConfig config;

  private:
    void deliver(std::function<void()> fn);
    struct Ad {
        AdFormat format;
        bool loaded = false;
    };
    std::vector<Ad> ads_;
    std::function<void(const AdEvent&)> listener_;
    std::function<void(AppState)> appState_;
};

// Tests supply the user, friends and requests; sends and deletes are recorded.
// Answers come on the next frame.
class FakeFriendsService : public FriendsService {
  public:
    bool isLoggedIn = true;
    std::string name = "Player", id = "1000", pictureUrl;
    std::vector<Friend> friends, invitable;
    std::vector<FriendRequest> requests;
    struct Sent {
        std::vector<std::string> to;
        std::string kind, message;
    };
    std::vector<Sent> sent;
    std::vector<std::string> deleted;
    bool sendOk = true;

    bool loggedIn() const override { return isLoggedIn; }
    void logIn(std::function<void(bool)> done) override;
    std::string userName() const override { return name; }
    std::string userId() const override { return id; }
    std::string userPictureUrl() const override { return pictureUrl; }
    void fetchFriends(std::function<void(std::vector<Friend>)> done) override;
    void fetchInvitableFriends(std::function<void(std::vector<Friend>)> done) override;
    void fetchRequests(std::function<void(std::vector<FriendRequest>)> done) override;
    void sendRequest(const std::vector<std::string>& to, const std::string& kind, const std::string& message,
                     std::function<void(bool)> done) override;
    void deleteRequest(const std::string& requestId) override;
};

// Enabled; after start it initialises for readyAfter seconds of game time, then runs
// with `data` (or fails when fail is set).
class FakeLocation : public LocationService {
  public:
    bool enabled = true;
    double readyAfter = 1;
    bool fail = false;
    LocationData data;
    bool isEnabledByUser() const override { return enabled; }
    void start() override;
    void stop() override;
    LocationStatus status() const override;
    LocationData lastData() const override;

  private:
    bool started_ = false;
    double startedAt_ = 0;
};

}  // namespace pf::device
