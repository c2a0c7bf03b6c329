#pragma once
// Receives the messages of the native host around the game: the install
// referrer, the answer to the rating prompt and a few page events, and writes
// the first-run values of the older key table. Kept for the whole run; a later
// copy destroys itself before it takes any message.
#include <string>

#include "platform/core.h"

// The older table of preference key names.
struct GameEnums {
    static inline std::string Distance = "Distanceata";
    static inline std::string Coins = "CoinsEarned";
    static inline std::string Hats = "hats";
    static inline std::string Fruits = "fruits";
    static inline std::string Balls = "balls";
    static inline std::string Umbrells = "umbrellas";
    static inline std::string Trophies = "Trophies";
    static inline std::string Dice = "Dice";
    static inline std::string collectableStars = "Stars";
    static inline std::string MysteryBoxes = "MysteryBoxes";
    static inline std::string Char2Unlocked = "char2data";
    static inline std::string Char3Unlocked = "char3data";
    static inline std::string canShowHelp = "canShowHelp";
    static inline std::string IsAppStart = "something";
    static inline std::string Keys = "Keys";
    static inline std::string TotalUnlockedChars = "totalCharsUnlocked";
    static inline std::string charsLockStatus = "locksStatus";
    static inline std::string missionsUnlocked = "missionsUnlocked";
    static inline std::string missionStars = "ratings";
    static inline std::string isMuted = "isMuted";
    static constexpr const char* UNLOCKED_LEVELS = "unLockedLevelsCount";
    static void resetStatics();
};

class GameConfigs2015 : public pf::Component {
  public:
    static inline pf::Ref<GameConfigs2015> mee;
    static inline std::string myrefff;
    static void resetStatics();

    // The host cannot be trusted with the length of what it sends.
    static constexpr size_t kMaxReferrerBytes = 1024;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void myreferrer(const std::string& r);
    void OnRateClicked(const std::string& answer);
    void OnEmail(const std::string& address);
    void onMenuPageAdEvent();
    void onLevelCompletePageAdEvent();
    void onLevelFailPageAdEvent() {}
    void onIngamePageEvent() {}
    void onOthersPageAdEvent();
    void onWebViewShow(const std::string& flag);
    void onWebViewHide();
    void fbdone() {}
    static void moreGames() {}

    PF_METHODS(GameConfigs2015, pf::Component, PF_M(GameConfigs2015, myreferrer),
               PF_M(GameConfigs2015, OnRateClicked), PF_M(GameConfigs2015, OnEmail),
               PF_M(GameConfigs2015, onMenuPageAdEvent), PF_M(GameConfigs2015, onLevelCompletePageAdEvent),
               PF_M(GameConfigs2015, onLevelFailPageAdEvent), PF_M(GameConfigs2015, onIngamePageEvent),
               PF_M(GameConfigs2015, onOthersPageAdEvent), PF_M(GameConfigs2015, onWebViewShow),
               PF_M(GameConfigs2015, onWebViewHide), PF_M(GameConfigs2015, fbdone),
               pf::MethodEntry<GameConfigs2015>("moreGames",
                                                [](GameConfigs2015&, const pf::Arg&) { moreGames(); }))

  private:
    bool processingRef = false;
    bool registered_ = false;
};
