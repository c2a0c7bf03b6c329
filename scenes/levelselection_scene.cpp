// The level map "levelSelection": seven scrolled cameras over the level nodes and
// their scenery, the head-up buttons, the overlay pages (options, about, help,
// the two lives pages) and the pre-level target board, all seen through the
// pages' camera "Main Camera" (40 units high).
#include "scenes/levelselection_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "economy/BoosterPanel.h"
#include "economy/Dailynew.h"
#include "economy/LivesPage.h"
#include "economy/SelectedBoosterAnim.h"
#include "economy/SpinWheelAnim.h"
#include "economy/Spinit.h"
#include "economy/StoreManager.h"
#include "front_end/Decorations.h"
#include "level_map/Closeit.h"
#include "level_map/LevelStart.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionGroup.h"
#include "level_map/levelSelectionScript.h"
#include "level_screens/LevelPages.h"
#include "platform/audio.h"
#include "platform/core.h"
#include "platform/render.h"
#include "scenes/friends_popups.h"
#include "scenes/service_objects.h"
#include "screen_services/RPlayer.h"
#include "screen_services/StoreValueText.h"
#include "screen_services/UIResolutionSet.h"
#include "screen_services/buttonClickEvents.h"
#include "screen_services/onMouseDownFun.h"

namespace scenes {

namespace {

using pf::Color;
using pf::GameObject;
using pf::Ref;
using pf::Vec3;

// Pages are laid out for a 3 : 4 screen; x values follow the fitting multiplier.
constexpr float kDesignW = 600, kDesignH = 800;
constexpr float kHalfHeight = 20;

// Render layers of the map's cameras (the pages' camera sees layer 0).
enum MapLayer {
    kSky = 20,
    kCloudBands = 21,
    kBackL = 22,
    kMiddleL = 23,
    kFrontL = 24,
    kFront2L = 25,
    kNodes = 26
};
// Sorting layers within the pages' camera.
enum Sort {
    kHud = 30,
    kBackdrop = 40,
    kPage = 42,
    kBoard = 44,
    kDim = 48,
    kSlots = 49,  // the target board's booster slots, over its dimmer
    kOverDim = 50,
    kMessage = 60
};

const Color kGold{1, 0.88f, 0.35f, 1};
const Color kWhite{1, 1, 1, 1};

float multiplier() {
    const float aspect =
        static_cast<float>(pf::screenWidth()) / static_cast<float>(std::max(1, pf::screenHeight()));
    return UIResolutionSet::roundAspect(aspect) / UIResolutionSet::roundAspect(kDesignW / kDesignH);
}

Ref<GameObject> node(const std::string& name, GameObject* parent, Vec3 pos, Vec3 scale = {1, 1, 1}) {
    auto g = GameObject::create(name, parent);
    g->transform().setLocalPosition(pos);
    g->transform().setLocalScale(scale);
    return g;
}

Ref<GameObject> sprite(const std::string& name, GameObject* parent, const std::string& s, Vec3 pos,
                       Vec3 scale, int sortLayer, int order = 0) {
    auto g = node(name, parent, pos, scale);
    auto r = g->addComponent<pf::SpriteRenderer>();
    r->sprite = s;
    r->sortingLayer = sortLayer;
    r->sortingOrder = order;
    return g;
}

// A text whose capitals are about `height` units tall at scale 1.
Ref<GameObject> text(const std::string& name, GameObject* parent, const std::string& t, Vec3 pos,
                     float height, int sortLayer, int order = 5, Color colour = kWhite,
                     Vec3 scale = {1, 1, 1}) {
    auto g = node(name, parent, pos, scale);
    auto l = g->addComponent<pf::TextLabel>();
    l->text = t;
    l->fontSize = 32;
    l->characterSize = height * 10 / 32;
    l->color = colour;
    l->sortingLayer = sortLayer;
    l->sortingOrder = order;
    return g;
}

template <class Dispatcher>
void pressable(GameObject& g, pf::Vec2 size) {
    auto c = g.addComponent<pf::BoxCollider>();
    c->size = {size.x, size.y, 0.1f};
    g.addComponent<Dispatcher>();
}

// A picture whose collider takes the presses over it, and does nothing with them.
void catchPresses(GameObject& g, const std::string& art) {
    const pf::Vec2 size = pf::spriteWorldSize(art);
    g.addComponent<pf::BoxCollider>()->size = {size.x, size.y, 0.1f};
}
void catchPresses(pf::Transform& t, const std::string& art) { catchPresses(t.gameObject(), art); }

// A button whose own sprite is the picture (fades and pulses act on it).
template <class Dispatcher>
Ref<GameObject> button(const std::string& name, GameObject* parent, const std::string& s, Vec3 pos,
                       Vec3 scale, int sortLayer, int order = 4) {
    auto g = sprite(name, parent, s, pos, scale, sortLayer, order);
    pressable<Dispatcher>(*g, pf::spriteWorldSize(s));
    return g;
}

// An object whose scale the pages tween, with its picture in a child sized inside it.
Ref<GameObject> holder(const std::string& name, GameObject* parent, Vec3 pos, Vec3 scale,
                       const std::string& art, Vec3 artScale, int sortLayer, int order = 1) {
    auto g = node(name, parent, pos, scale);
    sprite(name + "_art", g.get(), art, {0, 0, 0.05f}, artScale, sortLayer, order);
    return g;
}

// ---- Templates: level nodes, layer roots, scenery, decorations ----

void setLayerTree(GameObject& g, int layer) {
    g.setLayer(layer);
    for (int i = 0; i < g.childCount(); ++i) setLayerTree(*g.child(i), layer);
}

void registerNodeTemplate(const std::string& name, bool mirrored) {
    pf::registerTemplate(name, [name, mirrored] {
        auto root = GameObject::create(name);
        const float side = mirrored ? -1.0f : 1.0f;
        // Children by position: three stars, the number, the tappable node, the lock.
        sprite("star1", root.get(), "star", {-1.25f * side, 1.55f, -0.3f}, {0.9f, 0.9f, 1}, 0, 6);
        sprite("star2", root.get(), "star", {0, 2.0f, -0.3f}, {0.9f, 0.9f, 1}, 0, 6);
        sprite("star3", root.get(), "star", {1.25f * side, 1.55f, -0.3f}, {0.9f, 0.9f, 1}, 0, 6);
        text("number", root.get(), "", {0, -0.05f, -0.2f}, 1.0f, 0, 3);
        auto tap = sprite("node", root.get(), "node_0", {0, 0, 0}, {2.6f, 2.6f, 1}, 0, 1);
        auto c = tap->addComponent<pf::BoxCollider>();
        c->size = {1.1f, 1.1f, 0.1f};
        tap->addComponent<LoadThisLevel>();
        sprite("lock", root.get(), "node_locked", {0, 0, -0.4f}, {2.6f, 2.6f, 1}, 0, 5);
        setLayerTree(*root, kNodes);
        return root;
    });
}

struct Piece {
    const char* sprite;
    Vec3 at;
    float scale;
    Color colour = kWhite;
    bool flip = false;
};

void registerComposite(const std::string& name, int layer, std::vector<Piece> pieces) {
    pf::registerTemplate(name, [name, layer, pieces] {
        auto root = GameObject::create(name);
        int order = 0;
        for (const auto& p : pieces) {
            auto g = sprite(std::string(p.sprite), root.get(), p.sprite, p.at,
                            {p.scale * (p.flip ? -1.f : 1.f), p.scale, 1}, 0, order++);
            g->getComponent<pf::SpriteRenderer>()->color = p.colour;
        }
        setLayerTree(*root, layer);
        return root;
    });
}

// The small decorations move as their kinds do: the root is laid out at the
// resting scale its motion expects, the picture under it keeps its size.
template <class Motion>
void movingEffect(const std::string& name, const char* art, float size, float restingScale) {
    pf::registerTemplate(name, [name, art, size, restingScale] {
        auto root = GameObject::create(name);
        root->transform().setLocalScale({restingScale, restingScale, 1});
        auto g = sprite(std::string(art), root.get(), art, {0, 0, 0},
                        {size / restingScale, size / restingScale, 1}, 0, 0);
        g->getComponent<pf::SpriteRenderer>()->color = {1, 1, 1, 0.95f};
        setLayerTree(*root, kNodes);
        root->addComponent<Motion>();
        return root;
    });
}

void addDecorationMotion() {
    movingEffect<planetScript>("effect_0", "sun", 2.4f, 1);
    movingEffect<birdScript>("effect_1", "bird", 1.8f, 3);
    movingEffect<cloudType2Script>("effect_2", "cloud_small", 1.8f, 3);
    movingEffect<targetBaloonScript>("effect_3", "balloon", 1.8f, 3);
    movingEffect<chopperScript>("effect_4", "helicopter", 1.8f, 3);
    movingEffect<rocketScript>("effect_5", "rocket", 1.8f, 3);
    movingEffect<parachutScript>("effect_6", "parachute", 1.8f, 3);
    movingEffect<soucerScript>("effect_7", "saucer", 1.8f, 3);
    movingEffect<planetScript>("effect_9", "planet", 1.8f, 1);
    movingEffect<starScript2>("effect_10", "twinkle", 1.8f, 2);
    movingEffect<birdScript>("effect_11", "bird", 1.8f, 3);
    movingEffect<cloudType1Script>("effect_12", "cloud_small", 1.8f, 3);
    movingEffect<skateManScript>("effect_13", "skater", 1.8f, 3);
    movingEffect<mamamiyaScript>("effect_14", "sign", 1.8f, 3);
}

void registerMapTemplates() {
    registerNodeTemplate("levelType1", false);
    registerNodeTemplate("levelType2", true);
    for (const char* n : {"frontLayer", "middleLayer", "backLayer", "bgLayer", "front2Layer"})
        pf::registerTemplate(n, [n] { return GameObject::create(n); });

    // One block's sky: the tint comes from the block's kind.
    pf::registerTemplate("blockBackground", [] {
        auto g = sprite("blockBackground", nullptr, "bg_layer", {0, 0, 0}, {6.5f, 3.3f, 1}, 0);
        setLayerTree(*g, kSky);
        return g;
    });
    std::vector<Piece> dots;
    for (int i = 0; i < 14; ++i) {
        const float x = static_cast<float>((i * 37) % 26) - 13.0f, y = 26.0f - static_cast<float>(i * 4);
        dots.push_back({"twinkle", {x, y, 0}, 0.7f + 0.1f * static_cast<float>(i % 4), {1, 1, 1, 0.7f}});
    }
    registerComposite("blockDots", kSky, dots);
    registerComposite("cloudBand", kCloudBands,
                      {{"cloud", {-11, 1, 0}, 3.2f},
                       {"cloud", {-3, -1, 0}, 3.8f},
                       {"cloud", {5, 0.5f, 0}, 3.4f},
                       {"cloud", {12, -0.5f, 0}, 3.0f},
                       {"cloud_small", {0, 3, 0}, 2.5f}});

    // Scenery per block kind: meadow, sky, desert, sweets, forest.
    const Color meadow{0.55f, 0.85f, 0.5f, 1}, desert{0.95f, 0.78f, 0.5f, 1}, sweets{1, 0.7f, 0.85f, 1};
    const Color dusk{0.55f, 0.6f, 0.9f, 1}, forest{0.4f, 0.7f, 0.45f, 1};
    const Color tones[5] = {meadow, dusk, desert, sweets, forest};
    for (int k = 0; k < 5; ++k) {
        const std::string s = std::to_string(k);
        const Color t = tones[k];
        registerComposite("back_" + s, kBackL,
                          {{"mountain", {-8, 0, 0}, 2.2f, {t.r * 0.8f, t.g * 0.8f, t.b * 0.9f, 1}},
                           {"mountain", {9, 3, 0}, 1.8f, {t.r * 0.7f, t.g * 0.75f, t.b * 0.9f, 1}, true}});
        registerComposite("middle_" + s, kMiddleL,
                          {{"hill", {-9, 0, 0}, 1.6f, t}, {"hill", {10, -2, 0}, 1.4f, t, true}});
        if (k == 1)
            registerComposite("front_" + s, kFrontL,
                              {{"balloon", {-9, 4, 0}, 2.2f},
                               {"cloud", {9, 0, 0}, 2.4f},
                               {"cloud_small", {-8, -4, 0}, 2.0f}});
        else
            registerComposite("front_" + s, kFrontL,
                              {{"tree", {-10, 0, 0}, 2.4f},
                               {"bush", {-7.5f, -1.5f, 0}, 2.2f},
                               {"tree", {10.5f, 2, 0}, 2.0f},
                               {"bush", {8, 0.5f, 0}, 2.0f}});
        registerComposite("front2_" + s, kFront2L,
                          {{k == 2 ? "island" : "cloud", {-12, 0, 0}, 2.4f},
                           {"island", {12.5f, -3, 0}, 2.0f, kWhite, true}});
    }
    // Small decorations, by index.
    const char* effects[15] = {"sun",     "bird",      "cloud_small", "balloon", "helicopter",
                               "rocket",  "parachute", "saucer",      "moon",    "planet",
                               "twinkle", "bird",      "cloud_small", "skater",  "sign"};
    for (int i = 0; i < 15; ++i) {
        const std::string name = "effect_" + std::to_string(i);
        registerComposite(name, kNodes,
                          {{effects[i], {0, 0, 0}, i == 0 || i == 8 ? 2.4f : 1.8f, {1, 1, 1, 0.95f}}});
    }
    addDecorationMotion();
}

// ---- The scene ----

Ref<pf::Camera> mapCamera(const std::string& name, float depth, int layer, bool clear) {
    auto g = GameObject::create(name);
    g->transform().setPosition({0, 0, -10});
    auto c = g->addComponent<pf::Camera>();
    c->orthographicSize = kHalfHeight;
    c->depth = depth;
    c->cullingMask = 1u << layer;
    c->clearColor = clear;
    c->backgroundColor = {0.36f, 0.62f, 0.9f, 1};
    return c;
}

void buildHud(float M, UpdateLives& lives) {
    button<buttonClickEvents>("settingsBtn", nullptr, "button_settings", {-25, 17, -1}, {2.5f, 2.5f, 1},
                              kHud);
    button<buttonClickEvents>("homeBtn", nullptr, "button_home", {-25, -17, -1}, {2.5f, 2.5f, 1}, kHud);
    // The exit board's button; the board itself is over every page.
    button<onMouseDownFun>("Exit", nullptr, "button_back", {12.5f * M, 17, -1}, {2.5f, 2.5f, 1}, kHud);
    levelpages::buildExitBoard(nullptr, kMessage + 5, "Leave the game?", "Back to the title");
    button<buttonClickEvents>("freeLivesStrip", nullptr, "button_gift", {10 * M, -17, -1}, {2.5f, 2.5f, 1},
                              kHud);
    // The pill reaches the screen's top edge: a node the map scrolls under it is hidden whole.
    auto strip = holder("livesStrip", nullptr, {0, 28, -1}, {0, 0, 1}, "panel_dark", {1, 1.14f, 1}, kHud, 1);
    pressable<buttonClickEvents>(*strip, {3, 1.37f});
    sprite("livesHeart", strip.get(), "icon_heart", {-1.05f, 0, -0.1f}, {0.85f, 0.85f, 1}, kHud, 2);
    lives.LivesTexts.push_back(text("livesCount", strip.get(), "5", {-1.05f, 0.02f, -0.2f}, 0.36f, kHud, 3));
    lives.TimerTexts.push_back(text("livesTime", strip.get(), "Full", {0.4f, 0, -0.2f}, 0.42f, kHud, 3));
    auto wheel = sprite("SpinWheelBtn", nullptr, "icon_wheel", {8.013911f * M, 28, -1}, {0, 0, 1}, kHud, 1);
    pressable<onMouseDownFun>(*wheel, {1, 1});
    // Coins held, kept current with the store whoever spends or adds them. The pill stands in
    // the left column above the home button, where no level node passes (they wind within the
    // middle of the map).
    auto coins = holder("coinsStrip", nullptr, {-8.1f, -14.2f, -1}, {2.2f, 2.2f, 1}, "panel_dark",
                        {0.9f, 0.9f, 1}, kHud);
    sprite("coinsIcon", coins.get(), "icon_coin", {-0.8f, 0, -0.1f}, {0.7f, 0.7f, 1}, kHud, 2);
    text("totalcoins", coins.get(), "0", {0.35f, 0, -0.2f}, 0.45f, kHud, 3, kGold)
        ->addComponent<StoreValueText>()
        ->key = StoreManager::KEY_COINS;
}

// A row of the options panel: its object sits at the row's x, the picture a
// little to the right, so that the row is inside the page when shown and out of
// view at its resting place. The pages waiting at x +-30 stay out of view too:
// they are at most 3.6 times the multiplier wide.
Ref<GameObject> optionRow(const std::string& name, const std::string& art, float y, float M,
                          float artScale = 2.3f) {
    auto g = node(name, nullptr, {-20 * M, y, -3});
    const pf::Vec2 size = pf::spriteWorldSize(art);
    sprite(name + "_art", g.get(), art, {2.4f * M, 0, 0}, {artScale * M, artScale * M, 1}, kPage, 4);
    auto c = g->addComponent<pf::BoxCollider>();
    c->center = {2.4f * M, 0, 0};
    c->size = {size.x * artScale * M, size.y * artScale * M, 0.1f};
    g->addComponent<buttonClickEvents>();
    return g;
}

void buildOptions(float M, levelSelectionScript& map) {
    // Tall enough to hold the friends-connect box, whose captions stand low on the screen.
    auto bg =
        holder("optionsBG", nullptr, {30 * M, 0, -2}, {1, 1, 1}, "panel_tall", {3.6f * M, 3.9f, 1}, kPage, 1);
    const float rows[6] = {11, 7.2f, 3.4f, -0.4f, -4.2f, -8};
    const char* captions[6] = {"Sound", "Music", "Hints", "Notifications", "About", "Help"};
    for (int i = 0; i < 6; ++i) {
        auto t = text(std::string("optionCaption") + std::to_string(i), bg.get(), captions[i],
                      {-6.5f * M, rows[i], -0.5f}, 1.3f, kPage, 3);
        t->getComponent<pf::TextLabel>()->anchor = pf::TextAnchor::MiddleLeft;
    }
    text("optionsTitle", nullptr, "Options", {0, 30, -3}, 2.4f, kPage, 5, kGold);
    button<buttonClickEvents>("optionsBackBtn", nullptr, "button_close", {20 * M, 16.3f, -3}, {2.4f, 2.4f, 1},
                              kPage);
    map.sound_on = optionRow("soundOnBtn", "button_sound_on", rows[0], M);
    map.sound_off = optionRow("soundOffBtn", "button_sound_off", rows[0], M);
    map.music_on = optionRow("musicOnBtn", "button_music_on", rows[1], M);
    map.music_off = optionRow("musicOffBtn", "button_music_off", rows[1], M);
    optionRow("hintsOnBtn", "switch_on", rows[2], M, 2.1f);
    optionRow("hintsOffBtn", "switch_off", rows[2], M, 2.1f);
    optionRow("notificationsOnBtn", "switch_on", rows[3], M, 2.1f);
    optionRow("notificationsOffBtn", "switch_off", rows[3], M, 2.1f);
    optionRow("aboutBtn", "button_info", rows[4], M);
    optionRow("helpBtn", "button_help", rows[5], M);
    // Around the connect button and its two captions, inside the panel.
    holder("fbBox", nullptr, {30 * M, -14.95f, -2.5f}, {1, 1, 1}, "panel_dark", {8.4f * M, 6.0f, 1}, kPage,
           2);
    sprite("fConnectBtn", nullptr, "button_friends", {0, -30, -3}, {1.8f, 1.8f, 1}, kPage, 4);
    text("fbConnectStr", nullptr, "Connect with your friends", {0, -30, -3}, 1.0f, kPage);
    text("earnStr", nullptr, "and send each other lives", {0, -30, -3}, 0.9f, kPage, 5, kGold);
}

void buildAbout(float M) {
    holder("aboutBG", nullptr, {-30 * M, 0, -2}, {1, 1, 1}, "panel_tall", {3.6f * M, 3.55f, 1}, kPage, 1);
    // The texts start faded out; their x scale narrows to 0.5 (0.4) when the map opens.
    auto fadingText = [](const char* name, const char* t, float y, float h, float s, Color c = kWhite) {
        text(name, nullptr, t, {0, y, -3}, h / s, kPage, 5, c, {1, s, 1});
    };
    fadingText("itsATxt", "Welcome to", 15, 1.3f, 0.5f);
    auto logo = node("quorelLogo", nullptr, {0, 11.2f, -3}, {0, 0, 1});
    text("quorelLogo_word", logo.get(), "Tilebloom", {0, 0, 0}, 0.75f, kPage, 5, kGold);
    fadingText("presentationTxt", "a match-3 puzzle game", 8, 1.2f, 0.5f);
    fadingText("developerStr", "Developed by", 5.2f, 1.0f, 0.5f);
    auto dev = node("developerName", nullptr, {0, 3.3f, -3}, {0, 0, 1});
    text("developerName_text", dev.get(), "the Tilebloom team", {0, 0, 0}, 2.4f, kPage, 5, kGold);
    // Two lines, so the words read at 14 px and stay inside their strip.
    auto credits = holder("creditsImg", nullptr, {0, -25, -2.5f}, {1, 1, 1}, "panel_dark",
                          {8.8f * M, 3.0f, 1}, kPage, 2);
    text("creditsLine", credits.get(), "Built with SDL2, SQLite,\npugixml and libcurl", {0, 0, -0.2f}, 0.85f,
         kPage);
    auto mascot = node("XandorLogo", nullptr, {0, -25, -3});
    sprite("XandorLogo_art", mascot.get(), "mascot", {0, -3.2f, 0}, {2.8f, 2.8f, 1}, kPage, 4);
    fadingText("designerStr", "Pictures and sounds", -10.6f, 1.0f, 0.5f);
    auto des = node("designerName", nullptr, {0, -12.5f, -3}, {0, 0, 1});
    text("designerName_text", des.get(), "drawn in code", {0, 0, 0}, 2.4f, kPage, 5, kGold);
    fadingText("copyRightText1", "(c) 2026 the Tilebloom team", -14.3f, 0.9f, 0.4f);
    fadingText("quorelLink", "Thanks for playing!", -16.0f, 1.0f, 0.5f, kGold);
    button<buttonClickEvents>("aboutBackBtn", nullptr, "button_back", {25 * M, 16.3f, -3}, {2.4f, 2.4f, 1},
                              kPage);
}

void buildHelp(float M, levelSelectionScript& map) {
    holder("helpBG", nullptr, {0, 0, -2}, {0, 0, 1}, "panel_tall", {0.9f * M, 0.98f, 1}, kPage, 1);
    text("howToPlayTxt", nullptr, "How to play", {0, 25, -3}, 2.2f, kPage, 5, kGold);
    map.helpInstObj = sprite("helpInstObj", nullptr, "help_0", {0, 1, -3}, {0, 0, 1}, kPage, 4);
    map.hlepInstructions = {"help_0", "help_1", "help_2", "help_3", "help_4"};
    button<buttonClickEvents>("helpNextBtn", nullptr, "button_next", {-25 * M, -11, -3}, {2.6f, 2.6f, 1},
                              kPage);
    button<buttonClickEvents>("helpCloseBtn", nullptr, "button_close", {10.5f * M, 15.5f, -3}, {0, 0, 1},
                              kPage);
}

// A strip of the get-more-lives page: scaled up off screen, then slid in.
// Long enough for the clock's time at its right end, and as tall as the hearts at its left.
Ref<GameObject> livesStrip(const std::string& name, float x, float y, const std::string& caption) {
    auto g = holder(name, nullptr, {x, y, -3}, {0, 0, 1}, "panel_dark", {2.55f, 1.15f, 1}, kPage, 2);
    text(name + "_text", g.get(), caption, {-0.7f, 0, -0.2f}, 0.4f, kPage, 5);
    return g;
}

void buildMoreLives(float M, UpdateLives& lives) {
    // Wide enough that the clock's time, where it stops, stays on the paper.
    holder("getMoreLivesScreen", nullptr, {0, 0, -2}, {0, 0, 1}, "panel_tall", {3.42f, 3.55f, 1}, kPage, 1);
    auto title = node("getMoreLivesTitle", nullptr, {20 * M, 14, -3}, {0, 0, 1});
    text("getMoreLivesTitle_text", title.get(), "More lives", {-1.6f, 0, 0}, 0.55f, kPage, 5, kGold);
    auto heart = node("mainHeart", title.get(), {-4.3f, 0, -0.1f}, {3.13f, 3.13f, 1});
    sprite("mainHeart_art", heart.get(), "icon_heart", {0, 0, 0}, {0.32f, 0.32f, 1}, kPage, 4);

    livesStrip("pleaseWaitStrip", -30 * M, 7, "Next life in");
    sprite("heartWait", nullptr, "icon_heart", {-8.2f * M, 7, -3.2f}, {0, 0, 1}, kPage, 6);
    sprite("timer", nullptr, "icon_clock", {20 * M, 7, -3.2f}, {1.9f, 1.9f, 1}, kPage, 6);
    auto hand = node("timerHandle", nullptr, {20 * M, 7, -3.3f});
    sprite("timerHandle_art", hand.get(), "white", {0, 0.3f, 0}, {0.12f, 0.6f, 1}, kPage, 7)
        ->getComponent<pf::SpriteRenderer>()
        ->color = {0.3f, 0.2f, 0.5f, 1};
    lives.TimerTexts.push_back(
        text("getMoreLivesTime", nullptr, "Full", {20 * M, 7, -3.2f}, 0.82f, kPage, 6, kGold));

    auto refill = livesStrip("purchaseLivesStrip", 30 * M, 0, "Refill lives");
    pressable<buttonClickEvents>(*refill, {6.9f, 1.2f});
    refill->addComponent<RefillLives>();
    auto x5 = sprite("heartX5", nullptr, "icon_heart", {-8.2f * M, 0, -3.2f}, {0, 0, 1}, kPage, 6);
    text("heartX5_text", x5.get(), "x5", {0.25f, -0.3f, -0.1f}, 0.32f, kPage, 7);
    sprite("getMoreLivesCoins", nullptr, "icon_coin", {20 * M, 0, -3.2f}, {1.6f, 1.6f, 1}, kPage, 6);
    text("getMoreLivesPurchaseCoins", nullptr, "100", {20 * M, 0, -3.2f}, 1.1f, kPage, 6, kGold);

    livesStrip("askBuddiesStrip", -30 * M, -7, "Ask friends");
    auto hl = sprite("heartLives", nullptr, "icon_heart", {-8.2f * M, -7, -3.2f}, {0, 0, 1}, kPage, 6);
    lives.LivesTexts.push_back(text("heartLivesCount", hl.get(), "5", {0, 0.02f, -0.1f}, 0.32f, kPage, 7));
    button<buttonClickEvents>("getMoreLivesConnectBtn", nullptr, "button_friends", {20 * M, -7, -3.2f},
                              {3.13f * M, 3.13f * M, 1}, kPage, 6);

    button<buttonClickEvents>("getMoreLivesCloseBtn", nullptr, "button_close", {20 * M, 15, -3}, {0, 0, 1},
                              kPage);
    auto messages =
        holder("fbmessagesstrip", nullptr, {0, -13, -3}, {0, 0, 1}, "panel_dark", {1, 0.8f, 1}, kPage, 2);
    sprite("fbmessagesIcon", messages.get(), "icon_mail", {-0.7f, 0, -0.1f}, {0.55f, 0.55f, 1}, kPage, 4);
    auto count = text("fbmessagesCount", messages.get(), "0", {0.4f, 0, -0.1f}, 0.4f, kPage, 5);
    makeRequestCounter(*messages, count->getComponent<pf::TextLabel>(), {3, 0.96f, 0.1f});
    auto sparkle = node("freeLivesParticle", nullptr, {-25 * M, 14, -3.5f});
    auto p = sparkle->addComponent<pf::ParticleEmitter>();
    p->sprite = "icon_heart";
    p->loop = true;
    p->rate = 3;
    p->burst = 0;
    p->startLifetime = 1.2f;
    p->startSize = 0.6f;
    p->startSpeed = 1.5f;
    p->sortingLayer = kPage;
    p->sortingOrder = 8;
}

void buildFreeLives(float M) {
    auto page =
        holder("freeLives", nullptr, {0, 0, -2}, {0, 0, 1}, "panel_tall", {2.9f * M, 3.3f, 1}, kPage, 1);
    auto heart = node("freeLivesMainHeart", page.get(), {0, 4.5f, -0.3f}, {3.13f, 3.13f, 1});
    sprite("freeLivesMainHeart_art", heart.get(), "icon_heart", {0, 0, 0}, {1, 1, 1}, kPage, 4);
    text("freeLivesInfo", page.get(), "Friends can send you lives", {0, -1.5f, -0.3f}, 0.95f, kPage);
    auto title = node("freeLivesTitle", nullptr, {0, 13.5f, -3}, {0, 0, 1});
    text("freeLivesTitle_text", title.get(), "Free lives", {0, 0, 0}, 0.6f, kPage, 5, kGold);
    button<buttonClickEvents>("freeLivesConnectBtn", nullptr, "button_friends", {0, -25, -3},
                              {3.13f, 3.13f, 1}, kPage);
    button<buttonClickEvents>("freeLivesCloseBtn", nullptr, "button_close", {10 * M, 15, -3}, {0, 0, 1},
                              kPage);
    text("freeLivesConnectTxt", nullptr, "Connect to ask your friends", {0, -25, -3}, 0.85f, kPage);
}

struct SlotArt {
    const char* name;
    const char* picture;
};

void buildTargetBoard(float M) {
    auto board = GameObject::create("TargetBoard");
    auto tb = board->addComponent<TargetBoard>();
    tb->backGround = holder("TB_BackGround", nullptr, {-30, 1.5f, -5}, {0, 0, 1}, "panel_tall",
                            {0.92f * M, 1.04f, 1}, kBoard, 1);
    // The open board takes the presses over it: the map's buttons behind it get none.
    catchPresses(*tb->backGround->transform().find("TB_BackGround_art"), "panel_tall");
    for (int k = 0; k < 3; ++k) {
        const float x = (static_cast<float>(k) - 1) * 4.6f * M / 3.4f;
        sprite("starsShadow" + std::to_string(k + 1), tb->backGround.get(), "star_empty",
               {x, (k == 1 ? 11.6f : 10.8f) / 3.3f, -0.1f}, {0.95f / 3.4f * 3.2f, 0.95f / 3.3f * 3.2f, 1},
               kBoard, 2);
    }
    tb->levelno_text = text("levelno_text", nullptr, "Level", {0, 25, -6}, 2.3f, kBoard, 6, kGold);
    // Its title takes no press of its own: the map's backdrop behind the board takes them.
    sprite("levelno_ribbon", tb->levelno_text.get(), "panel_header", {0, -0.1f, 0.2f}, {2.2f, 2.2f, 1},
           kBoard, 4);
    auto stars = node("TB_Stars", nullptr, {0, 0, -6});
    const char* starNames[3] = {"star1", "star2", "star3"};
    pf::Ref<GameObject>* starFields[3] = {&tb->star1, &tb->star2, &tb->star3};
    for (int k = 0; k < 3; ++k) {
        const float x = (static_cast<float>(k) - 1) * 4.6f * M;
        *starFields[k] =
            holder(std::string("TB_") + starNames[k], stars.get(), {x, 1.5f + (k == 1 ? 11.6f : 10.8f), 0},
                   {0, 0, 1}, "star", {3.2f, 3.2f, 1}, kBoard, 5);
    }
    tb->target_Score =
        text("target_Score", nullptr, "Target:", {0, 6.8f, -6}, 2.6f, kBoard, 6, kWhite, {1, 0.5f, 1});
    tb->selectBoosterStrip = holder("selectBoosterStrip", nullptr, {0, 2.6f, -5.5f}, {0, 1, 1}, "panel_dark",
                                    {2.2f * M, 2.3f, 1}, kBoard, 3);
    tb->SelectBoosters = text("SelectBoosters", nullptr, "Select boosters", {0, 2.6f, -6}, 2.2f, kBoard, 6,
                              kWhite, {1, 0.5f, 1});
    // Wide enough that the right slot's count badge stays on it.
    holder("boosterBackStrip", nullptr, {0, -2.6f, -5.5f}, {1, 0, 1}, "panel_wide", {1.85f * M, 0.42f, 1},
           kSlots, 3);
    const SlotArt slots[3] = {
        {"ColorBomb", "colorbomb"}, {"HR_Power", "piece_0_row"}, {"VR_Power", "piece_4_col"}};
    pf::Ref<GameObject>* slotFields[3][6] = {{&tb->Booster1, &tb->Booster1_Unlock, &tb->Booster1_Lock,
                                              &tb->B_plus1, &tb->BS_PlusImg1, &tb->Booster1_plustext},
                                             {&tb->Booster2, &tb->Booster2_Unlock, &tb->Booster2_Lock,
                                              &tb->B_plus2, &tb->BS_PlusImg2, &tb->Booster2_plustext},
                                             {&tb->Booster3, &tb->Booster3_Unlock, &tb->Booster3_Lock,
                                              &tb->B_plus3, &tb->BS_PlusImg3, &tb->Booster3_plustext}};
    pf::Ref<GameObject>* selectedFields[3] = {&tb->Booster1_Selected, &tb->Booster2_Selected,
                                              &tb->Booster3_Selected};
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        auto slot =
            node(slots[k].name, nullptr, {(static_cast<float>(k) - 1) * 5.6f * M, -2.6f, -7.5f}, {0, 0, 1});
        *slotFields[k][0] = slot;
        sprite("Booster" + n + "_back", slot.get(), "button_round_blue", {0, 0, 0.05f}, {1, 1, 1}, kSlots, 5);
        *slotFields[k][1] = sprite("Booster" + n + "_Unlock", slot.get(), slots[k].picture, {0, 0, 0},
                                   {0.75f, 0.75f, 1}, kSlots, 6);
        *slotFields[k][2] = sprite("Booster" + n + "_Lock", slot.get(), "icon_lock", {0, 0, -0.05f},
                                   {0.7f, 0.7f, 1}, kSlots, 7);
        *slotFields[k][3] = sprite("B_plus" + n, slot.get(), "button_round_green", {0.42f, -0.42f, -0.1f},
                                   {0.36f, 0.36f, 1}, kSlots, 8);
        *slotFields[k][4] = sprite("BS_PlusImg" + n, slot.get(), "icon_plus", {0.42f, -0.42f, -0.15f},
                                   {0.28f, 0.28f, 1}, kSlots, 9);
        *slotFields[k][5] =
            text("Booster" + n + "_plustext", slot.get(), "0", {0.42f, -0.42f, -0.15f}, 0.27f, kSlots, 9);
        // Chosen for the level: a ring round the slot and a tick on its corner.
        auto chosen = node("Booster" + n + "_Selected", slot.get(), {0, 0, -0.12f}, {1, 1, 1});
        auto ring = sprite("Booster" + n + "_SelectedRing", chosen.get(), "ring", {0, 0, 0},
                           {1.02f, 1.02f, 1}, kSlots, 8);
        ring->getComponent<pf::SpriteRenderer>()->color = {1, 0.85f, 0.2f, 1};
        sprite("Booster" + n + "_SelectedTick", chosen.get(), "icon_tick", {-0.36f, 0.36f, -0.05f},
               {0.42f, 0.42f, 1}, kSlots, 9);
        chosen->setActive(false);
        *selectedFields[k] = chosen;
        // The slot's "+" button: its parent's name says which booster it is.
        auto plus = node("Plus", slot.get(), {0, 0, -0.2f});
        pressable<onMouseDownFun>(*plus, {1.2f, 1.2f});
    }
    tb->PlayButton = button<onMouseDownFun>("TR_Play", nullptr, "button_play", {-20, -7.6f, -6},
                                            {3.13f, 3.13f, 1}, kBoard, 6);
    tb->beforeLevelFBStr =
        text("beforeLevelFBStr", nullptr, "Friends' scores", {0, -30, -6}, 1.2f, kBoard, 6);
    tb->beforeLevelFBUsers = holder("beforeLevelFBUsers", nullptr, {0, -30, -5.5f}, {1, 1, 1}, "panel_dark",
                                    {7.8f * M, 2.4f, 1}, kBoard, 3);
    tb->targetFB =
        text("targetFB", nullptr, "Connect to see your friends here", {0, -25, -6}, 0.8f, kBoard, 6);
    tb->TB_Close = button<onMouseDownFun>("TR_Close", nullptr, "button_close", {20 * M, 16.6f, -6}, {0, 0, 1},
                                          kBoard, 6);
    // While a booster choice is made the dimmer takes the presses over the board; the
    // slots lie over it (drawn and pressed), so another press on a slot still answers.
    auto dim = sprite("BlackImage", nullptr, "dimmer", {0, 0, -7}, {80, 60, 1}, kDim);
    dim->addComponent<pf::BoxCollider>()->size = {1, 1, 0.1f};
    tb->BlackImage = dim;
    // The dimmer's own button ends a booster choice and lifts the dimmer.
    auto done = sprite("SPClose", dim.get(), "button_ok", {-12.6f * M / 80, 16.6f / 60, -0.2f},
                       {3.13f / 80, 3.13f / 60, 1}, kDim, 10);
    pressable<onMouseDownFun>(*done, pf::spriteWorldSize("button_ok"));
}

pf::Vec2 artSize(const char* art, float scale) {
    const pf::Vec2 s = pf::spriteWorldSize(art);
    return {s.x * scale, s.y * scale};
}

// A text whose x scale the panel narrows to `s` once it has set up.
Ref<GameObject> narrowText(const std::string& name, GameObject* parent, const std::string& t, Vec3 pos,
                           float height, float s, Color c = kWhite) {
    return text(name, parent, t, pos, height / s, kOverDim, 6, c, {1, s, 1});
}

void buildBoosterPanel(float M) {
    auto root = node("BoosterPanel", nullptr, {0, 0, -8});
    auto panel = root->addComponent<BoosterPanel>();
    // The offer covers the whole board, the dimmer's own button too: only its buttons answer.
    auto shade = sprite("BP_shade", root.get(), "dimmer", {0, 0, 0}, {80, 60, 1}, kOverDim, 0);
    shade->getComponent<pf::SpriteRenderer>()->color = {1, 1, 1, 0.6f};
    shade->addComponent<pf::BoxCollider>()->size = {1, 1, 0.1f};
    panel->bg =
        holder("BP_bg", root.get(), {0, 0, 0}, {0, 0, 1}, "panel_tall", {0.56f * M, 0.62f, 1}, kOverDim, 1);
    panel->rayObj =
        holder("BP_rays", root.get(), {0, 4, -0.1f}, {0, 0, 1}, "ray_burst", {2.4f, 2.4f, 1}, kOverDim, 2);
    const char* pictures[3] = {"colorbomb", "piece_0_row", "piece_4_col"};
    pf::Ref<GameObject>* picFields[3] = {&panel->booster1, &panel->booster2, &panel->booster3};
    for (int k = 0; k < 3; ++k)
        *picFields[k] = holder("BP_booster" + std::to_string(k + 1), root.get(), {0, 4, -0.2f}, {0, 0, 1},
                               pictures[k], {1.5f, 1.5f, 1}, kOverDim, 3);
    panel->boostername_title = node("BP_title", root.get(), {0, 10.6f, -0.3f}, {0, 0, 1});
    text("BP_title_text", panel->boostername_title.get(), "", {0, 0, 0}, 3.6f, kOverDim, 6, kGold);
    panel->boosterName = narrowText("BP_name", root.get(), "", {0, -2.2f, -0.3f}, 1.7f, 0.4f);
    panel->startGameTxt =
        narrowText("BP_offer", root.get(), "3 boosters for 25 coins", {0, -4.8f, -0.3f}, 1.1f, 0.4f, kGold);
    panel->buyObj = node("BOOSTER_BUY", root.get(), {0, -8.6f, -0.3f}, {0, 0, 1});
    sprite("BOOSTER_BUY_art", panel->buyObj.get(), "button_green", {0, 0, 0}, {0.6f, 0.6f, 1}, kOverDim, 4);
    text("BOOSTER_BUY_text", panel->buyObj.get(), "Buy", {0, 0.02f, -0.1f}, 0.42f, kOverDim, 6);
    pressable<onMouseDownFun>(*panel->buyObj, artSize("button_green", 0.6f));
    panel->availCoinsStrip = node("BP_coinsStrip", root.get(), {0, -12.6f, -0.2f}, {0, 1, 1});
    sprite("BP_coinsStrip_art", panel->availCoinsStrip.get(), "panel_dark", {0, 0, 0}, {0.55f, 1.6f, 1},
           kOverDim, 3);
    sprite("BP_coinsIcon", panel->availCoinsStrip.get(), "icon_coin", {-0.55f, 0, -0.1f}, {0.28f, 1.25f, 1},
           kOverDim, 4);
    panel->totalCoins =
        narrowText("BP_totalCoins", root.get(), "0", {0.6f, -12.6f, -0.4f}, 1.6f, 0.45f, kGold);
    panel->totalCoins->addComponent<StoreValueText>()->key = StoreManager::KEY_COINS;
    panel->closebtn = node("BPClose", root.get(), {9.5f * M, 13.5f, -0.3f}, {0, 0, 1});
    sprite("BPClose_art", panel->closebtn.get(), "button_close", {0, 0, 0}, {0.8f, 0.8f, 1}, kOverDim, 4);
    pressable<onMouseDownFun>(*panel->closebtn, artSize("button_close", 0.8f));
}

// Celebration sparkles around a prize: three kinds, each removed once played.
void registerWheelTemplates() {
    const char* arts[3] = {"confetti_0", "confetti_3", "star_small"};
    for (int k = 0; k < 3; ++k) {
        const std::string name = "spinCelebration" + std::to_string(k);
        const std::string art = arts[k];
        pf::registerTemplate(name, [name, art] {
            auto root = GameObject::create(name);
            auto p = root->addComponent<pf::ParticleEmitter>();
            p->sprite = art;
            p->loop = false;
            p->rate = 0;
            p->burst = 14;
            p->startLifetime = 1.2f;
            p->startSize = 0.8f;
            p->startSpeed = 6;
            p->sortingLayer = kMessage;
            p->sortingOrder = 2;
            return root;
        });
    }
}

// The prize wheel pop-up: its frame (brought in by the target board), the disc
// with its prize pictures, the spin and extra-spin buttons, and the prize display.
void buildPrizeWheel(float M) {
    auto bg =
        holder("spinbg", nullptr, {0, 0, -2.5f}, {0, 0, 1}, "panel_tall", {0.98f * M, 1.16f, 1}, kPage, 1);
    auto title = node("spinTitle", nullptr, {0, 25, -3});
    sprite("spinTitle_ribbon", title.get(), "panel_header", {0, -0.1f, 0.1f}, {2.4f * M, 2.2f, 1}, kPage, 3);
    // Both fit inside the ribbon and the panel's paper.
    text("spinTitle_text", title.get(), "Prize wheel", {0, 0, 0}, 1.5f, kPage, 6, kGold);
    text("spinWheelTxt", nullptr, "One free spin every day", {0, 9.4f, -3}, 1.05f / 0.4f, kPage, 6, kWhite,
         {1, 0.4f, 1});

    // The disc: its pictures turn with it. Resting angle a puts the clockwise
    // angle a of the disc under the pointer.
    auto disc = node("spinpopup", nullptr, {0, 0.6f, -3}, {0, 0, 1});
    sprite("spinpopup_art", disc.get(), "prize_wheel", {0, 0, 0}, {0.72f, 0.72f, 1}, kPage, 4);
    const char* prizes[7] = {"icon_coin",  "colorbomb", "coin_pile", "icon_swap",
                             "icon_wheel", "icon_coin", "icon_cross"};
    const float middles[7] = {78, 112.5f, 140.5f, 191.5f, 241.5f, 291, 9};
    for (int k = 0; k < 7; ++k) {
        const float a = middles[k] * 3.14159265f / 180;
        sprite("spinPrize" + std::to_string(k), disc.get(), prizes[k],
               {1.3f * std::sin(a), 1.3f * std::cos(a), -0.05f}, {0.42f, 0.42f, 1}, kPage, 5)
            ->transform()
            .setLocalEulerAngles({0, 0, -middles[k]});
    }
    sprite("spinCenter", disc.get(), "wheel_center", {0, 0, -0.1f}, {0.5f, 0.5f, 1}, kPage, 6);
    holder("spinIndicator", nullptr, {0, 7.6f, -3.3f}, {0, 0, 1}, "wheel_pointer", {0.45f, 0.45f, 1}, kPage,
           7);
    holder("leftWing", nullptr, {-9.2f * M, 0.6f, -2.8f}, {0, 3, 1}, "cloud", {0.5f, 0.5f, 1}, kPage, 2);
    holder("rightWing", nullptr, {9.2f * M, 0.6f, -2.8f}, {0, 3, 1}, "cloud", {-0.5f, 0.5f, 1}, kPage, 2);

    auto spin = button<onMouseDownFun>("spinbtn", nullptr, "button_green", {-25, -9.2f, -3}, {1.9f, 1.9f, 1},
                                       kPage, 5);
    text("spinbtn_text", spin.get(), "SPIN", {0, 0.03f, -0.1f}, 0.5f, kPage, 6);
    auto again = button<onMouseDownFun>("spinAgainBuy", nullptr, "button_orange", {25, -12.6f, -3},
                                        {1.9f, 1.9f, 1}, kPage, 5);
    text("spinAgainBuy_text", again.get(), "20", {0.25f, 0.03f, -0.1f}, 0.5f, kPage, 6);
    sprite("spinAgainBuy_coin", again.get(), "icon_coin", {-0.45f, 0.02f, -0.1f}, {0.5f, 0.5f, 1}, kPage, 6);
    text("anotherSpinTxt", nullptr, "Another spin", {0, -15.0f, -3}, 1.0f / 0.5f, kPage, 6, kGold,
         {1, 0.5f, 1});
    auto close = holder("btnclose", nullptr, {9.6f * M, 14.6f, -3}, {0, 0, 1}, "button_close",
                        {0.8f, 0.8f, 1}, kPage, 6);
    close->addComponent<pf::BoxCollider>()->size = {1, 1, 0.1f};
    close->addComponent<Closeit>();

    // The prize display over a backdrop of its own.
    auto trans = sprite("spinTransBG", nullptr, "dimmer", {0, 0, -4.5f}, {80, 60, 1}, kBoard);
    trans->addComponent<pf::BoxCollider>()->size = {1, 1, 0.1f};
    auto shown = node("spinFianlObj", nullptr, {0, 0.6f, -5}, {0, 0, 1});
    sprite("spinFianlObj_art", shown.get(), "panel", {0, 0, 0}, {2.3f * M, 3.2f, 1}, kOverDim, 1);
    auto rays =
        sprite("spinRotObj", shown.get(), "ray_burst", {0, 3.2f, -0.1f}, {2.2f, 2.2f, 1}, kOverDim, 2);
    auto prize =
        sprite("spinFinalBonusObj", shown.get(), "icon_coin", {0, 3.2f, -0.2f}, {3, 3, 1}, kOverDim, 3);
    auto name = text("spinFinalBonusObjName", shown.get(), "", {0, 6.6f, -0.3f}, 1.6f, kOverDim, 6, kGold);
    auto line1 = text("spinFinalTxt1", shown.get(), "", {0, -0.4f, -0.3f}, 1.4f, kOverDim, 6);
    // The longest prize line ("You got a swap booster") fits the paper.
    auto line2 = text("spinFinalTxt2", shown.get(), "", {0, -2.4f, -0.3f}, 1.1f, kOverDim, 6);
    auto line3 = text("spinFinalTxt3", shown.get(), "", {0, -4.4f, -0.3f}, 0.94f, kOverDim, 6);
    button<onMouseDownFun>("spinFinalCloseBtn", shown.get(), "button_ok", {0, -7.4f, -0.3f}, {1.8f, 1.8f, 1},
                           kOverDim, 5);
    // Sparkles from three places around the prize each time it is shown.
    auto party = trans->addComponent<EffectInstanceSpinwheel>();
    const Vec3 spots[4] = {{-5, 6, -6}, {5, 6, -6}, {0, 10, -6}, {0, -2, -6}};
    for (int k = 0; k < 4; ++k) {
        const std::string n = "spinCelebration" + std::to_string(k % 3);
        if (k < 3) node(n, nullptr, spots[k]);
        party->Effects.push_back(n);
    }

    auto root = GameObject::create("SpinWheel");
    auto wheel = root->addComponent<Spinit>();
    root->addComponent<Dailynew>()->maintime = 24;
    wheel->spinBtn = spin;
    wheel->spinAgainBtn = again;
    for (int k = 0; k < 7; ++k) wheel->spinBonusObjList[static_cast<size_t>(k)] = prizes[k];
    wheel->spinFianlObj = shown;
    wheel->spinFinalBonusObj = prize;
    wheel->spinRotObj = rays;
    wheel->spinTransBG = trans;
    wheel->spinFinalBonusObjName = name;
    wheel->spinFinalTxt1 = line1;
    wheel->spinFinalTxt2 = line2;
    wheel->spinFinalTxt3 = line3;
    wheel->totalCoins = pf::findIncludingInactive("totalcoins");
    trans->setActive(false);
    (void)bg;
}

// The tick or cross over a large booster picture, confirming a choice.
void buildSelectionOverlay() {
    auto root = node("SelectedBoosterAnim", nullptr, {0, -2.6f, -8.5f});
    auto anim = root->addComponent<SelectedBoosterAnim>();
    const char* pictures[3] = {"colorbomb", "piece_4_col", "piece_0_row"};
    const char* names[3] = {"SB_ColorBomb", "SB_VR_Power", "SB_HR_Power"};
    pf::Ref<GameObject>* picFields[3] = {&anim->ColorBomb, &anim->VR_Power, &anim->HR_Power};
    pf::Ref<GameObject>* ticks[3] = {&anim->RightMark, &anim->RightMark_V, &anim->RightMark_H};
    pf::Ref<GameObject>* crosses[3] = {&anim->WrongMark, &anim->WrongMark_V, &anim->WrongMark_H};
    for (int k = 0; k < 3; ++k) {
        *picFields[k] =
            holder(names[k], root.get(), {0, 0, 0}, {1, 1, 1}, pictures[k], {2, 2, 1}, kOverDim, 3);
        *ticks[k] = holder(std::string(names[k]) + "_tick", root.get(), {2.6f, -2.2f, -0.2f}, {1, 1, 1},
                           "icon_tick", {3, 3, 1}, kOverDim, 5);
        *crosses[k] = holder(std::string(names[k]) + "_cross", root.get(), {2.6f, -2.2f, -0.2f}, {1, 1, 1},
                             "icon_cross", {3, 3, 1}, kOverDim, 5);
    }
}

void buildLevelSelection() {
    // The map needs the level count before it builds its nodes.
    levelstart::ensureLevelData();
    const float M = multiplier();

    auto fit = GameObject::create("UIResolution")->addComponent<UIResolutionSet>();
    fit->DefaultRes = {kDesignW, kDesignH};

    auto cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto pages = cam->addComponent<pf::Camera>();
    pages->orthographicSize = kHalfHeight;
    pages->depth = 10;
    pages->cullingMask = 1u;
    pages->clearColor = false;
    auto map = cam->addComponent<levelSelectionScript>();

    // Sound: menu clicks, the board's jingle and the map music.
    auto sound = GameObject::create("SoundPlayer");
    auto player = sound->addComponent<RPlayer>();
    auto source = [&] { return sound->addComponent<pf::AudioSource>(); };
    player->MUSICSOURCE = source();
    player->SOUNDSOURCE = source();
    player->SOURCE3 = source();
    player->SOURCE4 = source();
    player->SOURCE5 = source();
    player->bg_music_clip = "music_menu";
    player->soundclips = {"click", "pop"};
    player->source3clips = {"prize"};
    player->source4clips = {"pop"};
    player->source5clips = {"click"};

    // The map: seven cameras, back to front, then the group that builds the nodes.
    std::array<Ref<pf::Camera>, 7> cams;
    cams[levelSelectionGroup::kClouds] = mapCamera("cloudsBGCam", 0, kSky, true);
    cams[levelSelectionGroup::kCam2] = mapCamera("cam2", 1, kCloudBands, false);
    cams[levelSelectionGroup::kBack] = mapCamera("backCam", 2, kBackL, false);
    cams[levelSelectionGroup::kMiddle] = mapCamera("middleCam", 3, kMiddleL, false);
    cams[levelSelectionGroup::kFront] = mapCamera("frontCam", 4, kFrontL, false);
    cams[levelSelectionGroup::kFront2] = mapCamera("frontCam2", 5, kFront2L, false);
    cams[levelSelectionGroup::kDisplay] = mapCamera("lvlsDisplayCam", 6, kNodes, false);
    auto marker = sprite("profilePic", nullptr, "map_marker", {-4.5f, 8.5f, 2}, {2, 2, 1}, 0, 20);
    marker->setLayer(kNodes);
    auto groupObj = GameObject::create("levelSelectionGroup");
    groupObj->transform().setPosition({-1.5f, 14, 0});
    auto group = groupObj->addComponent<levelSelectionGroup>();
    group->levelType1 = "levelType1";
    group->levelType2 = "levelType2";
    group->spriteTextureList = {"node_0", "node_1", "node_2", "node_3", "node_4"};
    for (int i = 0; i < 15; ++i) group->LSEffects.push_back("effect_" + std::to_string(i));
    group->cams = cams;
    group->camObjs = {"frontLayer", "middleLayer", "backLayer", "bgLayer", "front2Layer"};
    for (int k = 0; k < 5; ++k) {
        const std::string s = std::to_string(k);
        const auto kk = static_cast<size_t>(k);
        group->frontCamObjects[kk] = "front_" + s;
        group->middleCamObjects[kk] = "middle_" + s;
        group->backCamObjects[kk] = "back_" + s;
        group->frontCamObjects2[kk] = "front2_" + s;
    }
    group->backGroundImg = "blockBackground";
    group->dotsImg = "blockDots";
    group->breakingClouds = "cloudBand";
    group->profilePic = marker;

    // The pages' camera: head-up buttons, the backdrop, the pages, the board.
    auto livesObj = GameObject::create("LivesDisplay");
    auto lives = livesObj->addComponent<UpdateLives>();
    buildHud(M, *lives);
    // The friends hub with its pop-up, kept from the first visit.
    addFriendsHub();
    // The backdrop takes every press that misses the page in front of it.
    auto backdrop = sprite("transparentBG", nullptr, "dimmer", {0, 0, -1.5f}, {80, 60, 1}, kBackdrop);
    backdrop->addComponent<pf::BoxCollider>()->size = {1, 1, 0.1f};
    map->transparentBG = backdrop;
    buildOptions(M, *map);
    buildAbout(M);
    buildHelp(M, *map);
    buildMoreLives(M, *lives);
    buildFreeLives(M);
    buildTargetBoard(M);
    buildBoosterPanel(M);
    buildSelectionOverlay();
    buildPrizeWheel(M);
    addScoreStrip(kHalfHeight);
    text("messageTxt", nullptr, "", {0, 0, -9}, 1.2f, kMessage, 5, kGold);
}

}  // namespace

void registerLevelSelection() {
    registerMapTemplates();
    registerWheelTemplates();
    pf::registerScene("levelSelection", 4, buildLevelSelection);
}

}  // namespace scenes
