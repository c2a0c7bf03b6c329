/*
 * Builds the Demo scene in code and supplies the small components that animate it.
 * registerDemoScene hands build to the scene registry, and build creates two cameras, the
 * backdrop, a board of random pieces, a head-up layer with a button, and the sound objects. The
 * interactive components find their partners by object name when an event arrives: pieces and
 * button look up Sfx, and the button also Burst and TapCount. Those names must stay equal to the
 * ones build gives.
 */
#include "examples/demo/demo_scene.h"

#include <cmath>
#include <string>

#include "platform/audio.h"
#include "platform/core.h"
#include "platform/render.h"
#include "platform/rng.h"

namespace examples {
namespace {

using pf::GameObject;
using pf::Ref;
using pf::Vec3;

// Makes an object with a sprite renderer, placed relative to the parent if there is one. The scale
// applies to x and y alike. The renderer is returned so that the caller can set its sorting and
// reach the object through gameObject().
Ref<pf::SpriteRenderer> sprite(const std::string& name, const std::string& spr, Vec3 pos, float scale = 1,
                               GameObject* parent = nullptr) {
    auto g = GameObject::create(name, parent);
    g->transform().setLocalPosition(pos);
    g->transform().setLocalScale({scale, scale, 1});
    auto r = g->addComponent<pf::SpriteRenderer>();
    r->sprite = spr;
    return r;
}

// The text counterpart of sprite. It leaves the object's scale alone, so the text size is set
// through fontSize and charSize.
Ref<pf::TextLabel> label(const std::string& name, const std::string& text, Vec3 pos, int fontSize,
                         float charSize, pf::Color color, GameObject* parent = nullptr) {
    auto g = GameObject::create(name, parent);
    g->transform().setLocalPosition(pos);
    auto t = g->addComponent<pf::TextLabel>();
    t->text = text;
    t->fontSize = fontSize;
    t->characterSize = charSize;
    t->color = color;
    return t;
}

// Turns about one axis at a steady speed.
class Spin : public pf::Component {
  public:
    // Degrees per second about each axis.
    Vec3 speed{0, 0, 90};
    void update() override {
        auto e = transform().localEulerRaw();
        // Scaling by the frame time keeps the speed independent of the frame rate: 90 at 1/60
        // second adds 1.5 degrees.
        transform().setLocalEulerAngles(e + speed * pf::deltaTime());
    }
};

// Breathes in scale.
class Pulse : public pf::Component {
  public:
    // rate is in cycles per second, which update turns into radians with 2 pi. The defaults swing
    // the scale between 0.96 and 1.04 twice a second.
    float amount = 0.04f, rate = 2.0f, base = 1.0f;
    void update() override {
        float s = base * (1 + amount * std::sin(static_cast<float>(pf::time()) * rate * 6.2831853f));
        // The scale is computed afresh from base, so no error builds up, but a scale set on the
        // object by other code is overwritten on the next update.
        transform().setLocalScale({s, s, 1});
    }
};

// Scrolls a sprite's texture (the strip repeats without a seam).
class Scroll : public pf::Component {
  public:
    float speed = 0.5f;
    void update() override {
        // Measured in texture widths, so 0.5 per second passes one whole strip every two seconds.
        // The offset may keep growing because the strip repeats: 1.25 looks like 0.25.
        if (auto r = getComponent<pf::SpriteRenderer>()) r->textureOffset.x += speed * pf::deltaTime();
    }
};

// Drifts sideways and wraps around the screen.
class Drift : public pf::Component {
  public:
    float speed = 0.4f, limit = 6.5f;
    void update() override {
        auto p = transform().localPosition();
        p.x += speed * pf::deltaTime();
        // Only the right-hand limit is tested, so the wrap works for positive speeds.
        if (p.x > limit) p.x = -limit;
        transform().setLocalPosition(p);
    }
};

// A piece that pops when tapped.
class DemoPiece : public pf::Component {
  public:
    void onPointerDown() override {
        transform().setLocalScale({0.85f, 0.85f, 1});
        // A scene without an Sfx object simply plays no sound.
        if (auto s = pf::find("Sfx")) s->getComponent<pf::AudioSource>()->playOneShot("pop");
    }
    void onPointerUp() override { transform().setLocalScale({1, 1, 1}); }
    void onPointerEnter() override {
        // Dragging across pieces lights them up.
        if (auto r = getComponent<pf::SpriteRenderer>()) r->color = {1.2f, 1.2f, 1.2f, 1};
        if (auto s = pf::find("Sfx")) s->getComponent<pf::AudioSource>()->playOneShot("swap", 0.5f);
    }
    void onPointerExit() override {
        // White is the untinted colour, so this takes back the tint of onPointerEnter.
        if (auto r = getComponent<pf::SpriteRenderer>()) r->color = {1, 1, 1, 1};
    }
};

// The play button: hover look, press look, click sound and a burst.
class DemoButton : public pf::Component {
  public:
    int taps = 0;
    void onPointerOver() override { setLook("button_green_hover"); }
    void onPointerExit() override { setLook("button_green"); }
    void onPointerDown() override {
        transform().setLocalScale({0.93f, 0.93f, 1});
        if (auto s = pf::find("Sfx")) s->getComponent<pf::AudioSource>()->playOneShot("click");
    }
    void onPointerUp() override { transform().setLocalScale({1, 1, 1}); }
    // Counts the tap, then sets off the sound, the burst and the counter text. Each target is
    // looked up on its own, so a missing one does not hold back the others.
    void onPointerClick() override {
        ++taps;
        if (auto s = pf::find("Sfx")) s->getComponent<pf::AudioSource>()->playOneShot("combo");
        if (auto b = pf::find("Burst")) b->getComponent<pf::ParticleEmitter>()->play();
        if (auto t = pf::find("TapCount"))
            t->getComponent<pf::TextLabel>()->text = "Taps: " + std::to_string(taps);
    }

