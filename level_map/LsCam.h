#pragma once
// The segment map's opening: friends' markers on their levels, two clouds
// parting under an intro camera, then the view switches to the map camera.
#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"

class LsCam : public pf::Component {
  public:
    struct Services {
        // The levels of the friends playing elsewhere, in list order; empty hook: no list.
        std::function<std::vector<int>()> playingFriendsLevels;
    };
    static inline Services services;

    pf::Ref<pf::GameObject> cam1, cam2;
    pf::Ref<pf::GameObject> Cloud1, Cloud2;
    std::string CustomProfile;  // template of a friend's marker

    void start() override;
    void ShowFriendsProfiles();
    // Intro camera off, map camera on; the completion of the second cloud's move.
    void CamAnim2();

    static void resetStatics() { services = {}; }

    PF_METHODS(LsCam, pf::Component, PF_M(LsCam, ShowFriendsProfiles), PF_M(LsCam, CamAnim2))
};
