#pragma once
// Opens a fixed scene a moment after its own scene started.
#include <string>

#include "platform/core.h"

class Wait : public pf::Component {
  public:
    // Capital M: not the title scene "mainMenu". Nothing writes it.
    static inline std::string NextScene;
    static void resetStatics() { NextScene = "MainMenu"; }

    void start() override;

  private:
    pf::Routine waitAndLoad();
};
