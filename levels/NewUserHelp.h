#pragma once
// The tutorial layer of the level scene: the step table of the tutorial
// levels, the message box, the pointer, the OK and skip buttons and the pieces
// a step lifts in front of the dark overlay. The level loop's move branch and
// the closing of the goal intro drive it; `ButtonsHandler` shows the steps.
#include <array>
#include <string>
#include <vector>

#include "platform/core.h"

class NewUserHelp : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() {
        CurrenthelpNumber = 100;
        helpCount = 0;
        mee = {};
    }
    static inline int CurrenthelpNumber;  // 100: no tutorial step in progress
    static inline int helpCount;          // tutorial steps left; hints wait while >= 1
    static inline pf::Current<NewUserHelp> mee;
    static constexpr float kBoxX = -0.2782421f;  // the message box's x in every step

    // ---- Scene fields ----
    std::vector<std::string> messageTexture;  // the message box's picture per step number
    std::vector<std::string> messageLines;    // and the words written on it
    pf::Ref<pf::GameObject> arrowdirection, messagebox, okbtn, skip;
    float skipY = -15;  // where the skip button slides to, in the layer's units
    std::vector<pf::Ref<pf::GameObject>> highlightobjects;

    // One row of the step table: what a tutorial level starts with.
    struct Start {
        int level, helpCount, firstStep;
        bool afterHelp;  // play is let go 0.5 s after the set-up
    };
    // A cell a step lifts, and the depth it is lifted to.
    struct Lift {
        int x, y;
        float z = -6;
    };
    // What showing a step does.
    struct Step {
        int number;
        float boxY;
        std::vector<Lift> lifted;
        enum class Ok { None, Own, Layer } okMove = Ok::None;
        float okX = 0, okY = 0;
    };
    static const Start* startFor(int level);
    static const Step* stepFor(int number);
    // Steps reached by a move after a level's last step: they close the tutorial.
    static bool isEndStep(int number);

    void start() override;  // first frame: the step table for the chosen level
    void onDestroy() override;

    void AfterHelp();
    // The goal intro closed on a tutorial level with tutorials on.
    void startTutorial();
    // The move branch: the lifted pieces go back, the box and pointer go away.
    void moveAway(int randMove);
    // Every piece the last step lifted goes back behind the overlay.
    void putBackLifted();
    // Lifts the visuals of the step's cells in front of the overlay.
    void lift(const std::vector<Lift>& cells);
    // Where the message box sits for a step that asks for `wantedY` (layer
    // units): the nearest height that covers no lifted piece nor the skip
    // button and keeps the box on the screen.
    float seatBox(float wantedY) const;
    // Overlay and layer off, no step in progress.
    void hideTutorial();
    // True once per shown step: the OK press acts on it.
    bool takeOkPress();
    void stepShown() { okArmed_ = true; }

    PF_METHODS(NewUserHelp, pf::Component, PF_M(NewUserHelp, AfterHelp))

  private:
    int pendingHelpCount_ = -1;  // the table's count, set when the tutorial really starts
    bool okArmed_ = false;
};
