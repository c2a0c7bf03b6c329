/*
 * Gathers the registration calls of the separate scene modules into one function and names the
 * scene to open first, as a plain string that has to match a registered scene's name.
 */
#include "scenes/scenes.h"

#include "platform/core.h"
#include "platform/log.h"
#include "scenes/friends_popups.h"
#include "scenes/front_end_scenes.h"
#include "scenes/ingame_scene.h"
#include "scenes/levelselection_scene.h"
#include "scenes/segment_map_scene.h"

namespace scenes {

void registerAll() {
    registerInGame();
    registerStartUp();
    registerLoadingInterstitial();
    registerLevelSelection();
    registerSegmentMap();
    registerTitle();
    registerOlderTitle();
    registerFriendsTemplates();
    registerFriendsHolder();
}

std::string firstScene() { return "Splash"; }

}  // namespace scenes
