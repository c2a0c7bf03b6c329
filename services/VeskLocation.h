#pragma once
// Takes one location fix from the device when its scene starts and notes it in
// the log (the fix itself never goes into the log); nothing is stored or sent.
#include "platform/core.h"

class VeskLocation : public pf::Component {
  public:
    static constexpr int kMaxWaits = 20;  // one second each

    void start() override;
    pf::Routine takeFix();
};
