#pragma once
// The button dispatcher of the map's pages: a press looks the pressed object's
// name up in a table of rows that ask the map's overlay state for a page change,
// flip a saved switch, or open the friends pop-up. Start-up adds the rows.
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core.h"

class levelSelectionScript;

class buttonClickEvents : public pf::Component {
  public:
    // The map's state machine, taken from "Main Camera" by each dispatcher created.
    static inline pf::Current<levelSelectionScript> lvl;

    // Services outside the map, when they exist; empty ones are skipped.
    struct Services {
        std::function<void()> openFriendsPopup;
    };
    static inline Services services;

    // What a press on a button of that name does, on the map's state machine. Filled once at
    // start-up like code, so a reset of run-wide state leaves the table alone.
    using Row = std::function<void(levelSelectionScript& map)>;
    static inline std::unordered_map<std::string, Row> rows;
    static void addRow(const std::string& name, Row row);
    // The scene's map state machine ("Main Camera"'s), and whether it is still there.
    static inline std::function<pf::Ref<levelSelectionScript>()> findMap;
    static inline std::function<bool()> mapAlive;

    void awake() override;
    void onPointerDown() override;
    // Dispatches a press on a button of that name.
    void dispatch(const std::string& n);

    static void resetStatics();
};
