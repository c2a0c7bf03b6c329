/*
 * Runs small effects that each manage their own end: by watching an animator state, by counting
 * bursts, or by a timed routine or call. The scripts do not depend on one another; the burst
 * series and the lollipop's last frame share copyOf, which gives an empty handle when the original
 * has no template.
 */
#include "engine/EffectScripts.h"

#include <algorithm>

#include "engine/Outbound.h"
#include "platform/log.h"
#include "platform/pool.h"
#include "platform/rng.h"
#include "platform/tween.h"

namespace effectscripts {

pf::Ref<pf::GameObject> copyOf(const pf::GameObject& original, pf::Vec3 position) {
    if (!pf::templateExists(original.name())) {
        pf::log::warning("no template to copy " + original.name() + " from");
        return {};
    }
    pf::Ref<pf::GameObject> copy = pf::instantiate(original.name(), position);
    if (copy.alive()) copy->setActive(true);
    return copy;
}

}  // namespace effectscripts

// ---- SR_LifeSpan ------------------------------------------------------------------

void SR_LifeSpan::awake() { anim = getComponent<pf::Animator>(); }

void SR_LifeSpan::onEnable() {
    // A pooled effect is enabled again with its old fields; left true, the flag would make
    // removeMe return at once and the effect would stay.
    removing_ = false;
    if (anim.alive())
        anim->setBool("StartEffect", true);
    else
        invoke("removeMe", 1.0f);  // nothing to wait for: gone after a second
}

void SR_LifeSpan::update() {
    // The flag keeps a finished animation from removing the effect again in later frames.
    if (!removing_ && anim.alive() && anim->isInState("Complete")) removeMe();
}

void SR_LifeSpan::stopAnim() {
    if (anim.alive()) anim->setBool("StartEffect", false);
    pf::log::debug("stop anim");
}

void SR_LifeSpan::removeMe() {
    if (removing_) return;
    removing_ = true;
    // A pooled effect goes back to its pool, to be shown again.
    if (pf::pool::isSpawned(gameObject()))
        pf::pool::despawn(gameObject());
    else
        pf::destroy(gameObject());
}

// ---- EffectInstance ---------------------------------------------------------------

void EffectInstance::start() {
    posi.clear();
    // Positions are taken once, so bursts appear where the effects stood at the start. A missing
    // effect still gets an entry, which keeps both lists on the same index.
    for (auto& e : Effects) posi.push_back(e.alive() ? e->transform().position() : pf::Vec3{});
    startRoutine("bursts", bursts());
}

pf::Routine EffectInstance::bursts() {
    while (Num > 0) {
        // Only among the effects it has.
        const int n = static_cast<int>(std::min(Effects.size(), posi.size()));
        if (n == 0) co_return;
        const auto a = static_cast<size_t>(pf::rng::range(0, n));
        if (Effects[a].alive()) effectscripts::copyOf(*Effects[a], posi[a]);
        // A round counts even if the picked effect is gone, so the series ends: 50 rounds take 25
        // s.
        --Num;
        co_await pf::seconds(0.5);
    }
}

// ---- MOveObj ----------------------------------------------------------------------

void MOveObj::start() {
    if (auto player = pf::findWithTag("Player"); player.alive()) {
        from_ = transform().position();
        // The target is read once and not followed. Without a player the object stays put, and
        // Check still removes it.
        to_ = player->transform().position();
        t_ = 0;
        moving_ = true;
    }
    startRoutine("Check", Check());
}

void MOveObj::update() {
    if (!moving_) return;
    // t_ is the travelled share of the way: a frame of 0.1 s adds 0.2, so the flight lasts 0.5 s.
    // The cap at 1 below keeps a long frame from overshooting.
    t_ += pf::deltaTime() / 0.5f;
    transform().setPosition(from_ + (to_ - from_) * std::min(t_, 1.0f));
    if (t_ >= 1) moving_ = false;
}

pf::Routine MOveObj::Check() {
    co_await pf::seconds(2);
    pf::destroy(gameObject());
}

// ---- Anims ------------------------------------------------------------------------

void Anims::start() {
    started_ = pf::time();
    running_ = true;
    invoke("DestroyTheParent", 5.0f);
}

void Anims::fixedUpdate() {
    if (!running_ || pf::time() - started_ >= TimetoTravel) return;
    // TimetoTravel works twice: as the seconds of drift and, cut to [0, 1], as a factor on the
    // step. With Speed 0.2, a value of 0.5 moves 0.1 per fixed step for half a second; a value of
    // 3 moves 0.2 per step for three seconds.
    const float c = std::clamp(TimetoTravel, 0.0f, 1.0f);
    pf::Vec3 p = transform().localPosition();
    (IsVertical ? p.y : p.x) += Speed * c;
    transform().setLocalPosition(p);
}

void Anims::DestroyTheParent() {
    // Without a parent nothing is destroyed, this object included.
    if (pf::GameObject* parent = gameObject().parent()) pf::destroy(*parent);
}

// ---- AnimFalse --------------------------------------------------------------------

void AnimFalse::CheckLastFrame() {
    if (outbound::hasPowerUpStrip()) {
        pf::Ref<pf::GameObject> figure = outbound::lollipopFigure();
        pf::Ref<pf::GameObject> burst;
        if (auto effect = outbound::lollipopBurst(); effect.alive())
            burst = effectscripts::copyOf(*effect, {});
        // Scheduled right away, so the copy goes after 4 s whether or not there is a figure to
        // move it to.
        if (burst.alive()) pf::destroy(*burst, 4.0f);
        if (GamePlayCam.alive()) pf::tween::shakePosition(GamePlayCam).xyz({0.5f, 0.5f, 0}).time(0.5f);
        if (burst.alive() && figure.alive()) burst->transform().setPosition(figure->transform().position());
        if (figure.alive()) pf::tween::scaleTo(figure).xy(1, 1).time(2.2f).delay(1.0f);
    }
    // Outside the block above, so the parent is hidden 0.2 s later even without a power-up strip.
    invoke("activessfalse", 0.2f);
}

void AnimFalse::activessfalse() {
    if (pf::GameObject* parent = gameObject().parent()) parent->setActive(false);
}
