#pragma once
// The name-keyed button dispatcher of the level scene: a press on a button
// object looks the object's name up in a table of rows, one per literal button
// name (the older title's play button, the goal intro, the continue offers, the
// result pages, the pause page with its confirmations, the options, about and
// help pages with their switches, the exit board, the in-level sound and music
// icons). The rows reach across subsystems, so start-up adds them.
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core.h"

class onMouseDownFun : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    static inline std::string clickBtName;
    // Set by the give-up press on the out-of-moves offer; the end of the level clears it.
    static inline bool EndCLick;

    // Services outside the level scene, when they exist; empty ones are skipped.
    struct Services {
        std::function<bool()> friendsPopupOpen;  // presses are ignored while it is open
        std::function<void()> hideFriendsStrip;
        std::function<void()> showInterstitial;
        std::function<void()> nextClicked;  // the map walks the marker on to the next level
    };
    static inline Services services;

    // What a press on a button of that name does; `name` is the pressed name (one row may
    // serve a pair of switches). Filled once at start-up like code, so a reset of run-wide
    // state leaves the table and the operations alone.
    using Row = std::function<void(onMouseDownFun& pressed, const std::string& name)>;
    static inline std::unordered_map<std::string, Row> rows;
    static void addRow(const std::string& name, Row row);

    // The operations the dispatcher's delayed calls reach (filled at start-up).
    struct Operations {
        std::function<void()> resumeBoard;
        std::function<void(const std::string& slot)> showBooster;
        std::function<void()> showPrevPopup;
    };
    static inline Operations operations;

    void awake() override;
    void onPointerDown() override;
    // Dispatches a press on a button of that name (the object's own name on a press).
    void dispatch(const std::string& n);

    void runGame();
    void callToShowPrevPopup();
    // Opens the booster panel for the slot of the last "+" press.
    void ShowBooster();

    PF_METHODS(onMouseDownFun, pf::Component, PF_M(onMouseDownFun, runGame),
               PF_M(onMouseDownFun, callToShowPrevPopup), PF_M(onMouseDownFun, ShowBooster))
};
