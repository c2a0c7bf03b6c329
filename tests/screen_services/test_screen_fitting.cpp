/*
 * Checks how a layout authored for one design resolution is carried over to another screen. The
 * fixture sets a screen size and a tagged camera first, then builds the fitter, which writes a
 * multiplier into a static field of UIResolutionSet. Listed objects, single-object fits and
 * backdrops scale by that multiplier, while anchors work from the camera and the pixel size of the
 * screen. Because the multiplier outlives the world, the fixture puts it back around each test.
 */
#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "screen_services/AnchorMultiResolution.h"
#include "screen_services/UIResolutionSet.h"
#include "screen_services/adjustToScreen.h"
#include "screen_services/backGroundSet.h"

namespace {

class ScreenFitting : public ::testing::Test {
  protected:
    // resetWorld leaves Multiplier as it was, so it is set back to 1 by hand; otherwise the result
    // of one fit would leak into the next test.
    void SetUp() override {
        pf::resetWorld();
        pf::rng::clearScript();
        UIResolutionSet::Multiplier = 1.0f;
        UIResolutionSet::isDefaultResolution = false;
    }
    void TearDown() override {
        pf::resetWorld();
        pf::setScreenSize(540, 960);
        UIResolutionSet::Multiplier = 1.0f;
    }

    // Call this before makeFitter, which takes the screen aspect and the tagged camera as it is
    // built. The orthographic size is half the visible height, so 5 gives a view 10 units high.
    pf::Ref<pf::Camera> makeCamera(int w, int h, float ortho = 5.0f, pf::Vec3 at = {}) {
        pf::setScreenSize(w, h);
        auto cam = pf::GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition(at);
        auto c = cam->addComponent<pf::Camera>();
        c->orthographicSize = ortho;
        return c;
    }

