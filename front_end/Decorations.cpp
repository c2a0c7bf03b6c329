/*
 * Moves the backdrop's birds, rockets, clouds, riders and stars by chains of timed steps. start
 * schedules or runs a first step; a step schedules its successor by method name with invoke and
 * starts a tween for the time between, so the motion repeats without an update method. The wait
 * and the tween time belong together and have to be changed together. Steady turning is the
 * exception: one looping tween does it without steps.
 */
#include "front_end/Decorations.h"

#include "platform/rng.h"
#include "platform/tween.h"

namespace {

namespace tw = pf::tween;
using pf::Ease;

pf::Ref<pf::GameObject> me(pf::Component& c) { return c.object(); }

// The sign of the x scale sets the facing, and 3 is the drawn size. Going from 3 to -3 passes
// through zero width within the 0.1 seconds, which looks like a quick turn.
void flipTo(pf::Component& c, float x) { tw::scaleTo(me(c)).x(x).time(0.1f).ease(Ease::Linear); }
void moveTo(pf::Component& c, float x, float y, float time) {
    tw::moveTo(me(c)).xy(x, y).time(time).ease(Ease::Linear);
}
void moveYTo(pf::Component& c, float y, float time) { tw::moveTo(me(c)).y(y).time(time).ease(Ease::Linear); }
void moveXTo(pf::Component& c, float x, float time) { tw::moveTo(me(c)).x(x).time(time).ease(Ease::Linear); }
// Turns an offset into a fixed target based on the position at the call: from (2, 1) a step of (1,
// 0.4) aims at (3, 1.4).
void moveBy(pf::Component& c, float dx, float dy, float time) {
    const pf::Vec3 p = c.transform().position();
    moveTo(c, p.x + dx, p.y + dy, time);
}
void scaleTo(pf::Component& c, float x, float y, float time) {
    tw::scaleTo(me(c)).xy(x, y).time(time).ease(Ease::Linear);
}
void turnTo(pf::Component& c, float degrees, float time) {
    tw::rotateTo(me(c)).z(degrees).time(time).ease(Ease::Linear);
}
// The loop repeats the turn by itself, and linear easing keeps the speed even where one round
// meets the next.
void spin(pf::Component& c, float turns, float time) {
    tw::rotateBy(me(c)).z(turns).time(time).ease(Ease::Linear).loop(pf::Loop::Loop);
}

// The start of the flyers: a side drawn at random, the leg time, the facing,
// the flight height. Returns the side (1: starts with the second leg).
template <class Flyer>
int flyerStart(Flyer& f, int minTime, int maxTime) {
    const int a = pf::rng::range(0, 2);
    // The upper bound of a whole-number draw is left out, hence the + 1: 6 and 9 give 6, 7, 8 or 9
    // seconds. A minTime of 0 keeps the time the object already has.
    if (minTime > 0) f.time = static_cast<float>(pf::rng::range(minTime, maxTime + 1));
    flipTo(f, a == 1 ? -3.0f : 3.0f);
    // Read once, before any step moves the object. Later legs aim at this stored height, so drops
    // between crossings do not add up.
    f.posY = f.transform().position().y;
    return a;
}

}  // namespace

// ---- birdScript ----

void birdScript::start() {
    const int a = flyerStart(*this, 6, 9);
    // Side 1 was already turned to -3 in flyerStart, which is the facing playType2 flies with.
    birdType = a == 1 ? 2 : 1;
    invoke(birdType == 2 ? "playType2" : "playType1", 0.1f);
}
// One crossing to x = 15. With a time of 6 the bird arrives at 6 seconds, is dropped by
// changePosition, and starts back at 6.5. As playType2 aims at posY again, the bird climbs back to
// its flight height on the way.
void birdScript::playType1() {
    invoke("changePosition", time);
    invoke("playType2", time + 0.5f);
    flipTo(*this, 3);
    moveTo(*this, 15, posY, time);
}
void birdScript::playType2() {
    invoke("changePosition", time);
    invoke("playType1", time + 0.5f);
    flipTo(*this, -3);
    moveTo(*this, -15, posY, time);
}
void birdScript::playType3() {
    invoke("changePosition2", time);
    invoke("playType4", time + 0.5f);
    flipTo(*this, 3);
    moveTo(*this, 15, posY, time);
}
void birdScript::playType4() {
    invoke("changePosition2", time);
    invoke("playType3", time + 0.5f);
    flipTo(*this, -3);
    moveTo(*this, -15, posY, time);
}
// Measured from posY, not from the current height, so each drop ends at the same place: with posY
// 4 that is -6.
void birdScript::changePosition() { moveYTo(*this, posY - 10, 0.01f); }
void birdScript::changePosition2() { moveYTo(*this, posY + 10, 0.01f); }

