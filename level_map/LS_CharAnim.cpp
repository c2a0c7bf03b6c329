/*
 * Runs two endless loops by method name: PlayAnim and PlayAnim2 start each other when their
 * half-second height tween completes, while EyeBlink and EyeBlinkPlay stop the animator for 2 s
 * and run it for 1 s.
 */
#include "level_map/LS_CharAnim.h"

#include "platform/tween.h"

namespace {
void breathe(const pf::Ref<pf::GameObject>& g, float y, const char* next) {
    pf::tween::scaleTo(g).y(y).time(0.5f).ease(pf::Ease::Linear).onComplete(next);
}
}  // namespace

void LS_CharAnim::start() {
    breathe(object(), y1, "PlayAnim");
    invoke("EyeBlink", 1);
}

void LS_CharAnim::PlayAnim() { breathe(object(), y2, "PlayAnim2"); }

void LS_CharAnim::PlayAnim2() { breathe(object(), y1, "PlayAnim"); }

void LS_CharAnim::EyeBlink() {
    if (Char.alive()) Char->setEnabled(false);
    invoke("EyeBlinkPlay", 2);
}

void LS_CharAnim::EyeBlinkPlay() {
    if (Char.alive()) Char->setEnabled(true);
    invoke("EyeBlink", 1);
}
