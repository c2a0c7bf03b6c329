#pragma once
// The pre-level target board of the map: opened by a tap on an unlocked level,
// it reads the level, shows its number, target, earned stars and the three
// booster slots, and hands the chosen level to the level scene when Play is
// pressed: the number and its four per-cell lists (panel codes, panel
// strengths, preset specials, preset colours; rows from the top row down, left
// to right), with the current level record reset and refilled by the reader.
// It also carries the map's sound and music switches, the dimmer behind the
// booster panel and the pulsing play button.
#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"

class levelSelectionScript;

class TargetBoard : public pf::Component {
  public:
    // ---- Run-wide: what the level scene reads after the map is gone ----
    static inline std::vector<std::vector<int>> PregameValues;
    // The level number of the last opening.
    static inline int LevelNo;
    // The board of the current map (kept readable after the map is left).
    static inline pf::Current<TargetBoard> obj;
    static inline pf::Current<levelSelectionScript> lvlSelection;

    // The friends' score strip under the board, when the scene has one; each may be left empty.
    struct Services {
        std::function<void(float y)> setFriendsStripY;
        std::function<void(int level)> loadFriendsScores;
    };
    static inline Services services;

    // ---- Scene objects ----
    pf::Ref<pf::GameObject> levelno_text, target_Score, SelectBoosters;  // text labels
    pf::Ref<pf::GameObject> star1, star2, star3;  // their common parent is the star group
    pf::Ref<pf::GameObject> TB_Close, PlayButton, selectBoosterStrip, backGround;
    pf::Ref<pf::GameObject> beforeLevelFBUsers, beforeLevelFBStr, targetFB;
    pf::Ref<pf::GameObject> BS_PlusImg1, BS_PlusImg2, BS_PlusImg3;
    pf::Ref<pf::GameObject> Booster1_plustext, Booster2_plustext, Booster3_plustext;
    pf::Ref<pf::GameObject> B_plus1, B_plus2, B_plus3;
    pf::Ref<pf::GameObject> Booster1_Lock, Booster2_Lock, Booster3_Lock;
    pf::Ref<pf::GameObject> Booster1_Unlock, Booster2_Unlock, Booster3_Unlock;
    pf::Ref<pf::GameObject> Booster1, Booster2, Booster3;  // the slots
    // Per slot: the ring and tick shown while its booster is chosen for the level.
    pf::Ref<pf::GameObject> Booster1_Selected, Booster2_Selected, Booster3_Selected;
    pf::Ref<pf::GameObject> BlackImage;  // the dimmer behind the booster panel
    // True while the prize wheel's frame is closed or closing.
    bool spinCloseBtnClicked = true;

    // The slot unlock levels ("levelsUnlock_87" at least this).
    static constexpr int kSlotUnlock[3] = {4, 11, 12};

    void awake() override;
    // The slots' counts follow the store (a pack bought, a prize won).
    void update() override;

    // Fills the slots from the unlocked level and the owned boosters.
    void boosterInit();
    // Each slot's count, or its "+" when none is owned.
    void showBoosterCounts();
    // Each slot's chosen mark: on while its booster is chosen and owned.
    void showChoices();
    // Opens the board for level no; false (the board stays closed, the map's
    // state 0) when the level cannot be read.
    bool ShowElements(int no);
    void DisplayStars(char c);
    // Clears the booster choices and slides the board out; the map's state is the caller's.
    void HideTarget();
    void MoveTarget();

    // ---- Looks ----
    void initScaleValue();
    void beforeLevelDispalyAnimations();
    void playButtonAnim1();
    void playButtonAnim2();
    void ShowBlackImage();
    void HideBlackImage();
    void ShowPurchaseDonePage() {}

    // ---- The prize wheel's frame ----
    void showSpinWheel();
    // Stops the wheel and closes its prize display; the map's state and backdrop are the caller's.
    void hideSpinWheel();

    // ---- The map's sound and music switches ----
    void SoundOff();
    void SoundOn();
    void MusicOff();
    void MusicOn();
    void setSounds();

    // The logic of opening the board for level no: the record reset, the number,
    // and the chosen level (LoadThisLevel::lvlnum) parsed into the record and the
    // lists. False when the level cannot be read (the lists are then empty).
    static bool OpenLevel(int no);
    // The record's reset before the reader fills it; also disarms the in-level
    // power-ups and the free swap.
    static void Resettarget();

    static void resetStatics();

    PF_METHODS(TargetBoard, pf::Component, PF_M(TargetBoard, initScaleValue),
               PF_M(TargetBoard, playButtonAnim1), PF_M(TargetBoard, playButtonAnim2),
               PF_M(TargetBoard, HideTarget), PF_M(TargetBoard, ShowBlackImage),
               PF_M(TargetBoard, HideBlackImage), PF_M(TargetBoard, ShowPurchaseDonePage),
               PF_M(TargetBoard, SoundOff), PF_M(TargetBoard, SoundOn), PF_M(TargetBoard, MusicOff),
               PF_M(TargetBoard, MusicOn), PF_M(TargetBoard, setSounds), PF_M(TargetBoard, showSpinWheel),
               PF_M(TargetBoard, hideSpinWheel))

  private:
    unsigned long storeSeen_ = 0;
};
