/*
 * Closes the prize wheel on a press: it puts the map's state back to 0, hides the dimming
 * background and has the target board hide the wheel.
 */
#include "level_map/Closeit.h"

#include <string>

#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionScript.h"
#include "platform/log.h"
#include "screen_services/RPlayer.h"

void Closeit::onPointerDown() {
    RPlayer::PlayClickIfAny();
    if (levelSelectionScript::lvlScrpt.alive()) {
        auto& map = *levelSelectionScript::lvlScrpt;
        // LoadThisLevel::tapped opens levels only in state 0, so this makes the nodes respond
        // again.
        map.prevGameState = 7;
        map.presGameState = 0;
        if (map.transparentBG.alive()) map.transparentBG->setActive(false);
    } else {
        pf::log::warning("prize wheel close: no map state");
    }
    if (TargetBoard::obj.alive())
        TargetBoard::obj->hideSpinWheel();
    else
        pf::log::warning("prize wheel close: no target board");
    auto* parent = transform().parent();
    pf::log::info("closeeeeee" + (parent ? parent->gameObject().name() : std::string()));
}
