/*
 * Shows the lives and the refill time that CountTimer reports, and sells a full refill for coins.
 * Each display starts the timer's catch-up in awake, listens from onEnable to onDisable and finds
 * its labels in start. Both paths meet in CountTimer: a purchase calls AddLives, whose event
 * brings the new count back to the displays.
 */
#include "economy/LivesPage.h"

#include <cstdio>
#include <string>

#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {
std::vector<pf::Ref<pf::TextLabel>> labelsOf(const std::vector<pf::Ref<pf::GameObject>>& objs) {
    std::vector<pf::Ref<pf::TextLabel>> out;
    // Empty slots are dropped, so positions in the result need not match those in objs; write
    // gives every label the same text, so order does not matter.
    for (const auto& g : objs)
        if (g) out.push_back(g->getComponent<pf::TextLabel>());
    return out;
}
void write(const std::vector<pf::Ref<pf::TextLabel>>& labels, const std::string& text) {
    for (const auto& l : labels)
        if (l) l->text = text;
}
}  // namespace

void UpdateLives::awake() { CountTimer::Instance()->SetDefaults(); }

void UpdateLives::onEnable() {
    // The handlers hold a reference they can test, because raise works on a copy of the list and
    // may still call one that was removed meanwhile.
    auto self = selfAs<UpdateLives>();
    timerToken_ = CountTimer::UpdateTimerTextsEvent.add([self](int s) {
        if (self.alive()) self->UpdateTimerTextsEventHandler(s);
    });
    livesToken_ = CountTimer::UpdateLivesTextEvent.add([self](int n) {
        if (self.alive()) self->HandleUpdateLivesTextEvent(n);
    });
}

void UpdateLives::onDisable() {
    CountTimer::UpdateTimerTextsEvent.remove(timerToken_);
    CountTimer::UpdateLivesTextEvent.remove(livesToken_);
}

void UpdateLives::start() {
    if (isText) {
        setTexts = labelsOf(TimerTexts);
        SetGUILivesTexts = labelsOf(LivesTexts);
    } else {
        setTextMeshes = labelsOf(TimerTexts);
        SetLivesTextMeshes = labelsOf(LivesTexts);
    }
}

void UpdateLives::HandleUpdateLivesTextEvent(int lives) {
    write(isText ? SetGUILivesTexts : SetLivesTextMeshes, std::to_string(lives));
}

void UpdateLives::UpdateTimerTextsEventHandler(int totalseconds) {
    // 125 seconds give 2 minutes and 125 - 120 = 5 seconds, shown as "02 : 05".
    const int minutes = totalseconds / 60, seconds = totalseconds - 60 * minutes;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d : %02d", minutes, seconds);
    std::string text = buf;
    // The full count is tested first, so "Full" is written even when the time left is zero. With
    // lives missing, a zero leaves the labels as they were.
    if (StoreManager::NoOfLives >= CountTimer::MAX_NO_OF_LIVES)
        text = "Full";
    else if (minutes == 0 && seconds == 0)
        return;
    write(isText ? setTexts : setTextMeshes, text);
    write(isText ? SetGUILivesTexts : SetLivesTextMeshes, std::to_string(StoreManager::NoOfLives));
}

void RefillLives::onPointerDown() {
    if (pf::prefs::getInt(CountTimer::kLivesKey, 0) > CountTimer::MAX_NO_OF_LIVES - 1) {
        pf::log::info("lives refill: every life is there");
        return;
    }
    // Without the coins nothing is bought and the page stays open.
    if (!StoreManager::CHECK_COINS_AND_DEDUCT(StoreManager::life_amt)) {
        pf::log::info("lives refill: not enough coins");
        return;
    }
    // Adding the maximum fills up from any count because AddLives clamps: 2 + 5 = 7 becomes 5.
    CountTimer::Instance()->AddLives(CountTimer::MAX_NO_OF_LIVES);
}
