#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/art.h"
#include "platform/art_canvas.h"
#include "platform/backend/headless/headless.h"
#include "platform/backend/sdl/painter.h"
#include "platform/core.h"
#include "platform/draw.h"
#include "platform/image_library.h"
#include "platform/log.h"
#include "platform/text.h"

namespace {

using pf::Vec3;

// A few recipes of the tests' own: the platform knows no game sprites.
void addTestRecipes() {
    using pf::art::kit::Canvas;
    using pf::art::kit::Colour;
    using pf::art::kit::Point;
    pf::art::addRecipe("test_pill", {3, 1.1f}, [](Canvas& c) {
        c.fillSolid(
            [](Point p) {
                return pf::art::kit::sd::box(p, {0, 0}, 1.4f, 0.5f, 0.5f);
            },
            Colour{0, 1, 0, 1});
    });
    pf::art::addRecipe("test_dot", {1, 1}, [](Canvas& c) {
        c.fillSolid([](Point p) { return pf::art::kit::sd::circle(p, {0, 0}, 0.4f); }, Colour{1, 0, 0, 1});
    });
    pf::art::addRecipe("test_back", {10, 18}, [](Canvas& c) {
        c.fill([](Point) { return -1.f; }, [](Point p) { return Colour{0.5f, 0.2f, 0.8f + p.y / 90, 1}; });
    });
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        addTestRecipes();
        pf::headless::install();
        pf::setScreenSize(540, 960);
        auto g = pf::GameObject::create("Main Camera");
        g->transform().setPosition({0, 0, -10});
        cam_ = g->addComponent<pf::Camera>();
        cam_->orthographicSize = 5;
    }
    void TearDown() override {
        pf::resetWorld();
        pf::setBackend(nullptr);
        pf::setSpriteSizeProvider({});
        pf::setTextSizeProvider({});
    }
    static pf::Ref<pf::SpriteRenderer> sprite(const std::string& name, const std::string& spr, Vec3 pos) {
        auto g = pf::GameObject::create(name);
        g->transform().setPosition(pos);
        auto r = g->addComponent<pf::SpriteRenderer>();
        r->sprite = spr;
        return r;
    }
    static pf::Ref<pf::TextLabel> label(const std::string& text, int fontSize, float charSize) {
        auto g = pf::GameObject::create("Label");
        auto t = g->addComponent<pf::TextLabel>();
        t->text = text;
        t->fontSize = fontSize;
        t->characterSize = charSize;
        return t;
    }
    static std::vector<std::string> order(const pf::draw::Pass& p) {
        std::vector<std::string> out;
        for (const auto& q : p.quads) out.push_back(q.object);
        return out;
    }
    // Pixel of a rendered picture, screen pixels with the origin at the top left.
    static std::array<int, 4> pixel(const pf::Image& img, int x, int y) {
        const auto* p = &img.px[(static_cast<size_t>(y) * img.w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    pf::Ref<pf::Camera> cam_;
};

TEST_F(RenderTest, SpriteBoundsFollowTheArtSizeAndTheWorldMatrix) {
    auto r = sprite("Btn", "test_pill", {2, 3, 0});  // a 3 x 1.1 sprite
    r->transform().setLocalScale({2, 1, 1});
    auto b = r->bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5);
    EXPECT_NEAR(b.extents.x, 3, 1e-5);
    EXPECT_NEAR(b.extents.y, 0.55, 1e-5);
    r->transform().setLocalEulerAngles({0, 0, 90});
    b = r->bounds();
    EXPECT_NEAR(b.extents.x, 0.55, 1e-4);
    EXPECT_NEAR(b.extents.y, 3, 1e-4);
    // Unknown sprites are a unit square, drawn as a placeholder with one log line.
    pf::log::Capture logs;
    auto u = sprite("U", "no_such_sprite", {0, 0, 0});
    EXPECT_NEAR(u->bounds().extents.x, 0.5, 1e-5);
    pf::art::image("no_such_sprite");
    pf::art::image("no_such_sprite");
    EXPECT_EQ(logs.count("no_such_sprite"), 1);
    EXPECT_FALSE(pf::art::image("no_such_sprite").empty());
}

TEST_F(RenderTest, TextBoundsComeFromTheFontAndTheAnchor) {
    ASSERT_TRUE(pf::text::available()) << "the DejaVu font is needed (fonts-dejavu-core)";
    auto t = label("123456", 50, 0.2f);
    pf::Vec2 s = t->textSize();
    // A font pixel is characterSize / 10 world units: six digits of a 50 px font.
    EXPECT_GT(s.x, 6 * 50 * 0.5f * 0.02f);
    EXPECT_LT(s.x, 6 * 50 * 0.8f * 0.02f);
    t->fontSize = 100;
    EXPECT_NEAR(t->textSize().x, 2 * s.x, 0.05 * s.x);
    t->text = "12";
    EXPECT_LT(t->textSize().x, 0.5f * s.x * 2);
    t->text = "12\n34";
    EXPECT_NEAR(t->textSize().y, 2 * t->characterSize / 10 * pf::text::lineHeight(100), 1e-3);
    // Upper-left anchor: the text hangs right and down from the position.
    t->text = "123456";
    t->anchor = pf::TextAnchor::UpperLeft;
    t->transform().setPosition({1, 2, 0});
    auto b = t->bounds();
    EXPECT_NEAR(b.min().x, 1, 1e-4);
    EXPECT_NEAR(b.max().y, 2, 1e-4);
    t->anchor = pf::TextAnchor::MiddleCenter;
    EXPECT_NEAR(t->bounds().center.x, 1, 1e-4);
}

TEST_F(RenderTest, IdleFontsCloseAndOpenAgainDrawingTheSamePixels) {
    ASSERT_TRUE(pf::text::available()) << "the DejaVu font is needed (fonts-dejavu-core)";
    pf::text::closeIdleFonts();
    pf::text::closeIdleFonts();  // whatever earlier tests opened was not asked for since
    ASSERT_EQ(pf::text::openFonts(), 0);
    auto once = pf::text::rasterize("Bloom 42", 31, true, true, pf::text::Align::Center);
    EXPECT_EQ(pf::text::openFonts(), 2);  // fill and outline
    EXPECT_EQ(pf::text::closeIdleFonts(), 0);
    pf::text::rasterize("x", 17, true, false, pf::text::Align::Left);
    EXPECT_EQ(pf::text::closeIdleFonts(), 2);  // not asked for in the period just ended
    EXPECT_EQ(pf::text::openFonts(), 1);
    EXPECT_EQ(pf::text::closeIdleFonts(), 1);
    auto again = pf::text::rasterize("Bloom 42", 31, true, true, pf::text::Align::Center);
    EXPECT_EQ(again.margin, once.margin);
    EXPECT_EQ(again.image.w, once.image.w);
    EXPECT_EQ(again.image.h, once.image.h);
    EXPECT_TRUE(again.image.px == once.image.px);
}

TEST_F(RenderTest, DrawOrderIsSortingLayerThenOrderThenZ) {
    sprite("Far", "test_dot", {0, 0, 5});
    sprite("Near", "test_dot", {0, 0, -1});
    sprite("Mid", "test_dot", {0, 0, 0});
    sprite("Ordered", "test_dot", {0, 0, 9})->sortingOrder = 1;
    auto lay = sprite("Layered", "test_dot", {0, 0, 9});
    lay->sortingLayer = 1;
    lay->sortingOrder = -5;
    sprite("Hidden", "test_dot", {0, 0, -9})->setEnabled(false);
    sprite("Gone", "test_dot", {0, 0, -9})->gameObject().setActive(false);
    auto f = pf::draw::build(540, 960);
    ASSERT_EQ(f.passes.size(), 1u);
    EXPECT_EQ(order(f.passes[0]), (std::vector<std::string>{"Far", "Mid", "Near", "Ordered", "Layered"}));
    EXPECT_EQ(f.objectsAt({270, 480}).front(), "Layered");
}

TEST_F(RenderTest, CamerasDrawInDepthOrderWithTheirLayersAndViewports) {
    auto g = pf::GameObject::create("Overlay Camera");
    g->transform().setPosition({0, 0, -10});
    auto top = g->addComponent<pf::Camera>();
    top->depth = 3;
    top->cullingMask = 1u << 4;
    top->viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    top->clearColor = false;
    cam_->cullingMask = ~(1u << 4);
    sprite("World", "test_dot", {0, 0, 0});
    sprite("Hud", "test_dot", {0, 0, 0})->gameObject().setLayer(4);
    auto f = pf::draw::build(540, 960);
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].camera, "Main Camera");
    EXPECT_EQ(order(f.passes[0]), std::vector<std::string>{"World"});
    EXPECT_EQ(order(f.passes[1]), std::vector<std::string>{"Hud"});
    // The upper-right quarter of the screen; the sprite sits at its centre.
    EXPECT_EQ(f.passes[1].x, 270);
    EXPECT_EQ(f.passes[1].y, 0);
    EXPECT_EQ(f.passes[1].w, 270);
    auto lo = f.passes[1].quads[0].screenMin(), hi = f.passes[1].quads[0].screenMax();
    EXPECT_NEAR((lo.x + hi.x) / 2, 405, 0.5);
    EXPECT_NEAR((lo.y + hi.y) / 2, 240, 0.5);
}

