/*
 * Drives an Animator with clips built in code and checks the state it is in, the sprite, position
 * and alpha its clips write, and the events it sends. The fixture builds one object whose states
 * are linked by parameter conditions and an exit time, and the tests set parameters, step frames
 * and read back the result. Events reach a listener component that appends to one global list, so
 * each setup must empty that list before its counts mean anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim.h"
#include "platform/core.h"
#include "platform/render.h"

namespace {

std::vector<std::string> g_messages;

// Receives the animation events by name.
class Listener : public pf::Component {
  public:
    void AnimDone() { g_messages.push_back("AnimDone@" + std::to_string(pf::frameCount())); }
    void stopAnim() { g_messages.push_back("stopAnim"); }
    // Clip events carry method names as text, so the names registered here have to match the
    // strings in the clips' events.
    PF_METHODS(Listener, pf::Component, PF_M(Listener, AnimDone), PF_M(Listener, stopAnim))
};

class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        g_messages.clear();
        obj_ = pf::GameObject::create("Pibbo");
        sprite_ = obj_->addComponent<pf::SpriteRenderer>();
        obj_->addComponent<Listener>();
        anim_ = obj_->addComponent<pf::Animator>();
        pf::AnimClip idle;
        idle.length = 1;
        idle.frames = {{0, "pet_0"}, {0.5f, "pet_1"}};
        anim_->addState("Idle", idle);
        pf::AnimClip jump;
        jump.length = 0.5f;
        jump.loop = false;
        // Each key starts with its time and position and ends with alpha; the second one brings y
        // to 2 and alpha to 0.5 at 0.5 s.
        jump.keys = {{0, pf::Vec3{0, 0, 0}, {}, {}, {}}, {0.5f, pf::Vec3{0, 2, 0}, {}, {}, 0.5f}};
        jump.events = {{0.5f, "AnimDone"}};
        anim_->addState("Jump", jump);
        anim_->addState("Complete", {});
        anim_->addTransition({"Idle", "Jump", {{"PibboCount", pf::AnimCondition::Op::Equals, 6}}, -1});
        // Leaves on time alone: 1.0 is one full clip length, 0.5 s here, while the transitions
        // with -1 wait for their conditions.
        anim_->addTransition({"Jump", "Complete", {}, 1.0f});
        anim_->addTransition({"", "Idle", {{"Reset", pf::AnimCondition::Op::True, 0}}, -1});
    }
    void TearDown() override { pf::resetWorld(); }
    pf::Ref<pf::GameObject> obj_;
    pf::Ref<pf::SpriteRenderer> sprite_;
    pf::Ref<pf::Animator> anim_;
};

TEST_F(AnimTest, StatesFollowParametersClipsAndExitTimes) {
    pf::step();
    EXPECT_TRUE(anim_->isInState("Idle"));
    EXPECT_EQ(sprite_->sprite, "pet_0");
    pf::stepSeconds(0.6);
    EXPECT_EQ(sprite_->sprite, "pet_1");
    pf::stepSeconds(0.5);
    EXPECT_EQ(sprite_->sprite, "pet_0");  // the idle clip loops

    anim_->setInteger("PibboCount", 5);
    pf::step();
    EXPECT_TRUE(anim_->isInState("Idle"));
    anim_->setInteger("PibboCount", 6);
    pf::step();
    EXPECT_TRUE(anim_->isInState("Jump"));
    // Half of the 0.5 s jump puts y near 1; a frame moves it about 0.07, which the 0.1 tolerance
    // covers.
    pf::stepSeconds(0.25);
    EXPECT_NEAR(obj_->transform().localPosition().y, 1.0, 0.1);
    // Now 0.55 s in, past the clip's end. Complete has no keys, so the last position and alpha
    // stay.
    pf::stepSeconds(0.3);
    EXPECT_FLOAT_EQ(obj_->transform().localPosition().y, 2);
    EXPECT_FLOAT_EQ(sprite_->color.a, 0.5f);
    ASSERT_EQ(g_messages.size(), 1u);           // the event fires once, at the end of the jump
    EXPECT_TRUE(anim_->isInState("Complete"));  // after its exit time

    // A count still at 6 would send Idle straight back to Jump.
    anim_->setInteger("PibboCount", 0);
    anim_->setBool("Reset", true);
    pf::step();
    EXPECT_TRUE(anim_->isInState("Idle"));
    pf::stepFrames(3);
    EXPECT_TRUE(anim_->isInState("Idle"));  // "any state" does not restart its own target
}

TEST_F(AnimTest, DisablingPausesAndLoopingEventsFireEachCycle) {
    pf::AnimClip walk;
    walk.length = 0.25f;
    walk.events = {{0, "stopAnim"}};
    anim_->addState("Walk", walk);
    pf::step();
    anim_->play("Walk");
    pf::stepSeconds(1.0);  // four cycles
    EXPECT_EQ(g_messages.size(), 4u);
    anim_->setEnabled(false);
    pf::stepSeconds(1.0);
    EXPECT_EQ(g_messages.size(), 4u);
    // Read while paused, so the later comparison shows that time resumes from there instead of
    // starting over.
    float before = anim_->normalizedTime();
    anim_->setEnabled(true);
    pf::step();
    EXPECT_GT(anim_->normalizedTime(), before);
    anim_->play("NoSuchState");
    EXPECT_TRUE(anim_->isInState("Walk"));
}

}  // namespace

// Long runs of looping clips at several frame steps: every step ends (the wrap is
// bounded whatever the float rounding) and each cycle fires its time-0 event once.
TEST(AnimLongRun, LoopingClipsWrapOverLongRuns) {
    struct Case {
        float length, timeScale;
    };
    // The 1e-4 s clips wrap well over a hundred times within one frame, even at normal speed.
    const Case cases[] = {{1.2f, 1},    {2.4f, 1},     {1.4f, 1},     {1.6f, 1}, {0.55f, 1},
                          {1.2f, 0.5f}, {0.55f, 3},    {1.4f, 0.1f},  {0.3f, 7}, {1e-4f, 1},
                          {1e-4f, 100}, {0.7f, 1.37f}, {2.4f, 0.01f}, {5, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + ", time scale " + std::to_string(c.timeScale));
        pf::resetWorld();
        g_messages.clear();
        auto obj = pf::GameObject::create("Glow");
        obj->addComponent<Listener>();
        auto anim = obj->addComponent<pf::Animator>();
        pf::AnimClip glow;
        glow.length = c.length;
        glow.events = {{0, "stopAnim"}};
        glow.keys = {{0, {}, {}, {}, 0.0f}, {c.length, {}, {}, {}, 1.0f}};
        anim->addState("Glow", glow);
        pf::setTimeScale(c.timeScale);
        const int frames = 60 * 600;  // ten minutes
        pf::stepFrames(frames);
        double played = frames * static_cast<double>(pf::kFrameSeconds) * c.timeScale;
        if (c.length >= 0.01f) {
            // A cycle per clip length, give or take the one on the last frame's edge.
            double cycles = std::floor(played / c.length) + 1;
            // For 0.7 s at scale 1.37, 822 s played gives 1174 full cycles plus the opening event,
            // so 1174 to 1176 pass.
            EXPECT_NEAR(static_cast<double>(g_messages.size()), cycles, 1.0);
        } else {
            EXPECT_FALSE(g_messages.empty());
        }
        // Normalized time keeps counting whole cycles. Rounding may cost one cycle or a thousandth
        // of the total, whichever is larger: 6000 in 6,000,000 for the shortest clip at scale 1.
        EXPECT_NEAR(anim->normalizedTime(), played / c.length, std::max(1.0, played / c.length * 1e-3));
    }
    // The time scale is global, so it is put back for the tests that follow.
    pf::setTimeScale(1);
    pf::resetWorld();
}
