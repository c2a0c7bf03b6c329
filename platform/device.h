#pragma once
// Device services the game talks to, each an interface with a desktop stand-in
// and a scriptable fake for tests: the ad network, the friends service, native
// host messages, location, URL opening, the device id and the screen size.
// Callbacks of the ad network and the friends service may arrive on another
// thread; whoever receives them moves the work onto the frame loop with
// pf::post (AdNetwork::runOnMainLoop).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core.h"

namespace pf::device {

// ---- ad network ----------------------------------------------------------------------

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen, RewardedInterstitial };
enum class AdEventKind {
    Loaded,
    FailedToLoad,
    Opening,
    Closed,
    FailedToShow,
    Impression,
    Paid,
    EarnedReward
};
const char* formatName(AdFormat f);
const char* eventName(AdEventKind k);

struct AdEvent {
    AdEvent() = default;
    AdEvent(AdFormat f, AdEventKind k, int h) : format(f), kind(k), handle(h) {}
    AdFormat format = AdFormat::Interstitial;
    AdEventKind kind = AdEventKind::Loaded;
    int handle = 0;
    std::string error;      // the error's message (failures)
    std::string errorFull;  // the whole error as text
    std::string rewardType;
    double rewardAmount = 0;
    std::string currency;  // paid events
    long long value = 0;
};
struct AdRequest {
    std::string keyword;
};
struct AdConfig {
    int childDirected = -1;  // -1 unspecified
    std::vector<std::string> testDevices;
    bool pauseAppDuringFullScreen = false;
};
enum class AppState { Background, Foreground };

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual void setConfiguration(const AdConfig& config) = 0;
    virtual void initialize(std::function<void()> done) = 0;
    // Every event of every advertisement (possibly on another thread).
    virtual void setListener(std::function<void(const AdEvent&)> fn) = 0;
    virtual void setAppStateListener(std::function<void(AppState)> fn) = 0;
    // Creates an advertisement of a format for an ad-unit id and loads it; the
    // Loaded or FailedToLoad event carries the returned handle.
    virtual int load(AdFormat format, const std::string& unitId, const AdRequest& request) = 0;
    virtual bool isLoaded(int handle) const = 0;
    virtual void show(int handle) = 0;
    virtual void destroy(int handle) = 0;
    // The network's inspection tool; the callback gets an error text or nothing.
    virtual void openInspector(std::function<void(std::optional<std::string>)> done) = 0;
    // The network's main-loop executor.
    static void runOnMainLoop(std::function<void()> fn) { pf::post(std::move(fn)); }
};

// The desktop stand-in: loads succeed after a short delay; a shown advertisement
// is a full-window "Advertisement" card that closes itself after a few seconds
// (a banner is a strip at the top). Callbacks come on the frame loop.
class DesktopAdNetwork : public AdNetwork {
  public:
    float loadDelay = 1.0f;    // seconds
    float showSeconds = 2.5f;  // how long a card stays
    // What a watched rewarded card reports earning, as a network's ad unit would.
    std::string rewardType = "reward";
    double rewardAmount = 10;
    void setConfiguration(const AdConfig& config) override;
    void initialize(std::function<void()> done) override;
    void setListener(std::function<void(const AdEvent&)> fn) override;
    void setAppStateListener(std::function<void(AppState)> fn) override;
    int load(AdFormat format, const std::string& unitId, const AdRequest& request) override;
    bool isLoaded(int handle) const override;
    void show(int handle) override;
    void destroy(int handle) override;
    void openInspector(std::function<void(std::optional<std::string>)> done) override;
    // Foreground/background of the window (the window backend says when it is minimised or
    // hidden, and when it is back).
    void appStateChanged(AppState s);

