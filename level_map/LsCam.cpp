/*
 * Plays the map's opening: start places the friends' markers, parts the clouds and asks the
 * segment map for its pieces, and the end of the second cloud's move hands the view from cam1 to
 * cam2. That move waits 1 s and lasts 1.2 s, so the switch comes about 2.2 s in.
 */
#include "level_map/LsCam.h"

#include "level_map/LController.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"

void LsCam::start() {
    if (cam2.alive()) cam2->setActive(false);
    ShowFriendsProfiles();
    if (Cloud1.alive()) {
        pf::tween::moveTo(Cloud1).y(-10).time(1).delay(1);
        pf::tween::fadeTo(Cloud1).alpha(1).time(1).delay(1);
    }
    if (Cloud2.alive()) {
        pf::tween::moveTo(Cloud2).y(12).time(1.2f).delay(1).onComplete("CamAnim2", object());
        pf::tween::fadeTo(Cloud2).alpha(1).time(1).delay(1);
    }
    if (LController::obj.alive())
        LController::obj->ShowPieces();
    else
        pf::log::warning("LsCam: no segment map to show");
}

void LsCam::ShowFriendsProfiles() {
    if (!services.playingFriendsLevels) return;
    const std::vector<int> friends = services.playingFriendsLevels();
    if (friends.empty()) return;
    auto map = LController::obj.ref();
    if (!map.alive()) {
        pf::log::warning("LsCam: no segment map for the friends' markers");
        return;
    }
    const int own = pf::prefs::getInt("levelsUnlock_87", 1);
    const int nodes = static_cast<int>(map->levels.size());
    for (int level : friends) {
        // With levels 3, 7 and 90 in the list, an own level of 7 and 60 nodes, only level 3 gets a
        // marker.
        if (level == own || level > nodes) continue;  // the avatar stands there, or no node
        auto marker = pf::instantiate(CustomProfile);
        if (marker.isNull()) return;
        map->MoveIcon(marker, level, level, 0.11f);
    }
}

void LsCam::CamAnim2() {
    if (cam1.alive()) {
        if (auto c = cam1->getComponent<pf::Camera>()) c->setEnabled(false);
        cam1->setActive(false);
    }
    if (cam2.alive()) cam2->setActive(true);
}
