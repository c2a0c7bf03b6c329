// The in-level power-up strip: which icons the player's progress enables,
// arming and disarming by taps, the pack-of-three box and the count labels.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "economy/BoosterStrip.h"
#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "economy/ListenerClass.h"
#include "economy/StoreManager.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "screen_services/onMouseDownFun.h"
#include "support/engine_harness.h"

using harness::BoardSetup;
using harness::EngineHarness;

namespace {

// The position in this list is the index used throughout: for the counts in powerPacks, the labels
// in specialPacks_txt and isEnabled. The same ids are the names of the icon objects, so
// chocogrid_pwr is both an object and index 6.
const char* const kIds[] = {"loly_pwr",      "magic_pwr",      "rocketH_pwr",   "rocketV_pwr",
                            "chocoplus_pwr", "freeSwitch_pwr", "chocogrid_pwr", "colorchanger_pwr"};

// A small level whose store holds the progress, the counts and the coins given
// (a negative value leaves that key out).
std::unique_ptr<EngineHarness> level(int progress, std::vector<int> counts = {2, 1, 0, 0, 2, 2, 2, 0},
                                     int coins = 150) {
    BoardSetup s;
    s.rows = {". . . .", ". . . .", ". . . .", ". . . ."};
    // Runs before the board is built, so the strip and the counts find these values when they
    // start. The lambda copies the arguments, because it is called after they may have gone.
    s.beforeBuild = [=] {
        if (progress >= 0) pf::prefs::setInt(StoreManager::levelsUnlockedStr, progress);
        // An empty vector leaves the array unset, which is how a first run is set up.
        if (!counts.empty()) StoreManager::saveBoosterArray(counts);
        pf::prefs::setString(StoreManager::prev_saved_key, "true");
        pf::prefs::setInt(StoreManager::KEY_COINS, coins);
    };
    return std::make_unique<EngineHarness>(s);
}

pf::Ref<pf::GameObject> icon(int i) { return pf::findIncludingInactive(kIds[i]); }

void tapIcon(int i) { icon(i)->getComponent<Extrapack_btns>()->onPointerClick(); }

float alphaOf(int i) { return icon(i)->getComponent<pf::SpriteRenderer>()->color.a; }

// Refers to the strip of the level built last, so a harness from level() must still be alive when
// this is called.
BoosterStrip& strip() { return *BoosterStrip::obj; }

bool highlighted(int i) {
    // Listed in the order of kIds. The table is rebuilt on each call because every new level has
    // its own strip.
    const pf::Ref<pf::GameObject>* h[] = {&strip().highlight_loly,      &strip().highlight_magicstick,
                                          &strip().highlight_rocket_h,  &strip().highlight_rocket_v,
                                          &strip().highlight_chacoplus, &strip().hightlight_freeswitch,
                                          &strip().highlight_chocogrid, &strip().highlight_colorch};
    return (*h[i])->activeSelf();
}

std::string label(int i) { return ExtraPack::mee->specialPacks_txt[static_cast<size_t>(i)]->text; }

bool boxOpen() { return strip().buyConformBox->activeSelf(); }

}  // namespace

TEST(PowerUpStrip, ProgressEnablesIconsAndStoresTheirFlags) {
    // The rows sit at the steps where an icon appears: 10 lollipop, 11 cross, 14 grid, 15 magic,
    // 21 swap. 9, 13 and 20 are the last values before a step. The two rockets and the colour
    // changer stay off even at 64.
    struct Case {
        int progress;
        std::array<bool, 8>
            enabled;  // by index: lollipop, magic, rocket h, rocket v, cross, swap, grid, colour
    } cases[] = {
        {-1, {}},
        {9, {}},
        {10, {1, 0, 0, 0, 0, 0, 0, 0}},
        {11, {1, 0, 0, 0, 1, 0, 0, 0}},
        {13, {1, 0, 0, 0, 1, 0, 0, 0}},
        {14, {1, 0, 0, 0, 1, 0, 1, 0}},
        {15, {1, 1, 0, 0, 1, 0, 1, 0}},
        {20, {1, 1, 0, 0, 1, 0, 1, 0}},
        {21, {1, 1, 0, 0, 1, 1, 1, 0}},
        {64, {1, 1, 0, 0, 1, 1, 1, 0}},
    };
    // A null entry marks an icon that no row enables, so it has no flag to look for.
    const char* flags[] = {"IsLolipopUnlocked",   "IsMagicUnlocked", nullptr,          nullptr,
                           "IsChacoplusUnlocked", "IsSwapUnlocked",  "IsGridUnlocked", nullptr};
    for (const auto& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        auto h = level(c.progress);
        h->stepSeconds(1.1);  // the icons' fades are done
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(kIds[i]);
            EXPECT_EQ(BoosterStrip::isEnabled(i), c.enabled[static_cast<size_t>(i)]);
            EXPECT_FLOAT_EQ(alphaOf(i), c.enabled[static_cast<size_t>(i)] ? 1.0f : 0.3f);
            EXPECT_EQ(ExtraPack::mee->specialPacks_txt[static_cast<size_t>(i)]->enabled(),
                      c.enabled[static_cast<size_t>(i)]);
            if (flags[i]) {
                // The flag must be absent while the icon is locked, not merely stored as false.
                EXPECT_EQ(pf::prefs::hasKey(flags[i]), c.enabled[static_cast<size_t>(i)]);
            }
        }
        EXPECT_FALSE(boxOpen());
        EXPECT_FALSE(strip().lolipopanim->activeSelf());
        EXPECT_FALSE(strip().lolipopanimeffect->activeSelf());
    }
}