TEST_F(RenderTest, FlipsColourAndWrappingTextureOffsetReachThePixels) {
    // A 2 x 1 picture, red on the left and blue on the right, shown 4 units wide.
    pf::Image img;
    img.w = 2;
    img.h = 1;
    img.px = {255, 0, 0, 255, 0, 0, 255, 255};
    pf::art::registerImage("test_lr", img, {4, 4});
    auto r = sprite("Quad", "test_lr", {0, 0, 0});
    cam_->backgroundColor = {0, 0, 0, 1};
    auto probe = [&](int x) { return pixel(pf::headless::renderImage(100, 100), x, 50); };
    // 10 world units over 100 pixels: the sprite covers x 30..70.
    cam_->orthographicSize = 5;
    pf::setScreenSize(100, 100);
    EXPECT_GT(probe(35)[0], 200);
    EXPECT_GT(probe(65)[2], 200);
    r->flipX = true;
    EXPECT_GT(probe(35)[2], 200);
    r->flipX = false;
    r->textureOffset = {2.5f, 0};  // half a turn, and whole turns wrap
    EXPECT_GT(probe(35)[2], 200);
    EXPECT_GT(probe(65)[0], 200);
    r->textureOffset = {0, 0};
    r->color = {1, 1, 1, 0.5f};
    r->materialColor = {0, 1, 1, 1};  // tint takes the red away
    auto px = probe(35);
    EXPECT_LT(px[0], 10);
    r->color = {1, 1, 1, 1};
    r->materialColor = {1, 1, 1, 1};
    r->transform().setLocalEulerAngles({0, 60, 0});  // turned about y: half as wide
    EXPECT_LT(probe(33)[0], 10);
    EXPECT_GT(probe(45)[0], 200);
}

