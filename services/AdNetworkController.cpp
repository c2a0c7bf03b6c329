/*
 * Drives the ad network through integer handles and turns its events into state changes and
 * listener calls. start() claims the shared slot, configures the network, registers the listeners,
 * initializes it and then requests three formats. An event goes through statusOf() on the thread
 * it came on and then through apply() on the frame loop. Interstitial, rewarded and banner handles
 * are stored at the moment of the request, while app-open and rewarded interstitial handles are
 * stored only when their Loaded event is applied. Showing an app-open advertisement schedules its
 * own reload; the other formats wait for a caller.
 */
#include "services/AdNetworkController.h"

#include <charconv>

#include "platform/log.h"
#include "services/AdManager.h"

using pf::device::AdEvent;
using pf::device::AdEventKind;
using pf::device::AdFormat;
using pf::device::AdNetwork;
using pf::device::AppState;

namespace {

AdNetwork& net() { return pf::device::ads(); }

// A double in its shortest decimal form: 10 is "10", 2.5 is "2.5".
std::string amountText(double v) {
    // The shortest form of a double needs at most 24 characters, so 32 always suffice and the
    // error code need not be read. No terminator is written; the string is built from the end
    // pointer.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string paid(const std::string& what, const AdEvent& e) {
    return what + " (currency: " + e.currency + ", value: " + std::to_string(e.value);
}

void raise(const AdNetworkController::EventList& list) {
    auto copy = list;  // a listener may change the list
    for (auto& fn : copy)
        if (fn) fn();
}

}  // namespace

void AdNetworkController::resetStatics() {
    _instance.reset();
    monotonicClock = nullptr;
}

double AdNetworkController::now() { return monotonicClock ? monotonicClock() : pf::unscaledTime(); }

void AdNetworkController::PrintStatus(const std::string& message) {
    pf::log::info(message);
    // The message is captured by value because the caller's string may be gone when the frame loop
    // runs this.
    AdNetwork::runOnMainLoop([message] { pf::log::info(message); });
}

// ---- set-up ----

void AdNetworkController::start() {
    // A copy on a duplicate facade's object goes with it, unset.
    if (gameObject().destroyPending() || (_instance && _instance.get() != this)) return;
    pf::setCurrent(_instance, *this);
    // Tells onDestroy() that this copy registered the listeners. A duplicate that returned above
    // leaves it false.
    setUp_ = true;
    pf::device::AdConfig config;
    config.pauseAppDuringFullScreen = true;
    config.childDirected = -1;
    config.testDevices = {"SIMULATOR", TestDeviceId};
    net().setConfiguration(config);

    // Callbacks may come on the network's own thread: only the status line is
    // written there; the rest waits for the frame loop.
    auto self = selfAs<AdNetworkController>();
    // The listeners are registered before initialize() so that no event it causes goes unheard.
    // They hold a reference whose life can be tested, not a bare this.
    net().setListener([self](const AdEvent& e) {
        std::string status = statusOf(e);
        if (!status.empty()) pf::log::info(status);
        // The event and its status are copied into the closure, since it outlives the callback.
        // The component may be destroyed between the event and the frame loop, hence the alive()
        // test here and not outside.
        AdNetwork::runOnMainLoop([self, e, status] {
            if (!status.empty()) pf::log::info(status);
            if (self.alive()) self->apply(e);
        });
    });
    net().initialize([] { PrintStatus("Initialization complete."); });
    net().setAppStateListener([self](AppState s) {
        pf::log::info(std::string("App State is ") +
                      (s == AppState::Foreground ? "Foreground" : "Background"));
        AdNetwork::runOnMainLoop([self, s] {
            if (self.alive()) self->OnAppStateChanged(s);
        });
    });
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
    RequestAndLoadAppOpenAd();
}

void AdNetworkController::onDestroy() {
    // Without this test a discarded duplicate would replace the working copy's listeners with
    // empty ones.
    if (!setUp_) return;
    net().setListener({});
    net().setAppStateListener({});
}

void AdNetworkController::HandleInitCompleteAction() { PrintStatus("Initialization complete."); }

void AdNetworkController::OnAppStateChanged(AppState state) {
    // Returning to the foreground with no advertisement held, an expired one, or one already
    // showing does nothing, because ShowAppOpenAd() checks for all three.
    if (state == AppState::Foreground) ShowAppOpenAd();
}

// ---- interstitial ----

