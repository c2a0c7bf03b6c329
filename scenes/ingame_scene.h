#pragma once
// The level scene "InGame": the board, its type managers, the goal tracker and
// the star bar, with the visuals' templates.
struct InGameOptions;  // engine/InGameOptions.h

namespace scenes {

void registerInGame();
// Builds the level scene's objects from the current level record and lists.
void buildInGame(const InGameOptions& options);
}  // namespace scenes
