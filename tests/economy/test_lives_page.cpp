/*
 * Checks the lives page: UpdateLives turns the lives count and the seconds left into label texts,
 * and RefillLives trades 100 coins for a full set of five lives. The tests build a display, call
 * its handler or press the refill, and then read the labels and the in-memory store.
 * StoreManager::NoOfLives is static, so each case sets it before use.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/CountTimer.h"
#include "economy/LivesPage.h"
#include "economy/StoreManager.h"
#include "platform/core.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace {

class LivesPage : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        pf::prefs::open(":memory:");
        StoreManager::initKEYS();
        // Writes to the store, so it has to follow open().
        CountTimer::WriteFirstRunDefaults();
    }
    void TearDown() override {
        pf::resetWorld();
        pf::prefs::close();
    }
    // A display with one timer label and one lives label.
    pf::Ref<UpdateLives> display() {
        auto g = pf::GameObject::create("Lives");
        auto timer = pf::GameObject::create("Timer", g.get());
        timer->addComponent<pf::TextLabel>()->text = "before";
        auto count = pf::GameObject::create("Count", g.get());
        count->addComponent<pf::TextLabel>()->text = "before";
        auto d = g->addComponent<UpdateLives>();
        // The lists take the objects that carry the labels, not the label components.
        d->TimerTexts = {timer};
        d->LivesTexts = {count};
        timer_ = timer->getComponent<pf::TextLabel>();
        count_ = count->getComponent<pf::TextLabel>();
        pf::step();
        return d;
    }
    pf::Ref<pf::TextLabel> timer_, count_;
};

TEST_F(LivesPage, TimeReadsMinutesAndSecondsOrFull) {
    auto d = display();
    struct Case {
        int lives, seconds;
        const char* timer;
        // 700 s are 11 * 60 + 40, and both parts are padded to two digits. With five lives the
        // seconds are ignored.
        const char* count;
    } cases[] = {{3, 700, "11 : 40", "3"},
                 {2, 65, "01 : 05", "2"},
                 {4, 59, "00 : 59", "4"},
                 {5, 700, "Full", "5"},
                 {5, 0, "Full", "5"}};
    for (const auto& c : cases) {
        StoreManager::NoOfLives = c.lives;
        d->UpdateTimerTextsEventHandler(c.seconds);
        EXPECT_EQ(timer_->text, c.timer) << c.seconds;
        EXPECT_EQ(count_->text, c.count) << c.seconds;
    }
    // Under a second left: the texts stay as they were.
    StoreManager::NoOfLives = 3;
    d->UpdateTimerTextsEventHandler(0);
    // "Full" is left over from the last row above; a rewritten label would show a time.
    EXPECT_EQ(timer_->text, "Full");
}

TEST_F(LivesPage, RefillTakesCoinsOnlyWhenALifeIsMissingAndTheyAreThere) {
    auto d = display();
    auto refill = pf::GameObject::create("Refill")->addComponent<RefillLives>();
    struct Case {
        int lives, coins, wantLives, wantCoins;
    } cases[] = {{2, 150, 5, 50}, {2, 99, 2, 99}, {5, 500, 5, 500}, {0, 100, 5, 0}};
    for (const auto& c : cases) {
        // The count is kept both in the store and in memory, so both are set to agree.
        pf::prefs::setInt(CountTimer::kLivesKey, c.lives);
        StoreManager::NoOfLives = c.lives;
        pf::prefs::setInt(StoreManager::KEY_COINS, c.coins);
        // The marker text shows whether the press rewrote the label; a refused one must leave it.
        count_->text = "before";
        refill->onPointerDown();
        EXPECT_EQ(pf::prefs::getInt(CountTimer::kLivesKey, -1), c.wantLives) << c.lives << "/" << c.coins;
        EXPECT_EQ(pf::prefs::getInt(StoreManager::KEY_COINS, -1), c.wantCoins) << c.lives << "/" << c.coins;
        // A refill shows the new count at once.
        EXPECT_EQ(count_->text, c.wantLives != c.lives ? "5" : "before");
    }
}

}  // namespace
