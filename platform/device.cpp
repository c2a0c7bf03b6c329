/*
 * Gives the game its device services on the desktop: advertisements, friends, location, opening of
 * addresses and an id for the machine. The services sit in one shared Services record; each getter
 * creates the desktop version on first use, and a setter can put another in its place. Answers to
 * callers do not come from inside the call that asks but through pf::post or a delayed call. An
 * advertisement is drawn as an ordinary object with its own camera and timed by AdCard, which
 * reports back to the network when it closes.
 */
#include "platform/device.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <thread>

#include "platform/log.h"
#include "platform/render.h"

namespace pf::device {
namespace {

struct Services {
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<FriendsService> friends;
    std::unique_ptr<LocationService> location;
    std::vector<std::string> urls;
    // While false, openUrl only records the address and reports success.
    bool systemOpener = false;
    std::optional<std::string> fixedId;
};
Services& svc() {
    static Services s;
    return s;
}

// ---- the desktop advertisement card ----

constexpr int kAdLayer = 31;
const Vec3 kCardPlace{10000, 10000, 0};  // far from every scene, seen only by its own camera

class AdCard : public Component {
  public:
    double closeAt = 0;
    std::function<void()> onClose;
    void update() override {
        // Zero means no closing is planned, so a card whose time has not been set yet stays up.
        // Unscaled time keeps the card's stay independent of the game's time scale.
        if (closeAt <= 0 || unscaledTime() < closeAt) return;
        closeAt = 0;
        // The callback is moved out and run last, so it may show another card. destroy only queues
        // the object, and the cleared closeAt keeps a second update from closing it again.
        auto f = std::move(onClose);
        destroy(gameObject());
        if (f) f();
    }
};

Ref<GameObject> makeCard(const std::string& name, bool banner) {
    auto root = GameObject::create(name);
    root->setLayer(kAdLayer);
    root->transform().setPosition(kCardPlace);
    // Called while the card has no parent, so the mark lands on the card itself and it outlives a
    // scene load.
    dontDestroyOnLoad(*root);
    auto camObj = GameObject::create("AdCamera", root.get());
    camObj->setLayer(kAdLayer);
    camObj->transform().setLocalPosition({0, 0, -10});
    auto cam = camObj->addComponent<Camera>();
    cam->orthographicSize = 5;
    cam->depth = 10000;
    cam->clearColor = false;
    // Layer 31 is the top bit of a 32-bit mask, hence the unsigned one. Every part of the card
    // must be put on this layer, or its camera will not draw it.
    cam->cullingMask = 1u << kAdLayer;
    auto add = [&](const std::string& n, const std::string& sprite, Vec3 pos, Vec3 scale) {
        auto g = GameObject::create(n, root.get());
        g->setLayer(kAdLayer);
        g->transform().setLocalPosition(pos);
        g->transform().setLocalScale(scale);
        auto r = g->addComponent<SpriteRenderer>();
        r->sprite = sprite;
        return g;
    };
    auto label = [&](const std::string& text, Vec3 pos, int size, Color c) {
        auto g = GameObject::create("AdText", root.get());
        g->setLayer(kAdLayer);
        g->transform().setLocalPosition(pos);
        auto t = g->addComponent<TextLabel>();
        t->text = text;
        t->fontSize = size;
        t->characterSize = 0.1f;
        t->color = c;
    };
    if (banner) {
        add("AdBanner", "panel_dark", {0, 4.55f, 1}, {1.9f, 0.7f, 1});
        label("Advertisement", {0, 4.55f, 0}, 36, {1, 1, 1, 1});
    } else {
        add("AdDimmer", "dimmer", {0, 0, 2}, {40, 40, 1});
        add("AdPanel", "panel_blue", {0, 0, 1}, {0.6f, 0.6f, 1});
        // Its word fits the card's panel.
        label("Advertisement", {0, 0.4f, 0}, 46, {0.15f, 0.2f, 0.45f, 1});
        label("closes by itself", {0, -0.5f, 0}, 34, {0.3f, 0.35f, 0.55f, 1});
        // Swallows every tap while the card shows.
        auto c = root->addComponent<BoxCollider>();
        // At depth -5 it lies between the card's camera at -10 and the text at 0, in front of all
        // the card's parts. A banner gets no such collider, so the game below stays playable.
        c->center = {0, 0, -5};
        c->size = {60, 60, 0.1f};
    }
    return root;
}

// The FNV-1a step: mix in a byte, then multiply, letting the 64-bit value wrap. The caller gives
// the starting value, so one text can yield different hashes.
std::uint64_t fnv(const std::string& s, std::uint64_t h) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::AppOpen:
            return "AppOpen";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
    }
    // Reached only by a value outside the enumerators listed above. With no default case, a
    // compiler can warn when a new format is left out.
    return "?";
}

