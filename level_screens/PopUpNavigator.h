#pragma once
// The level scene's page controller: the continue offers, the level-failed and
// level-complete pages, the pause page with its restart and quit confirmations,
// the options, about and help pages, the page bookkeeping with its re-open, the
// dimmer, the endless pulse of the replay button and hearts, and the in-level
// sound and music switches. Pages are groups of scene objects that stay in the scene and
// are tweened in and out.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"

class AudioPlayer;

class PopUpNavigator : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    // ---- Statics: they live for the whole run, not for one scene ----
    static inline pf::Current<PopUpNavigator> obj;
    static inline std::string prevPop1;
    static inline std::string prevPop2;
    static inline bool isContinuedGame;

    // ---- Services outside the level scene, when they exist ----
    // Each may be left empty; the step that needs it is then skipped.
    struct Services {
        std::function<void(int level)> loadFriendsScores;  // friends' strip for a level
        std::function<void(float y)> setFriendsStripY;
        std::function<void(bool on)> setFriendsStripScrolling;
        std::function<void(const std::string& key, int value)> saveUserData;
        std::function<int()> levelCount;   // number of levels on the map
        std::function<int()> chosenLevel;  // the level chosen on the map
    };
    static inline Services services;

    // ---- Shared page fields ----
    pf::Ref<pf::GameObject> blackbg, pauseTransparentBG;
    pf::Ref<pf::GameObject> endgame;  // its parent: the out-of-moves offer page
    pf::Ref<pf::GameObject> Quit;     // its parent: the out-of-time offer page
    pf::Ref<pf::GameObject> LEVELNO;
    pf::Ref<pf::GameObject> Yours_score_tittle, Yours_score, Best_score_tittle, Best_score;
    pf::Ref<pf::GameObject> star1, star2, star3;
    pf::Ref<pf::GameObject> Booster_Popup, boosterunlock, Replay_button, panelBackGround;
    int levelEndState = 0;  // 0 playing, 1 level complete shown, 2 level failed shown
    pf::Ref<AudioPlayer> ap;

    // ---- Level failed ----
    pf::Ref<pf::GameObject> LevelFailBg, LF_Close, LF_FB, levelEndTargetHolder;

    // ---- Level complete ----
    pf::Ref<pf::GameObject> LevelCompleteBg, LEVEL_NO, awesome;
    std::vector<std::string> LCPraisingTxt;  // praise sprites, one per star count
    pf::Ref<pf::GameObject> Next_button, FB_Share, FB_BT, LC_Close;
    pf::Ref<pf::GameObject> Effect, StarEff_1_posi, StarEff_2_posi, StarEff_3_posi, Effect_posi;
    pf::Ref<pf::GameObject> boostername, boosternametxt, boosternametxt2;
    pf::Ref<pf::GameObject> lolipop_pwr, chacoplus_pwr, grid_pwr, magic_pwr, swap_pwr;
    pf::Ref<pf::GameObject> levelCompleteShield;  // catches presses while the page is up
    std::vector<int> High_Score;

    // ---- What the pages put out of sight ----
    // The head-up row and the power-up strip: the result pages' titles and corner
    // buttons stand where they are. The tutorial's dimmer, message and buttons: they
    // would show through the dimmers of the pause pages and the result pages.
    std::vector<pf::Ref<pf::GameObject>> headUpRow, tutorialLayer;
    // Moves the objects, with everything under them, to a layer no camera draws or
    // picks from, or back to the board's layer. Their own state is left alone.
    static void setInSight(const std::vector<pf::Ref<pf::GameObject>>& objects, bool inSight);
    // The tutorial is in sight only while no page over the board is open.
    void updateTutorialSight();

    // ---- Pause, confirmations, options, about and help ----
    pf::Ref<pf::GameObject> sound_on, sound_off, music_on, music_off;
    std::vector<std::string> hlepInstructions;  // help pictures in page order
    pf::Ref<pf::GameObject> helpInstObj;
    int helpInstructionIndex = 0;

    // ---- Lifecycle ----
    void awake() override;  // creation set-up
    void start() override;  // first-enable set-up, once the whole scene exists

    // ---- Shared operations ----
    void hideNoMovesPop();
    void hideNoTimePop();
    void HideLevelFail();
    void HideAllPages();
    void ShowPrevPopup();
    void SoundOff();
    void SoundOn();
    void MusicOff();
    void MusicOn();
    void setSounds();
    void initScaleValue();
    void resetInitialValues();
    void playButtonAnim1();
    void playButtonAnim2();
    void callLevelFailedScreen();
    void ShowBoosterPopUp();
    // Takes the attempt's life: at most one per level scene, whichever page or
    // button gives the attempt up.
    void takeAttemptLife();

    // ---- Pause page and confirmations ----
    void showPauseScreen();
    void hidePauseScreen();
    void hideQuickPause();
    void showQuitScreen(int quitType);
    void hideFinalQuitScreen();
    void endGameClick();
    void hideTransparentBG();

    // ---- Options, about and help ----
    // With an index: 1 from the pause page, 2 from the help page, others nothing;
    // without one (a delayed call by name) the options page comes in.
    void showSettingsScreen(const pf::Arg& index);
    void hideSettingsScreen();
    void hideQuickSettingsScreen();
    void showAboutScreen();
    void hideAboutScreen();
    void showHelpScreen();
    void helpNext();
    void showHelpNextObj();
    // A hint or notification switch shows its On member unless the key holds 0.
    static bool switchShowsOn(const std::string& key);
    void cancelPageCalls();

    // ---- Continue offers and level failed ----
    void showNoMovesPop();
    void showNoTimePop();
    void OkClicked();
    void KeepPlayingClicked();
    void TimekeepPlayin();
    void ShowLevelFail();

    // ---- Level complete ----
    void ShowLeveComplete();
    void SetHighScoresOnUpdate();
    void checkUnlock();
    void ShowScore();
    void ShowStars2();
    void ShowStars3();
    void StarEffect() {}
    void Delayadd() {}
    void playbgsndfun();
    void showUnlockPower();
    void hideUnlockPower();
    pf::Routine HandleFBScroller();
    void DisplayStars(int num);

    // The power-up unlocked by winning a level: its saved flag, its place in the
    // five pictures (lollipop, cross, grid, magic, swap) and its banner's lines.
    struct Unlock {
        const char* flag;
        int picture;
        const char *name, *line1, *line2;
    };
    static const Unlock* unlockFor(int level);

    // The number of the level in play (counted from 1), and the number of levels.
    static int currentLevelNo();
    static int levelCount();
    // Stars earned for a bar length: 3 from 60, 2 from 35, otherwise 1.
    static int starsForBar(float barDisplay);
    // The stars string with character level - 1 raised to stars (never lowered),
    // padded with '0' to at least `length` characters; other non-digits read as 0.
    static std::string raisedStars(std::string stored, int level, int stars, int length);
    // A won level's result, in one transaction: its stars and best score raised, the
    // best-score array grown to every level, the next level opened. Never lowers
    // anything. False when the store refused it (then nothing of it was written).
    static bool saveLevelResult(int level, int stars, std::int64_t score);

    PF_METHODS(PopUpNavigator, pf::Component, PF_M(PopUpNavigator, hideNoMovesPop),
               PF_M(PopUpNavigator, hideNoTimePop), PF_M(PopUpNavigator, HideLevelFail),
               PF_M(PopUpNavigator, HideAllPages), PF_M(PopUpNavigator, ShowPrevPopup),
               PF_M(PopUpNavigator, SoundOff), PF_M(PopUpNavigator, SoundOn), PF_M(PopUpNavigator, MusicOff),
               PF_M(PopUpNavigator, MusicOn), PF_M(PopUpNavigator, setSounds),
               PF_M(PopUpNavigator, initScaleValue), PF_M(PopUpNavigator, resetInitialValues),
               PF_M(PopUpNavigator, playButtonAnim1), PF_M(PopUpNavigator, playButtonAnim2),
               PF_M(PopUpNavigator, callLevelFailedScreen), PF_M(PopUpNavigator, ShowBoosterPopUp),
               PF_M(PopUpNavigator, showNoMovesPop), PF_M(PopUpNavigator, showNoTimePop),
               PF_M(PopUpNavigator, OkClicked), PF_M(PopUpNavigator, KeepPlayingClicked),
               PF_M(PopUpNavigator, TimekeepPlayin), PF_M(PopUpNavigator, ShowLevelFail),
               PF_M(PopUpNavigator, ShowLeveComplete), PF_M(PopUpNavigator, SetHighScoresOnUpdate),
               PF_M(PopUpNavigator, checkUnlock), PF_M(PopUpNavigator, ShowScore),
               PF_M(PopUpNavigator, ShowStars2), PF_M(PopUpNavigator, ShowStars3),
               PF_M(PopUpNavigator, StarEffect), PF_M(PopUpNavigator, Delayadd),
               PF_M(PopUpNavigator, playbgsndfun), PF_M(PopUpNavigator, showUnlockPower),
               PF_M(PopUpNavigator, hideUnlockPower), PF_M(PopUpNavigator, DisplayStars),
               PF_M(PopUpNavigator, showPauseScreen), PF_M(PopUpNavigator, hidePauseScreen),
               PF_M(PopUpNavigator, hideQuickPause), PF_M(PopUpNavigator, showQuitScreen),
               PF_M(PopUpNavigator, hideFinalQuitScreen), PF_M(PopUpNavigator, endGameClick),
               PF_M(PopUpNavigator, hideTransparentBG), PF_M(PopUpNavigator, showSettingsScreen),
               PF_M(PopUpNavigator, hideSettingsScreen), PF_M(PopUpNavigator, hideQuickSettingsScreen),
               PF_M(PopUpNavigator, showAboutScreen), PF_M(PopUpNavigator, hideAboutScreen),
               PF_M(PopUpNavigator, showHelpScreen), PF_M(PopUpNavigator, helpNext),
               PF_M(PopUpNavigator, showHelpNextObj))

  private:
    void record(const char* opener);
    void setText(const pf::Ref<pf::GameObject>& o, const std::string& text);
    void seatGoalList(pf::Vec3 localPosition);
    void showStar(const pf::Ref<pf::GameObject>& star, const pf::Ref<pf::GameObject>& place, int clip,
                  const char* next);
    void closeQuitScreen();
    void pauseIn(float backdropAt, float restAt);
    void endLevelForQuit();
    bool lifeTaken_ = false;    // one life per level scene, however the attempt ends
    bool resultSaved_ = false;  // the level-complete page saves once per level scene
};
