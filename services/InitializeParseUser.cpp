#include "services/InitializeParseUser.h"

#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"

void InitializeParseUser::resetStatics() { mee.reset(); }

void InitializeParseUser::awake() {
    if (gameObject().destroyPending()) return;  // a copy on a duplicate object
    pf::setCurrent(mee, *this);
    if (pf::prefs::getString(kUserIdKey, "").empty())
        pf::prefs::setString(kUserIdKey, ("T" + pf::device::uniqueId()).substr(0, kUserIdLength));
    userId = pf::prefs::getString(kUserIdKey, "");
}

void InitializeParseUser::saveUserDataToParse(const std::string& key, const std::string& value) {
    // Nothing is sent, so nothing here says it was saved.
    pf::log::info("-------------- saving userData to Parse------" + key + ":::" + value);
}

void InitializeParseUser::saveReferrer(const std::string& referrer) {
    // The referrer itself stays out of the log.
    saveUserDataToParse("myreferrer", "(" + std::to_string(referrer.size()) + " characters)");
}

pf::Routine InitializeParseUser::LinkFacebookUser(float seconds) {
    co_await pf::seconds(seconds);
    pf::log::info("----------LinkingFacebookUser----");
}