TEST_F(RenderTest, ABigTurnedPictureKeepsItsClearPartsClear) {
    // Clear but for a white middle, turned and stretched far past the screen.
    pf::Image img;
    const int n = 1024;
    img.w = img.h = n;
    img.px.assign(static_cast<size_t>(n) * n * 4, 0);
    for (int y = n / 2 - 64; y < n / 2 + 64; ++y)
        for (int x = n / 2 - 64; x < n / 2 + 64; ++x)
            for (int k = 0; k < 4; ++k) img.px[(static_cast<size_t>(y) * n + x) * 4 + k] = 255;
    pf::art::registerImage("test_burst", img, {4, 4});
    auto r = sprite("Burst", "test_burst", {0, 0, 0});
    r->transform().setLocalScale({3.5f, 3.5f, 1});
    r->transform().setLocalEulerAngles({0, 0, 30});
    cam_->backgroundColor = {0, 0, 0, 1};
    auto shot = pf::headless::renderImage(540, 960);
    EXPECT_GT(pixel(shot, 270, 480)[0], 200);
    for (auto [x, y] : {std::pair{20, 20}, {520, 20}, {20, 940}, {520, 940}, {270, 100}, {100, 480}})
        EXPECT_LT(pixel(shot, x, y)[0], 10) << x << "," << y;
}

