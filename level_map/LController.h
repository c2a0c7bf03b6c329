#pragma once
// The segment level map: a column of equal segments stacked upwards, each
// holding a run of level nodes. When it is created it adds segments until
// there is a node for every level, numbers the nodes, sets their locks, puts
// the camera near the current level and walks the avatar onto it; each frame
// it scrolls the camera by vertical drags with a glide.
//
// Its statics are shared by the whole game: the level file's level count, the
// map's drag lock that overlay pages switch, and the flag the "next level"
// press leaves for the avatar walk.
#include <functional>
#include <vector>

#include "platform/core.h"

class LController : public pf::Component {
  public:
    // The level file's level count; set by the level reader once the file is loaded.
    static inline int totallevels;
    // The segment map of the current scene, when there is one.
    static inline pf::Current<LController> obj;
    // The map's drag lock: false while an overlay page covers the map.
    static inline bool isEnabled;
    // Set by the "next level" press; the next map build walks the avatar on and clears it.
    static inline bool isnextClicked;

    struct Services {
        std::function<void()> hideFriendsStrip;  // the friends' score strip, when there is one
    };
    static inline Services services;

    // Segments, bottom first: the base segment, then the one the build copies.
    // Each is a copy of a template (its name is the template's); the build adds
    // fresh copies of the same template. A segment's children are its level
    // nodes plus one "bg".
    std::vector<pf::Ref<pf::GameObject>> pieces;
    float distance_to_attach = 32.65f;
    std::vector<pf::Ref<pf::GameObject>> levels;  // index = level - 1
    bool onpress = false;
    float offset = 0.0023f;
    float ydiff = 0, inity = 0;
    pf::Ref<pf::GameObject> cam;
    int no = 1;
    pf::Vec3 focus_dist{0, 0, 0};
    pf::Ref<pf::GameObject> MovingIcon1;
    int currentLevel = 0;

    void awake() override;
    void update() override;

    void NewStart();
    void HidePieces();
    void ShowPieces();
    // Numbers the segment's nodes "Level1", "Level2", ... from no on.
    void AssignLevs(pf::GameObject& segment);
    // The camera for level n, and the avatar onto the current level.
    void StandOnLevel(int n);
    // Puts the marker on level from's number label and walks it to level to's.
    void MoveIcon(const pf::Ref<pf::GameObject>& marker, int from, int to);
    void MoveIcon(const pf::Ref<pf::GameObject>& marker, int from, int to, float depth);

    // Lengthens the saved stars string with '0' up to totallevels characters;
    // a longer string is never cut.
    static void StarsStringSet();
    static void CallInAwake() { StarsStringSet(); }
    // Run-wide defaults (start-up and every test).
    static void resetStatics();

    PF_METHODS(LController, pf::Component, PF_M(LController, NewStart), PF_M(LController, HidePieces),
               PF_M(LController, ShowPieces))

  private:
    // The node of a level, clamped to the nodes there are; null without nodes.
    pf::GameObject* node(int level) const;
    bool buildSegments();
};
