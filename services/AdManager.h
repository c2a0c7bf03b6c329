#pragma once
// The one object through which the game asks for advertisements. It is kept for
// the whole run (a later copy destroys itself before it counts anything), counts
// the launches in "sessioncount", forwards its shows to the ad network adapter
// and asks for the next advertisement of the same kind a little later.
#include <string>

#include "platform/core.h"

class AdManager : public pf::Component {
  public:
    static inline pf::Current<AdManager> _instance;
    // The registered facade, else one found among the loaded objects (then
    // registered); none when there is none. Callers skip their advertisement then.
    static pf::Ref<AdManager> Instance();
    static void resetStatics();

    static constexpr const char* kSessionCountKey = "sessioncount";
    static constexpr const char* kRateClickKey = "Rateclick";

    // Set in the scene.
    std::string PackageName;
    std::string StorePageAddress;      // the package name is appended
    std::string DeveloperPageAddress;  // the maker's page on the store
    int rewardType = 0;

    void awake() override;

    void ShowInterstitial();
    void RequestInterstitial();
    void ShowAppOpenad();
    void Requestappopenad();
    void ShowRewarded();
    void ShowBanner();
    void HideBanner();
    void OnRewardedEarned();
    void RateUS();
    void ShowMoregames();

    PF_METHODS(AdManager, pf::Component, PF_M(AdManager, ShowInterstitial),
               PF_M(AdManager, RequestInterstitial), PF_M(AdManager, ShowAppOpenad),
               PF_M(AdManager, Requestappopenad), PF_M(AdManager, ShowRewarded), PF_M(AdManager, ShowBanner),
               PF_M(AdManager, HideBanner), PF_M(AdManager, OnRewardedEarned), PF_M(AdManager, RateUS),
               PF_M(AdManager, ShowMoregames))
};
