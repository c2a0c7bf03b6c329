#pragma once
// The current level record as the board reads and writes it (its fields: levels/LevelVO.h).
class LevelVO;

LevelVO& levelRecord();