TEST(PowerUpStrip, TapsArmDisarmAndMoveTheHighlight) {
    // Progress 21 enables both icons tapped here, and the default counts of 2 and 1 let a tap arm
    // them instead of opening the purchase box.
    auto h = level(21);
    EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
    tapIcon(0);
    EXPECT_EQ(Extrapack_btns::selectedPowerIs, "loly_pwr");
    EXPECT_TRUE(highlighted(0));
    // A second tap on the armed icon disarms it, and a third arms it again.
    tapIcon(0);
    EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
    EXPECT_FALSE(highlighted(0));
    tapIcon(0);
    EXPECT_EQ(Extrapack_btns::selectedPowerIs, "loly_pwr");
    tapIcon(1);  // the magic ball takes over
    EXPECT_EQ(Extrapack_btns::selectedPowerIs, "magic_pwr");
    EXPECT_FALSE(highlighted(0));
    EXPECT_TRUE(highlighted(1));
    // A disabled icon arms nothing, leaves the armed one as it is, and says why.
    pf::log::Capture log;
    // The rocket is locked and its count is also 0. The box staying shut shows that the lock is
    // tested before the empty count, so a locked power-up is never offered for sale.
    tapIcon(2);
    EXPECT_TRUE(log.contains("rocketH_pwr is locked")) << "a disabled icon's press says nothing";
    EXPECT_EQ(Extrapack_btns::selectedPowerIs, "magic_pwr");
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(boxOpen());
}

