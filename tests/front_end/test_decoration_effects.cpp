/*
 * Steps the decorative components through game time and reads back what they change: alpha,
 * rotation, texture offset, an animator integer and logged sound events. The base fixture gives
 * each test an empty world, default statics and an in-memory store, and Mascot adds a sound player
 * and an animated object on top. Most of the timed tests run one frame first and measure from the
 * clock after it, so that start-up does not count towards the expected times.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/bootstrap.h"
#include "app/statics.h"
#include "front_end/AfterAnimation.h"
#include "front_end/DecorationEffects.h"
#include "front_end/PibbocharAnim.h"
#include "levels/BoardFrame.h"
#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/core.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"

namespace {

class DecorationEffects : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        app::resetStatics();
        ASSERT_TRUE(pf::prefs::open(":memory:"));
        pf::audio::clearEvents();
    }
    // Statics are left as they are because the next SetUp resets them, but scripted random draws
    // are cleared here: SetUp does not do it, and a leftover draw would feed the next test.
    void TearDown() override {
        pf::resetWorld();
        pf::rng::clearScript();
        pf::prefs::close();
    }
    // The renderer is added here because alpha() uses it without a null check.
    static pf::Ref<pf::GameObject> lit(const char* name) {
        auto g = pf::GameObject::create(name);
        g->addComponent<pf::SpriteRenderer>()->sprite = "white";
        return g;
    }
    static float alpha(const pf::Ref<pf::GameObject>& g) {
        return g->getComponent<pf::SpriteRenderer>()->color.a;
    }
    // Steps until `t` seconds after the frame the objects started.
    void until(double started, double t) {
        while (pf::time() < started + t - 1e-6) pf::step();
    }
};

TEST_F(DecorationEffects, SlowBlinkRestsThenFadesOnAThreeSecondCycle) {
    auto g = lit("lamp");
    g->addComponent<LightEffect>();
    pf::step();
    const double s = pf::time();
    // The samples sit close to the turning points: still lit at 0.45, just dark at 1.52, still
    // dark at 1.98, lit again at 3.02. The last two are the first two moved on by roughly 3 s, so
    // a wrong period shows up there. Rows must stay in rising time order, since until() can only
    // step forward.
    const struct {
        double t;
        float a;
    } rows[] = {{0.45, 1}, {1.52, 0}, {1.98, 0}, {3.02, 1}, {3.45, 1}, {4.52, 0}};
    for (const auto& r : rows) {
        until(s, r.t);
        EXPECT_NEAR(alpha(g), r.a, 0.02f) << r.t;
    }
}

TEST_F(DecorationEffects, FastBlinkGoesDarkFirstStopsAndStartsAgainWithAFadeIn) {
    auto g = lit("lights");
    auto fx = g->addComponent<LightsEffect>();
    pf::stepSeconds(0.17);
    EXPECT_TRUE(LightsEffect::obj == fx);
    EXPECT_NEAR(alpha(g), 0, 0.02f);  // the off fade replaced the enable's on fade
    pf::stepSeconds(0.16);
    EXPECT_NEAR(alpha(g), 1, 0.05f);

    // Stopping has to leave no tween behind, or it could go on changing the alpha after the object
    // is switched off.
    fx->stopeffect();
    pf::stepFrames(2);
    EXPECT_FLOAT_EQ(alpha(g), 0.0f);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_EQ(pf::tween::count(*g), 0);

    // The phase is the reverse of the first run: bright after 0.14 s and dark by 0.30 s, where the
    // first run was dark at 0.17 s and bright at 0.33 s.
    g->setActive(true);
    pf::stepSeconds(0.14);
    EXPECT_GT(alpha(g), 0.9f);  // begins with the fade in
    pf::stepSeconds(0.16);
    EXPECT_LT(alpha(g), 0.1f);
}

TEST_F(DecorationEffects, SpinnersTurnPerFrameNotPerSecond) {
    auto a = pf::GameObject::create("a");
    a->addComponent<rotateitt>();
    auto b = pf::GameObject::create("b");
    auto round = b->addComponent<RotateRound>();
    pf::stepFrames(30);
    // Angles read back as 0 to 360, so 30 frames at -2 degrees give 300, while +8 degrees a frame
    // gives 240.
    EXPECT_NEAR(a->transform().localEulerAngles().z, 300, 0.01f);  // -60
    EXPECT_NEAR(b->transform().localEulerAngles().z, 240, 0.01f);  // +240
    EXPECT_TRUE(round->isEnable);
    round->setEnabled(false);
    pf::stepFrames(10);
    EXPECT_FALSE(round->isEnable);
    // Ten more frames at 8 degrees would have reached 320 had the disabled component kept turning.
    EXPECT_NEAR(b->transform().localEulerAngles().z, 240, 0.01f);
    round->setEnabled(true);
    pf::stepFrames(5);
    EXPECT_NEAR(b->transform().localEulerAngles().z, 280, 0.01f);  // on from where it stopped
}

TEST_F(DecorationEffects, RopeSwingsBetweenItsTwoAngles) {
    auto a = pf::GameObject::create("swing");
    a->addComponent<RopeJarAnimScript>()->time = 1;
    pf::step();
    const double s = pf::time();
    // Maps the 0 to 360 reading to a signed angle, so 280 becomes -80 and can be compared with the
    // swing's lower end.
    auto z = [&] {
        float v = a->transform().localEulerAngles().z;
        return v > 180 ? v - 360 : v;
    };
    until(s, 1.02);
    EXPECT_NEAR(z(), -80, 1);
    until(s, 2.04);
    EXPECT_NEAR(z(), 80, 1);
    until(s, 3.0);
    EXPECT_NEAR(z(), -80, 1.5f);
    until(s, 3.5);
    EXPECT_GT(z(), -40);  // on its way back up
}

// With movetime 1 the pattern takes one-second legs: at movefrom by the end of the first, held
// there through the second, at moveto after the third and back at movefrom after the fourth.
TEST_F(DecorationEffects, TwoAngleModeRestsAtItsFirstAngleForOneLeg) {
    auto b = pf::GameObject::create("twoAngle");
    auto two = b->addComponent<RopeJarAnimScript>();
    two->ismoveto = true;
    two->moveaxis = "z";
    two->movefrom = 30;
    two->moveto = -30;
    two->movetime = 1;
    pf::step();
    const double s = pf::time();
    auto z = [&] {
        float v = b->transform().localEulerAngles().z;
        return v > 180 ? v - 360 : v;
    };
    until(s, 1.02);
    EXPECT_NEAR(z(), 30, 1);
    until(s, 1.9);
    EXPECT_NEAR(z(), 30, 1);  // the resting leg
    until(s, 3.05);
    EXPECT_NEAR(z(), -30, 1.5f);
    until(s, 4.05);
    EXPECT_NEAR(z(), 30, 1.5f);
}

TEST_F(DecorationEffects, ArrowStripOffsetFollowsTheClockWrappedIntoOneTexture) {
    struct Case {
        bool front, backward, toLeft;
        float speed;
        int index;
        float x, y;  // the offset at 10.25 s
    };
    const Case cases[] = {
        {false, false, true, 0.5f, 0, 0.875f, 0},  // -5.125 wraps to 0.875
        {false, false, false, 0.5f, 0, 0.125f, 0},
        {true, false, false, 1, 0, 0, 0.25f},
        {true, true, false, 1, 0, 0, 0.75f},
        {true, false, false, 1, 1, 0, 0},  // no such material: nothing changes
    };
    for (const auto& c : cases) {
        // Each case needs the clock back at its start; if it still stood at 10.25 s, the loop
        // below would not step at all and the offset would never be driven.
        pf::resetWorld();
        auto g = lit("arrows");
        auto a = g->addComponent<ArrowPanelAnimation>();
        a->front = c.front;
        a->backward = c.backward;
        a->ToLeft = c.toLeft;
        a->AnimationSpeed = c.speed;
        a->indexValue = c.index;
        while (pf::time() < 10.25 - 1e-6) pf::step();
        const double clock = pf::time();
        const auto off = g->getComponent<pf::SpriteRenderer>()->textureOffset;
        // The last fixed step ran at or before this frame's clock.
        const float tol = 0.02f * c.speed + 0.001f;
        // A plain difference is enough despite the wrapping, because the driven values, 0.125 to
        // 0.875, lie well away from the seam between 1 and 0.
        EXPECT_NEAR(off.x, c.x, tol) << clock;
        EXPECT_NEAR(off.y, c.y, tol) << clock;
        EXPECT_GE(a->offset, 0);
        EXPECT_LT(a->offset, 1);
    }
}

TEST_F(DecorationEffects, MarkersDoNothing) {
    auto g = pf::GameObject::create("dust");
    g->addComponent<CurvedPath>();
    auto d = g->addComponent<Dust>();
    auto other = pf::GameObject::create("visitor");
    d->onTriggerEnter(*other);
    pf::stepFrames(3);
    EXPECT_EQ(g->transform().position().x, 0);
}

class Mascot : public DecorationEffects {
  protected:
    pf::Ref<PibbocharAnim> mascot;
    pf::Ref<pf::Animator> anim;
    pf::Ref<RPlayer> player;
    // The player's source and clips are filled in while the batch is open; it closes when this
    // function returns, before the test body runs.
    void SetUp() override {
        DecorationEffects::SetUp();
        pf::BuildBatch batch;
        auto sp = pf::GameObject::create("SoundPlayer");
        player = sp->addComponent<RPlayer>();
        player->SOURCE4 = pf::GameObject::create("Sound4", sp.get())->addComponent<pf::AudioSource>();
        player->source4clips = {"whoosh", "sparkle"};
        player->PlayMusicDefault = false;
        auto m = pf::GameObject::create("Mascot");
        anim = m->addComponent<pf::Animator>();
        mascot = m->addComponent<PibbocharAnim>();
    }
};

TEST_F(Mascot, RandomActsAreOneToFourAndOnlyTheThirdHasASound) {
    ASSERT_TRUE(PibbocharAnim::obj == mascot);
    for (int draw = 0; draw < 6; ++draw) {
        pf::audio::clearEvents();
        // A channel still busy from an earlier draw would suppress the sound and spoil the count.
        player->SOURCE4->stop();
        // Draws 0 to 5 give acts 1, 1, 2, 3, 4, 4, so both ends of the clamp are exercised.
        pf::rng::script({static_cast<double>(draw)});  // clamped into 1..4
        mascot->RandomAnim();
        const int expect = std::clamp(draw, 1, 4);
        EXPECT_EQ(mascot->no, expect);
        EXPECT_EQ(anim->getInteger("PibboCount"), expect);
        EXPECT_EQ(pf::audio::countEvents("play", "sparkle"), expect == 3 ? 1 : 0) << draw;
        EXPECT_EQ(pf::audio::countEvents("play", "whoosh"), 0);
    }
}

TEST_F(Mascot, FurtherActsSoundFirstAndEveryEndReturnsToRest) {
    mascot->MoonWalk();
    EXPECT_EQ(anim->getInteger("PibboCount"), 5);
    EXPECT_EQ(pf::audio::countEvents("play", "whoosh"), 1);
    mascot->MoonWalkEnded();
    EXPECT_EQ(anim->getInteger("PibboCount"), 0);
    // Frees the channel so the second act can sound; events are not cleared in between, which is
    // why the next count is 2.
    player->SOURCE4->stop();
    mascot->JumpAndClap();
    EXPECT_EQ(anim->getInteger("PibboCount"), 6);
    EXPECT_EQ(pf::audio::countEvents("play", "whoosh"), 2);
    for (auto end : {&PibbocharAnim::ClapEnded, &PibbocharAnim::WatchEnded, &PibbocharAnim::HelloEnded,
                     &PibbocharAnim::HintAnimEnded, &PibbocharAnim::JumpAndClapEnded}) {
        // Set to a non-zero act each time, since the previous handler left 0 and one that did
        // nothing would otherwise pass.
        anim->setInteger("PibboCount", 4);
        ((*mascot).*end)();
        EXPECT_EQ(anim->getInteger("PibboCount"), 0);
    }
}

TEST_F(Mascot, ABusyChannelSkipsTheSoundButNotTheAct) {
    mascot->MoonWalk();
    mascot->JumpAndClap();  // the whoosh is still playing
    EXPECT_EQ(anim->getInteger("PibboCount"), 6);
    EXPECT_EQ(pf::audio::countEvents("play", "whoosh"), 1);
}

// A pet's last frame hands the turn to the other pet, but only where a pet
// controller is there to hand it over.
TEST_F(DecorationEffects, APetsEndSwitchesTurnsOnlyWithAPetController) {
    app::wireHooks();
    auto pet = pf::GameObject::create("Pet_One");
    auto done = pet->addComponent<AfterAnimation>();
    // With no PetAnimation in the world, the call below must leave this value alone.
    AfterAnimation::num = 1;
    done->AnimDone();
    EXPECT_EQ(AfterAnimation::num, 1);

    auto back = pf::GameObject::create("Background");
    back->addComponent<PetAnimation>();
    pf::step();
    ASSERT_TRUE(PetAnimation::obj);
    done->AnimDone();
    EXPECT_EQ(AfterAnimation::num, 2);
    // A second call returns to 1, which shows that the turn alternates between 1 and 2 instead of
    // counting up.
    done->AnimDone();
    EXPECT_EQ(AfterAnimation::num, 1);
}

}  // namespace