  private:
    struct Ad {
        AdFormat format;
        bool loaded = false;
        bool destroyed = false;
    };
    void emit(const AdEvent& e);
    std::vector<Ad> ads_;  // handle = index + 1
    std::function<void(const AdEvent&)> listener_;
    std::function<void(AppState)> appState_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

AdNetwork& ads();
// Replaces the ad network (null restores the desktop stand-in).
void setAds(std::unique_ptr<AdNetwork> network);

// ---- friends service -------------------------------------------------------------------

struct Friend {
    std::string id, name, pictureUrl;
    int currentLevel = 0;
};
struct FriendRequest {
    std::string id;
    std::string fromId, fromName;
    std::string kind;  // "life", "askLife", "invite"
    std::string data;
};

class FriendsService {
  public:
    virtual ~FriendsService() = default;
    virtual bool loggedIn() const = 0;
    virtual void logIn(std::function<void(bool ok)> done) = 0;
    virtual std::string userName() const = 0;
    virtual std::string userId() const = 0;
    virtual std::string userPictureUrl() const = 0;
    virtual void fetchFriends(std::function<void(std::vector<Friend>)> done) = 0;  // friends who play
    virtual void fetchInvitableFriends(std::function<void(std::vector<Friend>)> done) = 0;
    virtual void fetchRequests(std::function<void(std::vector<FriendRequest>)> done) = 0;
    virtual void sendRequest(const std::vector<std::string>& to, const std::string& kind,
                             const std::string& message, std::function<void(bool ok)> done) = 0;
    virtual void deleteRequest(const std::string& requestId) = 0;
};

// Delivers nothing: never logged in, empty lists, sends fail.
class DesktopFriendsService : public FriendsService {
  public:
    bool loggedIn() const override { return false; }
    void logIn(std::function<void(bool)> done) override;
    std::string userName() const override { return {}; }
    std::string userId() const override { return {}; }
    std::string userPictureUrl() const override { return {}; }
    void fetchFriends(std::function<void(std::vector<Friend>)> done) override;
    void fetchInvitableFriends(std::function<void(std::vector<Friend>)> done) override;
    void fetchRequests(std::function<void(std::vector<FriendRequest>)> done) override;
    void sendRequest(const std::vector<std::string>&, const std::string&, const std::string&,
                     std::function<void(bool)> done) override;
    void deleteRequest(const std::string&) override {}
};

FriendsService& friends();
void setFriends(std::unique_ptr<FriendsService> service);

// ---- native host messages ----------------------------------------------------------------

// Thread-safe: on the next frame, calls the method on the components of the active
// object of that name (with the text argument when given). A missing object or
// method is ignored (a debug line), as when a host cannot deliver.
void postNativeMessage(const std::string& objectName, const std::string& method,
                       std::optional<std::string> argument = std::nullopt);

// ---- location --------------------------------------------------------------------------------

enum class LocationStatus { Stopped, Initializing, Running, Failed };
struct LocationData {
    double latitude = 0, longitude = 0, altitude = 0, horizontalAccuracy = 0, timestamp = 0;
};
class LocationService {
  public:
    virtual ~LocationService() = default;
    virtual bool isEnabledByUser() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual LocationStatus status() const = 0;
    virtual LocationData lastData() const = 0;
};
// "Disabled by user": start does nothing.
class DesktopLocation : public LocationService {
  public:
    bool isEnabledByUser() const override { return false; }
    void start() override {}
    void stop() override {}
    LocationStatus status() const override { return LocationStatus::Stopped; }
    LocationData lastData() const override { return {}; }
};
LocationService& location();
void setLocation(std::unique_ptr<LocationService> service);

// ---- URL opening, device id, screen -----------------------------------------------------------

// Opens an http or https address in the system browser when the system opener is
// on (the window turns it on), and records it either way; other schemes are refused.
bool openUrl(const std::string& url);
void useSystemUrlOpener(bool on);
const std::vector<std::string>& openedUrls();
void clearOpenedUrls();

// A stable id of this machine: /etc/machine-id hashed to 32 hex digits (never the
// raw id); a fixed id can be set for tests.
std::string uniqueId();
void setUniqueId(std::optional<std::string> id);

Vec2 screenSize();

// The web page's console (a browser build); does nothing here.
void javascriptLog(const std::string& text);

// Restores every stand-in (tests).
void resetAll();

}  // namespace pf::device
