#pragma once
// The segment map's cover: a dimmer over the map and its head-up buttons, under the
// pages, shown while a page holds the map (the map locked). What it covers looks covered
// and takes no press.
#include "platform/core.h"

class PageCover : public pf::Component {
  public:
    void start() override;
    void update() override;

  private:
    void show(bool on);
};