// Every pixel of two ARGB surfaces of one size that differ.
int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            auto at = [&](SDL_Surface* sf) {
                return static_cast<const std::uint32_t*>(
                    sf->pixels)[static_cast<size_t>(y) * (sf->pitch / 4) + x];
            };
            n += at(a) != at(b);
        }
    return n;
}

long pixelsIn(const std::vector<pf::draw::Area>& areas) {
    long n = 0;
    for (const auto& a : areas) n += static_cast<long>(a.w) * a.h;
    return n;
}

TEST_F(RenderTest, PaintingOnlyTheChangedAreaGivesTheWholePicture) {
    pf::setScreenSize(120, 200);
    cam_->orthographicSize = 5;
    sprite("Back", "test_back", {0, 0, 5});
    auto mover = sprite("Mover", "test_dot", {-1, 1, 0});
    sprite("Still", "test_pill", {0, -2, 1});
    auto still = pf::draw::build(120, 200);
    std::vector<pf::draw::Area> areas;
    EXPECT_TRUE(pf::draw::changedAreas(still, pf::draw::build(120, 200), areas));
    EXPECT_TRUE(areas.empty());  // nothing moved
    auto surface = [] { return SDL_CreateRGBSurfaceWithFormat(0, 120, 200, 32, SDL_PIXELFORMAT_ARGB8888); };
    SDL_Surface* kept = surface();
    SDL_Surface* whole = surface();
    SDL_Renderer* keptR = SDL_CreateSoftwareRenderer(kept);
    SDL_Renderer* wholeR = SDL_CreateSoftwareRenderer(whole);
    {
        pf::draw::Painter keptP(keptR), wholeP(wholeR);
        keptP.paint(still);
        mover->transform().setPosition({1, 0.5f, 0});
        mover->color = {1, 1, 1, 0.5f};
        auto moved = pf::draw::build(120, 200);
        ASSERT_TRUE(pf::draw::changedAreas(still, moved, areas));
        ASSERT_FALSE(areas.empty());
        EXPECT_LT(pixelsIn(areas), 120 * 200 / 2);
        keptP.paint(moved, &areas);
        wholeP.paint(moved);
        SDL_RenderPresent(keptR);
        SDL_RenderPresent(wholeR);
        EXPECT_EQ(differingPixels(kept, whole), 0);
        // A quad that goes or comes marks only its own box, here under the still pill.
        for (bool active : {false, true}) {
            auto before = std::move(moved);
            mover->gameObject().setActive(active);
            moved = pf::draw::build(120, 200);
            ASSERT_TRUE(pf::draw::changedAreas(before, moved, areas));
            ASSERT_FALSE(areas.empty());
            EXPECT_LT(pixelsIn(areas), 120 * 200 / 2);
            keptP.paint(moved, &areas);
            wholeP.paint(moved);
            SDL_RenderPresent(keptR);
            SDL_RenderPresent(wholeR);
            EXPECT_EQ(differingPixels(kept, whole), 0) << active;
        }
    }
    SDL_DestroyRenderer(keptR);
    SDL_DestroyRenderer(wholeR);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(whole);
}

TEST_F(RenderTest, AChangedQuadCountsOnlyWhereItsPictureIsNotClear) {
    pf::setScreenSize(200, 200);
    cam_->orthographicSize = 5;  // 20 pixels a unit
    sprite("Back", "test_back", {0, 0, 5});
    auto dot = sprite("Dot", "test_dot", {-0.5f, 0, 0});  // a disc in a clear square
    dot->transform().setLocalScale({4, 4, 1});
    dot->transform().setLocalEulerAngles({0, 0, 30});
    auto surface = [] { return SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888); };
    SDL_Surface *kept = surface(), *whole = surface();
    SDL_Renderer *keptR = SDL_CreateSoftwareRenderer(kept), *wholeR = SDL_CreateSoftwareRenderer(whole);
    {
        pf::draw::Painter keptP(keptR), wholeP(wholeR);
        auto shown = pf::draw::build(200, 200);
        keptP.paint(shown);
        dot->transform().setLocalEulerAngles({0, 0, 45});  // turned further: its square's box grows
        dot->transform().setPosition({0.5f, 0.25f, 0});
        auto now = pf::draw::build(200, 200);
        std::vector<pf::draw::Area> boxes, narrowed;
        ASSERT_TRUE(pf::draw::changedAreas(shown, now, boxes));
        ASSERT_TRUE(pf::draw::changedAreas(shown, now, narrowed, &keptP));
        // The disc is 64 pixels across and its square 80, whose turned box is up to 113: the
        // two discs take about 84 by 69 pixels, the two turned squares' boxes 133 by 118.
        EXPECT_LT(pixelsIn(narrowed), 95 * 80);
        EXPECT_LT(pixelsIn(narrowed), pixelsIn(boxes) * 3 / 4);
        keptP.paint(now, &narrowed);
        wholeP.paint(now);
        SDL_RenderPresent(keptR);
        SDL_RenderPresent(wholeR);
        EXPECT_EQ(differingPixels(kept, whole), 0);
    }
    SDL_DestroyRenderer(keptR);
    SDL_DestroyRenderer(wholeR);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(whole);
}

