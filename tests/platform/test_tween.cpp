/*
 * Runs tweens in a simulated world, stepping a known number of frames at 60 to the second and
 * comparing positions, scales, angles and alphas with worked-out values. Two front ends animate
 * the same objects: in tw, a tween that starts replaces a running one of the same kind on its
 * object, while handletween returns ids for cancelling and lets tweens overlap. Completions arrive
 * by method name at Listener components or through lambdas. The world is shared, so the fixture
 * resets it before and after each of its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace {

using pf::Ease;
using pf::Loop;
using pf::Ref;
using pf::Vec3;
namespace tw = pf::tween;

// Counts the completions it receives by name.
class Listener : public pf::Component {
  public:
    std::vector<std::string> heard;
    void DoneA() { heard.push_back("DoneA"); }
    void DoneB() { heard.push_back("DoneB"); }
    int count(const std::string& n) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), n));
    }
    // Lets onComplete reach these methods through the strings "DoneA" and "DoneB".
    PF_METHODS(Listener, pf::Component, PF_M(Listener, DoneA), PF_M(Listener, DoneB))
};

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { pf::resetWorld(); }
    void TearDown() override { pf::resetWorld(); }

    // An object with a sprite at alpha `a` and a completion listener.
    Ref<pf::GameObject> sprite(const std::string& name, float a = 1) {
        auto g = pf::GameObject::create(name);
        g->addComponent<pf::SpriteRenderer>()->color.a = a;
        listener = g->addComponent<Listener>();
        return g;
    }
    static float alpha(const Ref<pf::GameObject>& g) {
        return g->getComponent<pf::SpriteRenderer>()->color.a;
    }

    // Refers to the listener of the latest sprite() call, so a test that makes a second sprite
    // loses sight of the first one's completions.
    Ref<Listener> listener;
};

TEST_F(TweenTest, LaterOfTwoFadesIssuedTogetherWinsWithoutTheOthersCompletion) {
    auto g = sprite("light", 0.5f);
    tw::fadeTo(g).alpha(0).time(0.5f).delay(0.2f).onComplete("DoneA");
    tw::fadeTo(g).alpha(1).time(0.5f).delay(0.2f).onComplete("DoneB");
    // Both are still waiting out their delay, and a waiting tween replaces nothing, so the two
    // coexist. They start together at 0.2 s, where the later one takes over.
    EXPECT_EQ(tw::count(*g), 2);
    pf::stepSeconds(1.0);
    EXPECT_FLOAT_EQ(alpha(g), 1);
    EXPECT_EQ(listener->count("DoneA"), 0);
    EXPECT_EQ(listener->count("DoneB"), 1);
    EXPECT_EQ(tw::count(*g), 0);
}

TEST_F(TweenTest, DelayedTweenReplacesOnlyOnceItStartsAndTakesItsStartThen) {
    auto g = sprite("icon", 1);
    tw::fadeTo(g).alpha(0).time(1).ease(Ease::Linear).onComplete("DoneA");
    tw::fadeTo(g).alpha(1).time(0.5f).delay(0.5f).ease(Ease::Linear).onComplete("DoneB");
    pf::stepFrames(29);
    EXPECT_EQ(tw::count(*g), 2);
    // The first fade is linear over 60 frames, so 29 frames take the alpha from 1 down to 31/60,
    // about 0.517.
    EXPECT_NEAR(alpha(g), 1 - 29 / 60.0f, 1e-3);
    pf::step();  // 0.5 s: the second starts from where the first has brought the alpha
    EXPECT_EQ(tw::count(*g), 1);
    EXPECT_NEAR(alpha(g), 0.5f, 1e-3);
    pf::stepSeconds(1.0);
    EXPECT_FLOAT_EQ(alpha(g), 1);
    EXPECT_EQ(listener->count("DoneA"), 0);
    EXPECT_EQ(listener->count("DoneB"), 1);
}

TEST_F(TweenTest, IdenticalArgumentsDropTheNewTweenDifferentOnesReplace) {
    struct Case {
        float secondX;
        int frames;  // until the first tween would end
        int doneA;   // completions of the first
        float endX;
    };
    // The second tween is issued after one frame. With the same x it is dropped, so the first ends
    // at frame 60, which is 1 + 59. With x 6 it takes over and ends at frame 61, so nothing has
    // completed after those 59 frames. Either way just one completion arrives in the end.
    for (Case c : {Case{5, 59, 1, 5}, Case{6, 59, 0, 6}}) {
        SCOPED_TRACE(c.secondX);
        pf::resetWorld();
        auto g = sprite("mover");
        tw::moveTo(g).x(5).time(1).onComplete("DoneA");
        pf::step();
        tw::moveTo(g).x(c.secondX).time(1).onComplete("DoneA");
        pf::stepFrames(c.frames);
        EXPECT_EQ(listener->count("DoneA"), c.doneA);
        pf::stepSeconds(1.0);
        EXPECT_EQ(listener->count("DoneA"), 1);
        EXPECT_FLOAT_EQ(g->transform().position().x, c.endX);
    }
}

TEST_F(TweenTest, DifferentKindsRunSideBySide) {
    // Each kind drives its own property, so none of these replaces another and all four must
    // arrive at 0.5 s.
    auto g = sprite("rocket");
    tw::moveTo(g).x(3).time(0.5f);
    tw::scaleTo(g).xy(2, 2).time(0.5f);
    tw::rotateTo(g).z(20).time(0.5f);
    tw::fadeTo(g).alpha(0).time(0.5f);
    pf::stepSeconds(0.5);
    EXPECT_FLOAT_EQ(g->transform().position().x, 3);
    EXPECT_EQ(g->transform().localScale(), Vec3(2, 2, 1));
    EXPECT_NEAR(g->transform().eulerAngles().z, 20, 1e-3);
    EXPECT_FLOAT_EQ(alpha(g), 0);
}

TEST_F(TweenTest, StopAllDuringStaggeredEntryFreezesEverythingIncludingDelayed) {
    std::vector<Ref<pf::GameObject>> items;
    // Delays run 0, 0.2, 0.4, 0.6 and 0.8 s, so at 0.3 s two items are moving and three are still
    // waiting.
    for (int i = 0; i < 5; ++i) {
        items.push_back(pf::GameObject::create("item" + std::to_string(i)));
        tw::moveTo(items.back()).y(10).time(0.5f).delay(0.2f * static_cast<float>(i)).ease(Ease::Spring);
    }
    pf::stepSeconds(0.3);
    std::vector<float> ys;
    for (auto& g : items) {
        // Stopping leaves an item where it is, neither finishing the move nor going back. The
        // later 2 s would be enough for a surviving delayed tween to start and show itself.
        tw::stopAll(*g);
        EXPECT_FALSE(tw::isTweening(*g));
        ys.push_back(g->transform().position().y);
    }
    EXPECT_GT(ys[0], 0);  // the first had started moving
    EXPECT_EQ(ys[4], 0);
    pf::stepSeconds(2.0);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->transform().position().y, ys[i]) << i;
}

TEST(TweenEase, EveryCurveRunsFromZeroToOneAndOnlySomeOvershoot) {
    struct Case {
        Ease e;
        const char* name;
        bool overshoots;
    };
    const Case cases[] = {
        {Ease::Linear, "linear", false},
        {Ease::EaseOutExpo, "easeOutExpo", false},
        {Ease::EaseInBack, "easeInBack", true},
        {Ease::EaseOutBack, "easeOutBack", true},
        {Ease::EaseInOutBack, "easeInOutBack", true},
        {Ease::EaseOutBounce, "easeOutBounce", false},
        {Ease::EaseOutElastic, "easeOutElastic", true},
        {Ease::EaseOutSine, "easeOutSine", false},
        {Ease::EaseInOutQuad, "easeInOutQuad", false},
        {Ease::Spring, "spring", true},
        {Ease::InCirc, "in-circular", false},
        {Ease::OutCirc, "out-circular", false},
        {Ease::OutQuart, "out-quartic", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The end values are compared exactly, because a finished tween must land on its target
        // without rounding error.
        EXPECT_EQ(pf::evaluateEase(c.e, 0), 0);
        EXPECT_EQ(pf::evaluateEase(c.e, 1), 1);
        // No jump onto the end points.
        EXPECT_NEAR(pf::evaluateEase(c.e, 1e-4f), 0, 0.02);
        EXPECT_NEAR(pf::evaluateEase(c.e, 1 - 1e-4f), 1, 0.02);
        // Starting at 0 and 1 means lo and hi only move when the curve leaves that interval.
        // EaseInBack, for one, dips below 0 near its start. The 1e-3 margin keeps rounding from
        // counting as overshoot.
        float lo = 0, hi = 1;
        for (int i = 1; i < 1000; ++i) {
            float v = pf::evaluateEase(c.e, static_cast<float>(i) / 1000);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo < -1e-3f || hi > 1 + 1e-3f, c.overshoots) << lo << " " << hi;
        ASSERT_TRUE(pf::easeFromName(c.name).has_value());
        EXPECT_EQ(*pf::easeFromName(c.name), c.e);
    }
    // The name is also accepted with a capital first letter, while an unknown one gives an empty
    // optional rather than a fallback.
    EXPECT_EQ(pf::easeFromName("EaseInBack"), Ease::EaseInBack);
    EXPECT_FALSE(pf::easeFromName("wobbly").has_value());
}

TEST_F(TweenTest, UnknownEaseNameKeepsTheDefault) {
    auto g = sprite("a");
    pf::log::Capture cap;
    tw::moveTo(g).x(1).time(1).ease("wobbly");
    EXPECT_TRUE(cap.contains("wobbly"));
    pf::stepFrames(6);
    // Six frames are 0.1 of the one-second move from 0 to 1, so x equals the default curve's value
    // at 0.1.
    EXPECT_NEAR(g->transform().position().x, pf::evaluateEase(Ease::EaseOutExpo, 0.1f), 1e-3);
}

TEST_F(TweenTest, RotateByOneTurnBackwardsLoopsWithoutAJump) {
    auto g = pf::GameObject::create("planet");
    // The amount counts in whole turns: -1 means -360 degrees, which over 60 frames is -6 a frame.
    tw::rotateBy(g).z(-1).time(1).ease(Ease::Linear).loop(Loop::Loop).onComplete("DoneA");
    float prev = g->transform().eulerAngles().z;
    for (int f = 1; f <= 150; ++f) {
        pf::step();
        float z = g->transform().eulerAngles().z;
        // The angle may be reported wrapped, so the plain difference can be off by a full turn.
        // Going from 3 to 357 gives 354, which the remainder brings back to -6. A jump at the loop
        // seams, frames 60 and 120, would show up here.
        float d = std::remainder(z - prev, 360.0f);
        ASSERT_NEAR(d, -6, 1e-2) << "frame " << f;
        prev = z;
    }
    EXPECT_NEAR(std::remainder(g->transform().eulerAngles().z - 180, 360.0f), 0, 1e-2);  // 2.5 turns
    EXPECT_TRUE(tw::isTweening(*g));
}

TEST_F(TweenTest, RotateToTakesTheShortWayRound) {
    auto g = pf::GameObject::create("heart");
    g->transform().setEulerAngles({0, 0, -8});
    // From -8 to 2 is 10 degrees the short way, so halfway is -3, the same direction as 357. The
    // long way round would be near 177 at that point.
    tw::rotateTo(g).z(2).time(1).ease(Ease::Linear);
    pf::stepFrames(30);
    EXPECT_NEAR(std::remainder(g->transform().eulerAngles().z - 357, 360.0f), 0, 0.1);
    pf::stepFrames(30);
    EXPECT_NEAR(g->transform().eulerAngles().z, 2, 1e-3);
}

TEST_F(TweenTest, MoveChangesOnlyNamedAxesInItsSpace) {
    auto parent = pf::GameObject::create("parent");
    parent->transform().setPosition({5, 0, 0});
    auto g = pf::GameObject::create("child", parent.get());
    g->transform().setLocalPosition({1, 2, 3});
    // The child begins at world (6, 2, 3). Its x goes to world 1 although the parent sits at 5,
    // which is local -4. Its y is not named, so it keeps its local 2 and rides up with the parent
    // to 6.
    tw::moveTo(g).x(1).time(0.2f);  // world x
    tw::moveTo(parent).y(4).time(0.2f).local();
    pf::stepSeconds(0.2);
    EXPECT_LT(pf::distance(g->transform().position(), Vec3(1, 6, 3)), 1e-5f);
    EXPECT_EQ(parent->transform().localPosition(), Vec3(5, 4, 0));
}

TEST_F(TweenTest, ZeroTimeTweenCompletesOnItsFirstUpdateAndCallsBack) {
    auto g = sprite("part");
    // With no duration there is no fraction to divide out, so the tween goes straight to its end
    // value, even with an elastic curve.
    tw::scaleTo(g).xyz({0, 0, 0}).time(0).ease(Ease::EaseOutElastic).onComplete("DoneA");
    tw::fadeTo(g).alpha(0).time(0).onComplete("DoneB");
    pf::step();
    EXPECT_EQ(g->transform().localScale(), Vec3(0, 0, 0));
    EXPECT_EQ(alpha(g), 0);
    // Both finish in the same step, and their callbacks come in the order the tweens were issued.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"DoneA", "DoneB"}));
    EXPECT_EQ(tw::count(*g), 0);
}

TEST_F(TweenTest, CompletionGoesToEveryComponentOfTheNamedTarget) {
    auto g = sprite("panel");
    auto ctrl = pf::GameObject::create("controller");
    auto l1 = ctrl->addComponent<Listener>();
    auto l2 = ctrl->addComponent<Listener>();
    std::string chain;
    // Naming a target moves the callback away from the tweened object: both listeners on ctrl hear
    // it and the sprite's own hears nothing.
    tw::scaleTo(g).x(2).time(0.1f).onComplete("DoneB", ctrl);
    tw::moveTo(g).x(2).time(0.1f).onCompleteFn([&] { chain += "fn"; });
    pf::stepSeconds(0.1);
    EXPECT_EQ(l1->count("DoneB"), 1);
    EXPECT_EQ(l2->count("DoneB"), 1);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(chain, "fn");
}

TEST_F(TweenTest, ChainedByCompletionRunsOnWithoutGaps) {
    auto g = sprite("blink", 1);
    int legs = 0;
    // Each leg starts the next from inside the completion callback, so the tween system must
    // accept new tweens while it is finishing one. It is a std::function rather than auto because
    // the lambda refers to itself.
    std::function<void()> leg = [&] {
        ++legs;
        tw::fadeTo(g).alpha(legs % 2 ? 1.0f : 0.0f).time(0.5f).ease(Ease::Linear).onCompleteFn(leg);
    };
    tw::fadeTo(g).alpha(0).time(0.5f).ease(Ease::Linear).onCompleteFn(leg);
    pf::stepSeconds(2.0);
    // Legs begin at 0.5, 1, 1.5 and 2 s. The third has just brought the alpha to 1, and the
    // fourth, heading for 0, has yet to move it.
    EXPECT_EQ(legs, 4);  // one frame lost per link would leave three
    EXPECT_EQ(alpha(g), 1);
}

TEST_F(TweenTest, ValuePingPongsAndDiesWithItsOwner) {
    auto owner = pf::GameObject::create("hint");
    float last = -1;
    tw::value(owner, 0.8f, 1.2f).time(0.5f).ease(Ease::Linear).loop(Loop::PingPong).onUpdate([&](float v) {
        last = v;
    });
    // One pass takes 0.5 s and the way back another 0.5 s: 1.2 at the turn, 1.0 halfway back at
    // 0.75 s, and 0.8 again at 1 s.
    pf::stepSeconds(0.5);
    EXPECT_NEAR(last, 1.2f, 1e-3);
    pf::stepSeconds(0.25);
    EXPECT_NEAR(last, 1.0f, 1e-3);
    pf::stepSeconds(0.25);
    EXPECT_NEAR(last, 0.8f, 1e-3);
    pf::destroy(owner);
    pf::step();
    // Cleared only after the step that follows the destroy, so just the updates from then on are
    // judged.
    last = -1;
    pf::stepFrames(5);
    EXPECT_EQ(last, -1);
}

TEST_F(TweenTest, TweensRunOnInactiveObjectsAndEndWithDestroy) {
    auto g = sprite("button");
    tw::scaleTo(g).xy(0, 0).time(0.2f).onComplete("DoneA");
    g->setActive(false);
    pf::stepSeconds(0.2);
    EXPECT_EQ(g->transform().localScale(), Vec3(0, 0, 1));

    // Leaves a running tween, a delayed one and one from the handle front end, so that the destroy
    // has to end all three.
    tw::moveTo(g).x(4).time(1).onComplete("DoneB");
    tw::fadeTo(g).alpha(0).delay(0.5f).onComplete("DoneB");
    pf::handletween::move(*g, {0, 4, 0}, 1);
    pf::step();
    pf::destroy(g);
    pf::step();
    // Taken after the step following the destroy; the position can still be read through g, and it
    // must not change again.
    float x = g->transform().position().x;
    pf::stepSeconds(2.0);
    EXPECT_EQ(g->transform().position().x, x);
    EXPECT_EQ(tw::count(*g), 0);
    EXPECT_EQ(pf::handletween::count(*g), 0);
    EXPECT_EQ(listener->count("DoneB"), 0);
}

TEST_F(TweenTest, PunchAndShakeComeBackToWhereTheyStarted) {
    auto g = pf::GameObject::create("cam");
    g->transform().setPosition({1, 2, -10});
    tw::shakePosition(g).xy(0.5f, 0.5f).time(0.5f);
    pf::stepFrames(10);
    EXPECT_NE(g->transform().position(), Vec3(1, 2, -10));
    // Only x and y were given an amplitude, so z must not move at all.
    EXPECT_EQ(g->transform().position().z, -10);
    pf::stepSeconds(0.5);
    // The match is exact: the shake restores the position it started from instead of leaving a
    // small leftover offset.
    EXPECT_EQ(g->transform().position(), Vec3(1, 2, -10));

    tw::punchPosition(g).y(-1).time(1);
    pf::stepFrames(6);
    // The punch swings out early: six frames in, y has gone more than half a unit from 2 towards
    // the full -1 offset.
    EXPECT_LT(g->transform().position().y, 1.5f);
    pf::stepSeconds(1.0);
    EXPECT_EQ(g->transform().position(), Vec3(1, 2, -10));
}

// ---- handle front end ----

TEST_F(TweenTest, LtHandlesCancelAndNeverReplace) {
    auto g = pf::GameObject::create("visual");
    auto a = pf::handletween::move(*g, {4, 0, 0}, 1).ease(Ease::OutQuart).id();
    auto b = pf::handletween::scale(*g, {2, 2, 2}, 1).id();
    // A second scale on the same object does not push out the first. Its delay is six frames, so
    // both have overlapped by the check at frame 10.
    auto c = pf::handletween::scale(*g, {3, 3, 3}, 1).delay(0.1f).id();
    tw::moveTo(g).y(1).time(1);
    pf::stepFrames(10);
    EXPECT_TRUE(pf::handletween::isTweening(a) && pf::handletween::isTweening(b) &&
                pf::handletween::isTweening(c));
    pf::handletween::cancel(a);
    EXPECT_FALSE(pf::handletween::isTweening(a));
    float x = g->transform().position().x;
    pf::stepFrames(10);
    // Cancelling leaves the object where it had got to. The tw move still running names only y, so
    // it does not disturb x.
    EXPECT_EQ(g->transform().position().x, x);
    EXPECT_EQ(pf::handletween::count(*g), 2);

    tw::stopAll(*g);  // leaves the other front end alone
    EXPECT_EQ(pf::handletween::count(*g), 2);
    EXPECT_EQ(tw::count(*g), 0);
    pf::handletween::cancelAll(*g);
    EXPECT_EQ(pf::handletween::count(*g), 0);
    EXPECT_FALSE(pf::handletween::isTweening(c));
}

TEST_F(TweenTest, LtPunchSwingsTowardsTargetAndBackToOwnScale) {
    auto g = pf::GameObject::create("visual");
    g->transform().setLocalScale({2, 2, 1});
    bool done = false;
    // The vector is a scale to swing towards, not an offset: from (2, 2, 1) towards (-0.5, 0.5, 0)
    // all three axes shrink. As an offset, y would grow and z would stay put.
    pf::handletween::punchScale(*g, {-0.5f, 0.5f, 0}, 0.5f).onComplete([&] { done = true; });
    pf::handletween::move(*g, {0, -3, 0}, 0.2f);  // a fall does not stop it
    pf::stepFrames(3);
    Vec3 s = g->transform().localScale();
    EXPECT_LT(s.x, 2);
    EXPECT_LT(s.y, 2);
    EXPECT_LT(s.z, 1);
    pf::stepSeconds(0.5);
    EXPECT_TRUE(done);
    // The original scale of 2 comes back exactly, rather than a fixed scale of 1.
    EXPECT_EQ(g->transform().localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(g->transform().position(), Vec3(0, -3, 0));
}

TEST_F(TweenTest, LtValueAndMoveReachTheirEnds) {
    auto g = pf::GameObject::create("visual");
    float v = -1;
    pf::handletween::value(*g, 0, 1.5f, 0.8f).onUpdate([&](float x) {
        g->transform().setLocalScale({x, x, 1});
        v = x;
    });
    pf::handletween::moveLocal(*g, {1, 1, 0}, 0.4f).ease(Ease::InCirc);
    pf::stepFrames(24);  // 0.4 s
    EXPECT_EQ(g->transform().localPosition(), Vec3(1, 1, 0));
    // With no ease named the value runs linearly, so 0.4 of 0.8 s gives half of 1.5.
    EXPECT_NEAR(v, 0.75f, 1e-3);
    pf::stepFrames(24);
    EXPECT_EQ(v, 1.5f);
    EXPECT_EQ(g->transform().localScale(), Vec3(1.5f, 1.5f, 1));
}

}  // namespace
