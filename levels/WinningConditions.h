#pragma once
// The goal tracker of one level: goals and limits copied from the level record
// by the level loop, the goal counters' texts that the blockers update, and the
// goal icons that removed pieces fly to.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/render.h"

class GameManager;
class GamePiece;

class WinningConditions : public pf::Component {
public:
    static inline pf::Ref<WinningConditions> obj;
    static inline bool islevelfinish = false;

    float checkSpeed = 1;
    bool isScoreGame = false;
    int scoreToReach = 0;
    bool isClearShadedGame = false;
    bool isGetTypesGame = false;
    std::vector<int> numToGet = std::vector<int>(9, 0);
    bool isTreasureGame = false;
    bool isTimerGame = false;
    float TimeGiven = 120;
    bool isMaxMovesGame = false;
    int allowedMoves = 40;
    pf::Ref<pf::TextLabel> timeLabel, timeText, movesLabel, movesText;
    pf::Ref<GameManager> gm;
    float timeKeeper = 0;
    bool isGameOver = false;
    bool bscoredone = false, bshadeddone = false, btypesdone = false, btreasuresdone = false;
    bool bmovesdone = false;
    bool btimedone = false;

    // Goal display: the strip's counter texts and the fly-to targets.
    pf::Ref<pf::TextLabel> RockCountText, LockCountText, FrozenCountText, BearCountText, ShadedPanelText;
    std::vector<pf::Ref<pf::GameObject>> TargetRef;

    // Treasures.
    int numOfTreasures = 3;
    int maxOnScreen = 2;
    int chanceToSpawn = 10;
    std::vector<std::array<int, 2>> treasureGoal;
    std::vector<std::shared_ptr<GamePiece>> treasureList;
    int treasuresCollected = 0;
    int treasuresSpawned = 0;
    pf::Vec3 treasurepos;
    pf::Ref<pf::TextLabel> treasureLabel, treasureText;

    // May the refill bring in a new treasure now?
    bool canSpawnTreasure();

    // Shows a counter's value on one of the strip's texts (when the text exists).
    static void setCountText(const pf::Ref<pf::TextLabel>& label, int value) {
        if (label.alive()) label->text = std::to_string(value);
    }
};
