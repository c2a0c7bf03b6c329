#pragma once
// The road from the level file to the level scene: the kept level data object and
// the opening of the chosen level through the target board.
namespace levelstart {

// Makes sure the kept "LevelData" object exists and the level file is loaded
// (the map needs the level count before it builds). False when no level file
// could be loaded.
bool ensureLevelData();

// Makes sure the level data is there (ensureLevelData), then opens the chosen level (LoadThisLevel::lvlnum;
// level 1 when none is chosen) on the target board. False when no level could be opened.
bool openChosenLevel();

// Fills the level record and the per-cell lists from the small built-in level
// file beside the packaged one (a level file with nothing to give). False when
// that cannot be read either.
bool openBuiltInLevel();

}  // namespace levelstart
