/*
 * Builds the main menu scene and registers it under the name other code loads it by. The builder
 * lays out camera, sound, backdrop and sky first, then sets the title, buttons and pictures to the
 * small or off-side poses they start from, and last the animated mascot. Motion comes from the
 * scripts attached here, while the mascot's acts are keyframe clips made with two small helpers
 * and chosen through one integer parameter.
 */
#include <optional>

#include "front_end/DecorationEffects.h"
#include "front_end/Decorations.h"
#include "front_end/PibbocharAnim.h"
#include "front_end/menuScript.h"
#include "platform/anim.h"
#include "platform/core.h"
#include "scenes/front_end_scenes.h"
#include "scenes/scene_parts.h"
#include "screen_services/onMouseDownFun.h"

namespace scenes {

namespace {

using pf::AnimClip;
using pf::AnimKey;
using pf::Vec3;

// Builds one key of a clip. A channel left out stays nullopt rather than becoming zero, so a key
// without an angle states no rotation at all, while Vec3{0, 0, 0} states an upright pose.
AnimKey at(float t, std::optional<Vec3> pos, std::optional<Vec3> scale = std::nullopt,
           std::optional<Vec3> euler = std::nullopt) {
    AnimKey k;
    k.time = t;
    k.position = pos;
    k.scale = scale;
    k.euler = euler;
    return k;
}

// Packs keys and events into a clip. Key and event times are in the same unit as length, so
// changing a length means moving the last key and the closing event with it.
AnimClip clip(float length, bool loop, std::vector<AnimKey> keys,
              std::vector<std::pair<float, std::string>> events) {
    AnimClip c;
    c.length = length;
    c.loop = loop;
    c.keys = std::move(keys);
    c.events = std::move(events);
    return c;
}

// The mascot's acts; each ends by calling its handler, and rest picks the next act.
void mascot(pf::GameObject* parent) {
    auto m = parts::sprite("Pibbochar", "mascot", {}, 1, parent);
    // Local zero puts the mascot exactly on its parent. The clips below also use zero as their
    // rest pose, so an act starts and ends on that spot.
    m->transform().setLocalPosition({0, 0, 0});
    auto a = m->addComponent<pf::Animator>();
    const Vec3 o{0, 0, 0}, one{1, 1, 1};
    // The one looping act. Its event comes at 2.3, just before the loop point at 2.4, so the next
    // act is picked as the bob settles back to zero.
    a->addState("Rest", clip(2.4f, true, {at(0, o, one), at(1.2f, Vec3{0, 0.08f, 0}, one), at(2.4f, o, one)},
                             {{2.3f, "RandomAnim"}}));
    a->addState("Clap", clip(1.2f, false,
                             {at(0, o, one), at(0.3f, o, Vec3{1.12f, 0.9f, 1}), at(0.6f, o, one),
                              at(0.9f, o, Vec3{1.12f, 0.9f, 1}), at(1.2f, o, one)},
                             {{1.2f, "ClapEnded"}}));
    // The event text names a handler, not a state. This act calls the handler MoonWalk, while the
    // state of the same name further down ends with MoonWalkEnded; HintAnim and JumpAndClap are
    // paired in the same way.
    a->addState("Watch", clip(1.6f, false,
                              {at(0, o, one, Vec3{0, 0, 0}), at(0.5f, o, one, Vec3{0, 0, 12}),
                               at(1.1f, o, one, Vec3{0, 0, -12}), at(1.6f, o, one, Vec3{0, 0, 0})},
                              {{1.6f, "MoonWalk"}}));
    a->addState("Hello",
                clip(1.4f, false,
                     {at(0, o, one, Vec3{0, 0, 0}), at(0.35f, Vec3{0, 0.3f, 0}, one, Vec3{0, 0, -8}),
                      at(0.7f, o, one, Vec3{0, 0, 8}), at(1.05f, Vec3{0, 0.3f, 0}, one, Vec3{0, 0, -8}),
                      at(1.4f, o, one, Vec3{0, 0, 0})},
                     {{1.4f, "HelloEnded"}}));
    a->addState("HintAnim",
                clip(1.0f, false, {at(0, o, one), at(0.5f, o, Vec3{1.2f, 1.2f, 1}), at(1.0f, o, one)},
                     {{1.0f, "JumpAndClap"}}));
    // The x scale of -1 mirrors the sprite at the left end of the walk, and the key at 1.4 turns
    // it back for the right end.
    a->addState("MoonWalk", clip(2.0f, false,
                                 {at(0, o, one), at(0.7f, Vec3{-0.8f, 0, 0}, Vec3{-1, 1, 1}),
                                  at(1.4f, Vec3{0.6f, 0, 0}, one), at(2.0f, o, one)},
                                 {{2.0f, "MoonWalkEnded"}}));
    a->addState("JumpAndClap",
                clip(1.2f, false,
                     {at(0, o, one), at(0.3f, Vec3{0, 1.0f, 0}, Vec3{0.9f, 1.1f, 1}),
                      at(0.6f, o, Vec3{1.1f, 0.9f, 1}), at(0.9f, Vec3{0, 0.6f, 0}, one), at(1.2f, o, one)},
                     {{1.2f, "JumpAndClapEnded"}}));
    // The position in this list is the PibboCount value that selects the act: 0 gives Rest, 3
    // gives Hello, 6 gives JumpAndClap. Reordering the names changes which act a number plays, and
    // a new act also needs the loop bound raised.
    const char* acts[] = {"Rest", "Clap", "Watch", "Hello", "HintAnim", "MoonWalk", "JumpAndClap"};
    for (int n = 0; n <= 6; ++n)
        a->addTransition({"", acts[n], {{"PibboCount", pf::AnimCondition::Op::Equals, n}}, -1});
    m->addComponent<PibbocharAnim>();
}

// Places the sky pieces and gives each the script that moves it. The positions are starting points
// in world units, and a larger z lies further back, towards the background at 5.
void sky() {
    // Clouds at their resting scale 3, the flyers facing by a scale of +-3.
    parts::decoration("cloudBig", "cloud", {-2.6f, 6.6f, 3}, 3, 1)->addComponent<cloudType1Script>();
    parts::decoration("cloudDrift", "cloud_small", {2.8f, 1.4f, 3}, 3, 1)->addComponent<cloudType2Script>();
    parts::decoration("cloudFar", "cloud", {-8, -1.2f, 3.5f}, 3, 0.8f)->addComponent<cloudType3Script>();
    parts::decoration("bird", "bird", {0, 1.9f, 2}, 3, 0.8f)->addComponent<birdScript>();
    parts::decoration("birdBack", "bird", {0, 6.9f, 2.5f}, 3, 0.6f)->addComponent<birdType3Script>()->time =
        12;
    parts::decoration("rocket", "rocket", {0, 2.6f, 2}, 3, 0.9f)->addComponent<rocketScript>();
    // Starts far to the left of the other sky pieces, which lie between -8 and 3.9 in x.
    parts::decoration("chopper", "helicopter", {-25, 0.4f, 2.5f}, 3, 0.9f)->addComponent<chopperScript>();
    parts::decoration("planet", "planet", {3.6f, 7.1f, 3}, 1, 0.9f)->addComponent<planetScript>();
    parts::decoration("saucer", "saucer", {-3.5f, -0.6f, 2}, 3, 0.9f)->addComponent<soucerScript>();
    parts::decoration("balloon", "balloon", {3.7f, -2.6f, 2}, 3, 0.9f)->addComponent<targetBaloonScript>();
    parts::decoration("parachute", "parachute", {-3.8f, 2.2f, 2.5f}, 3, 0.8f)->addComponent<parachutScript>();
    // The two arrays are read in pairs: i = 2 makes "twinkle2" at (1.5, 7.6). A further star needs
    // an entry in both and a higher loop bound.
    for (int i = 0; i < 4; ++i) {
        const float xs[] = {-3.9f, -1.2f, 1.5f, 3.9f};
        const float ys[] = {7.5f, 6.2f, 7.6f, 5.0f};
        parts::sprite("twinkle" + std::to_string(i), "twinkle", {xs[i], ys[i], 3}, 1)
            ->addComponent<starScript>();
    }
    parts::decoration("bigStar", "star", {-3.9f, 5.0f, 2.5f}, 2, 0.6f)->addComponent<starScript2>();
}

// Runs when the scene is built. The order matters for the title: its letters are looked up by
// name, so they must already have been created.
void buildTitle() {
    auto cam = parts::camera(8);
    (void)cam;
    parts::soundPlayer();
    parts::sprite("MenuBackground", "bg_menu", {0, 0, 5});
    auto rays = parts::sprite("raysImg", "ray_burst", {0, 3.6f, 4}, 1.3f);
    // White at 0.35 alpha lets the background show through the rays.
    rays->getComponent<pf::SpriteRenderer>()->color = {1, 1, 1, 0.35f};
    rays->addComponent<rotateitt>();
    sky();

    // The title: letters start small and low, the words small; the build-up brings them in.
    auto title = parts::title(4.15f, 1.0f);
    // These names must match the objects that the title helper makes, because the lookup result is
    // used without a test. Only y and scale change, so each letter keeps the x it was laid out
    // with.
    for (const char* n : {"titleC", "titleO1", "titleL", "titleO2", "titleR"}) {
        auto l = pf::find(n);
        l->transform().setPositionY(2.6f);
        l->transform().setLocalScale({0.1f, 0.1f, 1});
    }
    auto zwirl = pf::find("titleZwirl");
    zwirl->transform().setPositionY(1.4f);
    zwirl->transform().setLocalScale({0.1f, 0.1f, 1});
    (void)title;

    // Play slides in from the left and swells; "more" slides in from the right.
    auto play = parts::button("playBtn", "button_play", {-7, -1.4f, -1}, 0.4f);
    play->addComponent<menuScript>();
    // The friends button opens the friends pop-up, as the lives page's does.
    parts::button("more", "button_friends", {7, 5.7f, -1}, 1)->addComponent<onMouseDownFun>();
    parts::sprite("boxImg", "coin_pile", {-2.5f, -4.2f, -0.5f}, 0.1f);
    parts::sprite("boosterImg", "colorbomb", {2.5f, -4.2f, -0.5f}, 0.1f);

    // The holder carries the place on screen and the mascot moves relative to it. To move the
    // mascot, move this object, as the clips write positions around zero.
    auto stage = pf::GameObject::create("MascotSpot");
    stage->transform().setPosition({0, -5.6f, -0.8f});
    mascot(stage.get());
}

}  // namespace

// The name and index are the scene's identity for loading, so code that opens the menu depends on
// them.
void registerTitle() { pf::registerScene("mainMenu", 4, buildTitle); }

}  // namespace scenes
