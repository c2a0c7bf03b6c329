/*
 * Finds or makes the scene's one banner and plays it by scaling between zero and the size it had
 * at awake.
 */
#include "engine/ShuffleAnimation.h"

#include "platform/tween.h"

pf::Ref<ShuffleAnimation> ShuffleAnimation::Instance() {
    if (_instance.alive()) return _instance;
    _instance = pf::findObjectOfType<ShuffleAnimation>(true);
    if (_instance.isNull())
        _instance = pf::GameObject::create("ShuffleAnimation")->addComponent<ShuffleAnimation>();
    return _instance;
}

void ShuffleAnimation::awake() {
    pf::setCurrent(_instance, *this);
    // The scale must be read before the next line zeroes it; PlayAnim grows back to this value.
    defaultScale = transform().localScale();
    transform().setLocalScale({0, 0, 0});
}

void ShuffleAnimation::Reset() { transform().setLocalScale({0, 0, 0}); }

pf::Routine ShuffleAnimation::PlayAnim() {
    gameObject().setActive(true);
    // Tweens left from an earlier play would otherwise compete for the scale.
    pf::handletween::cancelAll(gameObject());
    pf::handletween::scale(gameObject(), defaultScale, 1.0f);
    // Counted from the start of the growth: one second growing, one at full size, then the shrink.
    co_await pf::seconds(2);
    pf::handletween::scale(gameObject(), {0, 0, 0}, 1.0f);
}

void ShuffleAnimation::resetStatics() { _instance = {}; }
