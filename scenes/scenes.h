#pragma once
// Registers every scene and template of the game.
#include <string>

namespace scenes {
void registerAll();
// The scene the game opens with.
std::string firstScene();
// Writes a PNG of the last frame; false when rendering is unavailable.
bool writeScreenshot(const std::string& path);
}  // namespace scenes
