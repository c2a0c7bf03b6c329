#pragma once
// Receives the messages of the native host around the game: the install
// referrer, the answer to the rating prompt and a few page events, and writes
// the first-run values of the older key table. Kept for the whole run; a later
// copy destroys itself before it takes any message.
#include <string>
#include <string_view>

#include "platform/core.h"

// The older table of preference key names (fixed: nothing writes them).
struct GameEnums {
    static constexpr std::string_view Distance = "Distanceata";
    static constexpr std::string_view Coins = "CoinsEarned";
    static constexpr std::string_view Hats = "hats";
    static constexpr std::string_view Fruits = "fruits";
    static constexpr std::string_view Balls = "balls";
    static constexpr std::string_view Umbrells = "umbrellas";
    static constexpr std::string_view Trophies = "Trophies";
    static constexpr std::string_view Dice = "Dice";
    static constexpr std::string_view collectableStars = "Stars";
    static constexpr std::string_view MysteryBoxes = "MysteryBoxes";
    static constexpr std::string_view Char2Unlocked = "char2data";
    static constexpr std::string_view Char3Unlocked = "char3data";
    static constexpr std::string_view canShowHelp = "canShowHelp";
    static constexpr std::string_view IsAppStart = "something";
    static constexpr std::string_view Keys = "Keys";
    static constexpr std::string_view TotalUnlockedChars = "totalCharsUnlocked";
    static constexpr std::string_view charsLockStatus = "locksStatus";
    static constexpr std::string_view missionsUnlocked = "missionsUnlocked";
    static constexpr std::string_view missionStars = "ratings";
    static constexpr std::string_view isMuted = "isMuted";
    static constexpr std::string_view UNLOCKED_LEVELS = "unLockedLevelsCount";
};

class GameConfigs2015 : public pf::Component {
  public:
    static inline pf::Current<GameConfigs2015> mee;
    static inline std::string myrefff;
    static void resetStatics();

    // The host cannot be trusted with the length of what it sends.
    static constexpr size_t kMaxReferrerBytes = 1024;

    void awake() override;
    void start() override;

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
