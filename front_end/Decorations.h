#pragma once
// The ambient decorations of the title and map scenes: birds, a rocket and a
// helicopter fly across, clouds drift and swell, a parachute, a skater, a
// saucer and a balloon bob, signs pulse, stars twinkle and a planet turns.
// Each one moves only its own object, for ever, by two steps that schedule
// each other by name; the flyers face their way by a local x scale of +3 or -3.
#include "platform/core.h"

// Flies level from side to side at its placed height; every crossing after the
// first climbs from 10 below. Its leg time is drawn at start (6 to 9 s).
class birdScript : public pf::Component {
  public:
    float time = 10;
    float posY = 0;
    int birdType = 1;
    void start() override;
    void playType1();
    void playType2();
    void playType3();
    void playType4();
    void changePosition();
    void changePosition2();
    PF_METHODS(birdScript, pf::Component, PF_M(birdScript, playType1), PF_M(birdScript, playType2),
               PF_M(birdScript, playType3), PF_M(birdScript, playType4), PF_M(birdScript, changePosition),
               PF_M(birdScript, changePosition2))
};

// A bird drawn facing the other way; it keeps the scene's leg time and flies level.
class birdType3Script : public pf::Component {
  public:
    float time = 10;
    float posY = 0;
    int birdType = 1;
    void start() override;
    void playType1();
    void playType2();
    void playType3();
    void playType4();
    void changePosition() {}
    void changePosition2();
    PF_METHODS(birdType3Script, pf::Component, PF_M(birdType3Script, playType1),
               PF_M(birdType3Script, playType2), PF_M(birdType3Script, playType3),
               PF_M(birdType3Script, playType4), PF_M(birdType3Script, changePosition),
               PF_M(birdType3Script, changePosition2))
};

// Climbs across from 15 below its placed height, tilted, and rests 1 s at each end.
class rocketScript : public pf::Component {
  public:
    float time = 10;
    float posY = 0;
    int rocketType = 1;
    void start() override;
    void playType1();
    void playType2();
    void playType3();
    void playType4();
    void changePosition();
    void changePosition2();
    PF_METHODS(rocketScript, pf::Component, PF_M(rocketScript, playType1), PF_M(rocketScript, playType2),
               PF_M(rocketScript, playType3), PF_M(rocketScript, playType4),
               PF_M(rocketScript, changePosition), PF_M(rocketScript, changePosition2))
};

// Crosses in 20 s, each crossing starting 10 below its height and climbing back.
class chopperScript : public pf::Component {
  public:
    void start() override;
    void playButtonAnim1();
    void playButtonAnim2();
    void flipChopper1();
    void flipChopper2();
    PF_METHODS(chopperScript, pf::Component, PF_M(chopperScript, playButtonAnim1),
               PF_M(chopperScript, playButtonAnim2), PF_M(chopperScript, flipChopper1),
               PF_M(chopperScript, flipChopper2))
};

// The two-step members: each step starts one tween and schedules the other.
#define TB_TWO_STEP_DECORATION(Name)                                                              \
    class Name : public pf::Component {                                                           \
      public:                                                                                     \
        void start() override;                                                                    \
        void playButtonAnim1();                                                                   \
        void playButtonAnim2();                                                                   \
        PF_METHODS(Name, pf::Component, PF_M(Name, playButtonAnim1), PF_M(Name, playButtonAnim2)) \
    };

TB_TWO_STEP_DECORATION(cloudType1Script)    // swells to 3.23 and back, 1 s each way
TB_TWO_STEP_DECORATION(cloudType2Script)    // drifts by (1, 0.4) and back
TB_TWO_STEP_DECORATION(cycleRiderScript)    // rides 3 to the right and back
TB_TWO_STEP_DECORATION(mamamiyaScript)      // a sign pulsing to 3.25
TB_TWO_STEP_DECORATION(parachutScript)      // bobs 2 up and down in 4 s
TB_TWO_STEP_DECORATION(skateManScript)      // bobs 1.5 in 2 s
TB_TWO_STEP_DECORATION(targetBaloonScript)  // bobs 1 in 0.7 s, from its first frame
TB_TWO_STEP_DECORATION(watsupScript)        // a sign pulsing to (3.25, 3.15)
#undef TB_TWO_STEP_DECORATION

// Drifts across in 50 s while it swells and shrinks every second.
class cloudType3Script : public pf::Component {
  public:
    void start() override;
    void playButtonAnim1();
    void playButtonAnim2();
    void playButtonAnim3();
    void playButtonAnim4();
    PF_METHODS(cloudType3Script, pf::Component, PF_M(cloudType3Script, playButtonAnim1),
               PF_M(cloudType3Script, playButtonAnim2), PF_M(cloudType3Script, playButtonAnim3),
               PF_M(cloudType3Script, playButtonAnim4))
};

// Turns once every 20 s.
class planetScript : public pf::Component {
  public:
    void start() override;
};

// Bobs 2 up and down in 3 s, tilting one way in the first half of each leg and
// the other way in the second.
class soucerScript : public pf::Component {
  public:
    void start() override;
    void playButtonAnim1();
    void playButtonAnim2();
    void rotateAnimation1();
    void rotateAnimation2();
    PF_METHODS(soucerScript, pf::Component, PF_M(soucerScript, playButtonAnim1),
               PF_M(soucerScript, playButtonAnim2), PF_M(soucerScript, rotateAnimation1),
               PF_M(soucerScript, rotateAnimation2))
};

// Twinkles: fades out and in, each way in a time drawn at start (0.5 to 3 s).
class starScript : public pf::Component {
  public:
    float time = 10;
    void start() override;
    void playButtonAnim1();
    void playButtonAnim2();
    PF_METHODS(starScript, pf::Component, PF_M(starScript, playButtonAnim1),
               PF_M(starScript, playButtonAnim2))
};

// Turns once every 10 s and pulses between 2 and 2.5 (1 or 2 s each way).
class starScript2 : public pf::Component {
  public:
    float time = 10;
    void start() override;
    void playButtonAnim1();
    void playButtonAnim2();
    PF_METHODS(starScript2, pf::Component, PF_M(starScript2, playButtonAnim1),
               PF_M(starScript2, playButtonAnim2))
};
