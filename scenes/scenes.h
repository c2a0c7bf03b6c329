#pragma once
// Registers every scene and template of the game.
#include <string>

namespace scenes {
void registerAll();
// The scene the game opens with.
std::string firstScene();
}  // namespace scenes
