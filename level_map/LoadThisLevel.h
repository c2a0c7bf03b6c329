#pragma once
// A level node on the map: shows the level's lock and earned stars, and a tap
// on it (its release) is the first step of a level's road: with no life left
// it opens the get-more-lives page, otherwise it chooses the level and opens
// the target board when the level is unlocked. In the level scene the same
// component serves the "OK Button", "skip" and "Exit" buttons on their press.
#include "platform/core.h"

class LoadThisLevel : public pf::Component {
  public:
    // The level chosen by the last accepted tap (0 until one is chosen). Run-wide.
    static inline int lvlnum;

    bool isLocked = false;
    bool isDisabled = false;
    int clevel = 0;
    pf::Ref<pf::GameObject> star1, star2, star3;
    pf::Ref<pf::GameObject> lvlLock;
    int CurrentLevelNumber = -1;

    void awake() override;
    void start() override;
    void onPointerDown() override;
    void onPointerUp() override;

    // Dims the stars, lights the earned ones and hides the lock of an unlocked level.
    void starSetup();
    // The level tap.
    void tapped();
    // The in-level "skip": the tutorial ends here and for the rest of the run.
    static void skipTutorial();

    static void resetStatics();

  private:
    // Where the pointer and this node were on the screen at the press: a press
    // that became a scroll of the map opens no level when it is released.
    pf::Vec2 pressPointer_, pressNode_;
    bool pressed_ = false;
    bool becameAScroll() const;
    pf::Vec2 nodeOnScreen() const;
};
