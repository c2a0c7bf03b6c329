/*
 * Checks that economy events sent through ListenerClass reach the newest listener, which logs them
 * and, for coins and power-ups, refreshes what is on screen. Coin changes made through
 * StoreManager arrive as the coins event, so the tests pay or add coins and then read the label or
 * the captured log. The world, the in-memory preferences and the statics of both classes are
 * shared by the whole process, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/ListenerClass.h"
#include "economy/StoreManager.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace prefs = pf::prefs;

namespace {

class Events : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        StoreManager::resetStatics();
        ListenerClass::resetStatics();
        ASSERT_TRUE(prefs::open(":memory:"));
    }
    void TearDown() override {
        pf::resetWorld();
        ListenerClass::resetStatics();
        prefs::close();
    }
    static pf::Ref<ListenerClass> makeListener() {
        return pf::GameObject::create("ListenerClass")->addComponent<ListenerClass>();
    }
    static pf::Ref<pf::TextLabel> makeCoinLabel(const char* shown = "?") {
        auto label = pf::GameObject::create("totalcoins")->addComponent<pf::TextLabel>();
        label->text = shown;
        return label;
    }
};

TEST_F(Events, PayingUpdatesTheCoinLabelBeforeItReturns) {
    makeListener();
    auto label = makeCoinLabel();
    prefs::setInt("GAMEKEY4COINS", 100);
    EXPECT_TRUE(StoreManager::CHECK_COINS_AND_DEDUCT(25));
    EXPECT_EQ(label->text, "75");
    // The balance is 75 by now, so a price of 80 is refused and no coins event may reach the
    // label.
    EXPECT_FALSE(StoreManager::CHECK_COINS_AND_DEDUCT(80));
    EXPECT_EQ(label->text, "75") << "a refused payment leaves the label alone";
    // AddCoins is relative, 75 + 5 = 80, while SaveCoins below replaces the balance outright.
    StoreManager::AddCoins(5);
    EXPECT_EQ(label->text, "80");
    StoreManager::SaveCoins(60);
    EXPECT_EQ(label->text, "60");
}

TEST_F(Events, WithoutListenerOrLabelTheOperationStillCompletes) {
    prefs::setInt("GAMEKEY4COINS", 100);
    auto label = makeCoinLabel();
    EXPECT_TRUE(StoreManager::CHECK_COINS_AND_DEDUCT(25));
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 75);
    // The label exists but nobody listens, so it keeps its first text although the stored balance
    // is already 75.
    EXPECT_EQ(label->text, "?");

    // Now the other half is missing: a listener but no label. The event is still logged with the
    // new balance, 75 - 25 = 50.
    pf::destroy(label->object());
    pf::step();
    makeListener();
    pf::log::Capture cap;
    EXPECT_TRUE(StoreManager::CHECK_COINS_AND_DEDUCT(25));
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 50);
    EXPECT_TRUE(cap.contains("***Z3ZEvent Fired coinsupdatedfun =50"));
}

TEST_F(Events, StatusEventsOnlyLogTheirValue) {
    makeListener();
    pf::log::Capture cap;
    ListenerClass::sendEventTypeOf(Z3ZEvents::MOVES_BUY_STATUS, true);
    ListenerClass::sendEventTypeOf(Z3ZEvents::TIME_BUY_STATUS, false);
    ListenerClass::sendEventTypeOf(Z3ZEvents::LIFE_BUY_STATUS, false);
    ListenerClass::sendEventTypeOf(Z3ZEvents::BOOSTER_BUY_STATUS, true);
    std::vector<std::string> texts;
    // Comparing the complete list also proves the order and that nothing else was logged.
    for (const auto& l : cap.lines()) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"***Z3ZEvent Fired movesbuystatusfun =True",
                                               "***Z3ZEvent Fired timebuystatusfun =False",
                                               "***Z3ZEvent Fired lifebuystatusfun =False",
                                               "***Z3ZEvent Fired boosterbuystatusfun =True"}));
    EXPECT_FALSE(prefs::hasKey("GAMEKEY4COINS"));
}

TEST_F(Events, PowerUpEventRefreshesTheStripLabelOnlyWithABoosterPanel) {
    makeListener();
    std::vector<int> refreshed;
    // The hook holds a reference to a local vector, so no power-up event may be sent through it
    // once this body has ended.
    ListenerClass::services.refreshPowerUpLabel = [&](int i) { refreshed.push_back(i); };
    pf::log::Capture cap;
    ListenerClass::sendEventTypeOf(Z3ZEvents::POWERUP_BUY_STATUS, std::string("loly_pwr"));
    EXPECT_TRUE(cap.contains("***Z3ZEvent Fired powerupbuystatusfun =loly_pwr"));
    EXPECT_TRUE(cap.contains("No Booster Panel in the Scene.."));
    EXPECT_TRUE(refreshed.empty());

    // A bare object with this name is enough. The known id maps to index 6 and the bogus one to no
    // index, so exactly one refresh is recorded.
    pf::GameObject::create("BoosterPanel");
    ListenerClass::sendEventTypeOf(Z3ZEvents::POWERUP_BUY_STATUS, std::string("chocogrid_pwr"));
    ListenerClass::sendEventTypeOf(Z3ZEvents::POWERUP_BUY_STATUS, std::string("bogus_pwr"));
    EXPECT_EQ(refreshed, std::vector<int>{6});
}

TEST_F(Events, TheListenerSurvivesSceneLoadsAndTheNewestOneReceives) {
    // The scene builder makes a listener on each load, so the second load puts a new one beside
    // the one that was kept.
    pf::registerScene("levelSelection", 1, [] {
        makeListener();
        makeCoinLabel();
    });
    pf::registerScene("InGame", 2, [] {});
    ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
    auto first = ListenerClass::mygobj.ref();
    ASSERT_TRUE(first.alive());
    EXPECT_TRUE(first->keptAcrossLoads());

    ASSERT_TRUE(pf::loadSceneNow("InGame"));
    EXPECT_TRUE(first.alive()) << "kept across the load";
    prefs::setInt("GAMEKEY4COINS", 40);
    pf::log::Capture cap;
    EXPECT_TRUE(StoreManager::GETTIME() == false);
    EXPECT_TRUE(StoreManager::CHECK_COINS_AND_DEDUCT(15));
    EXPECT_EQ(cap.count("coinsupdatedfun =25"), 1)
        << "the level scene has no coin label; nothing else happens";

    ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
    EXPECT_FALSE(ListenerClass::mygobj == first) << "the new scene's listener took over";
    cap.clear();
    StoreManager::AddCoins(5);
    // 25 + 5 = 30. If the older listener also received the event, the line would be counted twice.
    EXPECT_EQ(cap.count("coinsupdatedfun =30"), 1) << "only the newest listener receives";
    EXPECT_EQ(pf::find("totalcoins")->getComponent<pf::TextLabel>()->text, "30");
}

}  // namespace