  private:
    void setLook(const char* s) {
        // Compares first, so asking for the look already shown writes nothing.
        if (auto r = getComponent<pf::SpriteRenderer>(); r && r->sprite != s) r->sprite = s;
    }
};

// Creates everything in the scene. A parent is made before its children because sprite and label
// need its pointer; the lookups by name happen only on pointer events, so they put no demand on
// the order here.
void build() {
    auto cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto c = cam->addComponent<pf::Camera>();
    c->orthographicSize = 8;
    c->backgroundColor = {0.35f, 0.2f, 0.55f, 1};
    // All layers except 5. The second camera's mask is layer 5 alone, so no object is drawn by
    // both.
    c->cullingMask = ~(1u << 5);

    // A second camera draws the head-up layer (layer 5) over the first.
    auto hudCam = GameObject::create("HUD Camera");
    hudCam->transform().setPosition({0, 0, -10});
    auto hc = hudCam->addComponent<pf::Camera>();
    // Same position and size as the main camera, so equal coordinates land on the same screen spot
    // in both layers.
    hc->orthographicSize = 8;
    hc->depth = 1;
    // Clearing here would wipe out what the first camera has drawn.
    hc->clearColor = false;
    hc->cullingMask = 1u << 5;

    auto bg = sprite("Background", "bg_menu", {0, 0, 20});
    bg->sortingLayer = -10;
    // The clouds start at x -4, 0.5 and 5 and at heights 4.2, 2.9 and 1.6; the lower ones drift
    // faster, at 0.25, 0.35 and 0.45.
    for (int i = 0; i < 3; ++i) {
        auto cl = sprite("Cloud" + std::to_string(i), i == 1 ? "cloud_small" : "cloud",
                         {-4.f + 4.5f * static_cast<float>(i), 4.2f - 1.3f * static_cast<float>(i), 15});
        cl->sortingLayer = -5;
        cl->color.a = 0.8f;
        cl->gameObject().addComponent<Drift>()->speed = 0.25f + 0.1f * static_cast<float>(i);
    }

    auto title = label("Title", "Tilebloom", {0, 6.0f, 0}, 96, 0.125f, {1, 0.86f, 0.35f, 1});
    title->gameObject().addComponent<Pulse>();
    // s takes the values -1 and 1, giving both the side of the title and the direction of the
    // spin.
    for (int s = -1; s <= 1; s += 2) {
        auto st = sprite(s < 0 ? "StarLeft" : "StarRight", "piece_5", {3.6f * static_cast<float>(s), 6.0f, 0},
                         0.8f);
        st->gameObject().addComponent<Spin>()->speed = {0, 120.f * static_cast<float>(s), 0};
    }
    for (int i = 0; i < 3; ++i)
        sprite("Star" + std::to_string(i), i < 2 ? "star" : "star_empty",
               {-1.2f + 1.2f * static_cast<float>(i), 4.6f, 0}, i == 1 ? 1.15f : 0.9f);

    // Board: a frame, a checker floor, pieces, specials and blockers.
    auto board = GameObject::create("Board");
    board->transform().setLocalPosition({0, 0.2f, 5});
    const int N = 6;
    const float cell = 1.15f;
    // The board is 6 * 1.15 = 6.9 units wide, which makes the frame's scale 6.9 / 9.1, about 0.76.
    auto frame = sprite("Frame", "frame_0", {0, 0, 1}, static_cast<float>(N) * cell / 9.1f, board.get());
    frame->sortingOrder = -2;
    static const char* specials[] = {"_row", "_col", "_bomb", "_wave"};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Centres the grid on the board object: columns 0 to 5 run from -2.5 * 1.15 = -2.875
            // to 2.875. The division must be in floating point, since an integer 5 / 2 would shift
            // everything by half a cell.
            Vec3 at{(static_cast<float>(x) - (N - 1) / 2.f) * cell,
                    (static_cast<float>(y) - (N - 1) / 2.f) * cell, 0};
            auto fl =
                sprite("Floor", (x + y) % 2 ? "floor_1" : "floor_0", at + Vec3{0, 0, 1}, cell, board.get());
            fl->sortingOrder = -1;
            std::string name = "Piece_" + std::to_string(x) + "_" + std::to_string(y);
            // Drawn for every cell, even where a fixed sprite replaces the result below, so those
            // exceptions do not shift the random sequence.
            int colour = pf::rng::range(0, 9);
            std::string spr = "piece_" + std::to_string(colour);
            // A fixed scatter that hits (0,0), (1,5), (3,4) and (5,3). The suffix follows (x + y)
            // % 4, so (1,5) gets index 2, _bomb. The assignments below come later and win: (0,0)
            // ends up as the rock.
            if ((x * 7 + y * 3) % 11 == 0) spr += specials[(x + y) % 4];
            if (x == 2 && y == 3) spr = "colorbomb";
            if (x == 4 && y == 1) spr = "treasure";
            if (x == 0 && y == 0) spr = "rock_2";
            auto p = sprite(name, spr, at, cell, board.get());
            auto col = p->gameObject().addComponent<pf::BoxCollider>();
            col->size = {1, 1, 0.1f};
            p->gameObject().addComponent<DemoPiece>();
            // The overlays lie one unit nearer to the camera than the piece. They are children of
            // the board, not of the piece, so they keep their size when the piece is pressed.
            if (x == 5 && y == 5) sprite("Frost", "frost_1", at + Vec3{0, 0, -1}, cell, board.get());
            if (x == 1 && y == 4) sprite("Lock", "lock_1", at + Vec3{0, 0, -1}, cell, board.get());
            if (x == 3 && y == 0) sprite("Glass", "glass_2", at + Vec3{0, 0, -1}, cell, board.get());
        }

