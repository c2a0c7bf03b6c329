/*
 * Each handler only writes the animator's act number, some with a clip through RPlayer; the act
 * holds until another handler writes a new one.
 */
#include "front_end/PibbocharAnim.h"

#include "platform/log.h"
#include "platform/rng.h"
#include "screen_services/RPlayer.h"

void PibbocharAnim::awake() {
    anim = getComponent<pf::Animator>();
    pf::setCurrent(obj, *this);
}

void PibbocharAnim::setAct(int n) {
    if (anim)
        anim->setInteger("PibboCount", n);
    else
        pf::log::warning("PibbocharAnim: the mascot has no animator");
}

void PibbocharAnim::RandomAnim() {
    // The upper bound is excluded: draws give 1 to 4, never 5.
    no = pf::rng::range(1, 5);
    setAct(no);
    if (no == 3) RPlayer::PlaySource4ClipIfAny(1);
}

void PibbocharAnim::MoonWalk() {
    RPlayer::PlaySource4ClipIfAny(0);
    setAct(5);
}

void PibbocharAnim::JumpAndClap() {
    RPlayer::PlaySource4ClipIfAny(0);
    setAct(6);
}