const char* eventName(AdEventKind k) {
    switch (k) {
        case AdEventKind::Loaded:
            return "Loaded";
        case AdEventKind::FailedToLoad:
            return "FailedToLoad";
        case AdEventKind::Opening:
            return "Opening";
        case AdEventKind::Closed:
            return "Closed";
        case AdEventKind::FailedToShow:
            return "FailedToShow";
        case AdEventKind::Impression:
            return "Impression";
        case AdEventKind::Paid:
            return "Paid";
        case AdEventKind::EarnedReward:
            return "EarnedReward";
    }
    return "?";
}

// ---- DesktopAdNetwork ----

void DesktopAdNetwork::setConfiguration(const AdConfig&) {}
void DesktopAdNetwork::initialize(std::function<void()> done) {
    if (done) pf::post(std::move(done));
}
void DesktopAdNetwork::setListener(std::function<void(const AdEvent&)> fn) { listener_ = std::move(fn); }
void DesktopAdNetwork::setAppStateListener(std::function<void(AppState)> fn) { appState_ = std::move(fn); }
void DesktopAdNetwork::emit(const AdEvent& e) {
    if (listener_) listener_(e);
}
void DesktopAdNetwork::appStateChanged(AppState s) {
    if (appState_) appState_(s);
}

int DesktopAdNetwork::load(AdFormat format, const std::string&, const AdRequest&) {
    ads_.push_back({format});
    // Handles count from 1, so the first advertisement has handle 1 and sits at index 0. The
    // methods here mark entries but do not remove them, so a handle keeps its meaning.
    int handle = static_cast<int>(ads_.size());
    std::weak_ptr<bool> alive = alive_;
    invokeFunction(
        nullptr,
        [this, alive, handle, format] {
            // The network may be replaced before the delay is over; alive then has expired and
            // `this` must not be touched.
            if (alive.expired()) return;
            // Looked up by handle when the call fires, since later loads may have moved the
            // vector's contents. For the same reason `ad` is not used after emit, whose listener
            // may load again.
            Ad& ad = ads_[static_cast<size_t>(handle - 1)];
            if (ad.destroyed) return;
            ad.loaded = true;
            emit({format, AdEventKind::Loaded, handle});
            if (format == AdFormat::Banner) makeCard("AdvertisementBanner" + std::to_string(handle), true);
        },
        loadDelay);
    return handle;
}

bool DesktopAdNetwork::isLoaded(int handle) const {
    if (handle < 1 || handle > static_cast<int>(ads_.size())) return false;
    const Ad& a = ads_[static_cast<size_t>(handle - 1)];
    return a.loaded && !a.destroyed;
}

void DesktopAdNetwork::show(int handle) {
    // A banner appears by itself once loaded, so asking to show one is answered with FailedToShow,
    // as is a handle that is unknown, used up or destroyed.
    if (!isLoaded(handle) || ads_[static_cast<size_t>(handle - 1)].format == AdFormat::Banner) {
        // The event needs a format even for an unknown handle: with three advertisements, handle 7
        // is reported as Interstitial.
        AdEvent e{handle > 0 && handle <= static_cast<int>(ads_.size())
                      ? ads_[static_cast<size_t>(handle - 1)].format
                      : AdFormat::Interstitial,
                  AdEventKind::FailedToShow, handle};
        e.error = e.errorFull = "the advertisement is not loaded";
        emit(e);
        return;
    }
    Ad& ad = ads_[static_cast<size_t>(handle - 1)];
    ad.loaded = false;  // shown once
    // Copied for the later events, as the reference may not outlast a load made by a listener.
    AdFormat format = ad.format;
    auto card = makeCard("AdvertisementCard", false);
    auto c = card->addComponent<AdCard>();
    c->closeAt = unscaledTime() + showSeconds;
    std::weak_ptr<bool> alive = alive_;
    c->onClose = [this, alive, handle, format] {
        // The card does not belong to the network and can outlast it.
        if (alive.expired()) return;
        if (format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial) {
            AdEvent r{format, AdEventKind::EarnedReward, handle};
            r.rewardType = rewardType;
            r.rewardAmount = rewardAmount;
            // The reward is sent before Closed, so a listener that sums up on Closed already knows
            // of it.
            emit(r);
        }
        emit({format, AdEventKind::Closed, handle});
    };
    emit({format, AdEventKind::Opening, handle});
    emit({format, AdEventKind::Impression, handle});
}

void DesktopAdNetwork::destroy(int handle) {
    if (handle < 1 || handle > static_cast<int>(ads_.size())) return;
    Ad& ad = ads_[static_cast<size_t>(handle - 1)];
    // This also stops a load still under way, whose delayed call checks the flag. A full-screen
    // card already showing is left to close on its own time.
    ad.destroyed = true;
    if (ad.format == AdFormat::Banner)
        if (auto g = findIncludingInactive("AdvertisementBanner" + std::to_string(handle))) pf::destroy(g);
}

