#pragma once
// Decoration that moves by other means than step chains: light blinks chained
// by fade completions, spinners that turn a fixed angle every frame, a rope
// swing, and a texture scroller for arrow strips. CurvedPath and Dust are
// markers some scene objects carry; they do nothing.
#include <string>

#include "platform/core.h"

// Slow blink: dark and back every 3 s, resting 0.5 s before each fade.
class LightEffect : public pf::Component {
  public:
    void start() override;
    void LightOn();
    void LightOff();
    PF_METHODS(LightEffect, pf::Component, PF_M(LightEffect, LightOn), PF_M(LightEffect, LightOff))
};

// Fast blink (0.32 s); can be stopped, and starts again when re-enabled.
class LightsEffect : public pf::Component {
  public:
    // The blinker that started last.
    static inline pf::Current<LightsEffect> obj;
    static void resetStatics() { obj = {}; }

    void onEnable() override;
    void start() override;
    void LightOn();
    void LightOff();
    void stopeffect();
    void stopp();
    PF_METHODS(LightsEffect, pf::Component, PF_M(LightsEffect, LightOn), PF_M(LightsEffect, LightOff),
               PF_M(LightsEffect, stopeffect), PF_M(LightsEffect, stopp))
};

// Turns -2 degrees about its own z axis every frame (not per second).
class rotateitt : public pf::Component {
  public:
    void update() override;
};

// Turns +8 degrees about its own z axis every frame while enabled.
class RotateRound : public pf::Component {
  public:
    bool isEnable = false;
    void onEnable() override { isEnable = true; }
    void onDisable() override { isEnable = false; }
    void update() override;
};

// Swings its local rotation: between -80 and +80 degrees about `axis`, or, in
// the two-angle mode, between `movefrom` and `moveto` about `moveaxis`.
class RopeJarAnimScript : public pf::Component {
  public:
    float time = 1;
    std::string axis = "z";
    bool ismoveto = false;
    std::string moveaxis = "z";
    float movefrom = 0;
    float moveto = 0;
    float movetime = 1;

    void start() override;
    void onComp1();
    void onComp2();
    void onComp3();
    void onComp4();
    PF_METHODS(RopeJarAnimScript, pf::Component, PF_M(RopeJarAnimScript, onComp1),
               PF_M(RopeJarAnimScript, onComp2), PF_M(RopeJarAnimScript, onComp3),
               PF_M(RopeJarAnimScript, onComp4))

  private:
    void swing(const std::string& onAxis, float degrees, float legTime, const char* next);
};

// Scrolls the sprite's texture with the game clock on every fixed step.
class ArrowPanelAnimation : public pf::Component {
  public:
    float AnimationSpeed = 1;  // texture widths per second
    bool front = false;        // true: vertical scroll
    bool backward = false;     // reverses the vertical scroll
    bool ToLeft = false;       // reverses the horizontal scroll
    int indexValue = 0;        // which material scrolls; sprites have one
    float offset = 0;          // the offset written last, within [0, 1)

    void fixedUpdate() override;
};

class CurvedPath : public pf::Component {};

class Dust : public pf::Component {
  public:
    void onTriggerEnter(pf::GameObject&) {}
};
