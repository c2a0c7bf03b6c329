/*
 * Runs each moving decoration alone in an empty world and compares its position, scale, rotation
 * and opacity with a table of expected values at given times. A table row holds the random draws,
 * the placement and the samples; one loop builds the object, steps a single start frame and then
 * steps on to each sample time. Two further tests cover what the table cannot: the ranges of the
 * random choices, and a climbing step that is called directly. The random script and the world are
 * global, so they are reset between rows and between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/statics.h"
#include "front_end/Decorations.h"
#include "platform/core.h"
#include "platform/render.h"
#include "platform/rng.h"

namespace {

// Marks a field that a sample does not compare. NaN is unequal even to itself, so it has to be
// recognised with std::isnan and not with ==.
constexpr float kSkip = NAN;

// One sample of a decoration's motion, timed from the frame its object started.
struct Sample {
    // Seconds after the start frame. Times within a row must ascend, because the loop only steps
    // the clock forward.
    float t;
    float x = kSkip, y = kSkip;
    float scaleX = kSkip, scaleY = kSkip;
    float angle = kSkip;  // world z in degrees, compared modulo 360
    float alpha = kSkip;
};

// One decoration with its set-up and the motion expected of it. The name also becomes the object's
// name and opens the failure messages.
struct Row {
    const char* name;
    // Adds the component under test. It runs after the object has been placed and scaled, so a
    // component that reads its transform on starting finds the row's values there.
    std::function<void(pf::GameObject&)> add;
    // The order has to match the order in which the component draws. Empty means that no script is
    // set for the row.
    std::vector<double> draws;  // scripted random draws, in order
    pf::Vec3 at;                // placed position
    float scale;                // resting scale
    std::vector<Sample> samples;
};

// Builds the add step for a decoration that needs no configuration beyond its own defaults.
template <class T>
std::function<void(pf::GameObject&)> member() {
    return [](pf::GameObject& g) { g.addComponent<T>(); };
}

// Signed shortest turn from b to a, in degrees. fmod leaves a value between -360 and 360, so one
// fold is enough to bring it within -180 to 180. A reading of 270 against an expected -90 gives
// 360, then 0; 350 against 0 gives 350, then -10.
float angleDiff(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Starts each test from an empty world and default statics. The script is cleared afterwards so
// that leftover draws cannot reach a later test that relies on the seeded generator.
class Decorations : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        app::resetStatics();
    }
    void TearDown() override {
        pf::resetWorld();
        pf::rng::clearScript();
    }
};

TEST_F(Decorations, EveryMemberMovesAsItsTableSays) {
    // The time is set straight after the component is added and before the first step, so it is
    // already 10 when the start frame runs.
    auto bird3 = [](pf::GameObject& g) { g.addComponent<birdType3Script>()->time = 10; };
    // How to read a row, taking "bird": its first leg covers 15 units in 7 s, so the middle, 7.5,
    // belongs to 3.5 s of flight. It is sampled at 3.6 because the leg begins about 0.1 s after
    // the start frame. The second leg ends at 14.6 s; 3.5 s earlier, at 11.1, the bird is midway
    // between (15, -8) and (-15, 2), which is (0, -3).
    const std::vector<Row> rows = {
        // a = 0, time 7: level to x 15, then from 10 below back to the height, facing -x.
        {"bird",
         member<birdScript>(),
         {0, 7},
         {0, 2, 0},
         3,
         {{0.05f, kSkip, kSkip, 3},
          {3.6f, 7.5f, 2, 3},
          {7.35f, 15, -8, 3},
          {11.1f, 0, -3, -3},
          {14.6f, -15, 2, -3}}},
        // a = 1: faces -x and starts with the leg to the left.
        {"birdLeft",
         member<birdScript>(),
         {1, 9},
         {0, 2, 0},
         3,
         {{0.15f, kSkip, kSkip, -3}, {4.6f, -7.5f, 2, -3}}},
        // Keeps its configured time; flies level for ever, +3 towards -x.
        {"bird3", bird3, {0}, {0, 5, 0}, 3, {{5.1f, -7.5f, 5, 3}, {10.35f, -15, 5, 3}, {15.6f, 0, 5, -3}}},
        // a = 1, time 5: 15 below, climbing to the left, tilted +20; rests 1 s at the far end.
        {"rocket",
         member<rocketScript>(),
         {1, 5},
         {0, 3, 0},
         3,
         {{0.05f, 0, -12},
          {0.15f, kSkip, kSkip, -3},
          {1.7f, kSkip, kSkip, -3, kSkip, 20},
          {5.6f, -15, -12, -3},
          {8.6f, 0, -4.5f, 3, kSkip, -30}}},
        // Each crossing starts 10 below its height and climbs back in 20 s.
        {"chopper",
         member<chopperScript>(),
         {},
         {-25, 0, 0},
         3,
         {{0.05f, -25, 0}, {0.3f, kSkip, kSkip, 3}, {10.1f, 0, -5, 3}, {20.1f, 25, -10}, {30.1f, 0, -5, -3}}},
        {"cloud1",
         member<cloudType1Script>(),
         {},
         {0, 0, 0},
         3,
         {{1.1f, kSkip, kSkip, 3.23f, 3.23f}, {2.1f, kSkip, kSkip, 3, 3}}},
        {"cloud2",
         member<cloudType2Script>(),
         {},
         {0, 0, 0},
         3,
         {{0.6f, 0.5f, 0.2f}, {1.1f, 1, 0.4f}, {2.1f, 0, 0}}},
        {"cloud3",
         member<cloudType3Script>(),
         {},
         {-25, 0, 0},
         3,
         {{1.1f, kSkip, kSkip, 3.13f, 3.13f}, {2.1f, kSkip, kSkip, 3, 3}, {25.1f, 0, 0}, {50.1f, 25, 0}}},
        {"cycleRider",
         member<cycleRiderScript>(),
         {},
         {2, 0, 0},
         3,
         {{4.1f, 5, 0}, {8.1f, 2, 0}, {12.1f, 5, 0}}},
        {"mamamiya",
         member<mamamiyaScript>(),
         {},
         {0, 0, 0},
         3,
         {{1.1f, kSkip, kSkip, 3.25f, 3.25f}, {2.1f, kSkip, kSkip, 3, 3}}},
        {"parachute", member<parachutScript>(), {}, {0, 1, 0}, 3, {{4.1f, 0, 3}, {8.1f, 0, 1}}},
        {"planet",
         member<planetScript>(),
         {},
         {0, 0, 0},
         1,
         {{5, kSkip, kSkip, kSkip, kSkip, -90}, {20, kSkip, kSkip, kSkip, kSkip, 0}}},
        {"skateMan", member<skateManScript>(), {}, {0, 0, 0}, 3, {{2.1f, 0, 1.5f}, {4.1f, 0, 0}}},
        // Tilts to -10 in the first half of each leg, to +10 in the second.
        {"saucer",
         member<soucerScript>(),
         {},
         {0, 0, 0},
         3,
         {{0.85f, kSkip, kSkip, kSkip, kSkip, -5},
          {1.6f, 0, 1, kSkip, kSkip, -10},
          {3.1f, 0, 2, kSkip, kSkip, 10},
          {4.6f, 0, 1, kSkip, kSkip, -10}}},
        // time 1: dark after 1 s, lit again 1 s later.
        {"star",
         member<starScript>(),
         {1.0},
         {0, 0, 0},
         1,
         {{1.1f, kSkip, kSkip, kSkip, kSkip, kSkip, 0}, {2.1f, kSkip, kSkip, kSkip, kSkip, kSkip, 1}}},
        // time 2: turns from the start; its first pulse goes to 2, then 2.5.
        {"star2",
         member<starScript2>(),
         {2},
         {0, 0, 0},
         2,
         {{2.1f, kSkip, kSkip, 2, 2},
          {3.1f, kSkip, kSkip, 2.25f, 2.25f, kSkip},
          {4.1f, kSkip, kSkip, 2.5f, 2.5f},
          {5, kSkip, kSkip, kSkip, kSkip, -180}}},
        {"balloon",
         member<targetBaloonScript>(),
         {},
         {0, 0, 0},
         3,
         {{0.35f, 0, 0.5f}, {0.7f, 0, 1}, {1.4f, 0, 0}}},
        {"watsup",
         member<watsupScript>(),
         {},
         {0, 0, 0},
         3,
         {{1.1f, kSkip, kSkip, 3.25f, 3.15f}, {2.1f, kSkip, kSkip, 3, 3}}},
    };
    // The world and the script are cleared for each row, so no object or unused draw of the
    // previous decoration affects the next.
    for (const auto& row : rows) {
        pf::resetWorld();
        pf::rng::clearScript();
        if (!row.draws.empty()) pf::rng::script(row.draws);
        auto g = pf::GameObject::create(row.name);
        // The renderer is needed by every row, not just those that fade: the opacity is read at
        // each sample before the check decides whether to skip it.
        g->addComponent<pf::SpriteRenderer>()->sprite = "white";
        g->transform().setPosition(row.at);
        g->transform().setLocalScale({row.scale, row.scale, 1});
        row.add(*g);
        pf::step();  // the start frame
        // Taken after the start frame, so sample times count from the end of that frame and not
        // from the creation of the object.
        const double started = pf::time();
        // Steps whole frames until the sample time is reached. The small allowance stops rounding
        // in the summed frame times from costing one extra frame.
        for (const auto& s : row.samples) {
            while (pf::time() < started + s.t - 1e-6) pf::step();
            const std::string where = std::string(row.name) + " at " + std::to_string(s.t);
            const auto p = g->transform().position();
            const auto sc = g->transform().localScale();
            // Compares one value, or does nothing when the expected one is kSkip.
            auto check = [&](float expected, float actual, float tolerance) {
                if (!std::isnan(expected)) {
                    EXPECT_NEAR(actual, expected, tolerance) << where;
                }
            };
            // The tolerance leaves room for frame timing: a bird covering 15 units in 7 s moves
            // about 2.1 a second, so 0.12 is roughly three frames of flight.
            check(s.x, p.x, 0.12f);
            check(s.y, p.y, 0.12f);
            check(s.scaleX, sc.x, 0.02f);
            check(s.scaleY, sc.y, 0.02f);
            // The skip is tested here because the expected value handed to check is 0, not the
            // angle itself. An unset angle would otherwise turn the actual value into NaN and fail
            // the comparison.
            if (!std::isnan(s.angle)) check(0, angleDiff(g->transform().eulerAngles().z, s.angle), 0.6f);
            check(s.alpha, g->getComponent<pf::SpriteRenderer>()->color.a, 0.02f);
        }
    }
}

TEST_F(Decorations, FlyersDrawTheirSideAndLegTimeWithinTheirRanges) {
    // A fixed seed makes the 40 rounds draw the same values on every run, so a failure can be
    // repeated.
    pf::rng::seed(11);
    for (int i = 0; i < 40; ++i) {
        pf::resetWorld();
        auto b = pf::GameObject::create("b")->addComponent<birdScript>();
        auto r = pf::GameObject::create("r")->addComponent<rocketScript>();
        pf::step();
        EXPECT_TRUE(b->time == 6 || b->time == 7 || b->time == 8 || b->time == 9) << b->time;
        // Whole seconds from 4 to 7; the floor comparison rejects fractions.
        EXPECT_TRUE(r->time >= 4 && r->time <= 7 && r->time == std::floor(r->time)) << r->time;
        EXPECT_TRUE(b->birdType == 1 || b->birdType == 2);
        EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);  // the flip tween has not run yet
    }
}

TEST_F(Decorations, StepsNothingSchedulesClimbAboveWhenCalledByName) {
    // The first draw picks the side, here towards +x, and the second makes the leg last 6 s.
    pf::rng::script({0, 6});
    auto g = pf::GameObject::create("bird");
    g->transform().setPosition({0, 2, 0});
    auto b = g->addComponent<birdScript>();
    pf::step();
    // Drops the calls that the start frame scheduled, so that the bird's ordinary legs do not
    // compete with the step called by hand.
    b->cancelInvoke();
    b->playType3();
    // Just past the 6 s leg. From (0, 2) the bird should then have arrived at x 15 and y 12.
    pf::stepSeconds(6.1);
    EXPECT_NEAR(g->transform().position().y, 12, 0.01f);  // changePosition2: 10 above
    EXPECT_NEAR(g->transform().position().x, 15, 0.01f);
}

}  // namespace
