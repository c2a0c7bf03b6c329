#pragma once
// The board the engine benchmarks play on: a fresh world, a 9 x 9 level with
// six colours and plain floor, loaded as its own scene.
#include <vector>

#include "engine/GameManager.h"
#include "engine/InGameOptions.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "level_map/TargetBoard.h"
#include "levels/LevelVO.h"
#include "platform/core.h"
#include "platform/rng.h"
#include "scenes/ingame_scene.h"

namespace benchsupport {

inline GameManager* loadBenchBoard(const char* scene, int buildIndex, bool preStartRemoval,
                                   unsigned long long seed) {
    static bool registered = false;
    if (!registered) {
        scenes::registerInGame();
        registered = true;
    }
    pf::resetWorld();
    pf::rng::seed(seed);
    LevelVO& rec = levelRecord();
    rec = LevelVO{};
    rec.bwidth = 9;
    rec.bheight = 9;
    rec.activeCandyNums = 6;
    rec.starsScoreNumber = 100000;
    const std::vector<int> zeros(81, 0), ones(81, 1);
    TargetBoard::PregameValues = {zeros, ones, zeros, zeros};
    InGameOptions opts;
    opts.eliminatePreStartMatch = preStartRemoval;
    pf::registerScene(scene, buildIndex, [opts] { scenes::buildInGame(opts); });
    pf::loadSceneNow(scene);
    return KRVUtils::gm.get();
}

}  // namespace benchsupport
