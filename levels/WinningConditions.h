#pragma once
// The goal tracker of one level: goals and limits copied from the level record
// by the level loop, the goal check and the level clock, the continue and
// give-up operations of the offer pages, the end-of-level sequence, the three
// goal displays (intro panel, in-play strip, goal list) and the treasures.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/render.h"
#include "platform/routines.h"

class Board;
class GameManager;
class GamePiece;

class WinningConditions : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    static inline pf::Current<WinningConditions> obj;
    static inline bool islevelfinish;

    // Boards built only to exercise the engine (tests, benchmarks) have no goals:
    // with this off the first frame starts no goal check, clock or intro.
    bool trackGoals = true;

    // ---- Goals, limits, clock and state ----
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

    // ---- End of level ----
    bool specialTheLeftovers = true;
    float secondsPerSpecial = 5;
    int movesPerSpecial = 1;
    bool popSpecialsBeforeEnd = true;
    float remainingTime = 0;

    // ---- Goal display ----
    pf::Ref<pf::GameObject> placeholderPanel, targetTextHolder, textHolder;
    std::array<pf::Ref<pf::TextLabel>, 9> desc;
    pf::Ref<pf::TextLabel> RockCountText, LockCountText, FrozenCountText, BearCountText, ShadedPanelText;
    pf::Ref<pf::TextLabel> targetScore;
    std::vector<pf::Ref<pf::GameObject>> TargetRef;
    pf::Ref<pf::GameObject> LCtargetObjsHolder;
    pf::Ref<pf::TextLabel> LCtargetScore, LCtargetScoreDash, LCtargetScoreToReach;
    std::array<pf::Ref<pf::TextLabel>, 9> targetGameTypeObj;
    pf::Ref<pf::TextLabel> LCRockCountTxt, LCLockCountTxt, LCFrozenCountTxt, LCBearCountTxt, LCShadedCountTxt,
        LCTreasureCountTxt;
    std::array<pf::Ref<pf::GameObject>, 9> gameTypeAchSign;
    pf::Ref<pf::GameObject> LCScoreAchTickMark, LCRockAchTickMark, LCLockAchTickMark, LCFrozenAchTickMark,
        LCBearAchTickMark, LCShadedAchTickMark, LCTreasureAchTickMark;
    std::array<std::string, 2> targetAchTickSign{"tick_done", "tick_todo"};  // 0 reached, 1 not yet
    int totalRockCount = 0, totalLockCount = 0, totalFrozenCount = 0, totalBearCount = 0,
        totalShadedCount = 0, totalTreasureCount = 0;
    pf::Ref<pf::GameObject> HintTargetHolder;
    std::array<pf::Ref<pf::TextLabel>, 13> hintTargetText;
    pf::Ref<pf::GameObject> hintBaloon, targetOkBtn;
    float targetObjCount = 0;
    pf::Ref<pf::GameObject> img, targetGameObj;
    float targetObjNxtPosX = 0.5f;
    float hintTargetPosY = 0;
    int Cy = 0;
    float pieceWidth = 1.4f;
    float gapBtwTargetObjs = 4;
    float LCgapBtwTargetObjs = 6;
    float gapBtwHintTargetObj = 10;

    // ---- Treasures ----
    int numOfTreasures = 3;
    int maxOnScreen = 2;
    int chanceToSpawn = 10;
    std::vector<std::array<int, 2>> treasureGoal;
    std::vector<std::shared_ptr<GamePiece>> treasureList;
    int treasuresCollected = 0;
    int treasuresSpawned = 0;
    pf::Vec3 treasurepos;
    pf::Ref<pf::TextLabel> treasureLabel, treasureText;

    // ---- Lifecycle ----
    void awake() override;
    void start() override;
    void onDestroy() override;

    // ---- Goal check and clock ----
    pf::Routine routineCheck();
    pf::Routine timer();
    void StartTimer();
    bool checkLevelFinish();
    void CheckAddMovesTime();
    void checkTime();
    void checkScore();
    void checkMoves();
    void checkShaded();
    void checkNumsOfType();
    void GAMECONTINUE();
    void TIME_GAMECONTINUE();
    void GAMEOVER();
    void AfterHelp();
    void AddExtraTime(int secs);
    void CallGameOver();

    // ---- End of level ----
    pf::Routine PopUpCheck(std::string kind);
    pf::Routine gameOver(bool isOverd);
    bool convertMoves();
    bool convertTime();
    pf::Routine randomSpecialABoard();
    Board* getRandomBoard();
    bool hasRemainingSpecials();
    void popASpecialPiece();

    // ---- Goal display ----
    void findTargetObjCount();
    void setUpTypes();
    void gapCalCulation2();
    void LCTargetObjs();
    void ShowHintTarget();
    void gapCalCulation();
    void hintTargetHolderAnim();
    void callHideHintTarget();
    pf::Routine hidehintTarget();
    void targetCollectedCount();

    // ---- Treasures ----
    // May the refill bring in a new treasure now?
    bool canSpawnTreasure();
    pf::Routine collectTreasure();
    void checkTreasures();
    // The goal cells our level file relies on (see the definition).
    static std::vector<std::array<int, 2>> bottomRowGoals(const GameManager& gm);

    // Shows a counter's value on one of the strip's texts (when the text exists).
    static void setCountText(const pf::Ref<pf::TextLabel>& label, int value) {
        if (label.alive()) label->text = std::to_string(value);
    }
    // A whole number of seconds or moves as plain text ("15", "-5", "7.5").
    static std::string plainNumber(float v);

    PF_METHODS(WinningConditions, pf::Component, PF_M(WinningConditions, GAMECONTINUE),
               PF_M(WinningConditions, TIME_GAMECONTINUE), PF_M(WinningConditions, GAMEOVER),
               PF_M(WinningConditions, AfterHelp), PF_M(WinningConditions, AddExtraTime),
               PF_M(WinningConditions, CallGameOver), PF_M(WinningConditions, StartTimer),
               PF_M(WinningConditions, hintTargetHolderAnim), PF_M(WinningConditions, callHideHintTarget),
               PF_M(WinningConditions, targetCollectedCount))

  private:
    void startGoalRoutines();
    bool boardSettledForEnd() const;
    pf::Ref<pf::TextLabel> textCopy(const pf::Ref<pf::GameObject>& templ,
                                    const pf::Ref<pf::GameObject>& parent, const std::string& name,
                                    pf::Vec3 pos);
    pf::Ref<pf::GameObject> iconCopy(int pieceType, int skin, const pf::Ref<pf::GameObject>& parent,
                                     pf::Vec3 pos);
    pf::Ref<pf::GameObject> panelIconCopy(int panelType, int skin, const pf::Ref<pf::GameObject>& parent,
                                          pf::Vec3 pos);
    pf::Ref<pf::GameObject> tickMark(float x);
    void setTick(const pf::Ref<pf::GameObject>& tick, bool reached);
    static void fitTo(pf::GameObject& o, float s);
    void saveWin();
    bool intro_ = false;
    bool winSaved_ = false;
    int unlockedBefore_ = 1;  // the highest unlocked level before this win
};
