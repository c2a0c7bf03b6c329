/*
 * Connects requests for a level's scores to the strip in the scene. getAllScoresFromParse clears
 * the strip, lifts the forced hide and stores the level; once callSlider and visibleList are both
 * set, update schedules createSlider, which hands the count and the level to the strip.
 */
#include "services/parseScoreLoaderScript.h"

#include "platform/log.h"
#include "services/FBMainMenu.h"
#include "services/SliderControlHorizontal.h"

void parseScoreLoaderScript::resetStatics() {
    obj.reset();
    AppFriendsIDAry.reset();
    currentPlayingFriends.reset();
}

void parseScoreLoaderScript::awake() { pf::setCurrent(obj, *this); }

void parseScoreLoaderScript::update() {
    if (!(callSlider && visibleList)) return;
    pf::log::info("--------------- creating slider objects------------");
    // Lowered before scheduling, so that one request makes the strip live once and not again in
    // every frame.
    callSlider = false;
    invoke("createSlider", 0);
}

void parseScoreLoaderScript::createSlider() {
    pf::log::info("creating sliderController:::" + std::to_string(noOfItems));
    auto holder = pf::find("LevelSlider");
    auto strip =
        holder ? holder->getComponent<SliderControlHorizontal>() : pf::Ref<SliderControlHorizontal>{};
    if (!strip) {
        pf::log::warning("no \"LevelSlider\" strip in this scene; the friends' scores are not shown");
        return;
    }
    // Both values go in before the call, because createStoredLevels computes its bounds from
    // totalButtons.
    strip->totalButtons = noOfItems;
    strip->levelNumber = LevelNo;
    strip->createStoredLevels();
}

void parseScoreLoaderScript::getAllScoresFromParse(int level) {
    // The ids themselves stay out of the log.
    pf::log::info("----- getAllScoresFromParse----missionNo:" + std::to_string(level) +
                  "AppFriends=" + std::to_string(AppFriendsIDAry ? AppFriendsIDAry->size() : 0));
    if (SliderControlHorizontal::mee) SliderControlHorizontal::mee->destroyObjects();
    SliderControlHorizontal::IsForcedHide = false;
    LevelNo = level;
}

void parseScoreLoaderScript::SetAppFriendsArray() {
    // This is a copy: ids added to the hub later show up here only after another call.
    AppFriendsIDAry =
        std::vector<std::string>(FBMainMenu::AppFriendIds.begin(), FBMainMenu::AppFriendIds.end());
    pf::log::info("found ParseFB frnds Count=" + std::to_string(AppFriendsIDAry->size()));
    GetPlayersIDWithLevel();
}

void parseScoreLoaderScript::GetPlayersIDWithLevel() {
    pf::log::info("--- Getting Current Level FB Frnds Pos--- ");
}

std::optional<std::vector<AppFriends>> parseScoreLoaderScript::CurrentPlayingFriends() {
    // An empty but filled list is returned as it is; only a list that was never set reaches the
    // log lines below.
    if (currentPlayingFriends) return currentPlayingFriends;
    GetPlayersIDWithLevel();
    pf::log::info("No Friends are playing this game");
    return std::nullopt;
}
