/*
 * Stands between the game and AdNetworkController, looking the adapter up afresh on each
 * advertisement call and doing nothing when there is none. awake() settles which copy is the
 * shared one before it touches the saved counters. Interstitial and app-open shows schedule their
 * next request by method name, and that request cancels others still pending under the same name.
 */
#include "services/AdManager.h"

#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "services/AdNetworkController.h"

namespace {
AdNetworkController* adapter() {
    auto& a = AdNetworkController::_instance;
    return a ? a.get() : nullptr;
}
}  // namespace

void AdManager::resetStatics() { _instance.reset(); }

pf::Ref<AdManager> AdManager::Instance() {
    if (!_instance) {
        // An object already marked for destruction is passed over, so a duplicate on its way out
        // is not registered.
        if (auto found = pf::findObjectOfType<AdManager>(); found && !found->gameObject().destroyPending())
            _instance = found;
    }
    return _instance ? _instance : pf::Ref<AdManager>{};
}

void AdManager::awake() {
    if (_instance && _instance.get() != this) {
        // A later copy (its scene loaded again): gone before it counts.
        gameObject().setActive(false);
        pf::destroy(gameObject());
        return;
    }
    pf::setCurrent(_instance, *this);
    pf::dontDestroyOnLoad(gameObject());
    // Writes the zero out so the key exists from the first launch on; the increment below then
    // makes that launch 1.
    if (pf::prefs::getInt(kSessionCountKey, 0) == 0) pf::prefs::setInt(kSessionCountKey, 0);
    if (pf::prefs::getInt(kRateClickKey, 0) == 0) pf::prefs::setInt(kRateClickKey, 0);
    pf::prefs::setInt(kSessionCountKey, pf::prefs::getInt(kSessionCountKey, 0) + 1);
}

void AdManager::ShowInterstitial() {
    auto* a = adapter();
    if (!a) return;
    bool shown = a->ShowInterstitialAd();
    // The next one is asked for whether or not this one showed.
    invoke("RequestInterstitial", 2.0f);
    if (shown) pf::log::info("Show Ad");
}

void AdManager::RequestInterstitial() {
    auto* a = adapter();
    if (!a) return;
    a->RequestAndLoadInterstitialAd();
    // Two shows close together ask for one load.
    cancelInvoke("RequestInterstitial");
}

void AdManager::ShowAppOpenad() {
    auto* a = adapter();
    if (!a) return;
    bool shown = a->ShowAppOpenAd();
    // Scheduled even when nothing was shown, so a failed show still leads to a fresh load.
    invoke("Requestappopenad", 0.5f);
    if (shown)
        pf::log::info("Show Open Ad");
    else
        pf::log::info("No app-open advertisement to show");
}

void AdManager::Requestappopenad() {
    auto* a = adapter();
    if (!a) return;
    a->RequestAndLoadAppOpenAd();
    cancelInvoke("Requestappopenad");
}

void AdManager::ShowRewarded() {
    if (auto* a = adapter()) a->ShowRewardedAd();
}

void AdManager::ShowBanner() {
    if (auto* a = adapter()) a->RequestBannerAd();
}

void AdManager::HideBanner() {
    if (auto* a = adapter()) a->DestroyBannerAd();
}

void AdManager::OnRewardedEarned() {
    // Only 1 is reset; other values stay as they are.
    if (rewardType == 1) rewardType = 0;
}

void AdManager::RateUS() {
    // Recorded only when the store page really opened.
    if (pf::device::openUrl(StorePageAddress + PackageName)) pf::prefs::setInt(kRateClickKey, 1);
}

void AdManager::ShowMoregames() { pf::device::openUrl(DeveloperPageAddress); }
