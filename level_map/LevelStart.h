#pragma once
// The road from the level file to the level scene while the map does not exist
// yet: the level reader's hooks, the kept level data object, and the opening of
// the chosen level through the target board.
namespace levelstart {

// Connects the level reader to the map's statics (chosen level, level count,
// stars string), the economy's level count and the HTTP download. Idempotent.
void installHooks();

// Makes sure the kept "LevelData" object exists and the level file is loaded,
// then opens the chosen level (LoadThisLevel::lvlnum; level 1 when none is
// chosen) on the target board. False when no level could be opened.
bool openChosenLevel();

}  // namespace levelstart
