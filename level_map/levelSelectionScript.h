#pragma once
// The map's overlay state: which page lies over the map (0 none, 1 options,
// 2 about, 5 get more lives, 6 free lives, 7 help or prize wheel, 8 target
// board), the page changes between them, and the map's set-up when it opens
// (the head-up buttons sliding in, the lives pages' pulse, the options panel
// and the help pictures). While the state is not 0 the map neither scrolls nor
// takes level taps, and the head-up buttons do nothing.
#include <string>
#include <vector>

#include "platform/core.h"

class levelSelectionScript : public pf::Component {
  public:
    // The current map's state machine. Kept after the map is destroyed, so the
    // level scene still sees the state the map left (8 after Play).
    static inline pf::Current<levelSelectionScript> lvlScrpt{pf::keepAfterDestroy};

    pf::Ref<pf::GameObject> transparentBG;  // the backdrop behind the pages
    int presGameState = 0;
    int prevGameState = 0;
    std::vector<std::string> hlepInstructions;  // the help pictures, in page order
    pf::Ref<pf::GameObject> helpInstObj;
    int helpInstructionIndex = 0;
    pf::Ref<pf::GameObject> sound_on, sound_off, music_on, music_off;

    // The state the map left, as the level nodes read it; a map that never
    // existed counts as a page being open, so nothing opens from elsewhere.
    static int presentState();

    void awake() override;
    void start() override;

    // The page change from prev to pres. Reads and writes neither state field:
    // callers write them first.
    void gameState(int prev, int pres);
    // The map's backdrop, over the map and its head-up buttons, under the pages.
    void showBackdrop(bool on);

    void initScaleValue();
    void playButtonAnim1();
    void playButtonAnim2();
    // The options panel in, each switch showing its saved setting.
    void showSettingsScreen();
    // The next help picture (the dispatcher calls it only below the last one).
    void helpNext();
    void showHelpNextObj();

    static void resetStatics();

    PF_METHODS(levelSelectionScript, pf::Component, PF_M(levelSelectionScript, initScaleValue),
               PF_M(levelSelectionScript, playButtonAnim1), PF_M(levelSelectionScript, playButtonAnim2),
               PF_M(levelSelectionScript, showSettingsScreen), PF_M(levelSelectionScript, helpNext),
               PF_M(levelSelectionScript, showHelpNextObj))

  private:
    void optionsOut(bool onward);
    void aboutIn();
    void aboutOut();
    void helpIn();
    void helpOut();
    void moreLivesIn();
    void moreLivesOut();
    void freeLivesIn();
    void freeLivesOut();
};
