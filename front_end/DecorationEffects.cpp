/*
 * Drives light blinks, spins, rope swings and strip scrolling, by chained tweens or by a write on
 * every update. In a chain each tween names the method to call on completion, and that method
 * issues the next tween, so the motion repeats until something stops it. The methods are named as
 * text, so the strings must match the names listed in PF_METHODS.
 */
#include "front_end/DecorationEffects.h"

#include <cmath>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace tw = pf::tween;

// ---- LightEffect ----

void LightEffect::start() { LightOff(); }
void LightEffect::LightOff() { tw::fadeTo(object()).alpha(0).time(1).delay(0.5f).onComplete("LightOn"); }
void LightEffect::LightOn() { tw::fadeTo(object()).alpha(1).time(1).delay(0.5f).onComplete("LightOff"); }

// ---- LightsEffect ----

void LightsEffect::onEnable() { LightOn(); }

void LightsEffect::start() {
    pf::setCurrent(obj, *this);
    // Issued after the enable's fade-in, so this one replaces it and the first blink goes dark.
    LightOff();
}

void LightsEffect::LightOff() {
    tw::fadeTo(object()).alpha(0).time(0.15f).delay(0.01f).onComplete("LightOn");
}
void LightsEffect::LightOn() {
    tw::fadeTo(object()).alpha(1).time(0.15f).delay(0.01f).onComplete("LightOff");
}
// The zero-length fade takes over from the running blink and goes dark at once; its completion
// then calls stopp, which ends the tweens and switches the object off.
void LightsEffect::stopeffect() { tw::fadeTo(object()).alpha(0).time(0).onComplete("stopp"); }

void LightsEffect::stopp() {
    tw::stopAll(gameObject());
    gameObject().setActive(false);
}

// ---- spinners ----

void rotateitt::update() {
    pf::Vec3 e = transform().localEulerAngles();
    // At 60 frames a second this makes 120 degrees, a third of a turn, per second.
    e.z -= 2;
    transform().setLocalEulerAngles(e);
}

void RotateRound::update() {
    if (!isEnable) return;
    pf::Vec3 e = transform().localEulerAngles();
    e.z += 8;
    transform().setLocalEulerAngles(e);
}

// ---- RopeJarAnimScript ----

void RopeJarAnimScript::swing(const std::string& onAxis, float degrees, float legTime, const char* next) {
    auto t = tw::rotateTo(object());
    if (onAxis == "x")
        t.x(degrees);
    else if (onAxis == "y")
        t.y(degrees);
    else if (onAxis == "z")
        t.z(degrees);
    else {
        pf::log::warning("RopeJarAnimScript: no axis \"" + onAxis + "\"");
        // The tween was begun before the axis was checked, so it has to be cancelled. With no
        // completion set, the chain ends here.
        t.cancel();
        return;
    }
    t.time(legTime).local().ease("easeInOutQuad").onComplete(next);
}

void RopeJarAnimScript::start() {
    // The first leg goes to movefrom and onComp3 aims there again, so the rope rests for one
    // movetime before onComp4 first swings it to moveto.
    if (ismoveto)
        swing(moveaxis, movefrom, movetime, "onComp3");
    else
        swing(axis, -80, time, "onComp1");
}
void RopeJarAnimScript::onComp1() { swing(axis, 80, time, "onComp2"); }
void RopeJarAnimScript::onComp2() { swing(axis, -80, time, "onComp1"); }
void RopeJarAnimScript::onComp3() { swing(moveaxis, movefrom, movetime, "onComp4"); }
void RopeJarAnimScript::onComp4() { swing(moveaxis, moveto, movetime, "onComp3"); }

// ---- ArrowPanelAnimation ----

void ArrowPanelAnimation::fixedUpdate() {
    // Only the fraction is written: the texture repeats, and the float never loses its precision.
    double raw = pf::time() * static_cast<double>(AnimationSpeed);
    if (front ? backward : ToLeft) raw = -raw;
    // Subtracting the floor brings negative values into range too: -0.25 becomes 0.75.
    offset = static_cast<float>(raw - std::floor(raw));
    // A tiny negative raw such as -1e-12 leaves a fraction that rounds to 1 as a float; this keeps
    // the offset below 1.
    if (offset >= 1) offset = 0;
    if (indexValue != 0) return;  // a sprite has one material
    auto sprite = getComponent<pf::SpriteRenderer>();
    if (!sprite) return;
    if (front)
        sprite->textureOffset = {sprite->textureOffset.x, offset};
    else
        sprite->textureOffset = {offset, sprite->textureOffset.y};
}