void AdNetworkController::RequestAndLoadInterstitialAd() {
    PrintStatus("Requesting Interstitial ad.");
    // The previous handle is destroyed before it is overwritten, so at most one interstitial is
    // held. This also retires one that was already shown, as its Closed event leaves the handle in
    // place.
    DestroyInterstitialAd();
    interstitialAd = net().load(AdFormat::Interstitial, MainAdId, CreateAdRequest());
}

bool AdNetworkController::ShowInterstitialAd() {
    // The handle is nonzero as soon as a load is requested, so it alone does not mean ready;
    // isLoaded() has to confirm it.
    if (interstitialAd != 0 && net().isLoaded(interstitialAd)) {
        net().show(interstitialAd);
        return true;
    }
    PrintStatus("Interstitial ad is not ready yet.");
    return false;
}

void AdNetworkController::DestroyInterstitialAd() {
    if (interstitialAd == 0) return;
    net().destroy(interstitialAd);
    // Zeroed so that a second call returns early and does not destroy the same handle twice.
    interstitialAd = 0;
}

// ---- rewarded ----

void AdNetworkController::RequestAndLoadRewardedAd() {
    PrintStatus("Requesting Rewarded ad.");
    rewardedAd = net().load(AdFormat::Rewarded, RewardAdId, CreateAdRequest());
}

void AdNetworkController::ShowRewardedAd() {
    if (rewardedAd != 0)
        net().show(rewardedAd);  // the network decides whether it is ready
    else
        PrintStatus("Rewarded ad is not ready yet.");
}

// ---- banner ----

void AdNetworkController::RequestBannerAd() {
    PrintStatus("Requesting Banner ad.");
    // Any banner still up goes first, so repeated requests do not stack banners.
    DestroyBannerAd();
    // The network's standard 320 x 50 banner at the top of the screen; it shows once loaded.
    bannerView = net().load(AdFormat::Banner, BannerAdId, CreateAdRequest());
}

void AdNetworkController::DestroyBannerAd() {
    if (bannerView == 0) return;
    net().destroy(bannerView);
    bannerView = 0;
}

// ---- app-open ----

void AdNetworkController::RequestAndLoadAppOpenAd() {
    PrintStatus("Requesting App Open ad.");
    // The returned handle is not kept: OnAppOpenAdLoad() stores it when the load succeeds. Until
    // then the advertisement already held remains usable.
    net().load(AdFormat::AppOpen, AppopenAdId, CreateAdRequest());
    // Drops the delayed reload that ShowAppOpenAd() set. For a show through AdManager, its request
    // comes after 0.5 s and cancels the one due at 3 s, so a single load is made.
    cancelInvoke("RequestAndLoadAppOpenAd");
}

void AdNetworkController::OnAppOpenAdLoad(int ad, const std::optional<std::string>& error) {
    // A failed load leaves the held advertisement and its expiry time untouched.
    if (error) return;  // the status line says so; no retry
    // A held advertisement that is not on screen is let go first.
    if (appOpenAd != 0 && appOpenAd != ad && appOpenAd != appOpenOnScreen_) net().destroy(appOpenAd);
    appOpenAd = ad;
    // The timeout is 4 * 60 * 60 = 14400 seconds. An advertisement loaded at 100 can be shown
    // until just before 14500; at 14500 exactly it counts as expired.
    appOpenExpireTime = now() + APPOPEN_TIMEOUT;
}

bool AdNetworkController::IsAppOpenAdAvailable() const {
    // A newer advertisement may already be held while another is on screen, so the showing flag is
    // tested as well as the handle.
    if (isShowingAppOpenAd || appOpenAd == 0) return false;
    return now() < appOpenExpireTime;
}

bool AdNetworkController::ShowAppOpenAd() {
    if (!IsAppOpenAdAvailable()) return false;
    // The flag and the on-screen handle are set before show(), so that a close or failure event it
    // leads to finds them in place.
    isShowingAppOpenAd = true;
    appOpenOnScreen_ = appOpenAd;
    net().show(appOpenAd);
    // Loads the successor while this one may still be on screen; appOpenOnScreen_ keeps the two
    // apart.
    invoke("RequestAndLoadAppOpenAd", 3.0f);
    return true;
}

