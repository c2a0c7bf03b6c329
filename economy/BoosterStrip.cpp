/*
 * Drives eight power-up icons and the box that confirms a purchase, using two tables instead of
 * code per icon. A power-up index selects a Row, whose confirm code in turn selects an Offer. On
 * awake the strip disables all icons, then enables those the saved progress has reached and stores
 * their unlock flags. The enabled flags are static, so isEnabled answers without a strip instance,
 * whereas the pictures and labels belong to the instance.
 */
#include "economy/BoosterStrip.h"

#include <array>

#include "economy/StoreManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"

namespace {

using Field = pf::Ref<pf::GameObject> BoosterStrip::*;

// One row per power-up, by index: its icon's objects, its flag, from which
// progress ("levelsUnlock_87") it is enabled and the flag stored then, and the
// confirm box's code for it.
struct Row {
    // Pointers to members, not objects: one static table serves whichever strip applies them with
    // this->*.
    Field disabledPicture, countLabel, icon, highlight;
    bool* enabled;
    int unlockAt;  // 0: never
    const char* unlockKey;
    int confirm;
};

// A level counts as won once the next one is unlocked.
constexpr int after(int wonLevel) { return wonLevel + 1; }

const std::array<Row, 8>& rows() {
    using B = BoosterStrip;
    // The row order is the power-up index used by the enable methods in the header, so rows can't
    // be reordered freely. Rows 2, 3 and 7 have no unlock key, and their confirm code 8 matches no
    // offer.
    static const std::array<Row, 8> r{{
        {&B::icon1_bg_disabled, &B::icon1_no_text, &B::lolypop_icon, &B::highlight_loly, &B::LolyPopEnabled,
         after(StoreManager::LOLIPOP_UNLOCK_LVL), StoreManager::LOLIPOP_UNLOCK_LVL_STR, 1},
        {&B::icon2_bg_disabled, &B::icon2_no_text, &B::magicstrip_icon, &B::highlight_magicstick,
         &B::MagicStickEnabled, after(StoreManager::MAGIC_UNLOCK_LVL), StoreManager::MAGIC_UNLOCK_LVL_STR, 2},
        {&B::icon3_bg_disabled, &B::icon3_no_text, &B::rocket_h_icon, &B::highlight_rocket_h,
         &B::RocketHEnabled, 0, nullptr, 8},
        {&B::icon4_bg_disabled, &B::icon4_no_text, &B::rocket_v_icon, &B::highlight_rocket_v,
         &B::RocketVEnabled, 0, nullptr, 8},
        {&B::icon5_bg_disabled, &B::icon5_no_text, &B::chacoplus_icon, &B::highlight_chacoplus,
         &B::ChacoPlusEnabled, after(StoreManager::CHACOPLUS_UNLOCK_LVL),
         StoreManager::CHACOPLUS_UNLOCK_LVL_STR, 3},
        {&B::icon6_bg_disabled, &B::icon6_no_text, &B::freeswitch_icon, &B::hightlight_freeswitch,
         &B::FreeSwitchEnabled, after(StoreManager::SWAP_UNLOCK_LVL), StoreManager::SWAP_UNLOCK_LVL_STR, 4},
        {&B::icon7_bg_disabled, &B::icon7_no_text, &B::chacogrid_icon, &B::highlight_chocogrid,
         &B::ChacoGridEnabled, after(StoreManager::GRID_UNLOCK_LVL), StoreManager::GRID_UNLOCK_LVL_STR, 5},
        {&B::icon8_bg_disabled, &B::icon8_no_text, &B::colorchanger_icon, &B::highlight_colorch,
         &B::ColorChangerEnabled, 0, nullptr, 8},
    }};
    return r;
}

// The confirm box's codes 1 to 5: the picture shown, the name and the price.
struct Offer {
    Field picture;
    const char* name;
    // Held as a pointer, so the box shows the store's price at the time it opens.
    int* price;
};

const Offer* offer(int code) {
    using B = BoosterStrip;
    static const std::array<Offer, 5> o{{
        {&B::disp_bx_loly, "LolliPop", &StoreManager::lolypop_amt},
        {&B::disp_bx_magic, "Magic Ball", &StoreManager::magicball_amt},
        {&B::disp_bx_chacoplus, "ChacoPlus", &StoreManager::chocopluspwr_amt},
        {&B::disp_bx_freeswitch, "FreeSwitch", &StoreManager::freeswitch_amt},
        {&B::disp_bx_grid, "Grid", &StoreManager::chocogrid_amt},
    }};
    // Codes start at 1 and the array at 0. Anything outside 1 to 5, such as the 8 in some rows,
    // gives null.
    return code >= 1 && code <= 5 ? &o[static_cast<size_t>(code - 1)] : nullptr;
}

void show(const pf::Ref<pf::GameObject>& g, bool on) {
    if (g.alive()) g->setActive(on);
}

}  // namespace

