/*
 * Receives the native host's messages and fills in first-run preferences. The first instance to
 * awake claims mee and sets registered_; start and myreferrer do nothing on an instance without
 * that flag. A referrer is kept in memory and in preferences, a "yes" to the rating prompt is
 * stored, and the other messages are only logged.
 */
#include "services/GameConfigs2015.h"

#include "platform/log.h"
#include "platform/prefs.h"

namespace prefs = pf::prefs;

void GameConfigs2015::resetStatics() {
    mee.reset();
    myrefff.clear();
}

void GameConfigs2015::awake() {
    if (mee && mee.get() != this) {
        // Only the first bridge of a run takes messages.
        gameObject().setActive(false);
        pf::destroy(gameObject());
        return;
    }
    pf::setCurrent(mee, *this);
    registered_ = true;
    pf::dontDestroyOnLoad(gameObject());
}

void GameConfigs2015::start() {
    if (!registered_) return;
    auto firstRun = [](std::string_view key, int v) {
        // A value already saved is kept: a player with 0 coins stays at 0 and is not given the 10
        // again.
        if (!prefs::hasKey(key)) prefs::setInt(key, v);
    };
    firstRun(GameEnums::Distance, 0);
    firstRun(GameEnums::Coins, 10);
    firstRun(GameEnums::Keys, 3);
    firstRun(GameEnums::missionsUnlocked, 1);
}

// Log lines here never carry the referrer or the address itself.
void GameConfigs2015::myreferrer(const std::string& r) {
    if (!registered_) return;
    if (processingRef) {
        pf::log::info("referrer message ignored: one was taken in this run");
        return;
    }
    // Set before the checks below, so the first message uses up this run's turn even if it is too
    // short or refused.
    processingRef = true;
    const std::string sent = prefs::getString("sentref", "no");
    // A missing key reads as "no", and a stored "yes" stops any new referrer. The text needs at
    // least 3 bytes.
    if (sent != "yes" && r.size() > 2) {
        // Exactly 1024 bytes still pass; 1025 are refused and nothing is stored.
        if (r.size() > kMaxReferrerBytes) {
            pf::log::warning("referrer refused: longer than " + std::to_string(kMaxReferrerBytes) + " bytes");
            return;
        }
        pf::log::info("referrer received (" + std::to_string(r.size()) + " characters)");
        myrefff = r;
        prefs::setString("sentref", r);
        return;
    }
    const std::string stored = prefs::getString("sentref");
    if (stored != "yes" && stored.size() > 3)
        pf::log::info("a referrer from an earlier run is still waiting to be sent");
}

void GameConfigs2015::OnRateClicked(const std::string& answer) {
    if (answer == "yes") {
        pf::log::info("rating prompt answered yes");
        prefs::setString("rated", "true");
    } else {
        pf::log::info("rating prompt answered otherwise");
    }
}

void GameConfigs2015::OnEmail(const std::string& address) {
    // Both an empty text and "no" count as no address.
    pf::log::info(address.empty() || address == "no" ? "no e-mail address given"
                                                     : "an e-mail address was given");
}

void GameConfigs2015::onMenuPageAdEvent() { pf::log::info("menu page advertisement event"); }
void GameConfigs2015::onLevelCompletePageAdEvent() {
    pf::log::info("level complete page advertisement event");
}
void GameConfigs2015::onOthersPageAdEvent() { pf::log::info("other page advertisement event"); }
void GameConfigs2015::onWebViewShow(const std::string& flag) { pf::log::info("web view shown: " + flag); }
void GameConfigs2015::onWebViewHide() { pf::log::info("web view hidden"); }
