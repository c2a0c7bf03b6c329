/*
 * Checks that random draws can be replayed from a seed, that integer ranges leave out their upper
 * end while decimal ones include it, and that scripted values are served before engine draws. The
 * generator is shared state behind free functions, so the fixture clears the script and reseeds
 * before each test, then clears the script again afterwards. Sequences are compared by seeding
 * again and repeating the same calls, which makes the number and order of draws part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/rng.h"

namespace rng = pf::rng;

namespace {

class Rng : public ::testing::Test {
  protected:
    void SetUp() override {
        rng::clearScript();
        rng::seed(12345);
    }
    void TearDown() override { rng::clearScript(); }
};

TEST_F(Rng, ReferenceOutputOfTheEngine) {
    // xoshiro256** seeded by splitmix64(0): fixes the engine, so saved seeds keep meaning the same run.
    rng::seed(0);
    EXPECT_EQ(rng::next(), 0x99ec5f36cb75f2b4ULL);
    EXPECT_EQ(rng::next(), 0xbf6e1f784956452aULL);
}

TEST_F(Rng, SameSeedSameSequence) {
    std::vector<double> a, b;
    // Alternates decimal and integer draws, so the replay also covers switching between the two
    // overloads.
    for (int i = 0; i < 50; ++i) a.push_back(i % 2 ? rng::range(0, 9) : rng::range(0.5f, 1.5f));
    rng::seed(12345);
    for (int i = 0; i < 50; ++i) b.push_back(i % 2 ? rng::range(0, 9) : rng::range(0.5f, 1.5f));
    EXPECT_EQ(a, b);
    rng::seed(54321);
    std::vector<double> c;
    for (int i = 0; i < 50; ++i) c.push_back(i % 2 ? rng::range(0, 9) : rng::range(0.5f, 1.5f));
    EXPECT_NE(a, c);
}

TEST_F(Rng, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    struct Case {
        int a, b;
    };
    // The cases include a range below zero and {7, 8}, whose single value is 7; 2000 draws are
    // ample to hit all of at most nine values.
    for (Case c : {Case{0, 2}, Case{-10, -5}, Case{0, 9}, Case{7, 8}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = rng::range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        EXPECT_EQ(int(seen.size()), c.b - c.a) << c.a << ".." << c.b;
    }
    // The width of this range, 2^32 - 1, does not fit in an int, so a signed subtraction b - a
    // would overflow here.
    for (int i = 0; i < 200; ++i) {
        int v = rng::range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST_F(Rng, EmptyIntegerRangeReturnsItsStartAndDrawsNothing) {
    rng::seed(1);
    // The first draw after seed 1 is the yardstick: if either empty range consumed a draw, the
    // last line would see the second value instead.
    uint64_t expected = rng::next();
    rng::seed(1);
    EXPECT_EQ(rng::range(5, 5), 5);
    EXPECT_EQ(rng::range(5, 3), 5);
    EXPECT_EQ(rng::next(), expected);
}

TEST_F(Rng, DecimalRangeIsClosedAndReachesBothEnds) {
    for (int i = 0; i < 5000; ++i) {
        float v = rng::range(2.0f, 6.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 6.0f);
        float u = rng::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(rng::range(3.0f, 3.0f), 3.0f);
    // The top draw maps to b exactly, the bottom to a.
    rng::script({1.0, 0.0});
    EXPECT_EQ(rng::value(), 1.0f);
    EXPECT_EQ(rng::value(), 0.0f);
}

TEST_F(Rng, ScriptedDrawsAreTakenInOrderThenTheEngineResumes) {
    rng::script({3, 99, -4, 2.7, 0.25, 5.5});
    EXPECT_EQ(rng::range(0, 9), 3);
    EXPECT_EQ(rng::range(0, 9), 8) << "clamped to b - 1";
    EXPECT_EQ(rng::range(0, 9), 0) << "clamped to a";
    EXPECT_EQ(rng::range(0, 9), 2) << "rounded down";
    EXPECT_EQ(rng::value(), 0.25f);
    EXPECT_EQ(rng::range(0.5f, 3.0f), 5.5f) << "decimals as given";
    EXPECT_EQ(rng::scriptRemaining(), 0u);
    // The same seed gives the same draw on both sides; a leftover scripted 1 would come back as 1
    // here.
    rng::seed(7);
    int fromEngine = rng::range(0, 1000);
    rng::seed(7);
    rng::script({1});
    rng::clearScript();
    EXPECT_EQ(rng::range(0, 1000), fromEngine);
}

}  // namespace

namespace {

// Draws for looks leave the main sequence as it was, follow the seed, ignore a
// script and cover their range.
TEST_F(Rng, LooksSourceIsSeparateFromTheMainSequence) {
    std::vector<int> plain;
    for (int i = 0; i < 20; ++i) plain.push_back(rng::range(0, 1000));
    rng::seed(12345);
    std::vector<int> mixed, looksA;
    // Alternates the two sources, so a looks draw that advanced the main state would shift every
    // later value in mixed.
    for (int i = 0; i < 20; ++i) {
        looksA.push_back(rng::looks::range(0, 4));
        mixed.push_back(rng::range(0, 1000));
    }
    EXPECT_EQ(mixed, plain);
    rng::seed(12345);
    std::vector<int> looksB;
    for (int i = 0; i < 20; ++i) looksB.push_back(rng::looks::range(0, 4));
    EXPECT_EQ(looksA, looksB);
    EXPECT_EQ(std::set<int>(looksA.begin(), looksA.end()), (std::set<int>{0, 1, 2, 3}));
    rng::script({3.0});
    (void)rng::looks::range(0, 4);
    EXPECT_EQ(rng::scriptRemaining(), 1u);
    EXPECT_EQ(rng::looks::range(5, 5), 5);
}

}  // namespace
