/*
 * Reads and writes coins, boosters and power-up counts in the preference store, under key names
 * held in static fields. The numbered booster methods all go through one table, which links each
 * booster to its key and selection flag. Coin changes read the stored count first or replace it,
 * then send COINS_UPDATED so that listeners can refresh. resetStatics assigns the key names and
 * prices, so it has to run before they are used.
 */
#include "economy/StoreManager.h"

#include <algorithm>
#include <climits>

#include "economy/ListenerClass.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace prefs = pf::prefs;

const std::array<StoreManager::Booster, 3>& StoreManager::boosters() {
    // The table holds pointers to the static fields, not copies, so it follows a later change of a
    // key or flag. Entries must stay in number order, since booster(n) takes entry n - 1.
    static const std::array<Booster, 3> table{{
        {1, "ColorBomb", &BOOSTER_KEY1, &isBooster1_selected, 4},
        {2, "VR_Power", &BOOSTER_KEY2, &isBooster2_selected, 2},
        {3, "HR_Power", &BOOSTER_KEY3, &isBooster3_selected, 1},
    }};
    return table;
}

int StoreManager::boosterOfSlot(std::string_view slot) {
    for (const auto& b : boosters())
        if (slot == b.slot) return b.number;
    // No booster has the number 0, and the numbered methods treat it as nothing held and nothing
    // to store.
    return 0;
}

const std::string& StoreManager::powerUpId(int index) {
    // Static because a reference to it is returned.
    static const std::string none;
    // The position here is the index into the saved count array, so reordering the ids would
    // attach saved counts to other power-ups.
    const std::string* ids[] = {&LOLYPOP,        &MAGICBALL,  &ROCKET_H,  &ROCKET_V,
                                &CHOCO_PLUS_PWR, &FREESWITCH, &CHOCOGRID, &COLORCHANGER};
    if (index < 0 || index >= kPowerUpCount) return none;
    return *ids[index];
}

int StoreManager::powerUpIndex(std::string_view id) {
    for (int i = 0; i < kPowerUpCount; ++i)
        if (id == powerUpId(i)) return i;
    return -1;
}

void StoreManager::awake() { initKEYS(); }

// ---- First-run defaults ----

void StoreManager::initKEYS() {
    // Any non-empty marker counts as done; its text is not compared.
    if (!prefs::getString(prev_saved_key).empty()) return;
    // Coins before the marker: a run cut off in between simply does it again. A store
    // that already holds coins (its marker emptied or damaged) keeps them.
    if (!prefs::hasKey(KEY_COINS)) prefs::setInt(KEY_COINS, 50);
    prefs::setString(prev_saved_key, "datasaved");
}

std::string StoreManager::starsDigits(std::string_view stored) {
    // Gives one digit per character, so a position in the result is a level index even when the
    // stored text is damaged. For example "2é3" takes four bytes but gives "203".
    std::string out;
    out.reserve(stored.size());
    for (size_t i = 0; i < stored.size();) {
        const auto c = static_cast<unsigned char>(stored[i]);
        // The length of this UTF-8 character; a stray byte counts as one character.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end of the string is read byte by byte, so the loop below
        // stays inside the string.
        if (i + len > stored.size()) len = 1;
        // A lead byte without its continuation bytes counts alone, so a valid digit right after it
        // is not swallowed.
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(stored[i + k]) & 0xC0) != 0x80) len = 1;
        out += (len == 1 && c >= '0' && c <= '3') ? static_cast<char>(c) : '0';
        i += len;
    }
    return out;
}

void StoreManager::SetPrefs() {
    // Each key is written only when missing, so calling this again leaves progress and scores as
    // they are.
    if (!prefs::hasKey(levelsUnlockedStr)) prefs::setInt(levelsUnlockedStr, 1);
    if (!prefs::hasKey(BEST_SCORES)) {
        // A negative count is raised to 0, as converting it to size_t would ask for an enormous
        // array.
        int n = services.levelCount ? std::max(0, services.levelCount()) : 0;
        prefs::setIntArray(BEST_SCORES, std::vector<int>(static_cast<size_t>(n), 0));
    }
}