// ---- birdType3Script: drawn facing -x, so +3 flies left ----

void birdType3Script::start() {
    // The zeros skip the random draw, so this bird flies with the time set on the object.
    const int a = flyerStart(*this, 0, 0);
    birdType = a == 1 ? 2 : 1;
    invoke(birdType == 2 ? "playType2" : "playType1", 0.1f);
}
void birdType3Script::playType1() {
    invoke("changePosition", time);
    invoke("playType2", time + 0.5f);
    flipTo(*this, 3);
    moveTo(*this, -15, posY, time);
}
void birdType3Script::playType2() {
    invoke("changePosition", time);
    invoke("playType1", time + 0.5f);
    flipTo(*this, -3);
    moveTo(*this, 15, posY, time);
}
void birdType3Script::playType3() {
    invoke("changePosition2", time);
    invoke("playType4", time + 0.5f);
    flipTo(*this, 3);
    moveTo(*this, 15, posY, time);
}
void birdType3Script::playType4() {
    invoke("changePosition2", time);
    invoke("playType3", time + 0.5f);
    flipTo(*this, -3);
    moveTo(*this, -15, posY, time);
}
void birdType3Script::changePosition2() { moveYTo(*this, posY + 10, 0.01f); }

// ---- rocketScript ----

void rocketScript::start() {
    const int a = flyerStart(*this, 4, 7);
    rocketType = a == 1 ? 2 : 1;
    // Starts 15 below the flight height, so the first crossing climbs as well. The move takes 0.01
    // seconds and is over before the first leg begins at 0.1.
    moveYTo(*this, posY - 15, 0.01f);
    invoke(rocketType == 2 ? "playType2" : "playType1", 0.1f);
}
void rocketScript::playType1() {
    invoke("changePosition", time);
    // The rocket stays down for a full second between crossings, twice as long as the birds.
    invoke("playType2", time + 1);
    flipTo(*this, 3);
    moveTo(*this, 15, posY, time);
    // The tilt is reached after 1.5 seconds and then held, until the way back turns the rocket to
    // 20.
    turnTo(*this, -30, 1.5f);
}
void rocketScript::playType2() {
    invoke("changePosition", time);
    invoke("playType1", time + 1);
    flipTo(*this, -3);
    moveTo(*this, -15, posY, time);
    turnTo(*this, 20, 1.5f);
}
void rocketScript::playType3() {
    invoke("changePosition2", time);
    invoke("playType4", time + 0.5f);
    flipTo(*this, 3);
    moveTo(*this, 15, posY, time);
}
void rocketScript::playType4() {
    invoke("changePosition2", time);
    invoke("playType3", time + 0.5f);
    flipTo(*this, -3);
    moveTo(*this, -15, posY, time);
}
// The same depth as in start, so later crossings climb the same 15 units as the first.
void rocketScript::changePosition() { moveYTo(*this, posY - 15, 0.01f); }
void rocketScript::changePosition2() { moveYTo(*this, posY + 10, 0.01f); }

// ---- chopperScript ----

