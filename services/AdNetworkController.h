#pragma once
// The one component that talks to the ad network: it configures and starts the
// network, preloads an interstitial, a rewarded and an app-open advertisement,
// shows them when the facade asks, shows the app-open advertisement by itself
// when the app comes back to the foreground, and writes a status line for every
// step. The network may call back from another thread: the status line is
// written at once, everything else is applied on the frame loop.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/device.h"

class AdNetworkController : public pf::Component {
  public:
    using EventList = std::vector<std::function<void()>>;

    static inline pf::Current<AdNetworkController> _instance;
    // Seconds on a clock that never jumps; the frame clock unless a test sets one.
    static inline std::function<double()> monotonicClock;
    static void resetStatics();

    // Set in the scene.
    std::string MainAdId, RewardAdId, AppopenAdId, BannerAdId;
    std::string TestDeviceId;    // 32 hexadecimal digits
    std::string RequestKeyword;  // the one targeting keyword of every request

    const double APPOPEN_TIMEOUT = 4 * 60 * 60;  // seconds
    double appOpenExpireTime = 0;                // on monotonicClock
    // Handles of the network; 0 is none.
    int appOpenAd = 0, bannerView = 0, interstitialAd = 0, rewardedAd = 0, rewardedInterstitialAd = 0;
    bool isShowingAppOpenAd = false;

    EventList OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdFailedToShowEvent,
        OnUserEarnedRewardEvent, OnAdClosedEvent;

    void start() override;
    void onDestroy() override;

    void RequestAndLoadInterstitialAd();
    // True when an interstitial was shown; otherwise its not-ready status.
    bool ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadAppOpenAd();
    bool IsAppOpenAdAvailable() const;
    // True when the held app-open advertisement was shown; silent otherwise.
    bool ShowAppOpenAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void OpenAdInspector();

    // Writes the line now and a second time on the frame loop.
    static void PrintStatus(const std::string& message);
    void HandleInitCompleteAction();
    void OnAppStateChanged(pf::device::AppState state);
    void OnAppOpenAdLoad(int ad, const std::optional<std::string>& error);

    // The status line an event of the network gets (empty: none). Pure, so it
    // can be written on the thread the event came on.
    static std::string statusOf(const pf::device::AdEvent& e);
    // The network's published test unit of rewarded interstitials.
    static constexpr const char* kRewardedInterstitialTestUnit = "ca-app-pub-3940256099942544/5354046379";

    PF_METHODS(
        AdNetworkController, pf::Component, PF_M(AdNetworkController, RequestAndLoadInterstitialAd),
        pf::MethodEntry<AdNetworkController>("ShowInterstitialAd",
                                             [](AdNetworkController& a, const pf::Arg&) {
                                                 a.ShowInterstitialAd();
                                             }),
        PF_M(AdNetworkController, DestroyInterstitialAd), PF_M(AdNetworkController, RequestAndLoadRewardedAd),
        PF_M(AdNetworkController, ShowRewardedAd), PF_M(AdNetworkController, RequestBannerAd),
        PF_M(AdNetworkController, DestroyBannerAd), PF_M(AdNetworkController, RequestAndLoadAppOpenAd),
        pf::MethodEntry<AdNetworkController>("ShowAppOpenAd", [](AdNetworkController& a,
                                                                 const pf::Arg&) { a.ShowAppOpenAd(); }),
        PF_M(AdNetworkController, RequestAndLoadRewardedInterstitialAd),
        PF_M(AdNetworkController, ShowRewardedInterstitialAd), PF_M(AdNetworkController, OpenAdInspector))

  private:
    pf::device::AdRequest CreateAdRequest() const { return {RequestKeyword}; }
    // The frame-loop half of a network event.
    void apply(const pf::device::AdEvent& e);
    void appOpenGone(int handle);
    static double now();
    bool setUp_ = false;
    int appOpenOnScreen_ = 0;  // the handle being shown
};
