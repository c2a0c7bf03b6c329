#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/art.h"
#include "platform/audio.h"
#include "platform/text.h"

namespace {

TEST(Content, EverySpriteDrawsAndPiecesDifferInShapeAsWellAsHue) {
    pf::text::init();
    pf::art::drawAll();
    ASSERT_GT(pf::art::names().size(), 300u);
    for (const auto& n : pf::art::names()) {
        const auto& img = pf::art::image(n);
        ASSERT_FALSE(img.empty()) << n;
        int opaque = 0;
        for (size_t i = 3; i < img.px.size(); i += 4) opaque += img.px[i] > 16;
        EXPECT_GT(opaque, 0) << n << " draws nothing";
    }
    // No two colours share a silhouette, so shape alone tells them apart.
    auto mask = [](int slot) {
        const auto& img = pf::art::image("piece_" + std::to_string(slot));
        std::vector<bool> m(img.px.size() / 4);
        for (size_t i = 0; i < m.size(); ++i) m[i] = img.px[i * 4 + 3] > 200;
        return m;
    };
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b) {
            auto ma = mask(a), mb = mask(b);
            int both = 0, any = 0;
            for (size_t i = 0; i < ma.size(); ++i) {
                both += ma[i] && mb[i];
                any += ma[i] || mb[i];
            }
            EXPECT_LT(static_cast<double>(both) / any, 0.95) << a << " and " << b << " look alike";
        }
    // One look per remaining strength.
    for (const char* k : {"frost", "lock", "glass", "bear", "rock"})
        for (int d = 0; d < 2; ++d)
            EXPECT_NE(pf::art::image(std::string(k) + "_" + std::to_string(d)).px,
                      pf::art::image(std::string(k) + "_" + std::to_string(d + 1)).px)
                << k;
    // Buttons keep the sizes the screens lay out with.
    EXPECT_EQ(pf::art::size("button_green").x, 3);
    EXPECT_NEAR(pf::art::size("button_green").y, 1.1f, 1e-6);
    EXPECT_EQ(pf::art::size("bg_menu").y, 18);
}

TEST(Content, EverySoundIsHeardWithoutClippingAndTheMusicLoopsLong) {
    ASSERT_GE(pf::audio::clipNames().size(), 40u);
    for (const auto& n : pf::audio::clipNames()) {
        const auto& s = pf::audio::clipSamples(n);
        ASSERT_FALSE(s.empty()) << n;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << n << " is silent";
        EXPECT_LE(peak, 1.0f) << n << " clips";
    }
    EXPECT_GT(pf::audio::clipLength("music_menu"), 10);
    EXPECT_GT(pf::audio::clipLength("music_level"), 10);
}

}  // namespace

namespace {

// The board cycles the treasure's frames and the goal pill shows the first:
// all three are the same chest in the same colours.
TEST(Content, TreasureFramesShareTheChestsColour) {
    pf::text::init();
    pf::art::drawAll();
    auto mean = [](const std::string& n) {
        const auto& img = pf::art::image(n);
        double sum[3] = {0, 0, 0};
        int count = 0;
        for (size_t i = 0; i + 3 < img.px.size(); i += 4) {
            if (img.px[i + 3] < 200) continue;
            for (int c = 0; c < 3; ++c) sum[c] += img.px[i + static_cast<size_t>(c)] / 255.0;
            ++count;
        }
        std::vector<double> m;
        for (double s : sum) m.push_back(count ? s / count : 0);
        return m;
    };
    const auto first = mean("treasure");
    for (const char* n : {"treasure_1", "treasure_2"}) {
        const auto m = mean(n);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m[static_cast<size_t>(c)], first[static_cast<size_t>(c)], 0.03) << n;
    }
}

}  // namespace

namespace {

// Each blocker on a floor tile, at its weakest and its strongest, differs from
// every other kind pixel by pixel: on average the colours on the board lie
// apart, so no two kinds look alike at a glance. (Frost and glass were 0.18
// apart as two pale see-through panes; the lock's thin chains, told apart by
// shape, are the closest pair at 0.2.)
TEST(Content, EveryBlockerKindLooksUnlikeTheOthersOnTheFloor) {
    pf::text::init();
    pf::art::drawAll();
    const pf::Image& floor = pf::art::image("floor_0");
    auto onFloor = [&](const std::string& n) {
        const pf::Image& img = pf::art::image(n);
        EXPECT_EQ(img.px.size(), floor.px.size()) << n;
        std::vector<float> rgb(floor.px.size() / 4 * 3);
        for (size_t i = 0; i < rgb.size() / 3 && i * 4 + 3 < img.px.size(); ++i) {
            const float a = img.px[i * 4 + 3] / 255.0f;
            for (size_t c = 0; c < 3; ++c)
                rgb[i * 3 + c] = a * img.px[i * 4 + c] / 255.0f + (1 - a) * floor.px[i * 4 + c] / 255.0f;
        }
        return rgb;
    };
    auto apart = [](const std::vector<float>& a, const std::vector<float>& b) {
        double sum = 0;
        for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
            sum += std::sqrt(std::pow(a[i] - b[i], 2) + std::pow(a[i + 1] - b[i + 1], 2) +
                             std::pow(a[i + 2] - b[i + 2], 2));
        return sum / static_cast<double>(a.size() / 3);
    };
    struct Kind {
        const char* name;
        int strongest;
    } kinds[] = {{"rock", 3}, {"lock", 2}, {"frost", 2}, {"bear", 2}, {"glass", 2}, {"treasure", 2}};
    for (const Kind& a : kinds)
        for (const Kind& b : kinds) {
            if (&a >= &b) continue;
            for (int da : {0, a.strongest})
                for (int db : {0, b.strongest}) {
                    const std::string na = std::string(a.name) + "_" + std::to_string(da);
                    const std::string nb = std::string(b.name) + "_" + std::to_string(db);
                    EXPECT_GT(apart(onFloor(na), onFloor(nb)), 0.19) << na << " and " << nb << " look alike";
                }
        }
}

}  // namespace
