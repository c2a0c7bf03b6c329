#pragma once
// The friends' score strip's loader: the entry through which the target board
// and the level-end pages ask for a level's friends' scores, and the delayed
// making live of the strip. No friends' score source exists yet, so asking
// clears the strip and allows it again, and nothing creates tiles.
#include <optional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "services/FriendRecords.h"

class parseScoreLoaderScript : public pf::Component {
  public:
    static inline pf::Current<parseScoreLoaderScript> obj;
    // Ids of the player's friends who also play; none until copied from the friends hub.
    static inline std::optional<std::vector<std::string>> AppFriendsIDAry;
    // The friends shown on the level map; none until a friends' level source fills it.
    static inline std::optional<std::vector<AppFriends>> currentPlayingFriends;
    static void resetStatics();

    // Set in the scene.
    bool callSlider = false;
    bool visibleList = false;

    int noOfItems = 0;
    int LevelNo = 0;

    void awake() override;
    void update() override;

    void getAllScoresFromParse(int level);
    void createSlider();
    void SetAppFriendsArray();
    static void GetPlayersIDWithLevel();
    static std::optional<std::vector<AppFriends>> CurrentPlayingFriends();

    PF_METHODS(parseScoreLoaderScript, pf::Component, PF_M(parseScoreLoaderScript, createSlider),
               PF_M(parseScoreLoaderScript, SetAppFriendsArray))
};
