#include "scenes/scenes.h"

#include "scenes/demo_scene.h"
#include "scenes/ingame_scene.h"

#include "platform/core.h"
#include "platform/log.h"

namespace scenes {

void registerAll() {
    registerInGame();
    registerDemoScene();
}

std::string firstScene() { return "InGame"; }

}  // namespace scenes