TEST(PowerUpStrip, ConfirmBoxSellsThreeForTheOfferedPowerUp) {
    // A pack costs 100 coins, and the last two rows test the border: 100 buys, 99 does not.
    struct Case {
        const char* name;
        int coins;
        bool bought;
    } cases[] = {{"150 coins buy", 150, true}, {"100 coins buy", 100, true}, {"99 coins do not", 99, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = level(21, {2, 1, 0, 0, 2, 2, 0, 0}, c.coins);
        tapIcon(1);  // something armed before
        // The icon is enabled but its count is 0, so the tap opens the box for the grid and
        // disarms the magic ball armed just before.
        tapIcon(6);  // the grid, none owned
        EXPECT_TRUE(boxOpen());
        EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
        EXPECT_FALSE(highlighted(1));
        EXPECT_EQ(strip().boostername->text, "Grid");
        EXPECT_EQ(strip().boostercost->text, "Cost :100");
        EXPECT_EQ(strip().availablecoins->text, "Available :" + std::to_string(c.coins));
        EXPECT_TRUE(strip().disp_bx_grid->activeSelf());
        EXPECT_FALSE(strip().disp_bx_loly->activeSelf());
        Extrapack_btns::selectedPowerIs = "loly_pwr";  // the box still buys what it offered
        // Sends the button's name through the dispatcher, which is what a press on Yes amounts to.
        h->gm().gameObject().addComponent<onMouseDownFun>()->dispatch("Boo_Conf_Yes");
        EXPECT_FALSE(boxOpen());
        EXPECT_EQ(Extrapack_btns::selectedPowerIs, "None");
        const int grids = c.bought ? 3 : 0;
        EXPECT_EQ(ExtraPack::powerPacks[6], grids);
        // The lollipop count staying at 2 proves that the purchase followed the offer and not the
        // selection forced above.
        EXPECT_EQ(ExtraPack::powerPacks[0], 2);
        // The stored array must agree with the one in memory, or the bought pack would be lost at
        // the next start.
        EXPECT_EQ(pf::prefs::getIntArray(StoreManager::inboosterkey)[6], grids);
        EXPECT_EQ(pf::prefs::getInt(StoreManager::KEY_COINS, -1), c.bought ? c.coins - 100 : c.coins);
        // A refused purchase leaves the count at 0, which the label shows as a plus sign.
        EXPECT_EQ(label(6), c.bought ? "3" : "+");
    }
}

TEST(PowerUpStrip, NoClosesTheBoxAndYesWithNoOfferOnlyStoresTheCounts) {
    // The lollipop is enabled but none are owned, so tapping it opens the box.
    auto h = level(21, {0, 1, 0, 0, 2, 2, 2, 0});
    auto dispatcher = h->gm().gameObject().addComponent<onMouseDownFun>();
    tapIcon(0);
    ASSERT_TRUE(boxOpen());
    EXPECT_EQ(strip().boostername->text, "LolliPop");
    dispatcher->dispatch("Boo_Conf_No");
    EXPECT_FALSE(boxOpen());
    EXPECT_EQ(pf::prefs::getInt(StoreManager::KEY_COINS, -1), 150);
    // With the key gone, any array found afterwards must have been written by the Yes below. No
    // has already dropped the offer, so that Yes adds no pack and takes no coins.
    pf::prefs::deleteKey(StoreManager::inboosterkey);
    dispatcher->dispatch("Boo_Conf_Yes");
    EXPECT_EQ(pf::prefs::getIntArray(StoreManager::inboosterkey), (std::vector<int>{0, 1, 0, 0, 2, 2, 2, 0}));
    EXPECT_EQ(pf::prefs::getInt(StoreManager::KEY_COINS, -1), 150);
}

TEST(PowerUpStrip, LabelsShowTheStoredCountsWithPlusForNone) {
    // In the short row the two stored values are kept and the other six come from the first-run
    // counts: {7, 7} becomes {7, 7, 0, 0, 2, 2, 2, 0}.
    struct Case {
        const char* name;
        std::vector<int> stored;
        std::vector<int> loaded;
    } cases[] = {
        {"first run", {}, {2, 1, 0, 0, 2, 2, 2, 0}},
        {"stored", {5, 0, 1, 0, 0, 9, 3, 4}, {5, 0, 1, 0, 0, 9, 3, 4}},
        {"short array, filled up", {7, 7}, {7, 7, 0, 0, 2, 2, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = level(21, c.stored);
        EXPECT_EQ(std::vector<int>(ExtraPack::powerPacks.begin(), ExtraPack::powerPacks.end()), c.loaded);
        // The completed array is written back at start, so the store holds all eight counts even
        // if it began empty or short.
        EXPECT_EQ(pf::prefs::getIntArray(StoreManager::inboosterkey), c.loaded);
        for (int i = 0; i < 8; ++i) {
            const int n = c.loaded[static_cast<size_t>(i)];
            EXPECT_EQ(label(i), n >= 1 ? std::to_string(n) : "+");
        }
        EXPECT_TRUE(pf::prefs::hasKey("powerPacks"));
    }
}

TEST(PowerUpStrip, ThePurchaseEventRefreshesALabelOnlyUnderTheBoosterPanel) {
    auto h = level(21);
    // Without a listener the events below would have no receiver, and the label would not change.
    auto listener = pf::GameObject::create("Listener")->addComponent<ListenerClass>();
    // Writing the count directly leaves the label stale until the event arrives. The event prints
    // the plain number, so 0 shows as "0" here, whereas start-up shows a plus sign.
    ExtraPack::powerPacks[2] = 0;
    ListenerClass::sendEventTypeOf(Z3ZEvents::POWERUP_BUY_STATUS, std::string("rocketH_pwr"));
    EXPECT_EQ(label(2), "0");  // the count as it is, 0 included
    ExtraPack::powerPacks[2] = 4;
    // The panel is looked up by name, so renaming it hides it from the listener while the labels
    // stay in place. The label keeps "0" although the count is now 4.
    pf::find("BoosterPanel")->setName("Strip");
    ListenerClass::sendEventTypeOf(Z3ZEvents::POWERUP_BUY_STATUS, std::string("rocketH_pwr"));
    EXPECT_EQ(label(2), "0");
}
