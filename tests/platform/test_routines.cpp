/*
 * Checks when routines and delayed calls run, by stepping the world frame by frame at 60 frames to
 * the second. Timed records what happens in two ways: its routines note frame numbers and ticks on
 * the component, while its named methods append to the global g_calls. The fixture resets the
 * world and clears that log before it creates the component, so frame counts start at 0 and no
 * calls carry over.
 */
#include <gtest/gtest.h>

#include "platform/core.h"

namespace {

std::vector<std::string> g_calls;

class Timed : public pf::Component {
  public:
    std::vector<long> resumedAt;
    pf::Routine waits() {
        resumedAt.push_back(pf::frameCount());  // first step runs inside the start call
        co_await pf::seconds(0.2);
        resumedAt.push_back(pf::frameCount());
        co_await pf::seconds(0);
        resumedAt.push_back(pf::frameCount());
        co_await pf::nextFrame();
        resumedAt.push_back(pf::frameCount());
    }
    // Has no end of its own, so it runs until it is stopped by name or its object is deactivated.
    pf::Routine forever() {
        while (true) {
            ++ticks;
            co_await pf::seconds(0.2);
        }
    }
    pf::Routine inner() {
        g_calls.push_back("inner1");
        co_await pf::seconds(0.1);
        g_calls.push_back("inner2");
    }
    pf::Routine outer() {
        g_calls.push_back("outer1");
        co_await inner();
        g_calls.push_back("outer2");
        outerResumedAt = pf::frameCount();
    }
    // Stays -1 until outer has got past its inner routine.
    long outerResumedAt = -1;
    int ticks = 0;
    void A() { g_calls.push_back("A"); }
    void B() { g_calls.push_back("B"); }
    void Zero() { g_calls.push_back("Zero"); }
    void Rep() { g_calls.push_back("Rep"); }
    // These four can be named by string in invoke, invokeRepeating and cancelInvoke.
    PF_METHODS(Timed, pf::Component, PF_M(Timed, A), PF_M(Timed, B), PF_M(Timed, Zero), PF_M(Timed, Rep))
};

class TimeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        g_calls.clear();
        t = pf::GameObject::create("T")->addComponent<Timed>();
    }
    void TearDown() override { pf::resetWorld(); }
    pf::Ref<Timed> t;
};

TEST_F(TimeTest, RoutineFirstStepAtOnceAndWaitsResumeOnTheRightFrames) {
    t->startRoutine("waits", t->waits());
    EXPECT_EQ(t->resumedAt, (std::vector<long>{0}));
    pf::stepFrames(20);
    // 0.2 s is 12 frames; seconds(0) and nextFrame each take one more frame.
    EXPECT_EQ(t->resumedAt, (std::vector<long>{0, 12, 13, 14}));
}

TEST_F(TimeTest, RoutinesStopByNameAndWithTheirObject) {
    t->startRoutine("loop", t->forever());
    // Ticks fall on frames 0, 12 and 24, the first inside the start call, which makes three in 25
    // frames.
    pf::stepFrames(25);
    EXPECT_EQ(t->ticks, 3);
    t->stopRoutine("loop");
    pf::stepFrames(25);
    EXPECT_EQ(t->ticks, 3);
    t->startRoutine("loop", t->forever());
    // The fourth tick came from the start call itself. Switching the object back on does not
    // revive the loop, which would otherwise have added two more ticks in 25 frames.
    t->gameObject().setActive(false);
    t->gameObject().setActive(true);
    pf::stepFrames(25);
    EXPECT_EQ(t->ticks, 4) << "deactivating the object ends its routines";
}

TEST_F(TimeTest, AwaitingARoutineRunsItAsAStep) {
    t->startRoutine(t->outer());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"outer1", "inner1"}));
    pf::stepFrames(8);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"outer1", "inner1", "inner2", "outer2"}));
    EXPECT_EQ(t->outerResumedAt, 6) << "the caller carries on in the frame its child ends (0.1 s = 6 frames)";
}

TEST_F(TimeTest, DelayedCallsFireInOrderPileUpAndCancelByName) {
    // B is requested first but is due at frame 30, after both A calls at frame 15: the due time
    // decides the order, not the order of the requests.
    t->invoke("B", 0.5f);
    t->invoke("A", 0.25f);
    t->invoke("A", 0.25f);  // duplicates pile up
    t->invoke("Zero", 0);
    pf::stepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Zero"}));
    pf::stepFrames(60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Zero", "A", "A", "B"}));
    g_calls.clear();
    // Both are due on the same frame, so B arriving alone shows that cancelling by name leaves
    // other names pending.
    t->invoke("A", 0.1f);
    t->invoke("B", 0.1f);
    EXPECT_TRUE(t->isInvoking("A"));
    t->cancelInvoke("A");
    pf::stepFrames(10);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B"}));
}

TEST_F(TimeTest, DelayedCallsFireOnInactiveObjectsAndDieWithTheirObject) {
    t->invoke("A", 0.1f);
    // Unlike a routine, a pending call survives deactivation; only destroying the object drops it.
    t->gameObject().setActive(false);
    pf::stepFrames(10);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
    t->invoke("B", 0.1f);
    pf::destroy(t->object());
    pf::stepFrames(10);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A"}));
}

TEST_F(TimeTest, RepeatingCallAndTimeScaleZeroFreezes) {
    t->invokeRepeating("Rep", 0.5f, 1.0f);
    // Calls fall at 0.5, 1.5 and 2.5 s, so 2.6 s holds three and the next would come at 3.5 s.
    pf::stepSeconds(2.6);
    EXPECT_EQ(g_calls.size(), 3u);
    pf::setTimeScale(0);
    // Unscaled, these 3 s would bring three more calls; at scale 0 the repeat timer stands still.
    pf::stepSeconds(3);
    EXPECT_EQ(g_calls.size(), 3u);
    pf::setTimeScale(1);
    t->cancelInvoke("Rep");
    pf::stepSeconds(3);
    EXPECT_EQ(g_calls.size(), 3u);
}

}  // namespace
