#include "scenes/segment_map_scene.h"

#include <cmath>
#include <string>

#include "economy/Buttonlives.h"
#include "economy/GetMoreLifeAnim.h"
#include "economy/LivesPage.h"
#include "level_map/AboutPage.h"
#include "level_map/LController.h"
#include "level_map/LS_CharAnim.h"
#include "level_map/LevelStart.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/LsCam.h"
#include "level_map/PageCover.h"
#include "level_map/SettingPageAnim.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/core.h"
#include "platform/render.h"
#include "scenes/scene_parts.h"
#include "screen_services/RPlayer.h"
#include "screen_services/onMouseDownFun.h"

namespace scenes {

namespace {

using pf::GameObject;
using pf::Ref;
using pf::Vec3;

// Layers: the map (seen by the map camera), the intro clouds (the intro
// camera only) and the pages and buttons (their own camera, over both).
constexpr int kMapLayer = 0;
constexpr int kIntroLayer = 1;
constexpr int kUiLayer = 5;
constexpr float kViewHalfHeight = 8;
constexpr float kSegmentHeight = 32.65f;
constexpr int kNodesPerSegment = 8;
// The pages and buttons stand far from the map, under their own camera. The map itself stands
// aside from the world's middle, where pop-ups kept from other scenes park out of their view
// (the friends pop-up at height 30, which this map's camera passes).
constexpr Vec3 kUiOrigin{1000, 0, 0};
constexpr Vec3 kMapOrigin{-1000, 0, 0};

Ref<GameObject> sprite(const std::string& name, const std::string& art, GameObject* parent, Vec3 at,
                       float scale = 1, int order = 0) {
    auto g = GameObject::create(name, parent);
    auto r = g->addComponent<pf::SpriteRenderer>();
    r->sprite = art;
    r->sortingOrder = order;
    g->transform().setLocalPosition(at);
    g->transform().setLocalScale({scale, scale, 1});
    return g;
}

Ref<pf::TextLabel> text(const std::string& name, const std::string& says, GameObject* parent, Vec3 at,
                        float size, int order = 0) {
    auto g = GameObject::create(name, parent);
    auto t = g->addComponent<pf::TextLabel>();
    t->text = says;
    t->characterSize = size;
    t->sortingOrder = order;
    g->transform().setLocalPosition(at);
    return t;
}

// A pressable button whose press goes to the dispatcher by its name.
Ref<GameObject> button(const std::string& name, const std::string& art, GameObject* parent, Vec3 at,
                       float scale = 1) {
    auto g = sprite(name, art, parent, at, scale, 20);
    g->addComponent<pf::BoxCollider>()->size = {pf::spriteWorldSize(art).x, pf::spriteWorldSize(art).y, 0};
    g->addComponent<onMouseDownFun>();
    return g;
}

// Raises every picture and text of a tree in the drawing order, by `by`.
void drawAbove(GameObject& g, int by) {
    if (auto r = g.getComponent<pf::SpriteRenderer>()) r->sortingOrder += by;
    if (auto t = g.getComponent<pf::TextLabel>()) t->sortingOrder += by;
    for (int i = 0; i < g.childCount(); ++i) drawAbove(*g.child(i), by);
}

void setLayer(GameObject& g, int layer) {
    g.setLayer(layer);
    for (int i = 0; i < g.childCount(); ++i) setLayer(*g.child(i), layer);
}

// Where the k-th node of a segment stands: a winding path up the segment. The map camera rests
// on a node (level 2's height above it) and at the top segment's foot; the lowest node's height
// and the path's turn keep every node there clear of the head-up row: the one two above the
// current node ends below the row, and the top segment's third node, level with the row, passes
// between the gear and the lives pill.
Vec3 nodeAt(int k) {
    const float step = kSegmentHeight / kNodesPerSegment;
    return {2.3f * std::sin(0.9f * static_cast<float>(k) + 1.8f), -1.2f + step * static_cast<float>(k),
            -0.2f};
}

// One segment: its level nodes (each with its number label and its lock) and
// one "bg" holding the ground, the path and the scenery.
Ref<GameObject> buildSegment() {
    auto seg = GameObject::create(kSegmentTemplate);
    auto bg = GameObject::create("bg", seg.get());
    // Two grounds per segment, the upper one mirrored, so that hills meet hills
    // where segments join and sky meets sky in the middle.
    const pf::Vec2 art = pf::spriteWorldSize("bg_map");
    for (int half = 0; half < 2; ++half) {
        const float mid = -6.5f + kSegmentHeight * (0.25f + 0.5f * static_cast<float>(half));
        auto ground = sprite(half == 0 ? "Ground" : "GroundTop", "bg_map", bg.get(), {0, mid, 1});
        ground->transform().setLocalScale(
            {9.6f / art.x, (half == 0 ? 1.0f : -1.0f) * kSegmentHeight / 2 / art.y, 1});
    }
    // Path dots from each node to the next, the last ones leading into the segment above.
    for (int k = 0; k < kNodesPerSegment; ++k) {
        const Vec3 a = nodeAt(k);
        const Vec3 b = k + 1 == kNodesPerSegment ? nodeAt(0) + Vec3{0, kSegmentHeight, 0} : nodeAt(k + 1);
        for (int d = 1; d < 4; ++d) {
            const Vec3 p = a + (b - a) * (static_cast<float>(d) / 4);
            sprite("PathDot", "path_dot", bg.get(), {p.x, p.y, 0.5f}, 1, 2);
        }
    }
    const char* scenery[] = {"tree", "bush", "tree", "bush"};
    for (int s = 0; s < 4; ++s) {
        const float side = s % 2 == 0 ? -1.0f : 1.0f;
        sprite("Scenery", scenery[s], bg.get(), {side * 3.7f, 1.5f + 7.5f * static_cast<float>(s), 0.8f}, 1,
               1);
    }
    for (int k = 0; k < kNodesPerSegment; ++k) {
        auto node = sprite("Node", "node_open", seg.get(), nodeAt(k), 1.1f, 5);
        node->addComponent<pf::BoxCollider>()->size = {1.2f, 1.2f, 0};
        text("Lev_No", "", node.get(), {0, 0, -0.1f}, 0.12f, 7);
        auto level = node->addComponent<LoadThisLevel>();
        level->lvlLock = sprite("lock", "node_locked", node.get(), {0, 0, -0.05f}, 1, 6);
    }
    return seg;
}

void buildCameras(Ref<GameObject>& introCam, Ref<GameObject>& mapCam) {
    mapCam = GameObject::create("Main Camera");
    mapCam->setTag("MainCamera");
    auto map = mapCam->addComponent<pf::Camera>();
    map->orthographicSize = kViewHalfHeight;
    map->cullingMask = 1u << kMapLayer;
    map->backgroundColor = {0.47f, 0.81f, 1, 1};
    mapCam->transform().setPosition(kMapOrigin + Vec3{0, 0, -10});

    introCam = GameObject::create("Intro Camera");
    auto intro = introCam->addComponent<pf::Camera>();
    intro->orthographicSize = kViewHalfHeight;
    intro->cullingMask = (1u << kMapLayer) | (1u << kIntroLayer);
    intro->backgroundColor = map->backgroundColor;
    introCam->transform().setPosition(kMapOrigin + Vec3{0, 1.638493f, -10});

    auto uiCam = GameObject::create("UI Camera");
    auto ui = uiCam->addComponent<pf::Camera>();
    ui->orthographicSize = kViewHalfHeight;
    ui->cullingMask = 1u << kUiLayer;
    ui->depth = 5;
    ui->clearColor = false;
    uiCam->transform().setPosition(kUiOrigin + Vec3{0, 0, -10});
}

Ref<SettingPageAnim> buildSettingsPage(GameObject& ui) {
    auto page = GameObject::create("SettingPage", &ui);
    page->transform().setLocalPosition({0, 12, -2});
    auto anim = page->addComponent<SettingPageAnim>();
    // The page rests low on the screen; its content sits high inside it.
    auto body = GameObject::create("SettingBody", page.get());
    body->transform().setLocalPosition({0, 1.6f, 0});
    anim->SettingBg = sprite("SettingBg", "panel_tall", body.get(), {0, 0, 0.5f}, 0.95f, 10);
    text("SettingTitle", "Settings", body.get(), {0, 3.9f, -0.1f}, 0.16f, 21);
    anim->SoundBtn = button("SoundBtn", "button_sound_on", body.get(), {-2.4f, 2.0f, -0.1f});
    anim->MuteBtn = button("MuteBtn", "button_music_on", body.get(), {-0.8f, 2.0f, -0.1f});
    anim->NotificationBtn = button("NotificationBtn", "button_round_orange", body.get(), {0.8f, 2.0f, -0.1f});
    sprite("Bell", "icon_bell", anim->NotificationBtn.get(), {0, 0, -0.05f}, 0.7f, 21);
    anim->HintsBtn = button("HintsBtn", "button_round_yellow", body.get(), {2.4f, 2.0f, -0.1f});
    sprite("Bulb", "icon_bulb", anim->HintsBtn.get(), {0, 0, -0.05f}, 0.7f, 21);
    anim->FbshareBtn = button("FbshareBtn", "button_share", body.get(), {-1.6f, 0.1f, -0.1f});
    anim->HomeBtn = button("Setting_HomeBT", "button_home", body.get(), {0, 0.1f, -0.1f});
    anim->AboutBtn = button("About_Btn", "button_info", body.get(), {1.6f, 0.1f, -0.1f});
    anim->Hellp = button("Hellp", "button_help", body.get(), {0, -1.8f, -0.1f});
    anim->CloseBtn = button("Setting_Close", "button_close", body.get(), {3.2f, 4.3f, -0.1f}, 1.0f);
    return anim;
}

void buildAboutPage(GameObject& ui) {
    auto page = GameObject::create("AboutPage", &ui);
    page->transform().setLocalPosition({0, 9.5f, -3});
    auto about = page->addComponent<AboutPage>();
    sprite("AboutBg", "panel", page.get(), {0, 0, 0.5f}, 0.95f, 10);
    text("AboutTitle", "About", page.get(), {0, 2.2f, -0.1f}, 0.16f, 21);
    text("AboutText", "Tilebloom", page.get(), {0, 0.7f, -0.1f}, 0.12f, 21);
    text("AboutText2", "Match, bloom, play on.", page.get(), {0, -0.4f, -0.1f}, 0.08f, 21);
    about->CloseBtn = button("About_Close", "button_close", page.get(), {3.3f, 2.4f, -0.1f}, 1.0f);
}

void buildLivesPage(GameObject& ui) {
    auto page = GameObject::create("GetMoreLifes", &ui);
    page->transform().setLocalPosition({0, 14, -4});
    auto anim = page->addComponent<GetMoreLifeAnim>();
    auto body = GameObject::create("LifePageBody", page.get());
    body->transform().setLocalPosition({0, 2.8f, 0});
    sprite("LifePageBg", "panel", body.get(), {0, 0, 0.5f}, 0.95f, 10);
    text("LifePageTitle", "More lives", body.get(), {0, 2.2f, -0.1f}, 0.15f, 21);
    anim->GetmorelifeBT = sprite("GetmorelifeBT", "button_green", body.get(), {0, 0.4f, -0.1f}, 1, 20);
    anim->GetmorelifeBT->addComponent<pf::BoxCollider>()->size = {3, 1.1f, 0};
    // The refill the map's lives page sells, for its coins (a line says when they are short).
    anim->GetmorelifeBT->addComponent<RefillLives>();
    text("RefillText", "Refill 100", anim->GetmorelifeBT.get(), {-0.3f, 0, -0.05f}, 0.105f, 21);
    anim->LifeCoin = sprite("LifeCoin", "icon_coin", body.get(), {1.1f, 0.4f, -0.2f}, 0.6f, 22);
    anim->FbBtn = sprite("FbBtn", "button_friends", body.get(), {0, -1.3f, -0.1f}, 1.1f, 20);
    anim->CloseBt = sprite("GetMoreLifes_Close", "button_close", body.get(), {3.3f, 2.4f, -0.1f}, 1, 20);
    anim->CloseBt->addComponent<pf::BoxCollider>()->size = {1.2f, 1.2f, 0};
    anim->CloseBt->addComponent<LifePageClose>();
}

void buildHud(GameObject& ui) {
    const float top = kViewHalfHeight - 1.1f;
    button("Setting_Btn", "button_settings", &ui, {-3.4f, top, -1}, 1.0f);
    // The pill is a frame of its own, wider than the button's place and reaching right, so the
    // lives clock's time ("15 : 00") stays on it; the button takes the presses over all of it.
    auto lives = GameObject::create("LivesBtn", &ui);
    lives->transform().setLocalPosition({2.6f, top, -1});
    lives->transform().setLocalScale({0.5f, 0.5f, 1});
    constexpr float kPillWide = 1.36f, kPillShift = 0.5f;
    sprite("LivesPill", "hud_box", lives.get(), {kPillShift, 0, 0}, 1, 20)
        ->transform()
        .setLocalScale({kPillWide, 1, 1});
    auto hit = lives->addComponent<pf::BoxCollider>();
    hit->size = pf::Vec3{pf::spriteWorldSize("hud_box").x * kPillWide, pf::spriteWorldSize("hud_box").y, 0};
    hit->center = {kPillShift, 0, 0};
    lives->addComponent<Buttonlives>();
    sprite("Heart", "icon_heart", lives.get(), {-1.6f, 0, -0.1f}, 1.6f, 21);
    auto display = GameObject::create("LivesDisplay")->addComponent<UpdateLives>();
    display->LivesTexts.push_back(
        text("LivesCount", "5", lives.get(), {-1.6f, 0.03f, -0.2f}, 0.22f, 22)->object());
    display->TimerTexts.push_back(
        text("LivesTime", "Full", lives.get(), {0.7f, 0, -0.1f}, 0.25f, 21)->object());
}

void buildSoundPlayer() { parts::soundPlayer("RPlayer", {{"whoosh"}, {"unlock"}, {"win"}, {"click"}}); }

// The level count comes from the kept level data, made here when the map is the first scene.
void ensureLevelCount() { levelstart::ensureLevelData(); }

void buildSegmentMap() {
    ensureLevelCount();
    Ref<GameObject> introCam, mapCam;
    buildCameras(introCam, mapCam);
    buildSoundPlayer();

    // The base segment at height 0 and the one the build copies; both hold nodes.
    auto base = pf::instantiate(kSegmentTemplate, kMapOrigin);
    auto first = pf::instantiate(kSegmentTemplate, kMapOrigin + Vec3{0, kSegmentHeight, 0});

    // The avatar stands on its level's number label; its picture stands above it.
    auto avatar = GameObject::create("Avatar");
    sprite("AvatarPicture", "avatar", avatar.get(), {0, 0.95f, -0.3f}, 1.1f, 30);

    // The map's character near the start, breathing and blinking.
    auto mascot = sprite("MapMascot", "mascot", nullptr, kMapOrigin + Vec3{2.9f, -4.9f, -0.1f}, 0.6f, 8);
    auto animator = mascot->addComponent<pf::Animator>();
    pf::AnimClip sway;
    sway.length = 1.2f;
    sway.keys = {{0, std::nullopt, std::nullopt, Vec3{0, 0, -4}, std::nullopt},
                 {0.6f, std::nullopt, std::nullopt, Vec3{0, 0, 4}, std::nullopt},
                 {1.2f, std::nullopt, std::nullopt, Vec3{0, 0, -4}, std::nullopt}};
    animator->addState("idle", sway);
    mascot->addComponent<LS_CharAnim>()->Char = animator;

    auto controller = GameObject::create("LController");
    auto map = controller->addComponent<LController>();
    map->pieces = {base, first};
    map->cam = mapCam;
    map->MovingIcon1 = avatar;

    // The intro: two clouds part under the intro camera, then the map camera takes over.
    auto cloud1 = sprite("Cloud1", "cloud", nullptr, kMapOrigin + Vec3{-1.2f, 0.4f, -5}, 3.2f, 40);
    auto cloud2 = sprite("Cloud2", "cloud", nullptr, kMapOrigin + Vec3{1.4f, 2.6f, -5}, 3.6f, 41);
    for (auto* c : {cloud1.get(), cloud2.get()}) {
        c->setLayer(kIntroLayer);
        c->getComponent<pf::SpriteRenderer>()->color.a = 0.35f;
    }
    auto intro = GameObject::create("LsCam")->addComponent<LsCam>();
    intro->cam1 = introCam;
    intro->cam2 = mapCam;
    intro->Cloud1 = cloud1;
    intro->Cloud2 = cloud2;
    intro->CustomProfile = kFriendMarkerTemplate;

    auto ui = GameObject::create("UIRoot");
    ui->transform().setPosition(kUiOrigin);
    buildHud(*ui);
    // While a page holds the map, a dimmer covers the map and the head-up buttons (nearer than
    // they are, farther than the pages, drawn between them) and takes their presses.
    auto cover = sprite("PageCover", "dimmer", ui.get(), {0, 0, -1.2f}, 1, 25);
    cover->transform().setLocalScale({40, 40, 1});
    cover->addComponent<pf::BoxCollider>()->size = {1, 1, 0};
    cover->addComponent<PageCover>();
    buildSettingsPage(*ui);
    buildAboutPage(*ui);
    buildLivesPage(*ui);
    for (const char* page : {"SettingPage", "AboutPage", "GetMoreLifes"})
        if (pf::Transform* t = ui->transform().find(page)) drawAbove(t->gameObject(), 30);
    setLayer(*ui, kUiLayer);
}

}  // namespace

void registerSegmentMap() {
    pf::registerTemplate(kSegmentTemplate, [] { return buildSegment(); });
    pf::registerTemplate(kFriendMarkerTemplate, [] {
        auto g = GameObject::create(kFriendMarkerTemplate);
        sprite("FriendPicture", "map_marker", g.get(), {0, 0.9f, -0.25f}, 0.8f, 29);
        return g;
    });
    pf::registerScene(kSegmentMapScene, kSegmentMapBuildIndex, [] { buildSegmentMap(); });
}

}  // namespace scenes