// ---- Power-up counts ----

std::vector<int> StoreManager::getBoosterArray() {
    std::vector<int> defaults(kFirstRunPowerUps.begin(), kFirstRunPowerUps.end());
    if (!prefs::hasKey(inboosterkey)) {
        prefs::setIntArray(inboosterkey, defaults);
        return defaults;
    }
    std::vector<int> arr = prefs::getIntArray(inboosterkey);
    if (static_cast<int>(arr.size()) < kPowerUpCount) {
        // A short or unreadable array would leave the strip without counts: keep
        // what was read and fill the rest with the first-run counts.
        pf::log::warning("power-up counts under " + inboosterkey + " had " + std::to_string(arr.size()) +
                         " entries; filled up to " + std::to_string(kPowerUpCount));
        // Only the missing tail is added: a stored {5, 1} becomes {5, 1, 0, 0, 2, 2, 2, 0}.
        // Callers can therefore index all eight power-ups.
        for (size_t i = arr.size(); i < defaults.size(); ++i) arr.push_back(defaults[i]);
        prefs::setIntArray(inboosterkey, arr);
    }
    return arr;
}

// Replaces the whole array without checking its length, so pass the complete one from
// getBoosterArray with the changes made.
void StoreManager::saveBoosterArray(const std::vector<int>& arr) { prefs::setIntArray(inboosterkey, arr); }

// ---- Pre-level boosters ----

namespace {
const StoreManager::Booster* booster(int n) {
    // Numbers outside 1 to 3 give a null pointer, which each caller must test before use.
    if (n < 1 || n > 3) return nullptr;
    return &StoreManager::boosters()[static_cast<size_t>(n - 1)];
}
}  // namespace

int StoreManager::getBoosterSaved(int n) {
    const Booster* b = booster(n);
    if (!b) return 0;
    // A damaged store can hold anything; a count is 0..3.
    return std::clamp(prefs::getInt(*b->key, 0), 0, kMaxBoosters);
}

void StoreManager::setBooster(int n, int num) {
    const Booster* b = booster(n);
    if (!b) return;
    // Too high a count is refused and the old one kept, while a negative count is stored as 0: 4
    // changes nothing, -2 empties the stack.
    if (num >= kMaxBoosters + 1) {
        pf::log::error("MAX 3 BOOSTERS POSSIBLE TO SET");
        return;
    }
    prefs::setInt(*b->key, std::max(num, 0));
}

void StoreManager::deductBooster(int n) {
    const Booster* b = booster(n);
    if (!b) return;
    // Starts from the clamped count, so a damaged value is repaired on the way: a stored 9 reads
    // as 3 and is saved as 2.
    int count = getBoosterSaved(n);
    prefs::setInt(*b->key, count > 0 ? count - 1 : count);
}

int StoreManager::getBoosterSelected(int n) {
    const Booster* b = booster(n);
    if (!b) return 0;
    int count = getBoosterSaved(n);
    // Returns the number held, not a yes or no: 2 held and selected gives 2. A flag left at 1 with
    // none held gives 0.
    return count > 0 && *b->selected == 1 ? count : 0;
}

int StoreManager::GET_BOOSTER1_SAVED() { return getBoosterSaved(1); }
int StoreManager::GET_BOOSTER2_SAVED() { return getBoosterSaved(2); }
int StoreManager::GET_BOOSTER3_SAVED() { return getBoosterSaved(3); }
void StoreManager::SET_BOOSTER1(int num) { setBooster(1, num); }
void StoreManager::SET_BOOSTER2(int num) { setBooster(2, num); }
void StoreManager::SET_BOOSTER3(int num) { setBooster(3, num); }
void StoreManager::DEDUCT_A_BOOSTER1() { deductBooster(1); }
void StoreManager::DEDUCT_A_BOOSTER2() { deductBooster(2); }
void StoreManager::DEDUCT_A_BOOSTER3() { deductBooster(3); }
int StoreManager::GET_BOOSTER1_SELECTED() { return getBoosterSelected(1); }
int StoreManager::GET_BOOSTER2_SELECTED() { return getBoosterSelected(2); }
int StoreManager::GET_BOOSTER3_SELECTED() { return getBoosterSelected(3); }

