#include "scenes/ingame_services.h"

#include "economy/StoreManager.h"
#include "level_screens/LevelPages.h"
#include "level_screens/PopUpNavigator.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "scenes/scene_parts.h"
#include "screen_services/FadeImage.h"
#include "screen_services/RPlayer.h"
#include "screen_services/StoreValueText.h"
#include "screen_services/UIResolutionSet.h"

using pf::GameObject;

namespace scenes::ingame {

void registerSparkTemplate() {
    pf::registerTemplate(kColourSpark, [] {
        auto g = GameObject::create(kColourSpark);
        auto r = g->addComponent<pf::SpriteRenderer>();
        r->sprite = "spark";
        r->sortingOrder = 5;
        g->transform().setLocalScale({0.7f, 0.7f, 1});
        // The sweeps clear the sparks they keep; the conversions keep none, so
        // each spark also goes by itself after the longest sweep.
        pf::destroy(*g, 4);
        return g;
    });
}

void soundPlayer() {
    // By index as the callers ask. Sound1: tap; star chime; second and third star
    // (the third also ticks the colour sweep). Sound5: click; hint pulse; the
    // complete page's score, second and third star.
    auto p = parts::soundPlayer("SoundPlayer", {{"click", "star_1", "star_2", "star_3"},
                                                {"prize"},
                                                {"win", "pop"},
                                                {"click", "hint", "score", "star_2", "star_3"}});
    p->PlayMusicDefault = false;
}

void cover() {
    if (FadeImage::Instance) return;
    auto g = GameObject::create("FadeImage");
    auto r = g->addComponent<pf::SpriteRenderer>();
    r->sprite = "white";
    r->color = {0.08f, 0.04f, 0.16f, 1};
    r->sortingLayer = 100;
    g->transform().setPosition({0, 0, -9.5f});
    g->transform().setLocalScale({200, 200, 1});
    g->addComponent<pf::BoxCollider>();  // a press on the cover goes nowhere
    g->addComponent<FadeImage>();
}

void coinPanel(GameObject& pagesController) {
    auto pn = pagesController.getComponent<PopUpNavigator>();
    GameObject* frame = pagesController.parent();
    if (pn.isNull() || !frame) return;
    const float M = UIResolutionSet::Multiplier;
    // The panel comes in from the right and opens to its width (4 M); its
    // contents are laid out for that width.
    auto panel = GameObject::create("panelBackGround", frame);
    panel->transform().setLocalPosition({25 * M, -19.3f, -2});
    panel->transform().setLocalScale({0, 4 * M, 1});
    // Laid out in frame units under the holder's resting scale: a 4.6 x 1.8 box
    // at the middle of the bottom edge, between the pets and under the buttons.
    const float k = 1.0f / (4 * M);
    auto child = [&](const char* name, pf::Vec3 at, float sx, float sy) {
        auto c = GameObject::create(name, panel.get());
        c->transform().setLocalPosition({at.x * k, at.y * k, at.z});
        c->transform().setLocalScale({sx * k, sy * k, 1});
        return c;
    };
    const pf::Vec2 box = pf::spriteWorldSize("panel_dark");
    auto back = child("panelBackGroundArt", {-6.6f * M, 0, 0.1f}, 4.6f / box.x, 1.8f / box.y)
                    ->addComponent<pf::SpriteRenderer>();
    back->sprite = "panel_dark";
    back->sortingLayer = levelpages::kSortingLayer;
    back->sortingOrder = -3;  // under the pages' dimmers
    auto icon =
        child("coinIcon", {-6.6f * M - 1.3f, 0, -0.1f}, 1.3f, 1.3f)->addComponent<pf::SpriteRenderer>();
    icon->sprite = "icon_coin";
    icon->sortingLayer = levelpages::kSortingLayer;
    icon->sortingOrder = -2;
    auto label = child("messageTxt", {-6.6f * M + 0.5f, 0, -0.1f}, 1, 1)->addComponent<pf::TextLabel>();
    label->fontSize = 32;
    label->characterSize = 0.55f;
    label->color = {1.0f, 0.86f, 0.35f, 1};
    label->sortingLayer = levelpages::kSortingLayer;
    label->sortingOrder = -1;
    // Power-ups and continues bought here spend coins: the count follows the store.
    label->gameObject().addComponent<StoreValueText>()->key = StoreManager::KEY_COINS;
    pn->panelBackGround = panel;
}

void pagesCover(GameObject& pagesController) {
    auto pn = pagesController.getComponent<PopUpNavigator>();
    if (pn.isNull()) return;
    auto found = [](std::initializer_list<const char*> names) {
        std::vector<pf::Ref<GameObject>> out;
        for (const char* n : names)
            if (auto g = pf::findIncludingInactive(n)) out.push_back(g);
        return out;
    };
    pn->headUpRow = found({"HeadUpRow", "TargetText", "placeholderPanel", "BoosterPanel"});
    pn->tutorialLayer = found({"NewUserHelp", "transparentBg"});
}

}  // namespace scenes::ingame