TEST_F(RenderTest, WhatMovesUnderAnOpaquePictureIsNotPaintedAgain) {
    pf::setScreenSize(200, 200);
    cam_->orthographicSize = 5;  // 20 pixels a unit
    sprite("Back", "test_back", {0, 0, 5});
    auto under = sprite("Under", "test_dot", {-0.5f, 0.5f, 1});
    auto panel = sprite("Panel", "test_back", {0, 0, 0});  // opaque, 80 by 144 pixels
    panel->transform().setLocalScale({0.4f, 0.4f, 1});
    auto over = sprite("Over", "test_dot", {0.5f, -0.5f, -1});
    auto surface = [] { return SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888); };
    SDL_Surface *kept = surface(), *whole = surface();
    SDL_Renderer *keptR = SDL_CreateSoftwareRenderer(kept), *wholeR = SDL_CreateSoftwareRenderer(whole);
    {
        pf::draw::Painter keptP(keptR), wholeP(wholeR);
        auto shown = pf::draw::build(200, 200);
        keptP.paint(shown);
        std::vector<pf::draw::Area> boxes;
        // Wholly under the panel: nothing to paint, though the quad changed.
        under->transform().setPosition({0.3f, -1.5f, 1});
        auto now = pf::draw::build(200, 200);
        ASSERT_TRUE(pf::draw::changedAreas(shown, now, boxes));
        EXPECT_FALSE(boxes.empty());
        ASSERT_TRUE(pf::draw::changedAreas(shown, now, boxes, &keptP));
        EXPECT_TRUE(boxes.empty());
        // Out past the panel's edge, and a dot moving over it: only what shows is painted, and
        // the box over the panel starts from the panel.
        struct Step {
            Vec3 under, over;
        };
        for (Step step : {Step{{-2.2f, 0, 1}, {0, 0.5f, -1}}, Step{{-1.2f, 2, 1}, {-0.5f, -1, -1}}}) {
            auto before = std::move(now);
            under->transform().setPosition(step.under);
            over->transform().setPosition(step.over);
            now = pf::draw::build(200, 200);
            std::vector<pf::draw::Area> all;
            ASSERT_TRUE(pf::draw::changedAreas(before, now, all));
            ASSERT_TRUE(pf::draw::changedAreas(before, now, boxes, &keptP));
            ASSERT_FALSE(boxes.empty());
            EXPECT_LT(pixelsIn(boxes), pixelsIn(all));
            keptP.paint(now, &boxes);
            wholeP.paint(now);
            SDL_RenderPresent(keptR);
            SDL_RenderPresent(wholeR);
            EXPECT_EQ(differingPixels(kept, whole), 0) << step.under.x;
        }
    }
    SDL_DestroyRenderer(keptR);
    SDL_DestroyRenderer(wholeR);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(whole);
}

// A white square 8 units wide, so a clip's edge shows as a sharp white-to-black step.
void registerSquare() {
    pf::Image img;
    img.w = img.h = 2;
    img.px.assign(16, 255);
    pf::art::registerImage("test_square", img, {8, 8});
}

