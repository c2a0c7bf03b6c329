#pragma once
// The button dispatcher of the map's pages: a press compares the pressed
// object's name with the pages' button names and asks the map's overlay state
// for a page change, flips a saved switch, or opens the friends pop-up.
#include <functional>
#include <string>

#include "platform/core.h"

class levelSelectionScript;

class buttonClickEvents : public pf::Component {
  public:
    // The map's state machine, taken from "Main Camera" by each dispatcher created.
    static inline pf::Ref<levelSelectionScript> lvl;

    // Services outside the map, when they exist; empty ones are skipped.
    struct Services {
        std::function<void()> openFriendsPopup;
    };
    static inline Services services;

    void awake() override;
    void onPointerDown() override;
    // Dispatches a press on a button of that name.
    void dispatch(const std::string& n);

    static void resetStatics();
};
