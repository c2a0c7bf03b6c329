#pragma once
// The current level record as the board reads and writes it.
#include "levels/LevelVO.h"

LevelVO& levelRecord();
