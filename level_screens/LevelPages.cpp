#include "level_screens/LevelPages.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "economy/CountTimer.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "platform/render.h"
#include "screen_services/StoreValueText.h"
#include "screen_services/UIResolutionSet.h"
#include "screen_services/onMouseDownFun.h"

namespace levelpages {

namespace {

using pf::GameObject;
using pf::Ref;
using pf::Vec3;

// The head-up buttons' depth in the frame: behind the result pages' shields (0 and
// -0.5), in front of the board.
constexpr float kHudButtonZ = 0.5f;
// Sorting orders within the pages' layer.
enum Order { kBackdrop = 0, kPanel = 1, kStrip = 2, kContent = 3, kButton = 4, kBanner = 6 };
// Page texts: a capital of size 0.066 is 14.3 px high on the 540 x 960 screen, the least
// a text may have; a button's caption stands at this size divided by the button's scale.
constexpr float kSmallest = 0.066f;
// The hearts' pictures inside the objects the pages scale.
constexpr float kHeartArt = 1.6f;
constexpr float kCaptionSize = 0.0669f;
// Small print on the pages' light paper.
constexpr pf::Color kInk{0.36f, 0.2f, 0.5f, 1};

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
        // One size on screen whatever the button's scale: capitals about 14.5 px at 540 x 960.
        auto t =
            text(name + "_caption", *g, caption, {0, 0, -0.05f}, kCaptionSize / std::max(0.01f, scale.y));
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

// A full heart with the lives held written on it, kept current with the store;
// at zero scale until its page brings it in.
void livesHeart(const std::string& name, GameObject& page, Vec3 pos) {
    auto heart = node(name, page, pos, {0, 0, 1});
    auto art = picture(name + "_art", *heart, "icon_heart", {0, 0, 0}, {kHeartArt, kHeartArt, 1}, kContent);
    auto count = text(name + "Count", *art, "5", {0, 0.02f, -0.05f}, 0.02f);
    count->getComponent<pf::TextLabel>()->sortingOrder = kContent + 1;
    count->addComponent<StoreValueText>()->key = CountTimer::kLivesKey;
}

// One half of a broken heart: its object takes the pages' scale and rock, its
// picture sits inside at the hearts' size.
void heartHalf(const std::string& name, GameObject& page, const std::string& art, Vec3 pos) {
    auto half = node(name, page, pos, {0, 0, 1});
    picture(name + "_art", *half, art, {0, 0, 0}, {kHeartArt, kHeartArt, 1}, kContent);
}

void buildOffers(PopUpNavigator& pn, GameObject& frame) {
    const pf::Color gold{1, 0.9f, 0.4f, 1};
    auto moves = node("NoMovesPage", frame, {0, 0, -1});
    picture("NoMovesPanel", *moves, "panel", {0, 0, 0}, {2.6f, 2.6f, 1}, kPanel);
    text("NoMovesTitle", *moves, "Out of moves!", {0, 5, -0.5f}, 0.09f, gold);
    text("NoMovesOffer", *moves, "+5 moves for 25 coins", {0, 1.5f, -0.5f}, kSmallest);
    button("keepmoving", *moves, "button_green", {0, -2.5f, -1}, {2.2f, 2.2f, 1}, "Continue");
    pn.endgame = button("endgame", *moves, "button_red", {0, -5.6f, -1}, {1.8f, 1.8f, 1}, "Give up");

    auto time = node("NoTimePage", frame, {0, 0, -1});
    picture("NoTimePanel", *time, "panel", {0, 0, 0}, {2.6f, 2.6f, 1}, kPanel);
    pn.Quit = text("NoTimeTitle", *time, "Out of time!", {0, 5, -0.5f}, 0.09f, gold);
    text("NoTimeOffer", *time, "+15 seconds for 50 coins", {0, 1.5f, -0.5f}, kSmallest);
    button("Time_keepmoving", *time, "button_green", {0, -2.5f, -1}, {2.2f, 2.2f, 1}, "Continue");
    // The out-of-time page's decline reaches the give-up handler by its name.
    button("endgame", *time, "button_red", {0, -5.6f, -1}, {1.8f, 1.8f, 1}, "Give up");
}

void buildLevelFailed(PopUpNavigator& pn, GameObject& frame) {
    auto page = node("LevelFailedPage", frame, {0, 0, 0});
    // Hidden values: off the frame or at zero scale; the opening tweens bring them in.
    pn.LevelFailBg = node("LevelFailBg", *page, {40, 0, -1}, {0.3f, 3.4f, 1});
    // From y -15.3 to 18 of the frame: the title's ribbon sits on its top edge.
    visual(*pn.LevelFailBg, "panel_tall", {0.8f, 0.98f, 1}, kPanel, {0, 0.4f, 0.1f});
    pn.LEVELNO = text("LEVELNO", *page, "Level", {0, 30, -3}, 0.08f);
    picture("LEVELNO_ribbon", *pn.LEVELNO, "panel_header", {0, -0.2f, 0.2f}, {2.4f, 2.4f, 1}, kStrip);
    text("levelFailedStr", *page, "Level failed", {-40, 13, -3}, 0.1f, {1, 0.85f, 0.3f, 1});
    text("oooops", *page, "Oooops!", {40, 10, -3}, 0.07f);
    // The lives left, and the heart this attempt cost broken in two halves.
    livesHeart("LF_LivesHeart", *page, {-3.3f, 5.5f, -3});
    heartHalf("heartBreak1", *page, "icon_heart_left", {2.8f, 5.5f, -3});
    heartHalf("heartBreak2", *page, "icon_heart_right", {3.0f, 5.5f, -3});
    // Tall enough for the goal list the page seats on it: ticks above the icons, counts
    // (and a score's goal under its rule) inside the lower border.
    auto strip = node("LFtargetCollectionStrip", *page, {0, 0.2f, -2}, {0, 1, 1});
    visual(*strip, "panel_wide", {0.62f, 1.35f, 1}, kStrip, {0, -0.2f, 0.1f});
    pn.Replay_button = button("LF_Replay", *page, "button_green", {-40, -6, -4}, {3.13f, 3.13f, 1}, "Replay");
    auto box = node("LF_FBBox", *page, {0, -40, -2}, {0, 1, 1});
    visual(*box, "panel_small", {1, 0.8f, 1}, kStrip);
    text("LF_FB_BuddiesTxt", *page, "Friends", {0, -11.9f, -3}, kSmallest / 3.13f, {1, 1, 1, 1},
         {3.13f, 0, 1});
    pn.LF_FB = button("LF_FB", *page, "button_friends", {0, -40, -4}, {2, 2, 1});
    pn.LF_Close = button("LF_Close", *page, "button_close", {40, 17.5f, -4}, {0, 0, 1});
}

void buildLevelComplete(PopUpNavigator& pn, GameObject& frame) {
    auto page = node("LevelCompletePage", frame, {0, 0, 0});
    // It dims the board as well as taking the presses that miss the page.
    pn.levelCompleteShield = shield("LC_Shield", *page, "dimmer", -0.5f);
    pn.levelCompleteShield->setActive(false);
    pn.LevelCompleteBg = node("LevelCompleteBg", *page, {-40, 0, -1}, {0.3f, 3.4f, 1});
    // From y -15.3 to 18 of the frame: the title's ribbon sits on its top edge and
    // "Level complete!" under it, inside.
    visual(*pn.LevelCompleteBg, "panel_tall", {0.8f, 0.98f, 1}, kPanel, {0, 0.4f, 0.1f});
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
    visual(*strip, "panel_wide", {0.7f, 0.397f, 1}, kStrip, {0, -0.2f / 3.4f, 0.1f});
    pn.Next_button = button("NextButton", *page, "button_green", {-40, -10, -4}, {2, 2, 1}, "Next");
    pn.FB_Share = button("FB_Share", *page, "button_share", {40, -10, -4}, {2.5f, 2.5f, 1});
    pn.LC_Close = button("LC_Home", *page, "button_home", {40, 17.5f, -4}, {0, 0, 1});
    auto box = node("LC_FBBox", *page, {0, -40, -2}, {3.13f, 1, 1});
    visual(*box, "panel_small", {1, 0.8f, 1}, kStrip);
    text("LC_FB_BuddiesTxt", *page, "Friends", {0, -12.9f, -3}, kSmallest / 3.13f, {1, 1, 1, 1},
         {3.13f, 0, 1});
    pn.FB_BT = button("FB_BT", *page, "button_friends", {0, -40, -4}, {2, 2, 1});
    pn.Effect = node("Effect", *page, {0, 0, -3.5f});
    pn.levelEndTargetHolder = node("levelEndTargetHolder", frame, {-2.9f, 0.2f, -10}, {0, 0, 1});

    // The unlock banner waits above the frame.
    auto banner = node("boosterunlock", frame, {0, 50, -6});
    picture("boosterunlock_panel", *banner, "panel_wide", {0, 0.8f, 0.2f}, {2.2f, 2.2f, 1}, kBanner);
    pn.boostername = text("boostername", *banner, "", {0, 3, -0.2f}, 0.09f, {1, 0.9f, 0.4f, 1});
    pn.boosternametxt = text("boosternametxt", *banner, "", {0, 0.5f, -0.2f}, kSmallest);
    pn.boosternametxt2 = text("boosternametxt2", *banner, "", {0, -1.5f, -0.2f}, kSmallest);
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

// A button of the options page's switch column. The column is squeezed along x
// so that the page's in and out places for its buttons (-14 and -20 times the
// multiplier) land inside the page and past the frame's edge; the button's art,
// collider and caption are widened back by the same factor.
Ref<GameObject> columnButton(const std::string& name, GameObject& column, const std::string& s, Vec3 pos,
                             float scale, const std::string& caption) {
    const float sx = column.transform().localScale().x;
    auto g = node(name, column, pos);
    picture(name + "_art", *g, s, {0, 0, 0}, {scale / sx, scale, 1}, kButton);
    auto c = g->addComponent<pf::BoxCollider>();
    const pf::Vec2 sz = pf::spriteWorldSize(s);
    c->size = {sz.x * scale / sx, sz.y * scale, 0.1f};
    g->addComponent<onMouseDownFun>();
    if (!caption.empty()) {
        auto t =
            text(name + "_caption", *g, caption, {0, 0, -0.05f}, kSmallest, {1, 1, 1, 1}, {1 / sx, 1, 1});
        t->getComponent<pf::TextLabel>()->sortingOrder = kButton + 1;
    }
    return g;
}

void fadeOut(const Ref<GameObject>& g) {
    if (auto l = g->getComponent<pf::TextLabel>()) l->color.a = 0;
    if (auto r = g->getComponent<pf::SpriteRenderer>()) r->color.a = 0;
}

// The pause page and its confirmation page, at their hidden values; the dimmer
// behind both takes every press that misses their buttons.
void buildPause(PopUpNavigator& pn, GameObject& frame) {
    const float M = UIResolutionSet::Multiplier;
    pn.pauseTransparentBG = shield("pauseTransparentBG", frame, "dimmer", -11);
    pn.pauseTransparentBG->setActive(false);
    auto page = node("PausePage", frame, {0, 0, -12});
    auto bg = node("pauseBG", *page, {0, 0, 0}, {0, 0, 1});
    // From y -14.2 to 13.3 of the frame: under the head-up row and above the
    // power-up strip, so the moves and the score stay readable while paused.
    visual(*bg, "panel_tall", {0.82f, 0.833f, 1}, kPanel, {0, -0.136f, 0.1f});
    auto title = text("pauseTitle", *page, "Paused", {0, 25, -1}, 0.11f, {1, 0.9f, 0.4f, 1});
    picture("pauseTitle_ribbon", *title, "panel_header", {0, -0.2f, 0.2f}, {2.4f, 2.4f, 1}, kStrip);
    button("pauseQuitBtn", *page, "button_red", {-25 * M, 5.6f, -2}, {2.6f, 2.6f, 1}, "Quit");
    button("pauseOptionsBtn", *page, "button_blue", {25 * M, 2, -2}, {2.6f, 2.6f, 1}, "Options");
    button("pauseRestartBtn", *page, "button_green", {-25 * M, -1.6f, -2}, {2.6f, 2.6f, 1}, "Restart");
    text("challengeTxt", *page, "Your goals", {0, -25, -1}, 0.07f);
    text("pauseCollectTxt", *page, "in this level", {0, -25, -1}, kSmallest, {0.9f, 0.9f, 1, 1});
    auto strip = node("targetDesplayStrip", *page, {0, -10, -0.5f}, {0, 1, 1});
    visual(*strip, "panel_wide", {0.62f, 1.35f, 1}, kStrip, {0, -0.2f, 0.1f});
    button("pauseCloseBtn", *page, "button_close", {9.8f, 11.4f, -2}, {0, 0, 1});

    auto quit = node("QuitConfirmPage", frame, {0, 0, -12});
    auto qbg = node("quitFinalScreenBG", *quit, {0, 0, 0}, {0, 0, 1});
    // Clear of the head-up row like the pause page.
    visual(*qbg, "panel_tall", {0.82f, 0.714f, 1}, kPanel);
    auto lvl = text("lvlNumber", *quit, "Level", {0, 25, -1}, 0.08f);
    picture("lvlNumber_ribbon", *lvl, "panel_header", {0, -0.2f, 0.2f}, {2.4f, 2.4f, 1}, kStrip);
    text("youPressdQuitTxt", *quit, "", {0, 25, -1}, kSmallest, {1, 0.9f, 0.4f, 1});
    text("youFailedTxt", *quit, "You will lose a life!", {0, 25, -1}, kSmallest);
    button("quitFinalScreenRetryBtn", *quit, "button_green", {-25 * M, -7, -2}, {2.6f, 2.6f, 1}, "Restart");
    button("quitFinalScreenEndBtn", *quit, "button_red", {-25 * M, -7, -2}, {2.6f, 2.6f, 1}, "Quit");
    // The lives the player has, and the one this costs: a heart broken in two.
    livesHeart("quitLivesHeart", *quit, {-3.8f, -2.2f, -1});
    heartHalf("quitFinalScreenHeartBreak1", *quit, "icon_heart_left", {1.0f, -2.2f, -1});
    heartHalf("quitFinalScreenHeartBreak2", *quit, "icon_heart_right", {1.2f, -2.2f, -1});
    text("minusOneTxt", *quit, "-1", {5.0f, -2.2f, -1.2f}, 0.18f, {1, 0.35f, 0.35f, 1});
    button("quitFinalScreenCloseBtn", *quit, "button_close", {9.8f, 10.6f, -2}, {0, 0, 1});
}

// The options page, the about page and the help pages, at their hidden values.
void buildOptions(PopUpNavigator& pn, GameObject& frame) {
    const float M = UIResolutionSet::Multiplier;
    const float out = -20 * M;
    // Where the switch column's buttons stand in the frame when in and when out.
    const float shownAt = -6.8f, waitsAt = -(kFrameHalfWidth + 3);
    const float squeeze = (shownAt - waitsAt) / (6 * M);
    auto page = node("OptionsPage", frame, {0, 0, -13});
    auto bg = node("optionsBG", *page, {30 * M, 0, 0});
    visual(*bg, "panel_tall", {2.85f, 3.9f, 1}, kPanel);
    auto title = text("optionsTitle", *page, "Options", {0, 30, -1}, 0.11f, {1, 0.9f, 0.4f, 1});
    picture("optionsTitle_ribbon", *title, "panel_header", {0, -0.2f, 0.2f}, {2.4f, 2.4f, 1}, kStrip);
    // What each switch of the column beside it does; they ride in with the backdrop.
    const float rows[] = {7.8f, 4, 0.2f, -3.6f};
    const char* what[] = {"Sound", "Music", "Hints", "Alerts"};
    for (int k = 0; k < 4; ++k)
        text(std::string("optionsRow_") + what[k], *bg, what[k], {1.3f, rows[k], -1}, 0.065f);
    auto column = node("optionsColumn", *page, {shownAt + 14 * M * squeeze, 0, 0}, {squeeze, 1, 1});
    auto& c = *column;
    columnButton("aboutBtn", c, "button_blue", {out, 11.6f, -2}, 1.9f, "About");
    pn.sound_on = columnButton("soundOnBtn", c, "button_green", {out, rows[0], -2}, 1.9f, "On");
    pn.sound_off = columnButton("soundOffBtn", c, "button_grey", {out, rows[0], -2}, 1.9f, "Off");
    pn.music_on = columnButton("musicOnBtn", c, "button_green", {out, rows[1], -2}, 1.9f, "On");
    pn.music_off = columnButton("musicOffBtn", c, "button_grey", {out, rows[1], -2}, 1.9f, "Off");
    columnButton("hintsOnBtn", c, "button_green", {out, rows[2], -2}, 1.9f, "On");
    columnButton("hintsOffBtn", c, "button_grey", {out, rows[2], -2}, 1.9f, "Off");
    columnButton("notificationsOnBtn", c, "button_green", {out, rows[3], -2}, 1.9f, "On");
    columnButton("notificationsOffBtn", c, "button_grey", {out, rows[3], -2}, 1.9f, "Off");
    columnButton("helpBtn", c, "button_purple", {out, -7.4f, -2}, 1.9f, "Help");
    auto box = node("fbBox", *page, {30 * M, -15.4f, -1});
    visual(*box, "panel_small", {2.2f, 1.9f, 1}, kStrip);
    button("fConnectBtn", *page, "button_friends", {0, -30, -2}, {2, 2, 1});
    text("fbConnectStr", *page, "Play with friends", {0, -30, -2}, kSmallest);
    text("earnStr", *page, "and send them lives", {0, -30, -2}, kSmallest, {0.9f, 0.9f, 1, 1});
    // The fConnectBtn has no handler of its own: presses on it do nothing.
    button("optionsBackBtn", *page, "button_back", {20 * M, 16.3f, -2}, {2.8f, 2.8f, 1});

    auto about = node("AboutPage", frame, {0, 0, -13});
    auto abg = node("aboutBG", *about, {-30 * M, 0, 0});
    visual(*abg, "panel_tall", {2.85f, 3.6f, 1}, kPanel);
    for (auto [name, line, y, size] :
         {std::tuple{"itsATxt", "It's a", 14.2f, kSmallest},
          std::tuple{"presentationTxt", "Tilebloom production", 6.4f, kSmallest},
          std::tuple{"copyRightText1", "Made with care, all rights kept", 4.7f, kSmallest},
          std::tuple{"quorelLink", "Thanks for playing!", 3.2f, kSmallest},
          std::tuple{"developerStr", "Developer", -8.0f, kSmallest},
          std::tuple{"designerStr", "Designer", -12.0f, kSmallest}})
        fadeOut(text(name, *about, line, {0, y, -1}, size, kInk));
    picture("quorelLogo", *about, "star_big", {0, 10.5f, -1}, {0, 0, 1}, kContent);
    auto credits = picture("creditsImg", *about, "panel_header", {0, -25, -1}, {2.4f, 2.4f, 1}, kStrip);
    text("creditsTitle", *credits, "Credits", {0, 0.05f, -0.1f}, 0.03f);
    picture("XandorLogo", *about, "star", {0, -25, -1}, {2, 2, 1}, kContent);
    // Shown at half scale.
    text("developerName", *about, "The Tilebloom team", {0, -9.8f, -1}, 2 * kSmallest, {1, 0.9f, 0.4f, 1},
         {0, 0, 1});
    text("designerName", *about, "The Tilebloom team", {0, -13.8f, -1}, 2 * kSmallest, {1, 0.9f, 0.4f, 1},
         {0, 0, 1});
    button("aboutBackBtn", *about, "button_back", {25 * M, 16.3f, -2}, {2.8f, 2.8f, 1});

    auto help = node("HelpPage", frame, {0, 0, -13});
    auto hbg = node("helpBG", *help, {0, 0, 0}, {0, 0, 1});
    visual(*hbg, "panel_tall", {0.8f, 0.9f, 1}, kPanel);
    text("howToPlayTxt", *help, "How to play", {0, 25, -1}, 0.09f, {1, 0.9f, 0.4f, 1});
    pn.hlepInstructions = {"piece_0", "piece_1_row", "piece_2_bomb", "colorbomb", "treasure"};
    pn.helpInstObj = picture("helpInstObj", *help, pn.hlepInstructions[0], {0, 1, -1}, {0, 0, 1}, kContent);
    button("helpNextBtn", *help, "button_green", {-25 * M, -10, -2}, {2.6f, 2.6f, 1}, "Next");
    button("helpCloseBtn", *help, "button_close", {9.8f, 14, -2}, {0, 0, 1});
}

void onPagesLayer(GameObject& g) {
    g.setLayer(kPagesLayer);
    for (int i = 0; i < g.transform().childCount(); ++i) onPagesLayer(g.transform().child(i)->gameObject());
}

// The exit board: hidden by its own set-up on the first frame.
Ref<GameObject> exitBoard(GameObject& frame, const std::string& title, const std::string& note) {
    auto board = node("QuitBoard", frame, {0, 0, -14});
    board->addComponent<QuitBoard>();
    shield("QuitBoardShield", *board, "dimmer", 0.5f);
    picture("QuitBoardPanel", *board, "panel", {0, 0, 0}, {2.6f, 2.6f, 1}, kPanel);
    text("QuitBoardTitle", *board, title, {0, 4.5f, -0.5f}, 0.08f, {1, 0.9f, 0.4f, 1});
    text("QuitBoardNote", *board, note, {0, 2, -0.5f}, 0.05f);
    button("Quit_Yes", *board, "button_red", {-4, -2.5f, -1}, {1.8f, 1.8f, 1}, "Yes");
    button("Quit_No", *board, "button_green", {4, -2.5f, -1}, {1.8f, 1.8f, 1}, "No");
    button("HomeBT", *board, "button_home", {0, -6.2f, -1}, {2.4f, 2.4f, 1});
    return board;
}

// The head-up buttons of the page family: pause (it slides in at the start)
// and the exit board's button.
void buildHudButtons(GameObject& frame) {
    const float M = UIResolutionSet::Multiplier;
    // Under the dimmers of the pages they open, and behind their shields, which
    // take the presses over them.
    button("pauseBtn", frame, "button_pause", {-25 * M, -21, kHudButtonZ}, {0, 0, 1})
        ->getComponent<pf::SpriteRenderer>()
        ->sortingOrder = -1;
    button("Exit", frame, "button_back", {4.5f * M, -21, kHudButtonZ}, {3.2f * M, 3.2f * M, 1})
        ->getComponent<pf::SpriteRenderer>()
        ->sortingOrder = -1;
}

}  // namespace

Ref<GameObject> buildExitBoard(GameObject* parent, int sortingLayer, const std::string& title,
                               const std::string& note) {
    auto holder = GameObject::create("ExitBoard", parent);
    auto board = exitBoard(*holder, title, note);
    for (auto& r : board->getComponentsInChildren<pf::Renderer>(true)) r->sortingLayer = sortingLayer;
    return board;
}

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
    buildHudButtons(*frame);
    buildPause(*pn, *frame);
    buildOptions(*pn, *frame);
    exitBoard(*frame, "Leave the level?", "You will lose a life");
    if (auto cam = pf::Camera::main()) {
        // The band of the screen that the frame's 40 units of height cover.
        const float band = std::min(1.0f, kFrameHalfHeight * s / std::max(cam->orthographicSize, 1e-3f));
        const float across =
            std::min(1.0f, kFrameHalfWidth * s / std::max(cam->orthographicSize * cam->aspect(), 1e-3f));
        auto pagesCam = GameObject::create("PagesCamera", root);
        pagesCam->transform().setPosition(cam->transform().position());
        auto pc = pagesCam->addComponent<pf::Camera>();
        pc->orthographicSize = cam->orthographicSize * band;
        pc->viewport = {(1 - across) / 2, (1 - band) / 2, across, band};
        pc->depth = cam->depth + 1;
        pc->clearColor = false;
        pc->cullingMask = 1u << kPagesLayer;
        cam->cullingMask &= ~((1u << kPagesLayer) | (1u << kOutOfSightLayer));
        for (const char* page : {"PausePage", "QuitConfirmPage", "OptionsPage", "AboutPage", "HelpPage"})
            if (auto* t = frame->transform().find(page)) onPagesLayer(t->gameObject());
    }
    return holder;
}

}  // namespace levelpages