bool BoosterStrip::isEnabled(int index) {
    return index >= 0 && index < 8 && *rows()[static_cast<size_t>(index)].enabled;
}

int BoosterStrip::confirmCode(int index) {
    return index >= 0 && index < 8 ? rows()[static_cast<size_t>(index)].confirm : 0;
}

// Keeps the cover picture, count label, static flag and icon opacity in step. The flag is set even
// when the visual objects are absent; an index outside 0 to 7 changes nothing.
void BoosterStrip::setIconEnabled(int index, bool on) {
    if (index < 0 || index >= 8) return;
    const Row& r = rows()[static_cast<size_t>(index)];
    show(this->*r.disabledPicture, !on);
    if (auto& label = this->*r.countLabel; !label.isNull())
        if (auto t = label->getComponent<pf::TextLabel>(); !t.isNull()) t->setEnabled(on);
    *r.enabled = on;
    if (auto& icon = this->*r.icon; icon.alive()) pf::tween::fadeTo(icon).alpha(on ? 1.0f : 0.3f);
}

void BoosterStrip::awake() {
    pf::setCurrent(obj, *this);
    // Starts from all disabled because the flags are static and may still hold the values of a
    // previous strip.
    for (int i : {0, 1, 4, 5, 6, 7, 2, 3}) setIconEnabled(i, false);
    const int L = pf::prefs::getInt(StoreManager::levelsUnlockedStr, 0);
    // In the order the flags are stored: lollipop, magic ball, row and column, grid, free swap.
    for (int i : {0, 1, 4, 6, 5}) {
        // Only rows with an unlock key may be in this list. A row with unlockAt 0 would pass the
        // test below even at progress 0 and hand a null key to the prefs.
        const Row& r = rows()[static_cast<size_t>(i)];
        // For a power-up earned by winning level 10, unlockAt is 11: progress 10 leaves it
        // disabled and 11 enables it.
        if (L < r.unlockAt) continue;
        pf::prefs::setInt(r.unlockKey, 1);
        setIconEnabled(i, true);
    }
    show(lolipopanim, false);
    HiLightDownToNorm();
    show(buyConformBox, false);
    HideConformBoosters();
    show(lolipopanimeffect, false);
}

void BoosterStrip::HiLightIcon(const std::string& pwr) {
    pf::log::debug("LOLY HIGHLIGHTING>>>" + pwr);
    const int i = StoreManager::powerUpIndex(pwr);
    // A negative index means the id has no icon, and nothing is lit. Highlights already showing
    // stay on until HiLightDownToNorm clears them.
    if (i >= 0) show(this->*rows()[static_cast<size_t>(i)].highlight, true);
}

void BoosterStrip::HiLightDownToNorm() {
    for (const Row& r : rows()) show(this->*r.highlight, false);
}

void BoosterStrip::ShowPurchaseConform(int no) {
    // Fills the box before showing it, so the previous offer's contents don't appear first.
    ShowConformBooster(no);
    show(buyConformBox, true);
}

void BoosterStrip::ShowConformBooster(int no) {
    // Clears the pictures first, so at most one is visible. A code without an offer leaves none,
    // keeps the old name and cost texts, and still refreshes the coins.
    HideConformBoosters();
    if (const Offer* o = offer(no)) {
        show(this->*o->picture, true);
        if (boostername.alive()) boostername->text = o->name;
        if (boostercost.alive()) boostercost->text = "Cost :" + std::to_string(*o->price);
    }
    const int coins = StoreManager::SHOWCOINS();
    if (availablecoins.alive()) availablecoins->text = "Available :" + std::to_string(coins);
}

void BoosterStrip::HideConformBoosters() {
    // The result of offer is dereferenced unchecked, which holds only while this range matches the
    // codes it accepts.
    for (int code = 1; code <= 5; ++code) show(this->*offer(code)->picture, false);
}

void BoosterStrip::HidePurchaseConform() {
    pf::log::debug("hide the power-up purchase box");
    show(buyConformBox, false);
    // An empty id is how other code can tell that no offer is open, so it is cleared together with
    // hiding the box.
    offeredPowerUp.clear();
}

void BoosterStrip::resetStatics() {
    obj = {};
    LolyPopEnabled = MagicStickEnabled = RocketHEnabled = RocketVEnabled = ChacoPlusEnabled =
        FreeSwitchEnabled = ChacoGridEnabled = ColorChangerEnabled = false;
}