    auto strip = sprite("ArrowStrip", "arrow_strip", {0, -3.95f, 0});
    // sprite scales x and y alike, so the wide, flat shape has to be set afterwards.
    strip->gameObject().transform().setLocalScale({5.0f, 0.55f, 1});
    strip->gameObject().addComponent<Scroll>();

    // DemoButton finds this by name and plays it on a click. At z -2 it lies in front of the
    // board, which stands at 5.
    auto burst = GameObject::create("Burst");
    burst->transform().setLocalPosition({0, 0.2f, -2});
    auto pe = burst->addComponent<pf::ParticleEmitter>();
    pe->sprite = "spark";
    pe->burst = 40;
    pe->startSpeed = 5;
    pe->startSize = 0.6f;
    pe->startLifetime = 0.9f;
    pe->startColor = {1, 0.95f, 0.6f, 1};
    pe->sortingOrder = 10;

    // Head-up layer on the second camera.
    auto hud = GameObject::create("HUD");
    // The layer is set on each object of this block in turn, because the second camera draws layer
    // 5 only.
    hud->setLayer(5);
    auto lives = sprite("LivesBox", "panel_dark", {-2.4f, 7.2f, 0}, 1, hud.get());
    lives->gameObject().setLayer(5);
    // Icons and texts are placed relative to their box, and z -0.1 puts them just in front of it.
    auto heart = sprite("Heart", "icon_heart", {-1.1f, 0, -0.1f}, 0.8f, &lives->gameObject());
    heart->gameObject().setLayer(5);
    auto lt = label("LivesText", "5", {0.3f, 0, -0.1f}, 60, 0.12f, {1, 1, 1, 1}, &lives->gameObject());
    lt->gameObject().setLayer(5);
    auto coins = sprite("CoinBox", "panel_dark", {2.4f, 7.2f, 0}, 1, hud.get());
    coins->gameObject().setLayer(5);
    auto coin = sprite("Coin", "icon_coin", {-1.1f, 0, -0.1f}, 0.8f, &coins->gameObject());
    coin->gameObject().setLayer(5);
    auto ct =
        label("CoinText", "1250", {0.3f, 0, -0.1f}, 60, 0.12f, {1, 0.9f, 0.4f, 1}, &coins->gameObject());
    ct->gameObject().setLayer(5);

    auto button = sprite("PlayButton", "button_green", {0, -5.4f, 0}, 1, hud.get());
    button->gameObject().setLayer(5);
    auto bc = button->gameObject().addComponent<pf::BoxCollider>();
    bc->size = {3, 1.1f, 0.1f};
    button->gameObject().addComponent<DemoButton>();
    // As a child of the button, the text shrinks with it on a press.
    auto bt = label("PlayLabel", "Play", {0, 0.05f, -0.1f}, 64, 0.13f, {1, 1, 1, 1}, &button->gameObject());
    bt->gameObject().setLayer(5);
    // Shows this hint until the first click replaces it with the count.
    auto taps = label("TapCount", "Tap the button", {0, -6.7f, 0}, 48, 0.1f, {1, 1, 1, 0.9f}, hud.get());
    taps->gameObject().setLayer(5);

    auto sfx = GameObject::create("Sfx");
    sfx->addComponent<pf::AudioSource>();
    // Music has a source of its own, so its loop and volume do not affect the sound effects.
    auto music = GameObject::create("Music");
    auto ms = music->addComponent<pf::AudioSource>();
    ms->clip = "music_menu";
    ms->loop = true;
    ms->setVolume(0.5f);
    ms->playOnAwake = true;
}

}  // namespace

void registerDemoScene() { pf::registerScene("Demo", 0, build); }

}  // namespace examples
