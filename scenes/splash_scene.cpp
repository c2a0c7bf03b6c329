#include "economy/CountTimer.h"
#include "economy/ListenerClass.h"
#include "front_end/QuorelLogoAnim.h"
#include "front_end/XMLMenu.h"
#include "front_end/loadingScript.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/core.h"
#include "scenes/front_end_scenes.h"
#include "scenes/scene_parts.h"
#include "scenes/service_objects.h"
#include "screen_services/FadeImage.h"

namespace scenes {

namespace {

// The objects every later scene expects to find: the scene-change cover, the
// lives clock, the economy listener and the level data holder (which starts
// reading the level file at once).
void keptObjects() {
    auto cover = parts::sprite("FadeImage", "white", {0, 0, -9.5f}, 1);
    cover->transform().setLocalScale({24, 40, 1});
    auto coverSprite = cover->getComponent<pf::SpriteRenderer>();
    coverSprite->color = {0.08f, 0.04f, 0.16f, 1};
    coverSprite->sortingLayer = 100;
    // A press on the cover goes nowhere.
    cover->addComponent<pf::BoxCollider>();
    cover->addComponent<FadeImage>();
    pf::GameObject::create("CountTimer")->addComponent<CountTimer>();
    pf::GameObject::create("ListenerClass")->addComponent<ListenerClass>();
    pf::GameObject::create("LevelData")->addComponent<VeskLevelParserXML>();
    // The advertisement facade counts this launch before the splash reads the count.
    addStartupServices();
}

void buildSplash() {
    parts::camera(9);
    parts::sprite("SplashBackground", "bg_loading", {0, 0, 5});
    parts::title(4.4f, 1.45f);
    parts::sprite("boosterImg", "colorbomb", {0, -1.6f, -1}, 2.2f);
    auto dots = parts::label("ColoringText", "Coloring", {0, -5.4f, -1}, 40, 0.16f);
    pf::GameObject::create("TitleAnimation")->addComponent<initialLoadingScript>()->colorigTxt = dots;
    pf::GameObject::create("XMLMenu")->addComponent<XMLMenu>();
    keptObjects();
}

void buildLogo() {
    parts::camera(9);
    parts::sprite("LogoBackground", "bg_sky", {0, 0, 5});
    auto logo = pf::GameObject::create("QuorelLogo");
    parts::sprite("LogoRays", "ray_burst", {0, 0.6f, 1}, 1.2f, logo.get());
    parts::sprite("LogoMascot", "mascot", {0, 0.8f, 0}, 1.4f, logo.get());
    parts::label("LogoName", "QUOREL", {0, -1.6f, -0.5f}, 80, 0.14f, logo.get());
    parts::label("LogoGames", "games", {0, -2.6f, -0.5f}, 40, 0.14f, logo.get());
    // The logo swells in over its first half second.
    auto anim = logo->addComponent<pf::Animator>();
    pf::AnimClip in;
    in.length = 0.5f;
    in.loop = false;
    in.keys = {{0, std::nullopt, pf::Vec3{0.6f, 0.6f, 1}, std::nullopt, std::nullopt},
               {0.5f, std::nullopt, pf::Vec3{1, 1, 1}, std::nullopt, std::nullopt}};
    anim->addState("In", in);
    logo->addComponent<pf::AudioSource>();
    logo->addComponent<QuorelLogoAnim>()->Logo_sd = "prize";
}

}  // namespace

void registerStartUp() {
    pf::registerScene("Splash", 0, buildSplash);
    pf::registerScene("Logo", 1, buildLogo);
}

}  // namespace scenes
