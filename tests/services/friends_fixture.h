/*
 * Gives each test a fresh world, its own preference store and a fake friends service filled with
 * fixed people, so the friends screens can run without a network. SetUp wires the hooks, hands the
 * fake to the device layer, answers picture requests from a canned responder and registers the
 * scene templates. A test loads the holder scene with buildHolder and uses deliver to bring the
 * service's answers in.
 */
#pragma once
// The friends screens on the fake friends service and canned picture answers:
// five invitable friends, three who play, and three requests (one asks for a
// life, one gives one, one invites).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/bootstrap.h"
#include "app/statics.h"
#include "economy/CountTimer.h"
#include "engine/GameManager.h"
#include "engine/LevelRecord.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/friends_popups.h"
#include "services/FBMainMenu.h"
#include "services/FriendPictures.h"
#include "services/FriendsLists.h"
#include "services/FriendsPopupButtons.h"
#include "services/FriendsServiceAdapter.h"
#include "services/PlayerState.h"
#include "services/Util.h"
#include "support/fakes.h"

// A 1 x 1 PNG of one red pixel.
inline const std::string& pngBytes() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0x38, 0x61, 0xA3, 0xF1, 0x1F, 0x00, 0x05, 0x28, 0x02, 0x2C, 0x27, 0xFA,
        0x01, 0xDB, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    // The length is passed explicitly because the table holds zero bytes, and a plain C-string
    // constructor would stop at the first one.
    static const std::string s(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return s;
}

class FriendsFixture : public ::testing::Test {
  protected:
    pf::device::FakeFriendsService* fake = nullptr;
    int pictureRequests = 0;

    void SetUp() override {
        pf::headless::install();
        pf::resetWorld();
        pf::input::reset();
        pf::setScreenSize(540, 960);
        // A failed ASSERT in SetUp keeps the test body from running. The store has to be open
        // before the lives are written to it.
        ASSERT_TRUE(pf::prefs::open(":memory:"));
        pf::prefs::setInt(CountTimer::kLivesKey, 5);
        app::resetStatics();
        app::wireHooks();
        auto service = std::make_unique<pf::device::FakeFriendsService>();
        // The raw pointer is taken before ownership moves to the device layer, so tests can still
        // change the fake's lists.
        fake = service.get();
        for (int i = 0; i < 5; ++i)
            fake->invitable.push_back({"i" + std::to_string(i), "Invite" + std::to_string(i),
                                       "https://pics.example/i" + std::to_string(i) + ".png"});
        for (int i = 0; i < 3; ++i)
            fake->friends.push_back({"p" + std::to_string(i), "Player" + std::to_string(i),
                                     "https://pics.example/p" + std::to_string(i) + ".png"});
        // The senders p0 to p2 are the same people as the three friends added above.
        fake->requests = {{"r1", "p0", "Player0", "askLife", ""},
                          {"r2", "p1", "Player1", "life", ""},
                          {"r3", "p2", "Player2", "invite", ""}};
        pf::device::setFriends(std::move(service));
        pf::net::setResponder([this](const std::string& url) -> std::optional<pf::net::CannedReply> {
            // Counted before the address is looked at, so a request that ends in 404 counts too.
            // The rfind at position 0 is a prefix test.
            ++pictureRequests;
            if (url.rfind("https://pics.example/", 0) == 0)
                return pf::net::CannedReply{200, pngBytes(), "", 1};
            return pf::net::CannedReply{404, "", "", 1};
        });
        scenes::registerFriendsTemplates();
        scenes::registerFriendsHolder();
    }
    void TearDown() override {
        // The responder holds a pointer to this fixture, so it must be removed before the fixture
        // is destroyed.
        pf::net::clearResponder();
        pf::resetWorld();
        pf::input::reset();
        pf::device::resetAll();
        app::resetStatics();
        pf::prefs::close();
    }

    void buildHolder() { ASSERT_TRUE(pf::loadSceneNow("friendsHolder")); }
    // Asks the service and lets its answers arrive.
    void deliver() {
        FriendsServiceAdapter::refresh();
        pf::step();
    }
    pf::Ref<FBMainMenu> hub() { return FBMainMenu::Instance(); }
};