// Dismissed or failed to present: the advertisement on screen is done with. A
// newer one loaded while it showed stays held.
void AdNetworkController::appOpenGone(int handle) {
    // Events for a handle that is not on screen are ignored. Example: 7 is showing when 9 loads,
    // so appOpenAd becomes 9 and 7 is left alive; closing 7 then destroys 7, clears the flag and
    // keeps 9 for the next show.
    if (handle != appOpenOnScreen_) return;
    isShowingAppOpenAd = false;
    appOpenOnScreen_ = 0;
    net().destroy(handle);
    if (appOpenAd == handle) appOpenAd = 0;
}

// ---- rewarded interstitial ----

void AdNetworkController::RequestAndLoadRewardedInterstitialAd() {
    PrintStatus("Requesting Rewarded Interstitial ad.");
    // As with app-open, the handle is stored by apply() on the Loaded event, so a show before that
    // reports not ready.
    net().load(AdFormat::RewardedInterstitial, kRewardedInterstitialTestUnit, CreateAdRequest());
}

void AdNetworkController::ShowRewardedInterstitialAd() {
    if (rewardedInterstitialAd != 0)
        net().show(rewardedInterstitialAd);
    else
        PrintStatus("Rewarded Interstitial ad is not ready yet.");
}

// ---- inspector ----

void AdNetworkController::OpenAdInspector() {
    PrintStatus("Open ad Inspector.");
    // The callback captures nothing of this component, so it may arrive after the component is
    // destroyed.
    net().openInspector([](std::optional<std::string> error) {
        PrintStatus(error ? "ad Inspector failed to open with error: " + *error
                          : std::string("Ad Inspector opened successfully."));
    });
}

// ---- events ----

std::string AdNetworkController::statusOf(const AdEvent& e) {
    // Reads only the event and no member, which lets the listener call it off the frame loop. An
    // empty result means that no line is logged, but the event still reaches apply(). Some failure
    // texts use the short error and others errorFull, so the two are not interchangeable here.
    switch (e.format) {
        case AdFormat::Interstitial:
            switch (e.kind) {
                case AdEventKind::Loaded:
                    return "Interstitial ad loaded.";
                case AdEventKind::FailedToLoad:
                    return "Interstitial ad failed to load with error: " + e.error;
                case AdEventKind::Opening:
                    return "Interstitial ad opening.";
                case AdEventKind::Closed:
                    return "Interstitial ad closed.";
                case AdEventKind::Impression:
                    return "Interstitial ad recorded an impression.";
                case AdEventKind::FailedToShow:
                    return "Interstitial ad failed to show.";
                case AdEventKind::Paid:
                    return paid("Interstitial ad received a paid event.", e);
                // Yields no text, as a reward is not reported for this format.
                case AdEventKind::EarnedReward:
                    return {};
            }
            break;
        case AdFormat::Rewarded:
            switch (e.kind) {
                case AdEventKind::Loaded:
                    return "Reward ad loaded.";
                case AdEventKind::FailedToLoad:
                    return "Reward ad failed to load.";
                case AdEventKind::Opening:
                    return "Reward ad opening.";
                case AdEventKind::FailedToShow:
                    return "Reward ad failed to show with error: " + e.error;
                case AdEventKind::Closed:
                    return "Reward ad closed.";
                case AdEventKind::EarnedReward:
                    // A reward of 10 ends the line with "10" and one of 2.5 with "2.5", without
                    // the padding zeros std::to_string would add.
                    return "User earned Reward ad reward: " + amountText(e.rewardAmount);
                case AdEventKind::Impression:
                    return "Reward ad recorded an impression.";
                case AdEventKind::Paid:
                    return paid("Rewarded ad received a paid event.", e);
            }
            break;
        case AdFormat::Banner:
            switch (e.kind) {
                case AdEventKind::Loaded:
                    return "Banner ad loaded.";
                case AdEventKind::FailedToLoad:
                    return "Banner ad failed to load with error: " + e.error;
                case AdEventKind::Opening:
                    return "Banner ad opening.";
                case AdEventKind::Closed:
                    return "Banner ad closed.";
                case AdEventKind::Paid:
                    return paid("Banner ad received a paid event.", e);
                // Covers impressions, failures to show and rewards, which get no line for a
                // banner.
                default:
                    return {};
            }
        case AdFormat::AppOpen:
            switch (e.kind) {
                case AdEventKind::Loaded:
                    return "App Open ad loaded. Please background the app and return.";
                case AdEventKind::FailedToLoad:
                    return "App Open ad failed to load with error: " + e.errorFull;
                case AdEventKind::Closed:
                    return "App Open ad dismissed.";
                case AdEventKind::FailedToShow:
                    return "App Open ad failed to present with error: " + e.error;
                case AdEventKind::Opening:
                    return "App Open ad opened.";
                case AdEventKind::Impression:
                    return "App Open ad recorded an impression.";
                case AdEventKind::Paid:
                    return paid("App Open ad received a paid event.", e);
                case AdEventKind::EarnedReward:
                    return {};
            }
            break;
        case AdFormat::RewardedInterstitial:
            switch (e.kind) {
                case AdEventKind::Loaded:
                    return "Rewarded Interstitial ad loaded.";
                case AdEventKind::FailedToLoad:
                    return "Rewarded Interstitial ad load failed with error: " + e.errorFull;
                case AdEventKind::Opening:
                    return "Rewarded Interstitial ad presented.";
                case AdEventKind::Closed:
                    return "Rewarded Interstitial ad dismissed.";
                case AdEventKind::FailedToShow:
                    return "Rewarded Interstitial ad failed to present with error: " + e.error;
                case AdEventKind::Paid:
                    return paid("Rewarded Interstitial ad received a paid event.", e);
                case AdEventKind::Impression:
                    return "Rewarded Interstitial ad recorded an impression.";
                case AdEventKind::EarnedReward:
                    return "Rewarded Interstitial ad Rewarded : " + amountText(e.rewardAmount);
            }
            break;
    }
    return {};
}

