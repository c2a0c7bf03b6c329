#include "scenes/ingame_powerups.h"

#include <algorithm>
#include <array>
#include <string>

#include "economy/BoosterStrip.h"
#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "economy/StoreManager.h"
#include "engine/ComboPopUp.h"
#include "engine/CustomAnimations.h"
#include "engine/EffectScripts.h"
#include "engine/VisualManager.h"
#include "platform/anim.h"
#include "platform/render.h"
#include "screen_services/onMouseDownFun.h"

namespace scenes::powerups {

namespace {

using pf::GameObject;
using pf::Ref;
using pf::Vec3;

constexpr int kComboBanners = 5;

Ref<GameObject> picture(const std::string& name, const std::string& sprite, GameObject* parent, Vec3 local,
                        float scale = 1) {
    auto g = GameObject::create(name, parent);
    g->addComponent<pf::SpriteRenderer>()->sprite = sprite;
    g->transform().setLocalPosition(local);
    g->transform().setLocalScale({scale, scale, 1});
    return g;
}

Ref<pf::TextLabel> text(const std::string& name, const std::string& t, GameObject* parent, Vec3 local,
                        int font, float charSize) {
    auto g = GameObject::create(name, parent);
    auto l = g->addComponent<pf::TextLabel>();
    l->text = t;
    l->fontSize = font;
    l->characterSize = charSize;
    g->transform().setLocalPosition(local);
    return l;
}

Ref<GameObject> boxButton(const std::string& name, const std::string& sprite, GameObject* parent, Vec3 local,
                          float scale, const std::string& caption) {
    auto g = picture(name, sprite, parent, local, scale);
    auto c = g->addComponent<pf::BoxCollider>();
    const pf::Vec2 sz = pf::spriteWorldSize(sprite);
    c->size = {sz.x, sz.y, 0.1f};
    g->addComponent<onMouseDownFun>();
    text(name + "Caption", caption, g.get(), {0, 0, -0.05f}, 40, 0.11f);
    return g;
}

// The eight icons in the order of the counts: picture and the back's colour.
struct IconLook {
    const char* picture;
    const char* back;
    float turn;  // degrees
};
constexpr std::array<IconLook, 8> kIcons{{
    {"icon_lollipop", "button_round_pink", 0},
    {"icon_magic", "button_round_purple", 0},
    {"rocket", "button_round_orange", -90},
    {"rocket", "button_round_orange", 0},
    {"icon_cross_booster", "button_round_green", 0},
    {"icon_swap", "button_round_blue", 0},
    {"icon_grid", "button_round_yellow", 0},
    {"icon_colorchanger", "button_round_red", 0},
}};

// The strip's fields of icon i: its picture over a disabled icon, its count
// label, the icon, its highlight.
struct IconFields {
    Ref<GameObject> BoosterStrip::*disabled;
    Ref<GameObject> BoosterStrip::*count;
    Ref<GameObject> BoosterStrip::*icon;
    Ref<GameObject> BoosterStrip::*highlight;
};
constexpr std::array<IconFields, 8> kFields{{
    {&BoosterStrip::icon1_bg_disabled, &BoosterStrip::icon1_no_text, &BoosterStrip::lolypop_icon,
     &BoosterStrip::highlight_loly},
    {&BoosterStrip::icon2_bg_disabled, &BoosterStrip::icon2_no_text, &BoosterStrip::magicstrip_icon,
     &BoosterStrip::highlight_magicstick},
    {&BoosterStrip::icon3_bg_disabled, &BoosterStrip::icon3_no_text, &BoosterStrip::rocket_h_icon,
     &BoosterStrip::highlight_rocket_h},
    {&BoosterStrip::icon4_bg_disabled, &BoosterStrip::icon4_no_text, &BoosterStrip::rocket_v_icon,
     &BoosterStrip::highlight_rocket_v},
    {&BoosterStrip::icon5_bg_disabled, &BoosterStrip::icon5_no_text, &BoosterStrip::chacoplus_icon,
     &BoosterStrip::highlight_chacoplus},
    {&BoosterStrip::icon6_bg_disabled, &BoosterStrip::icon6_no_text, &BoosterStrip::freeswitch_icon,
     &BoosterStrip::hightlight_freeswitch},
    {&BoosterStrip::icon7_bg_disabled, &BoosterStrip::icon7_no_text, &BoosterStrip::chacogrid_icon,
     &BoosterStrip::highlight_chocogrid},
    {&BoosterStrip::icon8_bg_disabled, &BoosterStrip::icon8_no_text, &BoosterStrip::colorchanger_icon,
     &BoosterStrip::highlight_colorch},
}};

// Over everything of the level scene but its cover: the pages' pause and exit
// buttons included.
constexpr int kConfirmBoxSortingLayer = 25;

// The confirm box over a dimmed screen: the offered power-up's picture, its
// name, price and the coins held, and the two answers.
void buildConfirmBox(BoosterStrip& strip, const Place& at) {
    auto box = GameObject::create("BuyConfirmBox");
    // Nearer than the pages' head-up buttons too, so its shade takes their presses.
    box->transform().setPosition({0, 0, -13});
    // Catches the presses meant for the board while the box is open.
    auto shade = picture("BuyConfirmShade", "dimmer", box.get(), {0, 0, 0.4f});
    shade->transform().setLocalScale({at.halfW * 2 + 2, at.halfH * 2 + 2, 1});
    shade->addComponent<pf::BoxCollider>()->size = {1, 1, 0.1f};
    const float s = std::min(1.0f, at.halfW * 2 * 0.9f / 6.0f) * at.cell;
    auto panel = GameObject::create("BuyConfirmPanel", box.get());
    panel->transform().setLocalScale({s, s, 1});
    picture("BuyConfirmBack", "panel_small", panel.get(), {0, 0, 0.2f});
    text("BuyConfirmTitle", "Get 3 more?", panel.get(), {0, 1.2f, 0}, 40, 0.1f);
    strip.disp_bx_loly = picture("BoxLollipop", "icon_lollipop", panel.get(), {-1.6f, 0.0f, 0}, 1.3f);
    strip.disp_bx_magic = picture("BoxMagicBall", "icon_magic", panel.get(), {-1.6f, 0.0f, 0}, 1.3f);
    strip.disp_bx_chacoplus = picture("BoxCross", "icon_cross_booster", panel.get(), {-1.6f, 0.0f, 0}, 1.3f);
    strip.disp_bx_freeswitch = picture("BoxFreeSwitch", "icon_swap", panel.get(), {-1.6f, 0.0f, 0}, 1.3f);
    strip.disp_bx_grid = picture("BoxGrid", "icon_grid", panel.get(), {-1.6f, 0.0f, 0}, 1.3f);
    strip.boostername = text("BoosterName", "", panel.get(), {0.7f, 0.45f, 0}, 40, 0.09f);
    // Capitals over 14 px on the 540 x 960 screen.
    strip.boostercost = text("BoosterCost", "", panel.get(), {0.7f, -0.1f, 0}, 32, 0.105f);
    strip.availablecoins = text("AvailableCoins", "", panel.get(), {0.7f, -0.55f, 0}, 32, 0.105f);
    strip.boostercost->color = {0.5f, 0.3f, 0.75f, 1};
    strip.availablecoins->color = {0.95f, 0.6f, 0.1f, 1};
    boxButton("Boo_Conf_Yes", "button_green", panel.get(), {-1.3f, -1.35f, -0.1f}, 0.75f, "Buy");
    boxButton("Boo_Conf_No", "button_red", panel.get(), {1.3f, -1.35f, -0.1f}, 0.75f, "No");
    for (auto& r : box->getComponentsInChildren<pf::Renderer>(true))
        r->sortingLayer = kConfirmBoxSortingLayer;
    strip.buyConformBox = box;
}

// The figure that grows over a piece when the lollipop is used: it swings,
// and its last frame bursts and shakes the camera.
void buildLollipopFigure(BoosterStrip& strip, const Ref<GameObject>& camera) {
    auto figure = GameObject::create("LollipopFigure");
    auto swing = picture("LollipopSwing", "icon_lollipop", figure.get(), {0, 0, -3});
    auto anim = swing->addComponent<pf::Animator>();
    anim->restartOnEnable = true;
    pf::AnimClip clip;
    clip.length = 0.7f;
    clip.loop = false;
    for (auto [t, z] : {std::pair{0.0f, 0.0f}, {0.25f, 35.0f}, {0.5f, -25.0f}, {0.7f, 0.0f}}) {
        pf::AnimKey k;
        k.time = t;
        k.euler = Vec3{0, 0, z};
        clip.keys.push_back(k);
    }
    clip.events.push_back({0.7f, "CheckLastFrame"});
    anim->addState("Swing", clip);
    swing->addComponent<AnimFalse>()->GamePlayCam = camera;
    strip.lolipopanim = figure;
    // The burst's template object; its copies are shown.
    // Made hidden, so that it draws nothing from the random source.
    auto burst = pf::instantiate("LollipopBurst");
    if (burst.isNull()) return;
    burst->setActive(false);
    burst->setName("LollipopBurst");
    strip.lolipopanimeffect = burst;
}

}  // namespace

void registerTemplates() {
    pf::registerTemplate("LollipopBurst", [] {
        auto g = GameObject::create("LollipopBurst");
        auto p = g->addComponent<pf::ParticleEmitter>();
        p->sprite = "star_small";
        p->startColor = {1, 0.85f, 0.4f, 1};
        p->burst = 18;
        p->duration = 0.4f;
        p->startLifetime = 0.7f;
        p->startSpeed = 3.5f;
        p->startSize = 0.35f;
        return g;
    });
    // A word on a ribbon with a star that waves at its end.
    for (int k = 0; k < kComboBanners; ++k) {
        const std::string name = "combo_banner_" + std::to_string(k);
        pf::registerTemplate(name, [name, k] {
            auto g = GameObject::create(name);
            g->addComponent<pf::SpriteRenderer>()->sprite = "banner";
            picture("Word", "combo_" + std::to_string(k), g.get(), {0, 0.05f, -0.05f}, 0.9f);
            auto joint = GameObject::create("Joint", g.get());
            joint->transform().setLocalPosition({3.1f, 0.45f, -0.1f});
            picture("Star", "star_small", joint.get(), {0.35f, 0, 0}, 0.8f);
            g->addComponent<ComboCharAnim>()->Ch_Joint = joint;
            return g;
        });
    }
}

namespace {
// Icon pitch, icon size and the strip's centre height.
struct StripRow {
    float step, size, y;
};
StripRow stripRow(const Place& at) {
    // Right under the board, across the screen; the pause and back buttons sit below it.
    const float c = at.cell;
    const float step = std::min(1.05f * c, at.halfW * 2 * 0.96f / 8.0f);
    const float size = 0.84f * step;
    return {step, size, at.boardBottom - 0.55f * c - size / 2};
}
constexpr float kBackHeight = 1.3f;  // the backing's height, in icon sizes
}  // namespace

float stripTop(const Place& at) {
    const StripRow r = stripRow(at);
    return r.y + 0.5f * kBackHeight * r.size;
}

void build(const Place& at, VisualManager& vm, CustomAnimations& anims, const Ref<GameObject>& camera) {
    // The strip's object is the "BoosterPanel": a bought pack refreshes its labels through it.
    auto root = GameObject::create("BoosterPanel");
    const auto [step, size, y] = stripRow(at);
    root->transform().setPosition({0, y, -5});
    auto back = picture("BoosterStripBack", "panel_dark", root.get(), {0, 0, 0.3f});
    const pf::Vec2 backSize = pf::spriteWorldSize("panel_dark");
    back->transform().setLocalScale(
        {step * 8.2f / std::max(backSize.x, 1e-3f), size * kBackHeight / std::max(backSize.y, 1e-3f), 1});
    // The strip is made once every part exists: it disables and hides them as it wakes.
    auto strip = root->addComponent<BoosterStrip>();
    auto pack = root->addComponent<ExtraPack>();
    for (int i = 0; i < 8; ++i) {
        const IconLook& look = kIcons[static_cast<size_t>(i)];
        const float x = (static_cast<float>(i) - 3.5f) * step;
        auto slot = GameObject::create("Slot" + std::to_string(i + 1), root.get());
        slot->transform().setLocalPosition({x, 0, 0});
        slot->transform().setLocalScale({size, size, 1});
        picture("IconBack", look.back, slot.get(), {0, 0, 0.1f}, 0.82f);
        auto icon = picture(StoreManager::powerUpId(i), look.picture, slot.get(), {0, 0, 0}, 0.7f);
        icon->transform().setLocalEulerAngles({0, 0, look.turn});
        icon->addComponent<pf::BoxCollider>()->size = {1.3f, 1.3f, 0.1f};
        icon->addComponent<Extrapack_btns>();
        auto highlight = picture("Highlight", "ring", slot.get(), {0, 0, -0.05f}, 1.15f);
        highlight->getComponent<pf::SpriteRenderer>()->color = {1, 0.85f, 0.2f, 1};
        auto disabled = picture("Locked", "icon_lock", slot.get(), {0, -0.05f, -0.1f}, 0.5f);
        // On the icon's corner, inside its round back.
        auto count = text("Count", "", slot.get(), {0.3f, -0.27f, -0.15f}, 40, 0.12f);
        const IconFields& f = kFields[static_cast<size_t>(i)];
        (*strip).*f.icon = icon;
        (*strip).*f.highlight = highlight;
        (*strip).*f.disabled = disabled;
        (*strip).*f.count = count->object();
        pack->specialPacks_txt.push_back(count);
        pack->specialPacks_btns.push_back(icon);
        if (i == 7)
            pack->colorchangerPwr = picture("NextColour", "piece_0", slot.get(), {0.3f, 0.3f, -0.12f}, 0.35f);
    }
    buildConfirmBox(*strip, at);
    buildLollipopFigure(*strip, camera);

    // The free-swap hand waits off screen.
    auto hand = picture("FreeSwapHand", "hand", nullptr, {0, -at.halfH - 20, -6}, at.cell);
    anims.HandPower = hand;

    auto combo = GameObject::create("ComboHolder");
    auto banner = combo->addComponent<ComboPopUp>();
    for (int k = 0; k < kComboBanners; ++k) banner->skin.push_back("combo_banner_" + std::to_string(k));
    vm.comboTxtObject = combo;
}

}  // namespace scenes::powerups
