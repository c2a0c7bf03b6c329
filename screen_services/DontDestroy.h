#pragma once
// Markers that keep their object across scene loads and do nothing else.
#include "platform/core.h"

class DontDestroy : public pf::Component {
  public:
    void awake() override { pf::dontDestroyOnLoad(gameObject()); }
};

class DontDestroyOnLoad : public pf::Component {
  public:
    void awake() override { pf::dontDestroyOnLoad(gameObject()); }
};