TEST_F(RenderTest, APictureBlendedOnceOverTheClearColourPaintsTheSamePixels) {
    // A backdrop with every kind of alpha (clear, faint, half, nearly and fully opaque) and
    // colours that round differently, bigger than the screen and tinted.
    pf::Image img;
    img.w = 37;
    img.h = 23;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            static const std::uint8_t alphas[] = {0, 1, 77, 128, 217, 254, 255};
            img.px.push_back(static_cast<std::uint8_t>(x * 7 + y * 3));
            img.px.push_back(static_cast<std::uint8_t>(255 - x * 5));
            img.px.push_back(static_cast<std::uint8_t>(y * 11));
            img.px.push_back(alphas[(x + y) % 7]);
        }
    pf::art::registerImage("test_backdrop", img, {14, 20});
    registerSquare();
    pf::setScreenSize(120, 200);
    cam_->backgroundColor = {0.1f, 0.45f, 0.7f, 1};
    auto back = sprite("Back", "test_backdrop", {0.3f, -0.2f, 5});
    back->color = {0.18f, 0.33f, 0.56f, 1};
    auto dot = sprite("Dot", "test_dot", {-1, 1, 0});
    dot->color = {1, 1, 1, 0.6f};
    // A second camera over the lower half, clearing its own colour: its first picture is
    // translucent all over and clipped to a box.
    auto lowG = pf::GameObject::create("Low Camera");
    lowG->transform().setPosition({0, 0, -10});
    auto low = lowG->addComponent<pf::Camera>();
    low->depth = 1;
    low->viewport = {0, 0, 1, 0.5f};
    low->backgroundColor = {0.9f, 0.2f, 0.3f, 1};
    low->cullingMask = 1u << 3;
    cam_->cullingMask = ~(1u << 3);
    auto holder = pf::GameObject::create("Holder");
    holder->setLayer(3);
    holder->addComponent<pf::ClipRect>()->area = {-3, -4, 5, 7};
    auto veil = sprite("Veil", "test_backdrop", {0.5f, 0, 2});
    veil->gameObject().setLayer(3);
    veil->transform().setParent(&holder->transform(), false);
    veil->color = {1, 0.7f, 0.9f, 0.85f};
    sprite("Mark", "test_square", {0, 0, 0})->gameObject().setLayer(3);

    auto surface = [] { return SDL_CreateRGBSurfaceWithFormat(0, 120, 200, 32, SDL_PIXELFORMAT_ARGB8888); };
    SDL_Surface *kept = surface(), *fresh = surface();
    SDL_Renderer* keptR = SDL_CreateSoftwareRenderer(kept);
    // A painter's first paint blends every picture in place.
    auto paintFresh = [&](const pf::draw::Frame& f) {
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(fresh);
        {
            pf::draw::Painter p(r);
            p.paint(f);
            SDL_RenderPresent(r);
        }
        SDL_DestroyRenderer(r);
    };
    {
        pf::draw::Painter keptP(keptR);
        auto f = pf::draw::build(120, 200);
        keptP.paint(f);
        int textures = keptP.textureCount();
        keptP.paint(f);  // shown again: the two first pictures are now blended once
        SDL_RenderPresent(keptR);
        EXPECT_EQ(keptP.textureCount(), textures + 2);
        paintFresh(f);
        EXPECT_EQ(differingPixels(kept, fresh), 0);
        // Scrolled by odd amounts: the blended pictures serve at their new places, the last
        // one leaving part of the screen to the clear colour.
        for (pf::Vec3 to :
             {pf::Vec3{0.37f, -0.61f, -10}, pf::Vec3{-1.13f, 0.29f, -10}, pf::Vec3{5, 0, -10}}) {
            cam_->transform().setPosition(to);
            lowG->transform().setPosition(to);
            f = pf::draw::build(120, 200);
            keptP.paint(f);
            SDL_RenderPresent(keptR);
            EXPECT_EQ(keptP.textureCount(), textures + 2);
            paintFresh(f);
            EXPECT_EQ(differingPixels(kept, fresh), 0);
        }
        // Only the changed area painted again, over a blended backdrop.
        dot->transform().setPosition({1, 2, 0});
        auto moved = pf::draw::build(120, 200);
        std::vector<pf::draw::Area> areas;
        ASSERT_TRUE(pf::draw::changedAreas(f, moved, areas));
        keptP.paint(moved, &areas);
        SDL_RenderPresent(keptR);
        paintFresh(moved);
        EXPECT_EQ(differingPixels(kept, fresh), 0);
    }
    SDL_DestroyRenderer(keptR);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(fresh);
}