void chopperScript::start() { invoke("playButtonAnim1", 0.1f); }
void chopperScript::playButtonAnim1() {
    // The last crossing's move ends in this same frame; stop it so it cannot undo the drop.
    tw::stopAll(gameObject());
    // Read before the drop, because the crossing aims at the old height: from y = 3 the chopper
    // drops to -7 and is back at 3 when it reaches x = 25. The next step can therefore take its
    // height from the position again.
    const float y = transform().position().y;
    transform().setPositionY(y - 10);
    invoke("flipChopper2", 0.01f);
    // Exactly as long as the move, with no pause between crossings as the flyers have.
    invoke("playButtonAnim2", 20);
    moveTo(*this, 25, y, 20);
}
void chopperScript::playButtonAnim2() {
    // The last crossing's move ends in this same frame; stop it so it cannot undo the drop.
    tw::stopAll(gameObject());
    // The order is the same as on the way out: stop the old move, read the height, drop, then aim
    // at the height read.
    const float y = transform().position().y;
    transform().setPositionY(y - 10);
    invoke("flipChopper1", 0.01f);
    invoke("playButtonAnim1", 20);
    moveTo(*this, -25, y, 20);
}
void chopperScript::flipChopper1() { flipTo(*this, -3); }
void chopperScript::flipChopper2() { flipTo(*this, 3); }

// ---- the two-step members ----

void cloudType1Script::start() { invoke("playButtonAnim1", 0.1f); }
// Swells from 3 to 3.23, about 8 percent, and back, one second each way. The targets are fixed
// sizes, so nothing adds up over time.
void cloudType1Script::playButtonAnim1() {
    invoke("playButtonAnim2", 1);
    scaleTo(*this, 3.23f, 3.23f, 1);
}
void cloudType1Script::playButtonAnim2() {
    invoke("playButtonAnim1", 1);
    scaleTo(*this, 3, 3, 1);
}

void cloudType2Script::start() { invoke("playButtonAnim1", 0.1f); }
// The two steps' offsets cancel out. Each is added to the position found when its step begins, so
// the wait must not be shorter than the move; a step that began too early would make the cloud
// wander.
void cloudType2Script::playButtonAnim1() {
    invoke("playButtonAnim2", 1);
    moveBy(*this, 1, 0.4f, 1);
}
void cloudType2Script::playButtonAnim2() {
    invoke("playButtonAnim1", 1);
    moveBy(*this, -1, -0.4f, 1);
}

void cycleRiderScript::start() { invoke("playButtonAnim1", 0.1f); }
// Rides 3 units to the right in 4 seconds and then back, with y left alone. The facing does not
// change.
void cycleRiderScript::playButtonAnim1() {
    invoke("playButtonAnim2", 4);
    moveXTo(*this, transform().position().x + 3, 4);
}
void cycleRiderScript::playButtonAnim2() {
    invoke("playButtonAnim1", 4);
    moveXTo(*this, transform().position().x - 3, 4);
}

void mamamiyaScript::start() { invoke("playButtonAnim1", 0.1f); }
void mamamiyaScript::playButtonAnim1() {
    invoke("playButtonAnim2", 1);
    scaleTo(*this, 3.25f, 3.25f, 1);
}
void mamamiyaScript::playButtonAnim2() {
    invoke("playButtonAnim1", 1);
    scaleTo(*this, 3, 3, 1);
}

void parachutScript::start() { invoke("playButtonAnim1", 0.1f); }
// Rises 2 units in 4 seconds and sinks by the same amount in the next step.
void parachutScript::playButtonAnim1() {
    invoke("playButtonAnim2", 4);
    moveYTo(*this, transform().position().y + 2, 4);
}
void parachutScript::playButtonAnim2() {
    invoke("playButtonAnim1", 4);
    moveYTo(*this, transform().position().y - 2, 4);
}

void skateManScript::start() { invoke("playButtonAnim1", 0.1f); }
// The same rise and fall as the parachute, but 1.5 units in 2 seconds.
void skateManScript::playButtonAnim1() {
    invoke("playButtonAnim2", 2);
    moveYTo(*this, transform().position().y + 1.5f, 2);
}
void skateManScript::playButtonAnim2() {
    invoke("playButtonAnim1", 2);
    moveYTo(*this, transform().position().y - 1.5f, 2);
}

// Begins at once, without the 0.1 second delay used by the other chains.
void targetBaloonScript::start() { playButtonAnim1(); }
void targetBaloonScript::playButtonAnim1() {
    invoke("playButtonAnim2", 0.7f);
    moveYTo(*this, transform().position().y + 1, 0.7f);
}
void targetBaloonScript::playButtonAnim2() {
    invoke("playButtonAnim1", 0.7f);
    moveYTo(*this, transform().position().y - 1, 0.7f);
}

