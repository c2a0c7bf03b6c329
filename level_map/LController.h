#pragma once
// The segment level map: a column of equal segments stacked upwards, each
// holding a run of level nodes. Its statics are shared by the whole game: the
// level file's level count, the map's drag lock that overlay pages switch, and
// the flag the "next level" press leaves for the avatar walk.
#include "platform/core.h"

class LController : public pf::Component {
  public:
    // The level file's level count; set by the level reader once the file is loaded.
    static inline int totallevels;
    // The segment map of the current scene, when there is one.
    static inline pf::Ref<LController> obj;
    // The map's drag lock: false while an overlay page covers the map.
    static inline bool isEnabled;
    // Set by the "next level" press; the next map build walks the avatar on and clears it.
    static inline bool isnextClicked;

    // Lengthens the saved stars string with '0' up to totallevels characters;
    // a longer string is never cut.
    static void StarsStringSet();
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
};
