#include "scenes/scenes.h"

#include "platform/core.h"
#include "platform/log.h"
#include "scenes/front_end_scenes.h"
#include "scenes/ingame_scene.h"

namespace scenes {

void registerAll() {
    registerInGame();
    registerLoadingInterstitial();
}

std::string firstScene() { return "InGame"; }

}  // namespace scenes
