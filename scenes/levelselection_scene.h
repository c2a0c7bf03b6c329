#pragma once
// The level map scene "levelSelection" and its templates.
namespace scenes {
void registerLevelSelection();
}  // namespace scenes