void watsupScript::start() { invoke("playButtonAnim1", 0.1f); }
void watsupScript::playButtonAnim1() {
    invoke("playButtonAnim2", 1);
    // Width grows a little more than height, so the shape also stretches sideways.
    scaleTo(*this, 3.25f, 3.15f, 1);
}
void watsupScript::playButtonAnim2() {
    invoke("playButtonAnim1", 1);
    scaleTo(*this, 3, 3, 1);
}

// ---- cloudType3Script: two chains, position and scale ----

void cloudType3Script::start() {
    // Two separate chains start together: steps 1 and 2 move the cloud, 3 and 4 scale it. Each
    // step schedules only its own partner, so around fifty scale steps pass during one 50 second
    // crossing.
    invoke("playButtonAnim1", 0.1f);
    invoke("playButtonAnim3", 0.1f);
}
void cloudType3Script::playButtonAnim1() {
    invoke("playButtonAnim2", 50);
    // A fixed x, so the speed of the first leg depends on where the cloud was placed: from x = 0
    // it covers 25 units, half a unit per second, while the later legs cover 50.
    moveXTo(*this, 25, 50);
}
void cloudType3Script::playButtonAnim2() {
    invoke("playButtonAnim1", 50);
    moveXTo(*this, -25, 50);
}
void cloudType3Script::playButtonAnim3() {
    invoke("playButtonAnim4", 1);
    scaleTo(*this, 3.13f, 3.13f, 1);
}
void cloudType3Script::playButtonAnim4() {
    invoke("playButtonAnim3", 1);
    scaleTo(*this, 3, 3, 1);
}

// ---- planetScript ----

void planetScript::start() { spin(*this, -1, 20); }

// ---- soucerScript ----

void soucerScript::start() { invoke("playButtonAnim1", 0.1f); }
void soucerScript::playButtonAnim1() {
    // Rocks while it rises: to -10 degrees in the first 1.5 seconds, then to 10 in the second
    // half, ending together with the 3 second move.
    invoke("rotateAnimation2", 1.5f);
    invoke("playButtonAnim2", 3);
    moveYTo(*this, transform().position().y + 2, 3);
    turnTo(*this, -10, 1.5f);
}
// Sinks by the same 2 units with the same rocking, so the tilt repeats every 3 seconds and the
// height every 6.
void soucerScript::playButtonAnim2() {
    invoke("rotateAnimation1", 1.5f);
    invoke("playButtonAnim1", 3);
    moveYTo(*this, transform().position().y - 2, 3);
    turnTo(*this, -10, 1.5f);
}
void soucerScript::rotateAnimation1() { turnTo(*this, 10, 1.5f); }
void soucerScript::rotateAnimation2() { turnTo(*this, 10, 1.5f); }

// ---- starScript: the fades keep the default easing ----

void starScript::start() {
    // Each star draws its own time between 0.5 and 3 seconds, so several stars do not blink in
    // step. The value sets both the fade and the wait for the next one.
    time = pf::rng::range(0.5f, 3.0f);
    invoke("playButtonAnim1", 0.1f);
}
void starScript::playButtonAnim1() {
    invoke("playButtonAnim2", time);
    tw::fadeTo(object()).alpha(0).time(time);
}
void starScript::playButtonAnim2() {
    invoke("playButtonAnim1", time);
    tw::fadeTo(object()).alpha(1).time(time);
}

// ---- starScript2 ----

void starScript2::start() {
    time = static_cast<float>(pf::rng::range(1, 3));
    // Runs beside the step chain, which changes only the scale.
    spin(*this, -1, 10);
    // Enters the chain at the second step, so the star first goes to size 2 and then grows to 2.5.
    invoke("playButtonAnim2", 0.1f);
}
void starScript2::playButtonAnim1() {
    invoke("playButtonAnim2", time);
    scaleTo(*this, 2.5f, 2.5f, time);
}
void starScript2::playButtonAnim2() {
    invoke("playButtonAnim1", time);
    scaleTo(*this, 2, 2, time);
}
