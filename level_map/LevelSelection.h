#pragma once
// A simple level map: enough copies of one strip piece, each holding a fixed
// number of level buttons, stacked upwards and numbered 1, 2, 3, ... across the
// pieces, then kept between a top and a bottom limit and scrolled by the
// vertical axis and touch drags.
#include <memory>
#include <string>
#include <vector>

#include "platform/core.h"

struct Note;

class LevelSelection : public pf::Component {
  public:
    std::shared_ptr<const Note> noteforbelow;
    std::string obj;  // template of one strip piece; its children are the level buttons
    int totallevels = 0;
    int noofobjectstobecreated = 0;
    std::vector<pf::Ref<pf::GameObject>> clone;
    int totalobjectsinprefab = 0;
    float reqdisttootherprefab = 0;
    pf::Vec3 pos{0, 0, 0};
    int finalval = 0;
    float speed = 0.1f;

    LevelSelection();
    void start() override;
    void update() override;
};
