/*
 * Spawns and despawns pooled objects and checks what a reused copy keeps and what it must lose.
 * The templates come from one builder, a scaled root with a child, and both objects carry a
 * counting component whose counters show which hooks, calls and waits ran. The world is reset
 * around each test, so numbering and free counts start from nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core.h"
#include "platform/pool.h"
#include "platform/tween.h"

namespace {

using pf::Ref;
using pf::Vec3;

// Counts its hooks and owns a long wait, a pending call and whatever tweens the test adds.
class Effect : public pf::Component {
  public:
    int enables = 0, disables = 0, pings = 0, resumed = 0;
    // Taken inside onEnable, so a test can tell that the numbered name was already in place when
    // the hook ran.
    std::string nameOnEnable;
    void onEnable() override {
        ++enables;
        nameOnEnable = gameObject().name();
    }
    void onDisable() override { ++disables; }
    void Ping() { ++pings; }
    // Adds to resumed only when carried past its one-second wait; a routine stopped earlier leaves
    // it at 0.
    pf::Routine longWait() {
        co_await pf::seconds(1);
        ++resumed;
    }
    PF_METHODS(Effect, pf::Component, PF_M(Effect, Ping))
};

class PoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        // Two names over the same build let a test tell numbering per template from numbering per
        // pool.
        for (const char* name : {"T", "U"})
            pf::registerTemplate(name, [] {
                auto g = pf::GameObject::create("root");
                // A scale other than 1 tells the template's own scale from a plain reset to 1.
                g->transform().setLocalScale({3, 3, 1});
                g->addComponent<Effect>();
                pf::GameObject::create("spark", g.get())->addComponent<Effect>();
                return g;
            });
    }
    void TearDown() override { pf::resetWorld(); }
};

TEST_F(PoolTest, CopiesCarryARunningNumberPerPoolAndTemplate) {
    pf::pool::declare("Pieces");
    auto a = pf::pool::spawn("Pieces", "T", {1, 2, 0});
    auto b = pf::pool::spawn("Pieces", "T", {0, 0, 0});
    auto u = pf::pool::spawn("Pieces", "U", {0, 0, 0});
    auto p = pf::pool::spawn("Particles", "T", {0, 0, 0});  // an undeclared pool declares itself
    EXPECT_EQ(a->name(), "T(Clone)001");
    EXPECT_EQ(b->name(), "T(Clone)002");
    EXPECT_EQ(u->name(), "U(Clone)001");
    EXPECT_EQ(p->name(), "T(Clone)001");
    EXPECT_EQ(b->getComponent<Effect>()->nameOnEnable, "T(Clone)002");
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 0));
    EXPECT_TRUE(a->activeSelf() && pf::pool::isSpawned(*a));
    // The name without its number is a fresh copy's name.
    EXPECT_EQ(a->name().substr(0, a->name().size() - 3), pf::instantiate("T")->name());
    EXPECT_TRUE(pf::pool::spawn("Pieces", "Nope", {}).isNull());
}

TEST_F(PoolTest, DespawnedCopyComesBackClean) {
    auto g = pf::pool::spawn("Particles", "T", {0, 0, 0});
    auto fx = g->getComponent<Effect>();
    auto spark = g->findChild("spark");
    EXPECT_EQ(fx->enables, 1);
    // Plans everything that could still act on the copy: a wait, calls on root and child, a
    // looping scale, a delayed fade and a move. One missed by despawn would show in a counter, a
    // tween count or the scale.
    auto wait = fx->startRoutine("longWait", fx->longWait());
    fx->invoke("Ping", 0.5f);
    spark->getComponent<Effect>()->invoke("Ping", 0.5f);
    pf::tween::scaleTo(g).xy(5, 5).time(2).loop(pf::Loop::PingPong);
    pf::tween::fadeTo(spark).alpha(0).delay(1);
    pf::handletween::move(*g, {5, 5, 0}, 2);
    pf::step();

    pf::pool::despawn(*g);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_FALSE(pf::pool::isSpawned(*g));
    EXPECT_EQ(fx->disables, 1);
    EXPECT_EQ(pf::pool::freeCount("Particles"), 1);
    EXPECT_NE(g->parent(), nullptr);  // under the pool's holder
    pf::pool::despawn(*g);            // twice changes nothing
    EXPECT_EQ(pf::pool::freeCount("Particles"), 1);
    pf::stepSeconds(1.5);  // long enough for every call and wait planned above

    auto again = pf::pool::spawn("Particles", "T", {7, 0, 0});
    // The same object, not an equal one: a free copy is used before a new one is made.
    ASSERT_EQ(again.get(), g.get());
    EXPECT_EQ(again->name(), "T(Clone)001");
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->parent(), nullptr);
    EXPECT_EQ(fx->enables, 2);
    EXPECT_EQ(pf::pool::freeCount("Particles"), 0);
    EXPECT_EQ(again->transform().position(), Vec3(7, 0, 0));
    EXPECT_EQ(again->transform().localScale(), Vec3(3, 3, 1));
    EXPECT_FALSE(pf::routineRunning(wait));
    // Work merely held back while the copy was inactive would run during this second stretch.
    pf::stepSeconds(2.0);
    EXPECT_EQ(fx->pings + spark->getComponent<Effect>()->pings, 0);
    EXPECT_EQ(fx->resumed, 0);
    EXPECT_EQ(pf::tween::count(*again) + pf::tween::count(*spark) + pf::handletween::count(*again), 0);
    EXPECT_EQ(again->transform().localScale(), Vec3(3, 3, 1));
}

TEST_F(PoolTest, ObjectsFromElsewhereAreDestroyed) {
    auto stray = pf::GameObject::create("stray");
    pf::pool::despawn(*stray);
    pf::step();
    EXPECT_FALSE(stray.alive());
}

TEST_F(PoolTest, PoolStartsAfreshWithTheNextScene) {
    pf::registerScene("A", 0, [] { pf::pool::declare("Pieces"); });
    ASSERT_TRUE(pf::loadSceneNow("A"));
    auto a = pf::pool::spawn("Pieces", "T", {});
    pf::pool::spawn("Pieces", "T", {});
    pf::pool::despawn(*a);
    // One copy is out and one is free here. If only the free list were dropped, the next name
    // would be 003.
    ASSERT_TRUE(pf::loadSceneNow("A"));
    EXPECT_FALSE(a.alive());
    EXPECT_EQ(pf::pool::freeCount("Pieces"), 0);
    EXPECT_EQ(pf::pool::spawn("Pieces", "T", {})->name(), "T(Clone)001");
}

}  // namespace
