#include "scenes/scenes.h"

#include "platform/core.h"
#include "platform/log.h"
#include "scenes/ingame_scene.h"

namespace scenes {

void registerAll() {
    registerInGame();
    
}

std::string firstScene() { return "InGame"; }

}  // namespace scenes
