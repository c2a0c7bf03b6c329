#include <optional>

#include "front_end/DecorationEffects.h"
#include "front_end/Decorations.h"
#include "front_end/Loading.h"
#include "front_end/Menu.h"
#include "front_end/Quilla.h"
#include "platform/anim.h"
#include "platform/core.h"
#include "scenes/front_end_scenes.h"
#include "scenes/scene_parts.h"
#include "screen_services/onMouseDownFun.h"

namespace scenes {

namespace {

using pf::Vec3;

pf::AnimKey key(float t, Vec3 pos, Vec3 scale) {
    pf::AnimKey k;
    k.time = t;
    k.position = pos;
    k.scale = scale;
    return k;
}

// A key that leaves the position alone (the object is moved by tweens).
pf::AnimKey pose(float t, Vec3 scale, float tilt) {
    pf::AnimKey k;
    k.time = t;
    k.scale = scale;
    k.euler = Vec3{0, 0, tilt};
    return k;
}

// "Menu": the older title. The title scales in, the buttons and the mascot
// slide in, the clouds drift off, two fans turn.
void buildMenu() {
    // First, so that it holds the title's animator before that one ever runs.
    auto menu = pf::GameObject::create("Menu")->addComponent<Menu>();
    parts::camera(8);
    parts::soundPlayer();
    parts::sprite("MenuSky", "bg_sky", {0, 0, 5}, 1);
    auto cloud1 = parts::sprite("Cloud1", "cloud", {-1.8f, 1.5f, 2}, 1.4f);
    auto cloud2 = parts::sprite("Cloud2", "cloud", {1.9f, 0.2f, 2}, 1.2f);
    auto fanL = parts::sprite("fanL", "wheel", {-3.7f, -6.9f, 3}, 0.32f);
    auto fanR = parts::sprite("fanR", "wheel", {3.7f, -6.9f, 3}, 0.32f);
    // Lights around the title: a slow glow and fast blinking bulbs.
    auto glow = parts::sprite("TitleGlow", "glow", {0, 4.2f, 4}, 4);
    glow->getComponent<pf::SpriteRenderer>()->color = {1, 1, 0.8f, 0.6f};
    glow->addComponent<LightEffect>();
    for (int i = 0; i < 6; ++i) {
        const float x = -3.6f + 1.44f * static_cast<float>(i);
        auto bulb = parts::sprite("Bulb" + std::to_string(i), "twinkle", {x, 6.3f, 0}, 1);
        if (i % 2 == 0) bulb->addComponent<LightsEffect>();
    }
    // A lantern swinging on its rope, and arrows running under the play button.
    auto lantern = parts::sprite("Lantern", "moon", {-3.4f, 6.8f, 0}, 0.6f);
    lantern->addComponent<RopeJarAnimScript>()->time = 1.4f;
    auto arrows = parts::sprite("PlayArrows", "arrow_strip", {0, -0.75f, 1}, 1);
    arrows->transform().setLocalScale({1.2f, 0.45f, 1});
    arrows->addComponent<ArrowPanelAnimation>()->AnimationSpeed = 0.5f;
    parts::sprite("Pinwheel", "star", {3.5f, -1.2f, 0}, 0.5f)->addComponent<rotateitt>();

    // The title bobs once it is in.
    auto tittle = pf::GameObject::create("Tittle");
    tittle->transform().setPosition({0, 4.4f, -1});
    tittle->transform().setLocalScale({0.01f, 0.01f, 0.01f});
    auto letters = parts::title(4.4f, 1.25f);
    letters->transform().setParent(&tittle->transform(), false);
    letters->transform().setLocalPosition({0, 0, 0});
    auto bob = tittle->addComponent<pf::Animator>();
    pf::AnimClip c;
    c.length = 2;
    c.loop = true;
    c.keys = {key(0, {0, 4.4f, -1}, {0.8f, 0.8f, 0.8f}), key(1, {0, 4.6f, -1}, {0.8f, 0.8f, 0.8f}),
              key(2, {0, 4.4f, -1}, {0.8f, 0.8f, 0.8f})};
    bob->addState("Bob", c);

    auto play = parts::button("Menu_Play", "button_play", {0, -5.2f, -0.96f}, 1);
    play->addComponent<onMouseDownFun>();
    auto share = parts::button("Menu_Share", "button_share", {0, -9.5f, -1.16f}, 0.8f);

    // The mascot dances while "CharAnim" is set.
    auto mascot = parts::sprite("Character", "mascot", {-7, -5.4f, -1}, 1);
    auto dance = mascot->addComponent<pf::Animator>();
    pf::AnimClip idle;
    idle.length = 1;
    idle.keys = {pose(0, {1, 1, 1}, 0)};
    pf::AnimClip hop;
    hop.length = 0.55f;
    hop.keys = {pose(0, {1, 1, 1}, 0), pose(0.15f, {0.92f, 1.1f, 1}, 10), pose(0.3f, {1.1f, 0.9f, 1}, 0),
                pose(0.45f, {0.92f, 1.1f, 1}, -10), pose(0.55f, {1, 1, 1}, 0)};
    dance->addState("Idle", idle);
    dance->addState("Dance", hop);
    dance->addTransition({"Idle", "Dance", {{"CharAnim", pf::AnimCondition::Op::True, 0}}, -1});
    dance->addTransition({"Dance", "Idle", {{"CharAnim", pf::AnimCondition::Op::False, 0}}, -1});

    auto paper = pf::GameObject::create("PaperParticle");
    paper->transform().setPosition({0, 2, -2});
    auto burst = paper->addComponent<pf::ParticleEmitter>();
    burst->sprite = "confetti_0";
    burst->burst = 40;
    burst->startSpeed = 4;
    burst->startLifetime = 1.2f;

    // A sign on a rope the player can pull down from the top.
    auto sign = parts::sprite("QuillaSign", "sign", {3.2f, 7.6f, 0}, 1);
    sign->addComponent<Quilla>();

    menu->Tittle = tittle;
    menu->TittleAnimation = bob;
    menu->CharAnimation = dance;
    menu->Play = play;
    menu->FbShare = share;
    menu->Cloud1 = cloud1;
    menu->Cloud2 = cloud2;
    menu->fanL = fanL;
    menu->fanR = fanR;
    menu->PaperParticle = paper;
}

// "Loading": the bar grows from its left end while tips change.
void buildLoading() {
    parts::camera(8);
    parts::sprite("LoadingSky", "bg_loading", {0, 0, 5}, 1);
    parts::title(4.4f, 1.15f);
    parts::sprite("Mascot", "mascot", {0, 0.2f, -0.5f}, 1.3f);
    const float barWidth = pf::spriteWorldSize("bar_back").x;
    parts::sprite("LoadingBarBack", "bar_back", {0, -3.2f, -0.4f}, 1);
    // The bar's holder sits at the left end; its x scale stretches the fill rightwards.
    auto bar = pf::GameObject::create("LoadingBar");
    bar->transform().setPosition({-barWidth / 2, -3.2f, -0.5f});
    auto fill = parts::sprite("LoadingBarFill", "bar_fill", {}, 1, bar.get());
    fill->transform().setLocalPosition({barWidth / 2, 0, 0});
    fill->transform().setLocalScale({1, 1 / 1.268882f, 1});
    auto tip = parts::label("LoadingTip", "", {0, -4.6f, -0.5f}, 36, 0.14f);
    auto holder = pf::GameObject::create("Loading");
    auto loading = holder->addComponent<Loading>();
    loading->LoadingBar = bar;
    loading->Loadingtxt = tip;
}

}  // namespace

void registerOlderTitle() {
    pf::registerScene("Menu", 5, buildMenu);
    pf::registerScene("Loading", 6, buildLoading);
}

}  // namespace scenes