TEST_F(RenderTest, ClipsKeepDrawingInsideTheirBoxAndNestedClipsIntersect) {
    registerSquare();
    pf::setScreenSize(100, 100);  // 10 pixels a unit
    cam_->backgroundColor = {0, 0, 0, 1};
    auto holder = pf::GameObject::create("Holder");
    holder->addComponent<pf::ClipRect>()->area = {-5, -5, 5, 10};  // the left half of the view
    auto inner = pf::GameObject::create("Inner", holder.get());
    auto piece = sprite("Piece", "test_square", {0, 0, 0});
    piece->transform().setParent(&holder->transform(), false);
    sprite("Free", "test_square", {0, 0, 1})->color = {0, 0, 1, 1};  // outside the tree: never clipped
    auto at = [](int x, int y) { return pixel(pf::headless::renderImage(100, 100), x, y); };
    const std::array<int, 4> white{255, 255, 255, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(at(30, 50), white);
    EXPECT_EQ(at(49, 50), white);
    EXPECT_EQ(at(50, 50), blue);
    EXPECT_EQ(at(70, 50), blue);
    // A turned quad goes through the triangle path and keeps to the clip as well.
    piece->transform().setLocalEulerAngles({0, 0, 10});
    EXPECT_EQ(at(30, 50), white);
    EXPECT_EQ(at(52, 50), blue);
    piece->transform().setLocalEulerAngles({0, 0, 0});
    // A clip below another: the top half of the left half. The box follows its object.
    auto innerClip = inner->addComponent<pf::ClipRect>();
    innerClip->area = {-5, 0, 10, 5};
    piece->transform().setParent(&inner->transform(), false);
    EXPECT_EQ(at(30, 30), white);
    EXPECT_EQ(at(30, 70), blue);
    EXPECT_EQ(at(70, 30), blue);
    auto f = pf::draw::build(100, 100);
    const pf::draw::Quad* q = f.find("Piece");
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->clipped);
    EXPECT_EQ((std::array<int, 4>{q->clip.x, q->clip.y, q->clip.w, q->clip.h}),
              (std::array<int, 4>{0, 0, 50, 50}));
    EXPECT_FALSE(f.find("Free")->clipped);
    // Picking sees what is drawn (screen points from the bottom left).
    EXPECT_EQ(f.objectsAt({30, 70}).front(), "Piece");
    EXPECT_EQ(f.objectsAt({30, 30}).front(), "Free");
    inner->transform().setLocalPosition({0, -2, 0});
    EXPECT_EQ(at(30, 55), white);
    EXPECT_EQ(at(30, 75), blue);
    // A switched-off clip clips nothing.
    innerClip->setEnabled(false);
    EXPECT_EQ(at(30, 75), white);
    EXPECT_EQ(at(70, 75), blue);
}

