/*
 * Checks the device services: ads, native messages, location, opening URLs and the unique id.
 * Fakes or the headless backend stand in for the real services, and frames are stepped by hand, so
 * tests can tell what happens at once from what waits for the frame loop. These services are
 * global, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/device.h"
#include "platform/log.h"
#include "support/fakes.h"

namespace {

using namespace pf::device;

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        resetAll();
    }
    void TearDown() override {
        pf::resetWorld();
        resetAll();
        pf::setBackend(nullptr);
    }
};

TEST_F(DeviceTest, AdCallbacksFromAnotherThreadRunOnTheNextFrame) {
    auto fake = std::make_unique<FakeAdNetwork>();
    // Taken before the move, since setAds becomes the owner and the unique_ptr is empty
    // afterwards.
    FakeAdNetwork& net = *fake;
    setAds(std::move(fake));
    net.deliverFromThread = true;
    net.script[static_cast<int>(AdFormat::Interstitial)].latencyFrames = 0;
    std::thread::id main = std::this_thread::get_id(), seen;
    std::vector<std::string> onLoop;
    ads().setListener([&](const AdEvent& e) {
        seen = std::this_thread::get_id();
        // The event is captured by value, because this inner function runs in a later frame, when
        // the referenced event may be gone.
        AdNetwork::runOnMainLoop([&, e] { onLoop.push_back(eventName(e.kind)); });
    });
    int h = ads().load(AdFormat::Interstitial, "unit-1", {"kw"});
    EXPECT_NE(seen, main);
    EXPECT_TRUE(onLoop.empty());  // nothing before the frame loop takes it
    pf::step();
    EXPECT_EQ(onLoop, std::vector<std::string>{"Loaded"});
    EXPECT_TRUE(ads().isLoaded(h));
    ads().show(h);
    // Showing uses up the loaded ad; another show would need a new load.
    EXPECT_FALSE(ads().isLoaded(h));
    EXPECT_EQ(net.loadCount(AdFormat::Interstitial), 1);
}

TEST_F(DeviceTest, DesktopAdShowsACardThatClosesItself) {
    pf::headless::install();
    auto cam = pf::GameObject::create("Main Camera")->addComponent<pf::Camera>();
    // A cast to a reference throws if another network is installed, so the test cannot go on with
    // the wrong one.
    auto& d = dynamic_cast<DesktopAdNetwork&>(ads());
    std::vector<std::string> events;
    d.setListener([&](const AdEvent& e) { events.push_back(eventName(e.kind)); });
    int h = d.load(AdFormat::Rewarded, "unit", {});
    pf::stepSeconds(d.loadDelay + 0.1);
    ASSERT_TRUE(d.isLoaded(h));
    d.show(h);
    pf::step();
    EXPECT_TRUE(pf::find("AdvertisementCard"));
    EXPECT_EQ(pf::headless::renderImage(54, 96).w, 54);
    // The extra 0.1 s carries the steps safely past the closing time despite whole frames and
    // rounding.
    pf::stepSeconds(d.showSeconds + 0.1);
    EXPECT_FALSE(pf::find("AdvertisementCard"));
    EXPECT_EQ(events,
              (std::vector<std::string>{"Loaded", "Opening", "Impression", "EarnedReward", "Closed"}));
}

TEST_F(DeviceTest, NativeMessagesLocationUrlsAndId) {
    struct Bridge : pf::Component {
        std::string got;
        void myreferrer(const std::string& s) { got = "ref:" + s; }
        PF_METHODS(Bridge, pf::Component, PF_M(Bridge, myreferrer))
    };
    auto b = pf::GameObject::create("GameConfigs")->addComponent<Bridge>();
    // Joining at once means the message is surely posted before the check below, so an empty
    // result proves that delivery waits for the frame.
    std::thread([] { postNativeMessage("GameConfigs", "myreferrer", std::string("utm_source=x")); }).join();
    postNativeMessage("Nobody", "myreferrer");
    EXPECT_TRUE(b->got.empty());
    pf::step();
    EXPECT_EQ(b->got, "ref:utm_source=x");

    EXPECT_FALSE(location().isEnabledByUser());
    auto fake = std::make_unique<FakeLocation>();
    // Ready after 2 s: still initializing after 1 s, running after 2.1 s.
    fake->readyAfter = 2;
    fake->data.latitude = 48.1;
    setLocation(std::move(fake));
    location().start();
    pf::stepSeconds(1);
    EXPECT_EQ(location().status(), LocationStatus::Initializing);
    pf::stepSeconds(1.1);
    EXPECT_EQ(location().status(), LocationStatus::Running);
    EXPECT_DOUBLE_EQ(location().lastData().latitude, 48.1);

    EXPECT_TRUE(openUrl("https://play.example/store?id=tilebloom"));
    {
        pf::log::Capture quiet;
        EXPECT_FALSE(openUrl("javascript:alert(1)"));
    }
    // Only the accepted address was recorded; the refused one left no entry.
    EXPECT_EQ(openedUrls().size(), 1u);

    std::string id = uniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id, uniqueId());
    setUniqueId("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(uniqueId(), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(friends().loggedIn(), false);
}

}  // namespace
