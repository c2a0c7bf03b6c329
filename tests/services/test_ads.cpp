/*
 * Drives the ad facade and its adapter against a fake network that records its calls as text.
 * launch() builds the object in a scene and steps two frames, after which the adapter is set up.
 * Events travel from the network to the adapter, which logs their status at once and again on the
 * next frame, when it also changes its held handles and tells subscribers; a status count of 2
 * therefore means one event. Reload delays run on stepped frames, while the age of an app-open ad
 * runs on a clock the test moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/statics.h"
#include "platform/core.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "services/AdManager.h"
#include "services/AdNetworkController.h"
#include "support/fakes.h"

namespace {

using namespace pf::device;

// Indexes into the fake's script, which sets for a format how its loads turn out and how many
// frames they take.
constexpr int kInterstitial = static_cast<int>(AdFormat::Interstitial);
constexpr int kAppOpen = static_cast<int>(AdFormat::AppOpen);

class Ads : public ::testing::Test {
  protected:
    // Not owned: setAds takes the fake, and this pointer stays for reading its calls and emitting
    // events.
    FakeAdNetwork* net = nullptr;
    std::unique_ptr<pf::log::Capture> log;
    double clock = 1000;  // a monotonic clock the test moves by hand

    void SetUp() override {
        pf::resetWorld();
        resetAll();
        app::resetStatics();
        if (!pf::prefs::isOpen()) pf::prefs::open(":memory:");
        pf::prefs::deleteAll();
        auto fake = std::make_unique<FakeAdNetwork>();
        net = fake.get();
        setAds(std::move(fake));
        // The lambda reads the member through this, so adding to clock ages a held ad without
        // running frames.
        AdNetworkController::monotonicClock = [this] { return clock; };
        log = std::make_unique<pf::log::Capture>();
    }
    void TearDown() override {
        log.reset();
        pf::resetWorld();
        resetAll();
        app::resetStatics();
    }

    // The facade's kept object with its adapter, as the start-up scene holds it.
    static void buildAdObject() {
        auto g = pf::GameObject::create("AdManager");
        g->addComponent<AdManager>();
        auto a = g->addComponent<AdNetworkController>();
        // The ids can follow addComponent because set-up waits for the scene's first frame, which
        // launch() steps.
        a->MainAdId = "inter-unit";
        a->RewardAdId = "reward-unit";
        a->AppopenAdId = "open-unit";
        a->BannerAdId = "banner-unit";
        a->TestDeviceId = "0123456789abcdef0123456789abcdef";
        a->RequestKeyword = "puzzle";
    }
    void launch() {
        pf::registerScene("adsHome", 950, [] { buildAdObject(); });
        ASSERT_TRUE(pf::loadSceneNow("adsHome"));
        pf::step();  // set-up runs with the scene's first frame; preloads land on the next
        pf::step();
    }
    // Dereferences the live instance, so launch() must have run first; the same holds for
    // facade().
    AdNetworkController& adapter() { return *AdNetworkController::_instance; }
    AdManager& facade() { return *AdManager::Instance(); }
    // Counts shows of whatever format, as the fake records them as the word show and a handle.
    int shows() const {
        int n = 0;
        for (auto& c : net->calls)
            if (c.rfind("show ", 0) == 0) ++n;
        return n;
    }
};

TEST_F(Ads, LaunchesAreCountedOnceEachAndALaterCopyRemovesItself) {
    launch();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(pf::prefs::getInt("sessioncount", -1), 1);
    EXPECT_TRUE(pf::prefs::hasKey("Rateclick"));
    EXPECT_EQ(pf::prefs::getInt("Rateclick", -1), 0);
    auto first = AdManager::Instance();

    // The first object outlives the scene change, so the scene builds a second one. That copy has
    // to go before its adapter sets up, or the launch would count twice and a second interstitial
    // would load.
    pf::loadScene("adsHome");  // the facade's scene once more in the same run
    pf::step();
    pf::step();
    EXPECT_EQ(pf::prefs::getInt("sessioncount", -1), 1);
    EXPECT_TRUE(AdManager::Instance() == first);
    EXPECT_EQ(pf::findObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(net->loadCount(AdFormat::Interstitial), 1);  // the copy's adapter never set up

    // The next launch of the app.
    pf::resetWorld();
    // Preferences survive while the world and the statics go, which is what a restart of the app
    // looks like: the stored count moves from 1 to 2.
    app::resetStatics();
    launch();
    EXPECT_EQ(pf::prefs::getInt("sessioncount", -1), 2);
}

TEST_F(Ads, SetUpConfiguresTheNetworkAndPreloadsThreeKinds) {
    launch();
    EXPECT_TRUE(net->config.pauseAppDuringFullScreen);
    EXPECT_EQ(net->config.childDirected, -1);
    EXPECT_EQ(net->config.testDevices,
              (std::vector<std::string>{"SIMULATOR", "0123456789abcdef0123456789abcdef"}));
    // The order matters as well as the content: configuration goes in before the network starts,
    // and the loads come after it.
    EXPECT_EQ(net->calls, (std::vector<std::string>{"configure", "initialize", "load Interstitial inter-unit",
                                                    "load Rewarded reward-unit", "load AppOpen open-unit"}));
    // Each status line at once and again on the frame loop.
    for (const char* s : {"Initialization complete.", "Requesting Interstitial ad.",
                          "Requesting Rewarded ad.", "Requesting App Open ad.", "Interstitial ad loaded.",
                          "Reward ad loaded.", "App Open ad loaded. Please background the app and return."})
        EXPECT_EQ(log->count(s), 2) << s;
    EXPECT_TRUE(adapter().IsAppOpenAdAvailable());
}

TEST_F(Ads, InterstitialShowsAreReloadedTwoSecondsLaterAndCloseShowsShareOneLoad) {
    net->script[kInterstitial].latencyFrames = 30;  // still loading when first asked
    launch();
    // The handle is held while the load is still running, so it can be compared with a later
    // destroy call.
    const int preloaded = adapter().interstitialAd;
    facade().ShowInterstitial();
    EXPECT_EQ(shows(), 0);
    // One line so far, because the copy from the frame loop needs a step.
    EXPECT_EQ(log->count("Interstitial ad is not ready yet."), 1);
    EXPECT_FALSE(log->contains("Show Ad"));  // nothing was shown
    // 1.9 s is just short of the 2-s delay, and the next 0.2 s takes it to 2.1.
    pf::stepSeconds(1.9);
    EXPECT_EQ(net->loadCount(AdFormat::Interstitial), 1);
    pf::stepSeconds(0.2);
    EXPECT_EQ(net->loadCount(AdFormat::Interstitial), 2);  // the load comes whether or not it showed
    // The old interstitial is destroyed before its replacement is made.
    EXPECT_NE(std::find(net->calls.begin(), net->calls.end(), "destroy " + std::to_string(preloaded)),
              net->calls.end());

    net->script[kInterstitial].latencyFrames = 1;
    facade().RequestInterstitial();
    pf::stepSeconds(0.1);
    const int loadsBefore = net->loadCount(AdFormat::Interstitial);
    facade().ShowInterstitial();
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(log->count("Show Ad"), 1);
    for (const auto& l : log->lines()) {  // a normal event, not an error
        if (l.text == "Show Ad") {
            EXPECT_EQ(l.level, pf::log::Level::Info);
        }
    }
    pf::stepSeconds(1.0);
    facade().ShowInterstitial();  // within 2 s: asked for, but nothing new is loaded yet
    // 5 s after the first show both delays are long past, yet one load was made: the two shows
    // share it.
    pf::stepSeconds(4.0);
    EXPECT_EQ(net->loadCount(AdFormat::Interstitial), loadsBefore + 1);
    EXPECT_EQ(shows(), 1);  // the second found the first one spent
    // Two refused shows, one before the load finished and one after the ad was spent, at two lines
    // each: 2 * 2 = 4.
    EXPECT_EQ(log->count("Interstitial ad is not ready yet."), 4);
}

TEST_F(Ads, AppOpenThroughTheFacadeReloadsOnceHalfASecondLater) {
    launch();
    const int held = adapter().appOpenAd;
    ASSERT_NE(held, 0);
    facade().ShowAppOpenad();
    EXPECT_EQ(net->calls.back(), "show " + std::to_string(held));
    EXPECT_EQ(log->count("Show Open Ad"), 1);
    for (const auto& l : log->lines()) {
        if (l.text == "Show Open Ad") {
            EXPECT_EQ(l.level, pf::log::Level::Info);
        }
    }
    EXPECT_TRUE(adapter().isShowingAppOpenAd);
    EXPECT_FALSE(adapter().IsAppOpenAdAvailable());
    // 0.45 s is before the half-second reload and 0.55 s is after it.
    pf::stepSeconds(0.45);
    EXPECT_EQ(net->loadCount(AdFormat::AppOpen), 1);
    pf::stepSeconds(0.1);
    EXPECT_EQ(net->loadCount(AdFormat::AppOpen), 2);
    pf::stepSeconds(4);  // the adapter's own 3-s load was cancelled by that one
    EXPECT_EQ(net->loadCount(AdFormat::AppOpen), 2);
    // The one on screen is dismissed; the one loaded meanwhile stays held.
    const int fresh = adapter().appOpenAd;
    EXPECT_NE(fresh, held);
    // The event carries the handle of the shown ad, not the held one. The adapter must go by that
    // handle, or closing the old ad would destroy the fresh one.
    net->emit({AdFormat::AppOpen, AdEventKind::Closed, held});
    pf::step();
    EXPECT_FALSE(adapter().isShowingAppOpenAd);
    EXPECT_EQ(adapter().appOpenAd, fresh);
    EXPECT_EQ(net->calls.back(), "destroy " + std::to_string(held));
    EXPECT_TRUE(adapter().IsAppOpenAdAvailable());
}

// A failed preload leaves nothing to show, but the half-second reload still runs: one preload and
// one reload make 2 loads.
TEST_F(Ads, AppOpenWithNothingLoadedShowsNothingAndStillLoads) {
    net->script[kAppOpen].loadOk = false;
    net->script[kAppOpen].loadError = "Code 3: No fill";
    launch();
    EXPECT_EQ(log->count("App Open ad failed to load with error: Code 3: No fill"), 2);
    facade().ShowAppOpenad();
    EXPECT_EQ(shows(), 0);
    EXPECT_FALSE(log->contains("Show Open Ad"));
    pf::stepSeconds(0.55);
    EXPECT_EQ(net->loadCount(AdFormat::AppOpen), 2);
}

TEST_F(Ads, ForegroundShowsAFreshAppOpenOnceAndNeverAStaleOne) {
    launch();
    const int held = adapter().appOpenAd;
    net->setAppState(AppState::Background);
    pf::step();
    EXPECT_EQ(shows(), 0);
    // The state change is logged where it arrives, but showing waits for the frame loop, so the
    // count stays 0 until the step.
    net->setAppState(AppState::Foreground);
    EXPECT_EQ(log->count("App State is Foreground"), 1);
    EXPECT_EQ(shows(), 0);  // shown from the frame loop
    pf::step();
    EXPECT_EQ(shows(), 1);
    net->setAppState(AppState::Foreground);  // back again while it is on screen
    pf::step();
    EXPECT_EQ(shows(), 1);
    // The facade took no part in this show, so its half-second reload does not come and cancel the
    // adapter's own; 3.05 s is just past that delay.
    pf::stepSeconds(3.05);
    EXPECT_EQ(net->loadCount(AdFormat::AppOpen), 2);  // the adapter's own load 3 s after its show
    // A failed show has to clear the showing flag as a dismissal does, or later returns to the app
    // would be ignored.
    net->emit({AdFormat::AppOpen, AdEventKind::FailedToShow, held});
    pf::step();
    EXPECT_FALSE(adapter().isShowingAppOpenAd);

    // Held for four hours on the monotonic clock, then never shown; the return loads nothing.
    const int fresh = adapter().appOpenAd;
    ASSERT_NE(fresh, 0);
    // The limit is 4 * 3600 = 14400 s from loading. The clock has stood still since then, so this
    // makes the age 14399 s, and the next 2 s make it 14401.
    clock += 4 * 3600 - 1;
    EXPECT_TRUE(adapter().IsAppOpenAdAvailable());
    clock += 2;
    EXPECT_FALSE(adapter().IsAppOpenAdAvailable());
    const int loads = net->loadCount(AdFormat::AppOpen);
    net->setAppState(AppState::Foreground);
    // 4 s outlasts the 3-s reload delay, so a load set off by this return would be seen.
    pf::stepSeconds(4);
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(net->loadCount(AdFormat::AppOpen), loads);
    EXPECT_EQ(adapter().appOpenAd, fresh);  // stale, still held until a new load
}

// A new load has to destroy the handle it replaces, even one that was never shown.
TEST_F(Ads, AHeldAppOpenReplacedByANewLoadIsDestroyed) {
    launch();
    const int old = adapter().appOpenAd;
    adapter().RequestAndLoadAppOpenAd();
    pf::step();
    EXPECT_NE(adapter().appOpenAd, old);
    EXPECT_NE(std::find(net->calls.begin(), net->calls.end(), "destroy " + std::to_string(old)),
              net->calls.end());
}

TEST_F(Ads, CallbacksFromTheNetworksThreadAreLoggedAtOnceAndAppliedOnTheNextFrame) {
    net->deliverFromThread = true;
    net->script[kAppOpen].loadOk = false;  // nothing held after the preload
    launch();
    ASSERT_EQ(adapter().appOpenAd, 0);
    // An invented handle: with the slot empty, the adapter can get it from the event alone.
    const int h = 99;
    net->emit({AdFormat::AppOpen, AdEventKind::Loaded, h});
    EXPECT_EQ(log->count("App Open ad loaded. Please background the app and return."), 1);
    EXPECT_EQ(adapter().appOpenAd, 0);
    pf::step();
    EXPECT_EQ(log->count("App Open ad loaded. Please background the app and return."), 2);
    EXPECT_EQ(adapter().appOpenAd, h);

    net->setAppState(AppState::Foreground);
    EXPECT_EQ(log->count("App State is Foreground"), 1);
    EXPECT_FALSE(adapter().isShowingAppOpenAd);
    pf::step();
    EXPECT_TRUE(adapter().isShowingAppOpenAd);

    int earned = 0;
    adapter().OnUserEarnedRewardEvent.push_back([&] { ++earned; });
    // The reward sets this back to 0 on the next frame, not when the event arrives.
    facade().rewardType = 1;
    AdEvent reward{AdFormat::Rewarded, AdEventKind::EarnedReward, adapter().rewardedAd};
    reward.rewardAmount = 2.5;
    net->emit(reward);
    EXPECT_EQ(log->count("User earned Reward ad reward: 2.5"), 1);
    EXPECT_EQ(facade().rewardType, 1);
    EXPECT_EQ(earned, 0);
    pf::step();
    EXPECT_EQ(facade().rewardType, 0);
    EXPECT_EQ(earned, 1);
}

TEST_F(Ads, CallbacksRacingTheFrameLoopLoseNoLineAndNoEvent) {
    launch();
    int closed = 0;
    // A plain int will do, since subscribers run on the frame loop and not on the network's
    // thread.
    adapter().OnAdClosedEvent.push_back([&] { ++closed; });
    constexpr int kEvents = 300;
    std::atomic<bool> done{false};
    // The network's own thread delivers while the frame loop runs and logs.
    std::thread sdk([&] {
        for (int i = 0; i < kEvents; ++i) net->emit({AdFormat::Interstitial, AdEventKind::Closed, 1});
        done = true;
    });
    while (!done) {
        // Makes the frame loop log too, so both threads write to the log at the same time.
        adapter().ShowInterstitialAd();
        pf::step();
    }
    sdk.join();
    // Takes in events that arrived after the loop's last step; without it closed could fall short
    // of 300. The log holds two lines for an event, so 2 * 300 = 600.
    pf::step();
    EXPECT_EQ(log->count("Interstitial ad closed."), 2 * kEvents);
    EXPECT_EQ(closed, kEvents);
}

TEST_F(Ads, EveryStatusTextOfTheNetworksEvents) {
    struct Row {
        AdFormat f;
        AdEventKind k;
        const char* text;
    };
    // Load failures of AppOpen and RewardedInterstitial print the full error text, the other
    // failures the short one or none.
    const Row rows[] = {
        {AdFormat::Interstitial, AdEventKind::Loaded, "Interstitial ad loaded."},
        {AdFormat::Interstitial, AdEventKind::FailedToLoad, "Interstitial ad failed to load with error: E"},
        {AdFormat::Interstitial, AdEventKind::Opening, "Interstitial ad opening."},
        {AdFormat::Interstitial, AdEventKind::Closed, "Interstitial ad closed."},
        {AdFormat::Interstitial, AdEventKind::Impression, "Interstitial ad recorded an impression."},
        {AdFormat::Interstitial, AdEventKind::FailedToShow, "Interstitial ad failed to show."},
        {AdFormat::Interstitial, AdEventKind::Paid,
         "Interstitial ad received a paid event. (currency: USD, value: 1500"},
        {AdFormat::Rewarded, AdEventKind::Loaded, "Reward ad loaded."},
        {AdFormat::Rewarded, AdEventKind::FailedToLoad, "Reward ad failed to load."},
        {AdFormat::Rewarded, AdEventKind::Opening, "Reward ad opening."},
        {AdFormat::Rewarded, AdEventKind::FailedToShow, "Reward ad failed to show with error: E"},
        {AdFormat::Rewarded, AdEventKind::Closed, "Reward ad closed."},
        {AdFormat::Rewarded, AdEventKind::EarnedReward, "User earned Reward ad reward: 10"},
        {AdFormat::Rewarded, AdEventKind::Impression, "Reward ad recorded an impression."},
        {AdFormat::Rewarded, AdEventKind::Paid,
         "Rewarded ad received a paid event. (currency: USD, value: 1500"},
        {AdFormat::Banner, AdEventKind::Loaded, "Banner ad loaded."},
        {AdFormat::Banner, AdEventKind::FailedToLoad, "Banner ad failed to load with error: E"},
        {AdFormat::Banner, AdEventKind::Opening, "Banner ad opening."},
        {AdFormat::Banner, AdEventKind::Closed, "Banner ad closed."},
        {AdFormat::Banner, AdEventKind::Paid, "Banner ad received a paid event. (currency: USD, value: 1500"},
        {AdFormat::AppOpen, AdEventKind::Loaded, "App Open ad loaded. Please background the app and return."},
        {AdFormat::AppOpen, AdEventKind::FailedToLoad, "App Open ad failed to load with error: Full E"},
        {AdFormat::AppOpen, AdEventKind::Closed, "App Open ad dismissed."},
        {AdFormat::AppOpen, AdEventKind::FailedToShow, "App Open ad failed to present with error: E"},
        {AdFormat::AppOpen, AdEventKind::Opening, "App Open ad opened."},
        {AdFormat::AppOpen, AdEventKind::Impression, "App Open ad recorded an impression."},
        {AdFormat::AppOpen, AdEventKind::Paid,
         "App Open ad received a paid event. (currency: USD, value: 1500"},
        {AdFormat::RewardedInterstitial, AdEventKind::Loaded, "Rewarded Interstitial ad loaded."},
        {AdFormat::RewardedInterstitial, AdEventKind::FailedToLoad,
         "Rewarded Interstitial ad load failed with error: Full E"},
        {AdFormat::RewardedInterstitial, AdEventKind::Opening, "Rewarded Interstitial ad presented."},
        {AdFormat::RewardedInterstitial, AdEventKind::Closed, "Rewarded Interstitial ad dismissed."},
        {AdFormat::RewardedInterstitial, AdEventKind::FailedToShow,
         "Rewarded Interstitial ad failed to present with error: E"},
        {AdFormat::RewardedInterstitial, AdEventKind::Paid,
         "Rewarded Interstitial ad received a paid event. (currency: USD, value: 1500"},
        {AdFormat::RewardedInterstitial, AdEventKind::Impression,
         "Rewarded Interstitial ad recorded an impression."},
        {AdFormat::RewardedInterstitial, AdEventKind::EarnedReward, "Rewarded Interstitial ad Rewarded : 10"},
    };
    for (const Row& r : rows) {
        AdEvent e{r.f, r.k, 500};
        // The two error texts differ so that a status built from the wrong one fails.
        e.error = "E";
        e.errorFull = "Full E";
        e.currency = "USD";
        e.value = 1500;
        e.rewardAmount = 10;
        EXPECT_EQ(AdNetworkController::statusOf(e), r.text) << formatName(r.f) << " " << eventName(r.k);
    }
    // The paid line ends right after the value.
    AdEvent p{AdFormat::Banner, AdEventKind::Paid, 1};
    p.currency = "EUR";
    p.value = 7;
    EXPECT_EQ(AdNetworkController::statusOf(p).back(), '7');
}

TEST_F(Ads, NotReadyTextsBannerRewardedInterstitialAndInspector) {
    net->script[static_cast<int>(AdFormat::Rewarded)].loadOk = false;
    launch();
    // Handle 0 means nothing is held, so the show is refused whatever the failed load left behind.
    adapter().rewardedAd = 0;
    adapter().ShowRewardedAd();
    adapter().ShowRewardedInterstitialAd();
    EXPECT_EQ(log->count("Rewarded ad is not ready yet."), 1);
    EXPECT_EQ(log->count("Rewarded Interstitial ad is not ready yet."), 1);
    pf::step();
    EXPECT_EQ(log->count("Rewarded ad is not ready yet."), 2);

    // This kind is not among the three preloads and has to be requested by hand.
    adapter().RequestAndLoadRewardedInterstitialAd();
    pf::step();
    EXPECT_EQ(net->calls.back(),
              std::string("load RewardedInterstitial ") + AdNetworkController::kRewardedInterstitialTestUnit);
    ASSERT_NE(adapter().rewardedInterstitialAd, 0);
    const int ri = adapter().rewardedInterstitialAd;
    adapter().ShowRewardedInterstitialAd();
    EXPECT_EQ(net->calls.back(), "show " + std::to_string(ri));
    net->emit({AdFormat::RewardedInterstitial, AdEventKind::Closed, ri});
    pf::step();
    EXPECT_EQ(adapter().rewardedInterstitialAd, 0);

    facade().ShowBanner();
    const int banner = adapter().bannerView;
    EXPECT_EQ(net->calls.back(), "load Banner banner-unit");
    facade().ShowBanner();  // a new banner replaces the old one
    EXPECT_NE(std::find(net->calls.begin(), net->calls.end(), "destroy " + std::to_string(banner)),
              net->calls.end());
    // Hiding drops the banner outright: the handle goes to 0, so showing one again means a new
    // load.
    facade().HideBanner();
    EXPECT_EQ(adapter().bannerView, 0);

    adapter().OpenAdInspector();
    pf::step();
    EXPECT_EQ(log->count("Open ad Inspector."), 2);
    EXPECT_EQ(log->count("Ad Inspector opened successfully."), 2);
}

TEST_F(Ads, StoreLinksAndAFacadeWithoutAnAdapter) {
    auto g = pf::GameObject::create("AdManager");
    // Without launch() there is no adapter, so nothing calls the network, not even to configure
    // it.
    auto m = g->addComponent<AdManager>();
    m->PackageName = "com.example.game";
    m->StorePageAddress = "https://store.example/details?id=";
    m->DeveloperPageAddress = "https://store.example/dev";
    m->ShowInterstitial();  // no adapter yet: nothing at all, no crash
    m->ShowAppOpenad();
    m->ShowRewarded();
    m->ShowBanner();
    // Outlasts the half-second and 2-s reload delays, so delayed work would also have shown
    // itself.
    pf::stepSeconds(3);
    EXPECT_TRUE(net->calls.empty());

    // The address opened is the store page with the package name joined on the end.
    m->RateUS();
    EXPECT_EQ(pf::prefs::getInt("Rateclick", -1), 1);
    m->ShowMoregames();
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://store.example/details?id=com.example.game",
                                                      "https://store.example/dev"}));

    // A store address the opener refuses is not recorded as a click.
    pf::prefs::setInt("Rateclick", 0);
    m->StorePageAddress = "market://details?id=";
    m->RateUS();
    EXPECT_EQ(pf::prefs::getInt("Rateclick", -1), 0);
}

}  // namespace
