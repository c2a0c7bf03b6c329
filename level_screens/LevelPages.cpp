#include "level_screens/LevelPages.h"

#include <algorithm>
#include <string>

#include "level_screens/PopUpNavigator.h"
#include "platform/render.h"
#include "screen_services/onMouseDownFun.h"

namespace levelpages {

namespace {

using pf::GameObject;
using pf::Ref;
using pf::Vec3;

// Sorting orders within the pages' layer.
enum Order { kBackdrop = 0, kPanel = 1, kStrip = 2, kContent = 3, kButton = 4, kBanner = 6 };

Ref<GameObject> node(const std::string& name, GameObject& parent, Vec3 pos, Vec3 scale = {1, 1, 1}) {
    auto g = GameObject::create(name, &parent);
    g->transform().setLocalPosition(pos);
    g->transform().setLocalScale(scale);
    return g;
}

Ref<pf::SpriteRenderer> sprite(GameObject& g, const std::string& s, int order) {
    auto r = g.addComponent<pf::SpriteRenderer>();
    r->sprite = s;
    r->sortingLayer = kSortingLayer;
    r->sortingOrder = order;
    return r;
}

Ref<GameObject> picture(const std::string& name, GameObject& parent, const std::string& s, Vec3 pos,
                        Vec3 scale, int order) {
    auto g = node(name, parent, pos, scale);
    sprite(*g, s, order);
    return g;
}

// A visual child that sizes a sprite inside an object whose scale the pages tween.
void visual(GameObject& parent, const std::string& s, Vec3 scale, int order, Vec3 pos = {0, 0, 0.1f}) {
    picture(parent.name() + "_art", parent, s, pos, scale, order);
}

Ref<GameObject> text(const std::string& name, GameObject& parent, const std::string& t, Vec3 pos, float size,
                     pf::Color colour = {1, 1, 1, 1}, Vec3 scale = {1, 1, 1}) {
    auto g = node(name, parent, pos, scale);
    auto l = g->addComponent<pf::TextLabel>();
    l->text = t;
    l->fontSize = 32;
    l->characterSize = size * 5;
    l->color = colour;
    l->sortingLayer = kSortingLayer;
    l->sortingOrder = kContent;
    return g;
}

// A button: a sprite with a collider of the sprite's size and the dispatcher.
Ref<GameObject> button(const std::string& name, GameObject& parent, const std::string& s, Vec3 pos,
                       Vec3 scale, const std::string& caption = {}) {
    auto g = picture(name, parent, s, pos, scale, kButton);
    auto c = g->addComponent<pf::BoxCollider>();
    const pf::Vec2 sz = pf::spriteWorldSize(s);
    c->size = {sz.x, sz.y, 0.1f};
    g->addComponent<onMouseDownFun>();
    if (!caption.empty()) {
        auto t = text(name + "_caption", *g, caption, {0, 0, -0.05f}, 0.024f);
        t->getComponent<pf::TextLabel>()->sortingOrder = kButton + 1;
    }
    return g;
}

// A full-frame object whose collider takes every press that no button nearer takes.
Ref<GameObject> shield(const std::string& name, GameObject& parent, const std::string& s, float z) {
    auto g = node(name, parent, {0, 0, z}, {kFrameHalfWidth * 2 + 20, kFrameHalfHeight * 2 + 20, 1});
    if (!s.empty()) sprite(*g, s, kBackdrop);
    auto c = g->addComponent<pf::BoxCollider>();
    c->size = {1, 1, 0.1f};
    return g;
}

void buildOffers(PopUpNavigator& pn, GameObject& frame) {
    const pf::Color gold{1, 0.9f, 0.4f, 1};
    auto moves = node("NoMovesPage", frame, {0, 0, -1});
    picture("NoMovesPanel", *moves, "panel", {0, 0, 0}, {2.6f, 2.6f, 1}, kPanel);
    text("NoMovesTitle", *moves, "Out of moves!", {0, 5, -0.5f}, 0.09f, gold);
    text("NoMovesOffer", *moves, "+5 moves for 25 coins", {0, 1.5f, -0.5f}, 0.06f);
    button("keepmoving", *moves, "button_green", {0, -2.5f, -1}, {2.2f, 2.2f, 1}, "Continue");
    pn.endgame = button("endgame", *moves, "button_red", {0, -5.6f, -1}, {1.8f, 1.8f, 1}, "Give up");

    auto time = node("NoTimePage", frame, {0, 0, -1});
    picture("NoTimePanel", *time, "panel", {0, 0, 0}, {2.6f, 2.6f, 1}, kPanel);
    pn.Quit = text("NoTimeTitle", *time, "Out of time!", {0, 5, -0.5f}, 0.09f, gold);
    text("NoTimeOffer", *time, "+15 seconds for 50 coins", {0, 1.5f, -0.5f}, 0.06f);
    button("Time_keepmoving", *time, "button_green", {0, -2.5f, -1}, {2.2f, 2.2f, 1}, "Continue");
    // The out-of-time page's decline reaches the give-up handler by its name.
    button("endgame", *time, "button_red", {0, -5.6f, -1}, {1.8f, 1.8f, 1}, "Give up");
}

void buildLevelFailed(PopUpNavigator& pn, GameObject& frame) {
    auto page = node("LevelFailedPage", frame, {0, 0, 0});
    // Hidden values: off the frame or at zero scale; the opening tweens bring them in.
    pn.LevelFailBg = node("LevelFailBg", *page, {40, 0, -1}, {0.3f, 3.4f, 1});
    visual(*pn.LevelFailBg, "panel_tall", {0.8f, 0.9f, 1}, kPanel);
    pn.LEVELNO = text("LEVELNO", *page, "Level", {0, 30, -3}, 0.08f);
    picture("LEVELNO_ribbon", *pn.LEVELNO, "panel_header", {0, -0.2f, 0.2f}, {2.4f, 2.4f, 1}, kStrip);
    text("levelFailedStr", *page, "Level failed", {-40, 13, -3}, 0.1f, {1, 0.85f, 0.3f, 1});
    text("oooops", *page, "Oooops!", {40, 10, -3}, 0.07f);
    picture("heartBreak1", *page, "icon_heart", {-1.4f, 5.5f, -3}, {0, 0, 1}, kContent);
    picture("heartBreak2", *page, "icon_heart", {1.4f, 5.5f, -3}, {0, 0, 1}, kContent);
    // Tall enough for the goal list the page seats on it: ticks above the icons, counts below.
    auto strip = node("LFtargetCollectionStrip", *page, {0, 0.2f, -2}, {0, 1, 1});
    visual(*strip, "panel_wide", {0.62f, 1.25f, 1}, kStrip, {0, 0.15f, 0.1f});
    pn.Replay_button = button("LF_Replay", *page, "button_green", {-40, -6, -4}, {3.13f, 3.13f, 1}, "Replay");
    auto box = node("LF_FBBox", *page, {0, -40, -2}, {0, 1, 1});
    visual(*box, "panel_small", {1, 0.8f, 1}, kStrip);
    text("LF_FB_BuddiesTxt", *page, "Friends", {0, -12.4f, -3}, 0.02f, {1, 1, 1, 1}, {3.13f, 0, 1});
    pn.LF_FB = button("LF_FB", *page, "button_friends", {0, -40, -4}, {2, 2, 1});
    pn.LF_Close = button("LF_Close", *page, "button_close", {40, 17.5f, -4}, {0, 0, 1});
}

void buildLevelComplete(PopUpNavigator& pn, GameObject& frame) {
    auto page = node("LevelCompletePage", frame, {0, 0, 0});
    pn.levelCompleteShield = shield("LC_Shield", *page, "", -0.5f);
    pn.levelCompleteShield->setActive(false);
    pn.LevelCompleteBg = node("LevelCompleteBg", *page, {-40, 0, -1}, {0.3f, 3.4f, 1});
    visual(*pn.LevelCompleteBg, "panel_tall", {0.8f, 0.9f, 1}, kPanel);
    // Empty star slots ride in with the backdrop.
    for (int k = 0; k < 3; ++k) {
        const float x[] = {-4.601643f, 0, 4.503146f};
        picture("starSlot" + std::to_string(k + 1), *pn.LevelCompleteBg, "star_empty",
                {x[k] / 3.4f, 10 / 3.4f, -0.2f}, {0.9f, 0.9f, 1}, kStrip);
    }
    pn.LEVEL_NO = text("LEVEL_NO", *page, "Level", {0, 30, -3}, 0.08f);
    picture("LEVEL_NO_ribbon", *pn.LEVEL_NO, "panel_header", {0, -0.2f, 0.2f}, {2.4f, 2.4f, 1}, kStrip);
    text("passedTxt", *page, "Level complete!", {0, 30, -3}, 0.08f, {1, 0.9f, 0.4f, 1});
    pn.star1 = picture("star1", *page, "star", {-40, 10, -3}, {0, 0, 1}, kContent);
    pn.star2 = picture("star2", *page, "star", {-40, 10, -3}, {0, 0, 1}, kContent);
    pn.star3 = picture("star3", *page, "star", {-40, 10, -3}, {0, 0, 1}, kContent);
    pn.StarEff_1_posi = node("StarEff_1_posi", *page, {-4.601643f, 10, -3.5f});
    pn.StarEff_2_posi = node("StarEff_2_posi", *page, {0, 10, -3.5f});
    pn.StarEff_3_posi = node("StarEff_3_posi", *page, {4.503146f, 10, -3.5f});
    auto rays = picture("LC_Rays", *page, "ray_burst", {0, 5.5f, -2}, {0, 0, 1}, kStrip);
    rays->getComponent<pf::SpriteRenderer>()->color = {1, 0.95f, 0.6f, 0.5f};
    auto frameBox = node("awesomeBox", *page, {0, 5.5f, -2.5f}, {0, 0, 1});
    visual(*frameBox, "panel_dark", {2.2f, 1.5f, 1}, kStrip);
    pn.awesome = picture("awesome", *page, "praise_0", {0, 5.5f, -3}, {0, 0, 1}, kContent);
    pn.awesome->transform().setLocalScale({0, 0, 1});
    pn.LCPraisingTxt = {"praise_0", "praise_1", "praise_2"};
    // The scores are narrowed to these x scales at the scene's start.
    // The score rows sit high enough to leave the goal list's strip below them whole.
    pn.Yours_score_tittle =
        text("Yours_score_tittle", *page, "Your score", {-5, 2, -3}, 0.16f, {1, 1, 1, 1}, {0.5f, 0.5f, 1});
    pn.Yours_score =
        text("Yours_score", *page, "0", {5.5f, 2, -3}, 0.16f, {1, 0.9f, 0.4f, 1}, {0.5f, 0.5f, 1});
    auto hs = node("highScoreStrip", *page, {0, -0.9f, -2}, {0, 1, 1});
    visual(*hs, "panel_dark", {1.8f, 1.8f, 1}, kStrip);
    pn.Best_score_tittle =
        text("Best_score_tittle", *page, "Best score", {-5, -0.9f, -3}, 0.2f, {1, 1, 1, 1}, {0.4f, 0.4f, 1});
    pn.Best_score =
        text("Best_score", *page, "0", {5.5f, -0.9f, -3}, 0.2f, {1, 0.9f, 0.4f, 1}, {0.4f, 0.4f, 1});
    // Tall enough for the goal list the page seats on it: ticks above the icons, counts below.
    auto strip = node("LCtargetCollectionStrip", *page, {0, -4.6f, -2}, {3, 0, 1});
    visual(*strip, "panel_wide", {0.7f, 0.36f, 1}, kStrip, {0, 0.15f / 3.4f, 0.1f});
    pn.Next_button = button("NextButton", *page, "button_green", {-40, -10, -4}, {2, 2, 1}, "Next");
    pn.FB_Share = button("FB_Share", *page, "button_share", {40, -10, -4}, {2.5f, 2.5f, 1});
    pn.LC_Close = button("LC_Home", *page, "button_home", {40, 17.5f, -4}, {0, 0, 1});
    auto box = node("LC_FBBox", *page, {0, -40, -2}, {3.13f, 1, 1});
    visual(*box, "panel_small", {1, 0.8f, 1}, kStrip);
    text("LC_FB_BuddiesTxt", *page, "Friends", {0, -13.4f, -3}, 0.02f, {1, 1, 1, 1}, {3.13f, 0, 1});
    pn.FB_BT = button("FB_BT", *page, "button_friends", {0, -40, -4}, {2, 2, 1});
    pn.Effect = node("Effect", *page, {0, 0, -3.5f});
    pn.levelEndTargetHolder = node("levelEndTargetHolder", frame, {-2.9f, 0.2f, -10}, {0, 0, 1});

    // The unlock banner waits above the frame.
    auto banner = node("boosterunlock", frame, {0, 50, -6});
    picture("boosterunlock_panel", *banner, "panel_wide", {0, 0.8f, 0.2f}, {2.2f, 2.2f, 1}, kBanner);
    pn.boostername = text("boostername", *banner, "", {0, 3, -0.2f}, 0.09f, {1, 0.9f, 0.4f, 1});
    pn.boosternametxt = text("boosternametxt", *banner, "", {0, 0.5f, -0.2f}, 0.06f);
    pn.boosternametxt2 = text("boosternametxt2", *banner, "", {0, -1.5f, -0.2f}, 0.06f);
    for (auto* t : {&pn.boostername, &pn.boosternametxt, &pn.boosternametxt2})
        (*t)->getComponent<pf::TextLabel>()->sortingOrder = kBanner + 1;
    const std::pair<Ref<GameObject> PopUpNavigator::*, const char*> pics[] = {
        {&PopUpNavigator::lolipop_pwr, "icon_lollipop"},
        {&PopUpNavigator::chacoplus_pwr, "icon_cross_booster"},
        {&PopUpNavigator::grid_pwr, "icon_grid"},
        {&PopUpNavigator::magic_pwr, "icon_magic"},
        {&PopUpNavigator::swap_pwr, "icon_swap"}};
    const char* names[] = {"lolipop_pwr", "chacoplus_pwr", "grid_pwr", "magic_pwr", "swap_pwr"};
    for (int k = 0; k < 5; ++k) {
        pn.*pics[k].first =
            picture(names[k], *banner, pics[k].second, {0, 7.5f, -0.3f}, {3, 3, 1}, kBanner + 1);
        (pn.*pics[k].first)->setActive(false);
    }
    pn.boosterunlock = banner;
}

}  // namespace

Ref<GameObject> buildLevelPages(GameObject* root) {
    auto frame = GameObject::create("PopUpPages", root);
    // Fit the pages' frame into the main camera's view.
    float s = 1;
    Vec3 at{0, 0, -9};
    if (auto cam = pf::Camera::main()) {
        const float half = cam->orthographicSize;
        s = std::min(half / kFrameHalfHeight, half * std::max(0.1f, cam->aspect()) / kFrameHalfWidth);
        const Vec3 c = cam->transform().position();
        at = {c.x, c.y, c.z + 1};
    }
    frame->transform().setPosition(at);
    frame->transform().setLocalScale({s, s, s});

    auto holder = GameObject::create("PopUpNavigator", frame.get());
    auto pn = holder->addComponent<PopUpNavigator>();
    // The dimmer behind the offers and the level-failed page takes every press
    // that misses the page's buttons, so nothing on the board moves behind it.
    pn->blackbg = shield("blackbg", *frame, "dimmer", 0);
    buildOffers(*pn, *frame);
    buildLevelFailed(*pn, *frame);
    buildLevelComplete(*pn, *frame);
    return holder;
}

}  // namespace levelpages
