#include "economy/Extrapack_btns.h"

#include <array>

#include "economy/BoosterStrip.h"
#include "economy/ExtraPack.h"
#include "economy/ListenerClass.h"
#include "economy/StoreManager.h"
#include "platform/log.h"

namespace {

// The price operation of each power-up's pack of three, by index.
bool payForPack(int index) {
    static const std::array<bool (*)(), 8> pay{
        &StoreManager::GET_LOLYPOP,         &StoreManager::GET_MAGICALBALL,
        &StoreManager::GETROWCLEAR_BOOSTER, &StoreManager::GETCOLUMNCLEAR_BOOSTER,
        &StoreManager::GET_CHOCOPLUSPOWER,  &StoreManager::GET_FREESWITCH,
        &StoreManager::GET_CHOCOGRID,       &StoreManager::GET_COLORCHANGER};
    return index >= 0 && index < 8 && pay[static_cast<size_t>(index)]();
}

}  // namespace

void Extrapack_btns::start() { selectedPowerIs = "None"; }

void Extrapack_btns::onPointerClick() {
    const std::string& id = gameObject().name();
    const int i = StoreManager::powerUpIndex(id);
    // Only an enabled power-up that is owned is armed; a disabled icon (its padlock on) arms
    // nothing and says so.
    if (i < 0) return;
    if (!BoosterStrip::isEnabled(i)) {
        pf::log::info(id + " is locked in this level");
        return;
    }
    const auto k = static_cast<size_t>(i);
    if (i == 0) pf::log::debug("lollipop tapped, tap counter " + std::to_string(clickcount[k]));
    if (ExtraPack::powerPacks[k] < 1) {
        // None left: offer a pack of three. Nothing stays armed or highlighted meanwhile.
        selectedPowerIs = "None";
        clearSelections();
        if (BoosterStrip::obj.alive()) {
            BoosterStrip::obj->offeredPowerUp = id;
            BoosterStrip::obj->ShowPurchaseConform(BoosterStrip::confirmCode(i));
        } else {
            pf::log::warning("no power-up strip to offer " + id);
        }
        return;
    }
    if (clickcount[k] >= 1) {
        if (i == 0) pf::log::debug("lollipop deselected");
        clearSelections();
        selectedPowerIs = "None";
        return;
    }
    clearSelections();
    clickcount[k] = 1;
    selectedPowerIs = id;
    if (i == 0) pf::log::debug("lollipop armed");
    if (BoosterStrip::obj.alive()) BoosterStrip::obj->HiLightIcon(id);
}

void Extrapack_btns::ClearPurchases() { selectedPowerIs = "None"; }

void Extrapack_btns::clearSelections() {
    if (BoosterStrip::obj.alive()) BoosterStrip::obj->HiLightDownToNorm();
    clickcount = {};
}

void Extrapack_btns::ConformPurchasesBooster() {
    // The box buys what it offered, whatever was armed since.
    BoosterStrip* strip = BoosterStrip::obj.alive() ? BoosterStrip::obj.get() : nullptr;
    const std::string id = strip ? strip->offeredPowerUp : std::string{};
    const int i = StoreManager::powerUpIndex(id);
    if (i >= 0) {
        if (payForPack(i)) {
            ExtraPack::powerPacks[static_cast<size_t>(i)] += 3;
            ListenerClass::sendEventTypeOf(Z3ZEvents::POWERUP_BUY_STATUS, id);
            // The strip shows the new count also when no store listener is kept.
            if (ExtraPack::mee) ExtraPack::mee->showCount(i);
        } else {
            pf::log::info("too few coins for three of " + id);
        }
    }
    if (strip) strip->HidePurchaseConform();
    ExtraPack::saveCounts();
    ClearPurchases();
}
