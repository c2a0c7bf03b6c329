#pragma once
// The prize wheel's cool-down: a started cool-down is kept in the store as the
// local date and time it began; once `maintime` hours have passed, the free spin
// is given back ("SpinCount" 0), which the wheel sees at its next set-up.
#include <cstdint>
#include <string>

#include "platform/core.h"

class Dailynew : public pf::Component {
  public:
    float maintime = 24;        // hours
    int64_t currenttime = 0;    // unix milliseconds of the start
    int64_t nexttime = 0;       // the deadline, unix milliseconds
    int64_t tt = 0;             // now minus the deadline, milliseconds
    std::string test = "true";  // "false" while the deadline is watched
    int hour = 0, min = 0, sec = 0, msec = 0, day = 0, month = 0, year = 0;

    void onEnable() override;
    void update() override;

    void NewAcheivement();
    void timecompleted();

    PF_METHODS(Dailynew, pf::Component, PF_M(Dailynew, NewAcheivement), PF_M(Dailynew, timecompleted))

  private:
    bool setUp_ = false;
    void setUp();
};