// ---- Coins ----

int StoreManager::SHOWCOINS() {
    // On a fresh store this puts the starting 50 coins in place before they are read.
    initKEYS();
    coins = prefs::getInt(KEY_COINS, 0);
    return coins;
}

bool StoreManager::CHECK_COINS_AND_DEDUCT(int deductCoins) {
    // A negative price would hand out coins.
    if (deductCoins < 0) {
        pf::log::error("refused a payment of " + std::to_string(deductCoins) + " coins");
        return false;
    }
    // The stored count decides, not the cached one. With 60 coins a price of 75 is refused and
    // nothing changes; a price of 60 passes and leaves 0.
    coins = prefs::getInt(KEY_COINS, coins);
    if (coins < deductCoins) return false;
    // Unless the lowered count is stored, nothing was paid.
    if (!prefs::setInt(KEY_COINS, coins - deductCoins)) return false;
    coins -= deductCoins;
    ListenerClass::sendEventTypeOf(Z3ZEvents::COINS_UPDATED);
    return true;
}

void StoreManager::SaveCoins(int _coins) {
    // Replaces the stored count rather than adding to it, with 0 as the lowest value.
    if (_coins < 0) {
        pf::log::error("coins cannot go below 0 (asked to store " + std::to_string(_coins) + ")");
        _coins = 0;
    }
    prefs::setInt(KEY_COINS, _coins);
    ListenerClass::sendEventTypeOf(Z3ZEvents::COINS_UPDATED);
}

void StoreManager::AddCoins(int tcoins) {
    // Re-read first so coins others added to the stored count since survive.
    coins = prefs::getInt(KEY_COINS, coins);
    // Added in a wider type so that a sum above INT_MAX is capped instead of overflowing. A
    // negative amount stops at 0: 30 coins and -50 give 0.
    long long sum = static_cast<long long>(coins) + tcoins;
    coins = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    prefs::setInt(KEY_COINS, coins);
    ListenerClass::sendEventTypeOf(Z3ZEvents::COINS_UPDATED);
}

void StoreManager::resetStatics() {
    NoOfLives = 0;
    // Saved data is found by these key names, so renaming one makes the counts already stored
    // under it read as missing.
    BOOSTER_KEY1 = "myBoosterKey1";
    BOOSTER_KEY2 = "myBoosterKey2";
    BOOSTER_KEY3 = "myBoosterKey3";
    isBooster1_selected = isBooster2_selected = isBooster3_selected = 0;
    prev_saved_key = "DolcetVorta";
    coins = 0;
    KEY_COINS = "GAMEKEY4COINS";
    moves_amt = 25;
    life_amt = 100;
    time_amt = 50;
    row_amt = 75;
    column_amt = 100;
    colorBomb_amt = 125;
    removeSingleEle_amt = 50;
    lolypop_amt = magicball_amt = chocopluspwr_amt = freeswitch_amt = chocogrid_amt = colorchanger_amt = 100;
    LOLYPOP = "loly_pwr";
    MAGICBALL = "magic_pwr";
    ROCKET_H = "rocketH_pwr";
    ROCKET_V = "rocketV_pwr";
    CHOCO_PLUS_PWR = "chocoplus_pwr";
    FREESWITCH = "freeSwitch_pwr";
    CHOCOGRID = "chocogrid_pwr";
    COLORCHANGER = "colorchanger_pwr";
    levelstarsStr = "levelstarsdata_87";
    levelsUnlockedStr = "levelsUnlock_87";
    inboosterkey = "BOOSTERSDOLCET";
    services = {};
}