void DesktopAdNetwork::openInspector(std::function<void(std::optional<std::string>)> done) {
    if (done) pf::post([done] { done(std::string("the ad inspector is not available on this device")); });
}

AdNetwork& ads() {
    auto& a = svc().ads;
    // A null network given to setAds therefore brings the desktop one back on the next call.
    if (!a) a = std::make_unique<DesktopAdNetwork>();
    return *a;
}
void setAds(std::unique_ptr<AdNetwork> network) { svc().ads = std::move(network); }

// ---- friends ----

void DesktopFriendsService::logIn(std::function<void(bool)> done) {
    // Answers no, but through the queue, so callers written for a slow service take the same path
    // here. The fetches below answer with empty lists in the same way.
    if (done) pf::post([done] { done(false); });
}
void DesktopFriendsService::fetchFriends(std::function<void(std::vector<Friend>)> done) {
    if (done) pf::post([done] { done({}); });
}
void DesktopFriendsService::fetchInvitableFriends(std::function<void(std::vector<Friend>)> done) {
    if (done) pf::post([done] { done({}); });
}
void DesktopFriendsService::fetchRequests(std::function<void(std::vector<FriendRequest>)> done) {
    if (done) pf::post([done] { done({}); });
}
void DesktopFriendsService::sendRequest(const std::vector<std::string>&, const std::string&,
                                        const std::string&, std::function<void(bool)> done) {
    if (done) pf::post([done] { done(false); });
}

FriendsService& friends() {
    auto& f = svc().friends;
    if (!f) f = std::make_unique<DesktopFriendsService>();
    return *f;
}
void setFriends(std::unique_ptr<FriendsService> service) { svc().friends = std::move(service); }

// ---- native host ----

void postNativeMessage(const std::string& objectName, const std::string& method,
                       std::optional<std::string> argument) {
    // The strings are captured by value because the message is delivered after this call has
    // returned. The object is looked up at delivery, so one created in between still gets it,
    // while an inactive one counts as missing.
    pf::post([objectName, method, argument] {
        auto g = find(objectName);
        if (!g) {
            log::debug("native message " + method + " for a missing object \"" + objectName + "\"");
            return;
        }
        g->sendMessage(method, argument ? Arg(*argument) : Arg{});
    });
}

// ---- location ----

LocationService& location() {
    auto& l = svc().location;
    if (!l) l = std::make_unique<DesktopLocation>();
    return *l;
}
void setLocation(std::unique_ptr<LocationService> service) { svc().location = std::move(service); }

// ---- URL, id, screen ----

bool openUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log::warning("refused to open an address that is not http or https");
        return false;
    }
    // Recorded before the browser is tried, so the list also holds addresses that failed to open.
    svc().urls.push_back(url);
    if (svc().systemOpener && SDL_OpenURL(url.c_str()) != 0) {
        log::warning(std::string("could not open the browser: ") + SDL_GetError());
        return false;
    }
    return true;
}
void useSystemUrlOpener(bool on) { svc().systemOpener = on; }
const std::vector<std::string>& openedUrls() { return svc().urls; }
void clearOpenedUrls() { svc().urls.clear(); }

std::string uniqueId() {
    if (svc().fixedId) return *svc().fixedId;
    std::string raw;
    std::ifstream f("/etc/machine-id");
    std::getline(f, raw);
    if (raw.empty()) {
        char host[256] = {};
        // The buffer starts as zeros and the last byte is not offered, so the name is terminated
        // even when it is cut short. The fallback text looks like "host:1000", with the user's
        // number after the colon.
        if (gethostname(host, sizeof host - 1) == 0) raw = host;
        raw += ":" + std::to_string(getuid());
    }
    // Hashed, so the machine's own id never leaves this function.
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx",
                  static_cast<unsigned long long>(fnv("tilebloom/" + raw, 14695981039346656037ull)),
                  static_cast<unsigned long long>(fnv(raw + "/tilebloom", 1469598103934665603ull)));
    return out;
}
void setUniqueId(std::optional<std::string> id) { svc().fixedId = std::move(id); }

Vec2 screenSize() { return {static_cast<float>(screenWidth()), static_cast<float>(screenHeight())}; }

void javascriptLog(const std::string&) {}

void resetAll() {
    Services& s = svc();
    // Each service is made afresh by its getter on next use. Delayed advertisement calls from the
    // old network find their alive mark expired and do nothing.
    s.ads.reset();
    s.friends.reset();
    s.location.reset();
    s.urls.clear();
    s.fixedId.reset();
}

}  // namespace pf::device
