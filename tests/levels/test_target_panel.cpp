// The head-up boxes' entrance on the level's first frame.
#include <gtest/gtest.h>

#include <string>

#include "levels/targetPanelScript.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/tween.h"
#include "screen_services/UIResolutionSet.h"

namespace {

// Every box springs in 0.4 s to its resting place in the row's own frame, x and
// scales times the multiplier, y and the other axes left alone; a box waiting
// hidden still arrives.
TEST(HeadUpEntrance, SpringsEveryBoxToItsPlaceInTheRowsFrame) {
    pf::headless::install();
    pf::resetWorld();
    UIResolutionSet::Multiplier = 1.25f;
    auto row = pf::GameObject::create("row");
    row->transform().setPosition({3, 2, -5});
    row->transform().setLocalScale({0.5f, 0.5f, 1});
    auto part = [&](const std::string& name, float x, float y) {
        auto g = pf::GameObject::create(name, row.get());
        g->transform().setLocalPosition({x, y, 0.1f});
        g->transform().setLocalScale({0, 0, 1});
        return g;
    };
    auto scoreBox = part("scoreBox", -30, 0), scoreTxt = part("Scoretxt", -30, -0.5f);
    auto movesBox = part("movesBox", 30, 0);
    movesBox->transform().setLocalScale({2, 3, 1});
    auto panel = row->addComponent<targetPanelScript>();
    panel->panelBackGround = part("strip", 0.6f, 0);
    panel->movesTxt = part("moves", 30, -0.5f);
    panel->movesLbl = part("caption", 30, 0.9f);
    panel->timeTxt = part("clock", 30, -0.5f);
    panel->timeTxt->setActive(false);  // a level without a clock hides it at once
    pf::step();
    pf::stepSeconds(0.4);
    const float m = 1.25f;
    struct Place {
        pf::Ref<pf::GameObject> g;
        pf::Vec3 at, scale;
    } places[] = {
        {panel->panelBackGround, {0.6f, 0, 0.1f}, {3.5f * m, 3.5f * m, 1}},
        {scoreBox, {-7.4f * m, 0, 0.1f}, {3.7f * m, 3.5f * m, 1}},
        {scoreTxt, {-7.4f * m, -0.5f, 0.1f}, {0, 0, 1}},
        {movesBox, {8.4f * m, 0, 0.1f}, {2, 3, 1}},
        {panel->movesLbl, {8.5f * m, 0.9f, 0.1f}, {0, 0, 1}},
        {panel->movesTxt, {8.4f * m, -0.5f, 0.1f}, {0, 0, 1}},
        {panel->timeTxt, {8.4f * m, -0.5f, 0.1f}, {0, 0, 1}},
    };
    for (const Place& p : places) {
        const pf::Vec3 at = p.g->transform().localPosition(), s = p.g->transform().localScale();
        EXPECT_FALSE(pf::tween::isTweening(*p.g)) << p.g->name();
        EXPECT_NEAR(at.x, p.at.x, 1e-3f) << p.g->name();
        EXPECT_NEAR(at.y, p.at.y, 1e-3f) << p.g->name();
        EXPECT_NEAR(at.z, p.at.z, 1e-3f) << p.g->name();
        EXPECT_NEAR(s.x, p.scale.x, 1e-3f) << p.g->name();
        EXPECT_NEAR(s.y, p.scale.y, 1e-3f) << p.g->name();
    }
}

}  // namespace