TEST_F(RenderTest, ChangedAreaOfAClippedQuadStaysInsideItsClip) {
    registerSquare();
    pf::setScreenSize(100, 100);
    sprite("Back", "test_back", {0, 0, 5});
    auto holder = pf::GameObject::create("Holder");
    holder->addComponent<pf::ClipRect>()->area = {-5, -5, 5, 10};
    auto piece = sprite("Piece", "test_dot", {3, 0, 0});  // wholly outside the clip
    piece->transform().setParent(&holder->transform(), false);
    piece->transform().setLocalScale({2, 2, 1});
    auto surface = [] { return SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888); };
    SDL_Surface *kept = surface(), *whole = surface();
    SDL_Renderer *keptR = SDL_CreateSoftwareRenderer(kept), *wholeR = SDL_CreateSoftwareRenderer(whole);
    auto differing = [&] {
        int n = 0;
        for (int i = 0; i < 100 * 100; ++i)
            n += static_cast<const std::uint32_t*>(kept->pixels)[i] !=
                 static_cast<const std::uint32_t*>(whole->pixels)[i];
        return n;
    };
    {
        pf::draw::Painter keptP(keptR), wholeP(wholeR);
        auto shown = pf::draw::build(100, 100);
        keptP.paint(shown);
        std::vector<pf::draw::Area> areas;
        // Moving where nothing of it shows paints nothing.
        piece->transform().setLocalPosition({3.5f, 1, 0});
        auto now = pf::draw::build(100, 100);
        ASSERT_TRUE(pf::draw::changedAreas(shown, now, areas));
        EXPECT_TRUE(areas.empty());
        // Into the clip, then the clip itself moves: the kept picture matches a whole painting.
        for (pf::Vec3 to : {pf::Vec3{-1.5f, 0.5f, 0}, pf::Vec3{0, 0, 0}}) {
            piece->transform().setLocalPosition(to);
            holder->transform().setPosition({to.x == 0 ? 1.0f : 0.0f, 0, 0});
            shown = std::move(now);
            now = pf::draw::build(100, 100);
            ASSERT_TRUE(pf::draw::changedAreas(shown, now, areas));
            ASSERT_FALSE(areas.empty());
            for (const auto& a : areas)
                EXPECT_LE(a.x + a.w, to.x == 0 ? 60 : 50);  // the right edge of the clip
            keptP.paint(now, &areas);
            wholeP.paint(now);
            SDL_RenderPresent(keptR);
            SDL_RenderPresent(wholeR);
            EXPECT_EQ(differing(), 0);
        }
    }
    SDL_DestroyRenderer(keptR);
    SDL_DestroyRenderer(wholeR);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(whole);
}

TEST_F(RenderTest, ScreenshotWritesAPngOfTheScreenSize) {
    sprite("Bg", "test_back", {0, 0, 5});
    auto t = label("Hello", 60, 0.1f);
    t->color = {1, 1, 0, 1};
    auto path = std::filesystem::temp_directory_path() /
                ("tilebloom_test_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(pf::headless::writeScreenshot(path.string(), 270, 480));
    SDL_Surface* s = pf::image_library::load(SDL_RWFromFile(path.string().c_str(), "rb"), nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 270);
    EXPECT_EQ(s->h, 480);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
    pf::log::Capture logs;
    EXPECT_FALSE(pf::headless::writeScreenshot("/nonexistent-dir/x.png", 10, 10));
    EXPECT_TRUE(logs.contains("cannot write"));
}

TEST_F(RenderTest, RecipesDrawOnFirstUseAndAReplacedRecipeIsDrawnAgain) {
    EXPECT_TRUE(pf::art::known("test_dot"));
    EXPECT_TRUE(pf::art::known("test_dot_pressed"));
    EXPECT_FALSE(pf::art::known("test_nothing_hover"));
    EXPECT_EQ(pf::art::size("test_back").y, 18);
    // Drawn at 128 pixels a unit; large sprites are capped at 768 pixels a side.
    EXPECT_EQ(pf::art::image("test_dot").w, 128);
    EXPECT_EQ(pf::art::image("test_back").h, 768);
    auto red = pixel(pf::art::image("test_dot"), 64, 64);
    EXPECT_EQ(red, (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_LT(pixel(pf::art::image("test_dot_pressed"), 64, 64)[0], 255);
    int before = pf::art::version("test_dot");
    pf::art::addRecipe("test_dot", {1, 1}, [](pf::art::kit::Canvas& c) {
        c.fillSolid([](pf::art::kit::Point) { return -1.f; }, pf::art::kit::Colour{0, 0, 1, 1});
    });
    EXPECT_GT(pf::art::version("test_dot"), before);  // texture caches refresh
    EXPECT_EQ(pixel(pf::art::image("test_dot"), 64, 64), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(pf::art::image("test_dot_pressed"), 0, 0)[0], 0);
    // A picture replaces a recipe, and a recipe a picture.
    pf::Image one;
    one.w = one.h = 1;
    one.px = {9, 9, 9, 255};
    pf::art::registerImage("test_dot", one, {2, 2});
    EXPECT_EQ(pf::art::size("test_dot").x, 2);
    EXPECT_EQ(pf::art::image("test_dot").w, 1);
    addTestRecipes();
    EXPECT_EQ(pf::art::size("test_dot").x, 1);
    EXPECT_EQ(pixel(pf::art::image("test_dot"), 64, 64), red);
}

}  // namespace
