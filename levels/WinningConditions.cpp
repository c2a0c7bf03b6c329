#include "levels/WinningConditions.h"

#include <algorithm>

#include "platform/rng.h"

bool WinningConditions::canSpawnTreasure() {
    if (!isTreasureGame) return false;
    const int onBoard = static_cast<int>(treasureList.size());
    if (treasuresCollected + onBoard >= numOfTreasures) return false;
    if (onBoard >= maxOnScreen) return false;
    // A chance outside 1..100 would make the draw's range empty or meaningless.
    const int chance = std::clamp(chanceToSpawn, 1, 100);
    const int k = static_cast<int>(1.0 / (static_cast<double>(chance) / 100.0));
    return pf::rng::range(0, k) == 0;
}