    // The fitting component reads its scene fields at creation, so they are set
    // inside a build batch.
    pf::Ref<UIResolutionSet> makeFitter(pf::Vec2 design, std::vector<ObjectCustom> list = {}) {
        // The batch closes as the function returns, so the fit has already run when the caller
        // gets the component and needs no frame step.
        pf::BuildBatch batch;
        auto g = pf::GameObject::create("UIResolution");
        auto f = g->addComponent<UIResolutionSet>();
        f->DefaultRes = design;
        f->UIObjects = std::move(list);
        return f;
    }
};

// Aspects are rounded to three decimals before the division. For 600 x 800 that gives 0.75 /
// 0.562, about 1.3345, where the unrounded 0.75 / 0.5625 would give 1.3333.
TEST_F(ScreenFitting, MultiplierIsDeviceAspectOverDesignAspectBothRoundedFirst) {
    struct Case {
        int w, h;
        float expected;
        bool isDefault;
    };
    // Design 1080 x 1920: 0.5625 rounds to 0.562 (a tie goes to the even digit).
    const Case cases[] = {
        {540, 960, 1.0f, true},               // 9:16, the design aspect
        {600, 800, 0.75f / 0.562f, false},    // 3:4
        {540, 1170, 0.462f / 0.562f, false},  // 9:19.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        pf::resetWorld();
        makeCamera(c.w, c.h);
        auto f = makeFitter({1080, 1920});
        EXPECT_FLOAT_EQ(f->defaultAspectRatio, 0.562f);
        EXPECT_FLOAT_EQ(UIResolutionSet::Multiplier, c.expected);
        EXPECT_EQ(UIResolutionSet::isDefaultResolution, c.isDefault);
        EXPECT_FLOAT_EQ(f->screenHeight, 10.0f);
        EXPECT_FLOAT_EQ(f->screenWidth, 10.0f * f->currentAspectRatio);
    }
}

TEST_F(ScreenFitting, WideDeviceOnNarrowerDesignScalesAuthoredX) {
    makeCamera(1920, 1080);
    makeFitter({1500, 1000});
    // 1920 / 1080 rounds to 1.778 and 1500 / 1000 is exactly 1.5, so m is about 1.185 and an
    // authored x of -20 lands near -23.7.
    const float m = 1.778f / 1.5f;
    EXPECT_FLOAT_EQ(UIResolutionSet::Multiplier, m);
    EXPECT_FLOAT_EQ(UIResolutionSet::newPosX(-20.0f), -20.0f * m);
    EXPECT_FLOAT_EQ(UIResolutionSet::newScaleValue(2.0f), 2.0f * m);
    // Positions move only sideways; scales keep their proportions in x and y.
    pf::Vec3 p = UIResolutionSet::checkPosition({3, 4, 5});
    EXPECT_FLOAT_EQ(p.x, 3 * m);
    EXPECT_EQ(p.y, 4);
    EXPECT_EQ(p.z, 5);
    pf::Vec3 s = UIResolutionSet::checkScale({3, 4, 5});
    EXPECT_FLOAT_EQ(s.x, 3 * m);
    EXPECT_FLOAT_EQ(s.y, 4 * m);
    EXPECT_EQ(s.z, 5);
}

TEST_F(ScreenFitting, UnusableDesignOrNoCameraKeepsThePreviousMultiplier) {
    UIResolutionSet::Multiplier = 1.25f;
    pf::log::Capture log;
    makeCamera(600, 800);
    makeFitter({0, 0});
    EXPECT_EQ(UIResolutionSet::Multiplier, 1.25f);
    EXPECT_TRUE(log.contains("design resolution"));
    EXPECT_FLOAT_EQ(UIResolutionSet::newPosX(2.0f), 2.5f);

    // The reset removes the camera but not the static multiplier, so the second fitter has a
    // usable design and stops at the camera alone.
    pf::resetWorld();
    log.clear();
    makeFitter({1080, 1920});
    EXPECT_TRUE(log.contains("No Camera found with the tag MainCamera"));
    EXPECT_EQ(UIResolutionSet::Multiplier, 1.25f);
}

TEST_F(ScreenFitting, ListEntriesFollowTheirWeightAndAxes) {
    makeCamera(600, 800);
    const float m = 0.75f / 0.562f;
    auto a = pf::GameObject::create("a");
    a->transform().setPosition({2, 3, 4});
    auto b = pf::GameObject::create("b");
    b->transform().setPosition({2, 3, 4});
    auto c = pf::GameObject::create("c");
    c->transform().setLocalScale({2, 3, 4});
    auto d = pf::GameObject::create("d");
    d->transform().setLocalEulerAngles({0, 0, 30});
    // The last number of an entry is a weight w, and a chosen axis becomes v * (M - w). With M
    // about 1.3345, weight 0 takes x = 2 to 2.669 and weight 1 takes it to 0.669; axes not named
    // keep their value. The objects need their authored values by now, as the list is worked
    // through while the fitter is built.
    makeFitter({1080, 1920},
               {
                   {a, TransformProperty::POSITION, Direction::X, 0},   // x * M
                   {b, TransformProperty::POSITION, Direction::XZ, 1},  // v * (M - 1)
                   {c, TransformProperty::SCALE, Direction::XY, 0},
                   {d, TransformProperty::ROTATION, Direction::Z, 0},
                   {nullptr, TransformProperty::SCALE, Direction::XYZ, 0},  // no object: skipped
               });
    EXPECT_FLOAT_EQ(a->transform().position().x, 2 * m);
    EXPECT_EQ(a->transform().position().y, 3);
    EXPECT_NEAR(b->transform().position().x, 2 * (m - 1), 1e-5);
    EXPECT_EQ(b->transform().position().y, 3);
    EXPECT_NEAR(b->transform().position().z, 4 * (m - 1), 1e-5);
    EXPECT_FLOAT_EQ(c->transform().localScale().x, 2 * m);
    EXPECT_FLOAT_EQ(c->transform().localScale().y, 3 * m);
    EXPECT_EQ(c->transform().localScale().z, 4);
    EXPECT_NEAR(d->transform().localEulerAngles().z, 30 * m, 1e-4);
}

TEST_F(ScreenFitting, AtTheDesignAspectTheListIsLeftAlone) {
    makeCamera(540, 960);
    auto a = pf::GameObject::create("a");
    a->transform().setPosition({2, 3, 4});
    // Weight 1 at a multiplier of 1 would give v * (1 - 1) = 0 and pull the object to the origin,
    // so the fitter has to skip the list at the design aspect.
    makeFitter({1080, 1920}, {{a, TransformProperty::POSITION, Direction::XYZ, 1}});
    EXPECT_EQ(a->transform().position(), pf::Vec3(2, 3, 4));
    EXPECT_EQ(UIResolutionSet::checkScale({2, 3, 4}), pf::Vec3(2, 3, 4));
}

TEST_F(ScreenFitting, AnchorsPinToScreenPointsWithInsets) {
    struct Case {
        AnchorMultiResolution::ScreenAnchor anchor;
        float dx, dy;  // in pixels from the camera centre, before the pixel factor
    };
    using A = AnchorMultiResolution::ScreenAnchor;
    // Insets push inward from an edge: right and top subtract them, left and bottom add them. On a
    // centred axis the inset is a plain positive offset, as in CenterLeft, whose y is just 20.
    const Case cases[] = {
        {A::TopRight, 540 - 10, 960 - 20},
        {A::BottomLeft, 10 - 540, 20 - 960},
        {A::CenterLeft, 10 - 540, 20},
        {A::Center, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        pf::resetWorld();
        makeCamera(1080, 1920, 5.0f, {1, 2, -10});
        auto g = pf::GameObject::create("pinned");
        g->transform().setPosition({0, 0, 7});
        auto an = g->addComponent<AnchorMultiResolution>();
        an->anchor = c.anchor;
        an->pixelInsetX = 10;
        an->pixelInsetY = 20;
        an->xTransform = 0.5f;
        an->yTransform = -0.25f;
        // The anchor is applied on the frame step, so its fields may be set after addComponent,
        // unlike the fitter's.
        pf::step();
        // World units per pixel: half the view height over half the screen height. TopRight gives
        // x = 1 + 530 * 5 / 960 + 0.5, about 4.26, and y = 2 + 940 * 5 / 960 - 0.25, about 6.65.
        const float f = 5.0f / 960.0f;
        EXPECT_FLOAT_EQ(an->pixelFactor, f);
        EXPECT_NEAR(g->transform().position().x, 1 + c.dx * f + 0.5f, 1e-5);
        EXPECT_NEAR(g->transform().position().y, 2 + c.dy * f - 0.25f, 1e-5);
        EXPECT_EQ(g->transform().position().z, 7);
    }
}

TEST_F(ScreenFitting, AnchorWithoutCameraLeavesTheObjectInPlace) {
    pf::log::Capture log;
    auto g = pf::GameObject::create("pinned");
    g->transform().setPosition({3, 4, 5});
    auto an = g->addComponent<AnchorMultiResolution>();
    an->anchor = AnchorMultiResolution::ScreenAnchor::TopLeft;
    pf::step();
    EXPECT_EQ(g->transform().position(), pf::Vec3(3, 4, 5));
    EXPECT_TRUE(log.contains("Main Camera not found. \n Camera must be TAGGED as \"MainCamera\""));
    EXPECT_TRUE(
        log.contains("If you do not want to use the camera, check the script comments for more info."));
}

TEST_F(ScreenFitting, SingleObjectFitAndBackdrop) {
    UIResolutionSet::Multiplier = 1.5f;
    auto g = pf::GameObject::create("fit");
    g->transform().setPosition({2, 3, 0});
    g->transform().setLocalScale({2, 3, 1});
    g->addComponent<adjustToScreen>();

    // The scripted numbers are used up in the order the backdrops were created: 3 for the first, 4
    // for the second.
    pf::rng::script({3, 4});
    auto bg = pf::GameObject::create("bg");
    auto sr = bg->addComponent<pf::SpriteRenderer>();
    sr->sprite = "start";
    auto set = bg->addComponent<backGroundSet>();
    set->bgList = {"bg0", "bg1", "bg2", "bg3", "bg4"};
    auto shortBg = pf::GameObject::create("bgShort");
    auto sr2 = shortBg->addComponent<pf::SpriteRenderer>();
    sr2->sprite = "start";
    auto shortSet = shortBg->addComponent<backGroundSet>();
    shortSet->bgList = {"bg0", "bg1"};
    pf::log::Capture log;
    pf::step();

    // This component fits x alone: 2 * 1.5 = 3 in both position and scale, while y keeps its
    // authored 3.
    EXPECT_EQ(g->transform().position(), pf::Vec3(3, 3, 0));
    EXPECT_EQ(g->transform().localScale(), pf::Vec3(3, 3, 1));
    EXPECT_EQ(set->bgIndex, 3);
    EXPECT_EQ(sr->sprite, "bg3");
    EXPECT_EQ(bg->transform().localScale(), pf::Vec3(3.5f * 1.5f, 3.2f, 3));
    // A list shorter than five is a scene mistake: no read past its end.
    EXPECT_EQ(shortSet->bgIndex, 4);
    EXPECT_EQ(sr2->sprite, "start");
    EXPECT_TRUE(log.contains("backGroundSet"));
}

}  // namespace
