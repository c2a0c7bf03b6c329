#pragma once
// A label that shows an integer of the store: read again whenever a write to
// the store landed, so it never lags behind the value, whoever changed it.
#include <string>

#include "platform/core.h"

class StoreValueText : public pf::Component {
  public:
    std::string key;  // the store key shown; a missing key shows 0

    void start() override;
    void update() override;

  private:
    void show();
    unsigned long seen_ = 0;
};
