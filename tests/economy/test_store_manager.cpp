/*
 * Tests StoreManager, which keeps coins, booster counts and power-up counts, against a real
 * preferences file. Many tests write something, call restart() to close and reopen the file with
 * fresh statics, and then read it back, so they see what was stored and not what memory still
 * held. A write observer notes each key, which lets a test demand that a start or a read wrote
 * nothing. Captured log lines show the payment events and the repairs. The last test runs with no
 * store open at all.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "economy/ListenerClass.h"
#include "economy/StoreManager.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;
namespace prefs = pf::prefs;

namespace {

// Eight counts, as many as there are power-up ids. A first run gets them whole, and a short saved
// array is filled up from them by position: {5, 5, 5} becomes {5, 5, 5, 0, 2, 2, 2, 0}.
const std::vector<int> kDefaults{2, 1, 0, 0, 2, 2, 2, 0};

// The hub over a real store file that each test can close and reopen, with a
// journal of the keys written.
class Hub : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/tb-hub-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        path = (dir / "prefs.db").string();
        pf::resetWorld();
        StoreManager::resetStatics();
        ListenerClass::resetStatics();
        ASSERT_TRUE(prefs::open(path));
        // Set after the open, so the journal starts with the hub's own writes. The keys are copied
        // into strings and do not depend on how long the view stays valid.
        prefs::setWriteObserver([this](std::string_view k) { writes.emplace_back(k); });
    }
    // The observer captures this fixture and has to go before it is destroyed. The services are
    // static hooks that a test may have set, and the store is closed before its directory is
    // deleted.
    void TearDown() override {
        prefs::setWriteObserver(nullptr);
        StoreManager::services = {};
        pf::resetWorld();
        prefs::close();
        fs::remove_all(dir);
    }
    // A new run of the game: the store is closed and opened again, the statics
    // start over.
    void restart() {
        // The journal is emptied last, so it holds only what the new run writes. The observer is
        // not set again, since it outlives the close: the booster count test still records a write
        // after a restart.
        prefs::close();
        pf::resetWorld();
        StoreManager::resetStatics();
        ListenerClass::resetStatics();
        ASSERT_TRUE(prefs::open(path));
        writes.clear();
    }
    // What a start-up does before the first level: the level data holder's
    // defaults, a scene object with the hub, the first level's power-up counts.
    void startUp() {
        // The order matters, because the first-run test compares the journal with the keys in
        // exactly the sequence these calls write them.
        StoreManager::SetPrefs();
        pf::GameObject::create("Store")->addComponent<StoreManager>();
        StoreManager::getBoosterArray();
    }
    fs::path dir;
    std::string path;
    std::vector<std::string> writes;
};

TEST_F(Hub, FirstRunWritesDefaultsInOrderAndASecondStartWritesNothing) {
    startUp();
    EXPECT_EQ(writes, (std::vector<std::string>{"levelsUnlock_87", "HighScore", "GAMEKEY4COINS",
                                                "DolcetVorta", "BOOSTERSDOLCET"}));
    restart();
    EXPECT_EQ(prefs::getInt("levelsUnlock_87"), 1);
    EXPECT_EQ(prefs::getString("HighScore"), "AQ==") << "no levels are known at the first start";
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 50);
    EXPECT_EQ(prefs::getString("DolcetVorta"), "datasaved");
    EXPECT_EQ(prefs::getString("BOOSTERSDOLCET"), "AQIAAAABAAAAAAAAAAAAAAACAAAAAgAAAAIAAAAAAAAA");
    // Reading a count that was never saved must not create its key, so these stay absent after a
    // first run.
    for (const char* k : {"myBoosterKey1", "myBoosterKey2", "myBoosterKey3", "IsLolipopUnlocked"})
        EXPECT_FALSE(prefs::hasKey(k)) << k;

    startUp();
    EXPECT_EQ(StoreManager::SHOWCOINS(), 50);
    EXPECT_EQ(StoreManager::getBoosterArray(), kDefaults);
    EXPECT_TRUE(writes.empty());
}

// With 120 levels known, the first start stores 120 zeros. A saved array of three must then
// survive the next start at its own length.
TEST_F(Hub, FirstRunBestScoresFollowTheLevelCountAndAreNeverResized) {
    StoreManager::services.levelCount = [] { return 120; };
    StoreManager::SetPrefs();
    EXPECT_EQ(prefs::getIntArray("HighScore"), std::vector<int>(120, 0));
    prefs::setIntArray("HighScore", {5, 6, 7});
    restart();
    StoreManager::SetPrefs();
    EXPECT_EQ(prefs::getIntArray("HighScore"), (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(writes.empty());
}

// A lost or damaged first-run marker never takes coins away; the first-run coins come only to a store with
// none.
TEST_F(Hub, ALostFirstRunMarkerKeepsTheCoins) {
    struct Case {
        const char* marker;  // nullptr: removed
        int coins;           // -1: no coin key
        int after;
    } cases[] = {{nullptr, 777, 777}, {"", 777, 777}, {nullptr, -1, 50}, {"", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // Builds a complete store first, which the lines below then damage in one or two places. A
        // stored 0 is a real balance and stays 0; only a missing coin key brings the 50.
        StoreManager::initKEYS();
        if (c.coins < 0)
            prefs::deleteKey("GAMEKEY4COINS");
        else
            prefs::setInt("GAMEKEY4COINS", c.coins);
        if (c.marker)
            prefs::setString("DolcetVorta", c.marker);
        else
            prefs::deleteKey("DolcetVorta");
        restart();
        // The first call to the hub after the restart, so it is this read that puts the marker
        // back.
        EXPECT_EQ(StoreManager::SHOWCOINS(), c.after);
        EXPECT_EQ(prefs::getString("DolcetVorta"), "datasaved");
    }
}

// The field cached is the hub's in-memory count before the payment, used only when the store has
// none. The field left is the stored count afterwards, where -1 means the key is still missing.
struct PayCase {
    int held;  // -1: key absent
    int cached;
    int price;
    bool paid;
    int left;
};

// With no stored count and 30 cached, a price of 20 is paid and 10 is stored. With 0 cached, a
// price of 1 is refused and no key is created. A refusal leaves the store as it was, even at a
// balance of -3.
TEST_F(Hub, PayingTakesCoinsOnlyWhenEnoughAreHeldAndThenSendsOneEvent) {
    const PayCase cases[] = {
        {25, 0, 25, true, 0},  // exactly the balance
        {24, 0, 25, false, 24}, {100, 0, 25, true, 75},
        {-1, 30, 20, true, 10},  // no stored count: the hub's last count is the fallback
        {-1, 0, 1, false, -1},  {40, 0, -10, false, 40},  // a negative price would hand out coins
        {-3, 0, 0, false, -3},                            // a damaged negative balance pays nothing
    };
    for (const auto& c : cases) {
        prefs::deleteAll();
        if (c.held != -1) prefs::setInt("GAMEKEY4COINS", c.held);
        restart();  // the payment sees only what reached the file
        // Comes after the restart, which empties the world and resets the statics; the listener
        // and the cached count would not survive it.
        pf::GameObject::create("Listener")->addComponent<ListenerClass>();
        StoreManager::coins = c.cached;
        pf::log::Capture cap;
        EXPECT_EQ(StoreManager::CHECK_COINS_AND_DEDUCT(c.price), c.paid) << c.held << " pays " << c.price;
        EXPECT_EQ(cap.count("***Z3ZEvent Fired coinsupdatedfun ="), c.paid ? 1 : 0)
            << c.held << " pays " << c.price;
        // Reopened once more, so the remaining count is read from the file.
        restart();
        EXPECT_EQ(prefs::getInt("GAMEKEY4COINS", -1), c.left) << c.held << " pays " << c.price;
    }
}

// Each operation is tried one coin short and then at its exact price, which must leave 0. The
// balance is written straight to the store, so an operation that trusted the hub's cached count
// would fail here.
TEST_F(Hub, EachPriceOperationChargesItsPrice) {
    const std::pair<std::function<bool()>, int> ops[] = {
        {StoreManager::GETMOVES, 25},
        {StoreManager::GETTIME, 50},
        {StoreManager::GETLIVES, 100},
        {StoreManager::GETROWCLEAR_BOOSTER, 75},
        {StoreManager::GETCOLUMNCLEAR_BOOSTER, 100},
        {StoreManager::GETCOLOR_BOOSTER, 125},
        {StoreManager::GET_LOLYPOP, 100},
        {StoreManager::GET_MAGICALBALL, 100},
        {StoreManager::GET_CHOCOPLUSPOWER, 100},
        {StoreManager::GET_FREESWITCH, 100},
        {StoreManager::GET_CHOCOGRID, 100},
        {StoreManager::GET_COLORCHANGER, 100},
    };
    int i = 0;
    for (const auto& [op, price] : ops) {
        prefs::setInt("GAMEKEY4COINS", price - 1);
        EXPECT_FALSE(op()) << "operation " << i;
        prefs::setInt("GAMEKEY4COINS", price);
        EXPECT_TRUE(op()) << "operation " << i;
        EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 0) << "operation " << i;
        ++i;
    }
}

TEST_F(Hub, AddingCoinsRereadsTheStoreAndCoinsNeverGoNegative) {
    prefs::setInt("GAMEKEY4COINS", 50);
    EXPECT_EQ(StoreManager::SHOWCOINS(), 50);
    prefs::setInt("GAMEKEY4COINS", 70);  // the prize wheel writes its prizes directly
    // Adds to the 70 in the store and not to the 50 the hub last saw, so the result is 80 and the
    // wheel's 20 coins are not lost.
    StoreManager::AddCoins(10);
    restart();
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 80);

    StoreManager::AddCoins(-500);
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 0);
    pf::log::Capture cap;
    StoreManager::SaveCoins(-20);
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 0);
    StoreManager::SaveCoins(95);
    EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 95);
    // The 0 dates from AddCoins(-500) above; the 95 went to the store alone.
    EXPECT_EQ(StoreManager::coins, 0) << "SaveCoins leaves the hub's count alone";
}

// The 100 coins are written first, then the file is reopened read-only. They would cover the price
// of 25, but the write fails, so the payment reports false, sends no event and leaves the cached
// count at 100 and not 75.
TEST_F(Hub, APaymentTheStoreRefusesIsNoPayment) {
    prefs::setInt("GAMEKEY4COINS", 100);
    prefs::close();
    ASSERT_TRUE(prefs::open("file:" + path + "?mode=ro"));
    pf::GameObject::create("Listener")->addComponent<ListenerClass>();
    pf::log::Capture cap;
    EXPECT_FALSE(StoreManager::CHECK_COINS_AND_DEDUCT(25));
    EXPECT_EQ(cap.count("coinsupdatedfun"), 0);
    EXPECT_EQ(StoreManager::coins, 100);
}

TEST_F(Hub, BoosterTableNamesSlotsKeysFlagsAndPresets) {
    struct Row {
        const char* slot;
        const char* key;
        int* flag;
        int preset;
    };
    const Row rows[] = {{"ColorBomb", "myBoosterKey1", &StoreManager::isBooster1_selected, 4},
                        {"VR_Power", "myBoosterKey2", &StoreManager::isBooster2_selected, 2},
                        {"HR_Power", "myBoosterKey3", &StoreManager::isBooster3_selected, 1}};
    // Numbers start at 1 while the table starts at 0, hence the n - 1. An unknown slot gives 0,
    // which is no booster's number.
    for (int n = 1; n <= 3; ++n) {
        const auto& b = StoreManager::boosters()[size_t(n - 1)];
        const Row& r = rows[n - 1];
        EXPECT_EQ(b.number, n);
        EXPECT_STREQ(b.slot, r.slot);
        EXPECT_EQ(*b.key, r.key);
        EXPECT_EQ(b.selected, r.flag);
        EXPECT_EQ(b.presetCode, r.preset);
        EXPECT_EQ(StoreManager::boosterOfSlot(r.slot), n);
        // Each booster gets a different count, so two boosters sharing or swapping keys would be
        // noticed.
        StoreManager::setBooster(n, n);
        EXPECT_EQ(prefs::getInt(r.key), n) << "booster " << n << " is counted under its own key";
    }
    EXPECT_EQ(StoreManager::boosterOfSlot("Plus"), 0);
}

// The two ends differ: a count above 3 is refused and the old one stays, while a negative one is
// stored as 0. Reading guards the range as well, so a stored 7 reads as 3 and a text reads as 0.
TEST_F(Hub, BoosterCountsStayWithinZeroToThree) {
    pf::log::Capture cap;
    StoreManager::SET_BOOSTER2(3);
    EXPECT_EQ(StoreManager::GET_BOOSTER2_SAVED(), 3);
    StoreManager::SET_BOOSTER2(4);
    EXPECT_EQ(cap.count("MAX 3 BOOSTERS POSSIBLE TO SET"), 1);
    restart();
    EXPECT_EQ(StoreManager::GET_BOOSTER2_SAVED(), 3) << "a refused count keeps the old one";

    StoreManager::SET_BOOSTER1(-2);
    EXPECT_EQ(prefs::getInt("myBoosterKey1", -9), 0);

    writes.clear();
    StoreManager::DEDUCT_A_BOOSTER1();
    EXPECT_EQ(prefs::getInt("myBoosterKey1", -9), 0);
    EXPECT_EQ(writes, std::vector<std::string>{"myBoosterKey1"}) << "a deduct at 0 stores 0";
    StoreManager::DEDUCT_A_BOOSTER2();
    EXPECT_EQ(StoreManager::GET_BOOSTER2_SAVED(), 2);

    prefs::setInt("myBoosterKey3", 7);  // a damaged store
    EXPECT_EQ(StoreManager::GET_BOOSTER3_SAVED(), 3);
    prefs::setString("myBoosterKey3", "lots");
    EXPECT_EQ(StoreManager::GET_BOOSTER3_SAVED(), 0);
}

// The result is the count itself, not a yes or no, and only a flag of exactly 1 lets it through: a
// flag of 2 with two boosters gives 0.
TEST_F(Hub, SelectedBoosterNeedsTheFlagAndACount) {
    struct Case {
        int flag, count, expected;
    };
    for (Case c : {Case{1, 0, 0}, Case{0, 2, 0}, Case{1, 2, 2}, Case{2, 2, 0}}) {
        StoreManager::isBooster3_selected = c.flag;
        StoreManager::SET_BOOSTER3(c.count);
        EXPECT_EQ(StoreManager::GET_BOOSTER3_SELECTED(), c.expected) << c.flag << "/" << c.count;
    }
    StoreManager::isBooster1_selected = 1;
    StoreManager::SET_BOOSTER1(1);
    EXPECT_EQ(StoreManager::GET_BOOSTER1_SELECTED(), 1);
    EXPECT_EQ(StoreManager::GET_BOOSTER2_SELECTED(), 0);
    // Clears the flag while the saved count of 1 stays, so the 0 below comes from the lost
    // selection.
    StoreManager::resetStatics();
    EXPECT_EQ(StoreManager::GET_BOOSTER1_SELECTED(), 0) << "selections live in memory only";
}

TEST_F(Hub, SavedPowerUpCountsAreReadBackNotReplacedByDefaults) {
    EXPECT_EQ(StoreManager::getBoosterArray(), kDefaults);
    // Eight zeros are a valid save, a player who has used everything up, and must not be mistaken
    // for missing data. Unlike the booster counts these are not held to a range: 70000 and -1 come
    // back unchanged.
    StoreManager::saveBoosterArray(std::vector<int>(8, 0));
    restart();
    EXPECT_EQ(StoreManager::getBoosterArray(), std::vector<int>(8, 0));
    StoreManager::saveBoosterArray({5, 4, 3, 2, 1, 0, 70000, -1});
    restart();
    EXPECT_EQ(StoreManager::getBoosterArray(), (std::vector<int>{5, 4, 3, 2, 1, 0, 70000, -1}));
    EXPECT_TRUE(writes.empty());
}

// Unreadable data, data of the wrong type and a short array all end as eight usable counts. What
// could be read is kept and the rest comes from the defaults.
TEST_F(Hub, ShortOrCorruptPowerUpCountsAreFilledUpAndRewritten) {
    struct Case {
        std::function<void()> store;
        std::vector<int> expected;
        const char* logged;
    };
    const Case cases[] = {
        {[] { prefs::setString("BOOSTERSDOLCET", "AQIAAAAB"); }, kDefaults,
         "Corrupt preference file for BOOSTERSDOLCET"},
        {[] { prefs::setString("BOOSTERSDOLCET", "not base64!"); }, kDefaults,
         "Corrupt preference file for BOOSTERSDOLCET"},
        {[] { prefs::setString("BOOSTERSDOLCET", "AwAAAAA="); }, kDefaults,
         "BOOSTERSDOLCET is not a Int32 array"},
        {[] { prefs::setInt("BOOSTERSDOLCET", 7); }, kDefaults, "Corrupt preference file for BOOSTERSDOLCET"},
        {[] { prefs::setIntArray("BOOSTERSDOLCET", {}); }, kDefaults, "filled up"},
        {[] {
             prefs::setIntArray("BOOSTERSDOLCET", {5, 5, 5});
         },
         {5, 5, 5, 0, 2, 2, 2, 0},
         "filled up"},
    };
    for (const auto& c : cases) {
        prefs::deleteAll();
        c.store();
        prefs::setInt("GAMEKEY4COINS", 120);
        restart();
        pf::log::Capture cap;
        EXPECT_EQ(StoreManager::getBoosterArray(), c.expected) << c.logged;
        EXPECT_TRUE(cap.contains(c.logged)) << c.logged;
        // The read above must have stored its repair. After this restart the same counts come back
        // with no further write, so the repair happens once and not at each start.
        restart();
        EXPECT_EQ(StoreManager::getBoosterArray(), c.expected) << "repaired in the store: " << c.logged;
        EXPECT_TRUE(writes.empty());
        EXPECT_EQ(prefs::getInt("GAMEKEY4COINS"), 120) << "nothing else is lost";
    }
}

// The two lookups are each other's inverse over indexes 0 to 7. An unknown id gives -1 and an
// index past the end gives an empty id.
TEST_F(Hub, PowerUpIdsAndIndexes) {
    const char* ids[] = {"loly_pwr",      "magic_pwr",      "rocketH_pwr",   "rocketV_pwr",
                         "chocoplus_pwr", "freeSwitch_pwr", "chocogrid_pwr", "colorchanger_pwr"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(StoreManager::powerUpIndex(ids[i]), i);
        EXPECT_EQ(StoreManager::powerUpId(i), ids[i]);
    }
    EXPECT_EQ(StoreManager::powerUpIndex("None"), -1);
    EXPECT_EQ(StoreManager::powerUpIndex("Loly_pwr"), -1) << "ids compare exactly";
    EXPECT_EQ(StoreManager::powerUpId(8), "");
}

TEST(HubClosedStore, OperationsWithoutAStoreNeitherCrashNorPay) {
    // An earlier test may have left a store open, and this one needs none. Reads then fall back to
    // 0 coins and the default power-ups, a payment is refused, and the booster count set below is
    // lost, so it reads as 0.
    prefs::close();
    StoreManager::resetStatics();
    pf::log::Capture cap;
    EXPECT_EQ(StoreManager::SHOWCOINS(), 0);
    EXPECT_FALSE(StoreManager::GETMOVES());
    EXPECT_EQ(StoreManager::getBoosterArray(), kDefaults);
    StoreManager::SET_BOOSTER1(2);
    EXPECT_EQ(StoreManager::GET_BOOSTER1_SAVED(), 0);
    EXPECT_TRUE(cap.contains("no store open"));
}

}  // namespace
