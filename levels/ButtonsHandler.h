#pragma once
// The tutorial's OK button: shows the step in progress and takes the OK press.
#include "platform/core.h"

class ButtonsHandler : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics() { mee = {}; }
    static inline pf::Current<ButtonsHandler> mee;

    void awake() override { pf::setCurrent(mee, *this); }
    void onPointerUp() override { okPressed(); }

    // Shows step NewUserHelp::CurrenthelpNumber.
    void callnewmessage();
    void okPressed();

    PF_METHODS(ButtonsHandler, pf::Component, PF_M(ButtonsHandler, callnewmessage))
};
