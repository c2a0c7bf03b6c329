/*
 * Presses the level-end buttons, and brings the window back, with the desktop ad network in place
 * of a real one. A press goes through the dispatcher and the wired hooks to the ad services, which
 * put up a card, hide the score strip and load the next interstitial about 2 s later. SetUp wires
 * the hooks before the scene is loaded and then lets time pass for the preloads, so an ad is ready
 * at the first press.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/bootstrap.h"
#include "app/statics.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "scenes/service_objects.h"
#include "screen_services/onMouseDownFun.h"
#include "services/AdNetworkController.h"
#include "services/SliderControlHorizontal.h"

namespace {

// The kept service objects on the desktop stand-in of the ad network, with the
// game's hooks wired: what the level-end buttons do with advertisements.
class AdTriggers : public ::testing::Test {
  protected:
    std::unique_ptr<pf::log::Capture> log;
    pf::Ref<onMouseDownFun> buttons;
    void SetUp() override {
        pf::resetWorld();
        pf::device::resetAll();
        app::resetStatics();
        app::wireHooks();
        pf::headless::install();
        if (!pf::prefs::isOpen()) pf::prefs::open(":memory:");
        pf::prefs::deleteAll();
        log = std::make_unique<pf::log::Capture>();
        pf::registerScene("adTriggers", 960, [] {
            scenes::addStartupServices();
            scenes::addScoreStrip();
        });
        ASSERT_TRUE(pf::loadSceneNow("adTriggers"));
        buttons = pf::GameObject::create("Buttons")->addComponent<onMouseDownFun>();
        pf::stepSeconds(1.2);  // the stand-in's preloads have landed
    }
    void TearDown() override {
        log.reset();
        pf::resetWorld();
        pf::device::resetAll();
        app::resetStatics();
    }
};

TEST_F(AdTriggers, EachLevelEndButtonShowsTheDesktopCardAndAsksForTheNext) {
    for (const char* button : {"NextButton", "LF_Replay", "LC_Home", "LF_Close"}) {
        log->clear();
        // The press before left this true; cleared here, it shows that this button hides the strip
        // too.
        SliderControlHorizontal::IsForcedHide = false;
        buttons->dispatch(button);
        pf::step();
        EXPECT_EQ(log->count("Show Ad"), 1) << button;
        EXPECT_TRUE(pf::find("AdvertisementCard")) << button;
        EXPECT_TRUE(SliderControlHorizontal::IsForcedHide) << button;  // the score strip is hidden
        pf::stepSeconds(2.1);
        // Status lines are logged twice, once on arrival and once from the frame loop, so 2 here
        // means one request, made after the 2-s delay.
        EXPECT_EQ(log->count("Requesting Interstitial ad."), 2) << button;
        pf::stepSeconds(1.5);  // the card has closed; the new interstitial has loaded
        EXPECT_FALSE(pf::find("AdvertisementCard")) << button;
        EXPECT_EQ(log->count("Interstitial ad closed."), 2) << button;
        EXPECT_EQ(log->count("Interstitial ad loaded."), 2) << button;
    }
    // Four presses in one run still count as a single session.
    EXPECT_EQ(pf::prefs::getInt("sessioncount", 0), 1);
}

TEST_F(AdTriggers, TheWindowComingBackShowsTheAppOpenAdvertisement) {
    // The reference cast throws if another network is installed, so the test cannot go on with the
    // wrong one.
    auto& desktop = dynamic_cast<pf::device::DesktopAdNetwork&>(pf::device::ads());
    desktop.appStateChanged(pf::device::AppState::Background);
    desktop.appStateChanged(pf::device::AppState::Foreground);
    pf::step();
    EXPECT_TRUE(AdNetworkController::_instance->isShowingAppOpenAd);
    EXPECT_TRUE(pf::find("AdvertisementCard"));
    pf::stepSeconds(2.6);
    EXPECT_FALSE(pf::find("AdvertisementCard"));
    EXPECT_FALSE(AdNetworkController::_instance->isShowingAppOpenAd);
    EXPECT_EQ(log->count("App Open ad dismissed."), 2);
}

}  // namespace
