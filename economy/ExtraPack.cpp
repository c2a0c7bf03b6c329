/*
 * Copies the stored power-up counts into a static array, shows them on the labels and writes the
 * array back after a use. Static callers can spend without holding a component, and reach the
 * labels through mee, which awake points at this object. The counts have to be loaded by start
 * before spend or saveCounts runs, because a save passes on the whole array as it stands in
 * memory.
 */
#include "economy/ExtraPack.h"

#include <algorithm>

#include "economy/StoreManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rng.h"

void ExtraPack::awake() { pf::setCurrent(mee, *this); }

void ExtraPack::start() {
    const std::vector<int> stored = StoreManager::getBoosterArray();
    // The array is static and outlives the component, so it is zeroed first: a stored list shorter
    // than eight would otherwise leave old counts in the tail.
    powerPacks = {};
    for (size_t i = 0; i < powerPacks.size() && i < stored.size(); ++i) powerPacks[i] = stored[i];
    // An older copy of the counts, written once and never read.
    if (!pf::prefs::hasKey("powerPacks")) pf::prefs::setIntArray("powerPacks", stored);
    updatePowerpackText();
}

void ExtraPack::setLabel(int i, const std::string& text) {
    if (i < 0 || i >= static_cast<int>(specialPacks_txt.size())) return;
    // The label list is filled separately from the counts, so an index without a label, or with a
    // destroyed one, is skipped.
    if (auto& label = specialPacks_txt[static_cast<size_t>(i)]; label.alive()) label->text = text;
}

void ExtraPack::updatePowerpackText() {
    for (int i = 0; i < static_cast<int>(specialPacks_txt.size()) && i < static_cast<int>(powerPacks.size());
         ++i) {
        const int n = powerPacks[static_cast<size_t>(i)];
        setLabel(i, n >= 1 ? std::to_string(n) : "+");
    }
}

void ExtraPack::showCount(int i) {
    if (i < 0 || i >= static_cast<int>(powerPacks.size())) return;
    setLabel(i, std::to_string(powerPacks[static_cast<size_t>(i)]));
}

void ExtraPack::colorbomb() {
    // Among the colours in play, and never past the pictures there are.
    const int colours = services.coloursInPlay ? services.coloursInPlay() : -1;
    if (colours < 0) return;  // no level: the colour stays as it is
    // Zero colours still means a level is there, so slot 0 is taken without a draw.
    ColorPowerNumber = colours >= 1 ? pf::rng::range(0, colours) : 0;
    pf::log::debug("colour changer paints with colour " + std::to_string(ColorPowerNumber));
    if (!colorchangerPwr.alive()) return;
    const std::string skin = services.pieceSkin ? services.pieceSkin(ColorPowerNumber) : std::string{};
    if (skin.empty()) return;
    // The skins are templates named after the sprite they carry.
    if (auto r = colorchangerPwr->getComponent<pf::SpriteRenderer>(); !r.isNull()) r->sprite = skin;
}

void ExtraPack::saveCounts() {
    StoreManager::saveBoosterArray(std::vector<int>(powerPacks.begin(), powerPacks.end()));
}

void ExtraPack::spend(int i) {
    if (i < 0 || i >= static_cast<int>(powerPacks.size())) return;
    --powerPacks[static_cast<size_t>(i)];
    saveCounts();
}

// Static, so it needs the current strip to reach a label; without one the count stays right and
// only the "+" is left out.
void ExtraPack::showPlusWhenEmpty(int i) {
    if (i < 0 || i >= static_cast<int>(powerPacks.size())) return;
    if (powerPacks[static_cast<size_t>(i)] <= 0 && mee.alive()) mee->setLabel(i, "+");
}