// Runs on the frame loop, so listeners and handle changes need no locking against the game's own
// code. Interstitial, banner and rewarded events share the same listener lists, so a listener
// cannot tell from the call which format raised it.
void AdNetworkController::apply(const AdEvent& e) {
    switch (e.format) {
        case AdFormat::Interstitial:
        case AdFormat::Banner:
            if (e.kind == AdEventKind::Loaded) raise(OnAdLoadedEvent);
            if (e.kind == AdEventKind::FailedToLoad) raise(OnAdFailedToLoadEvent);
            if (e.kind == AdEventKind::Opening) raise(OnAdOpeningEvent);
            if (e.kind == AdEventKind::Closed) raise(OnAdClosedEvent);
            // Impressions, paid events and failures to show raise nothing for these two formats;
            // they leave only a status line.
            break;
        case AdFormat::Rewarded:
            switch (e.kind) {
                case AdEventKind::Loaded:
                    raise(OnAdLoadedEvent);
                    break;
                case AdEventKind::FailedToLoad:
                    raise(OnAdFailedToLoadEvent);
                    break;
                case AdEventKind::Opening:
                    raise(OnAdOpeningEvent);
                    break;
                case AdEventKind::FailedToShow:
                    raise(OnAdFailedToShowEvent);
                    break;
                case AdEventKind::Closed:
                    raise(OnAdClosedEvent);
                    break;
                case AdEventKind::EarnedReward:
                    // The facade is told before the listeners, so rewardType is already updated
                    // when they run. Without a facade the listeners are still called.
                    if (auto facade = AdManager::Instance()) facade->OnRewardedEarned();
                    raise(OnUserEarnedRewardEvent);
                    break;
                default:
                    break;
            }
            break;
        case AdFormat::AppOpen:
            // Both outcomes go through one function: no error stores the handle and starts its
            // expiry time, an error returns early.
            if (e.kind == AdEventKind::Loaded) OnAppOpenAdLoad(e.handle, std::nullopt);
            if (e.kind == AdEventKind::FailedToLoad) OnAppOpenAdLoad(e.handle, e.errorFull);
            // A failure to present ends the showing state just as a close does; otherwise the flag
            // would stay set and block later app-open shows.
            if (e.kind == AdEventKind::Closed || e.kind == AdEventKind::FailedToShow) appOpenGone(e.handle);
            break;
        case AdFormat::RewardedInterstitial:
            // This is the only place the handle is set, and a later load simply takes over.
            if (e.kind == AdEventKind::Loaded) rewardedInterstitialAd = e.handle;
            // The handle is compared so that closing an older advertisement does not clear a newer
            // one. With 4 on screen and 6 loaded since, closing 4 leaves 6 stored.
            if ((e.kind == AdEventKind::Closed || e.kind == AdEventKind::FailedToShow) &&
                rewardedInterstitialAd == e.handle)
                rewardedInterstitialAd = 0;
            break;
    }
}
