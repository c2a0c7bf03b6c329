#pragma once
// The segment level map. For now only its run-wide statics: the level count of
// the level file and the padding of the saved stars string to that count.
#include "platform/core.h"

class LController : public pf::Component {
  public:
    // The level file's level count; set by the level reader once the file is loaded.
    static inline int totallevels = 0;
    // Lengthens the saved stars string with '0' up to totallevels characters;
    // a longer string is never cut.
    static void StarsStringSet();
};
