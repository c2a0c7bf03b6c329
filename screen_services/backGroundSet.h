#pragma once
// A backdrop picked at random from five pictures and stretched sideways to the
// screen on its first frame.
#include <string>
#include <vector>

#include "platform/core.h"

class backGroundSet : public pf::Component {
  public:
    std::vector<std::string> bgList;  // sprite names; the scene gives at least five
    int bgIndex = 0;
    void start() override;
};
