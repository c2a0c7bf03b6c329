// The screen checks the walk runs on every screen, each on a small scene made to
// break it, and on the same scene put right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "support/map_store.h"
#include "tools/screen_checks.h"

namespace {

// One camera, 60 pixels a unit on the 540 x 960 screen; pictures of unknown sprites
// are one unit square at scale 1.
class ScreenChecks : public FreshMapStore {
  protected:
    void SetUp() override {
        FreshMapStore::SetUp();
        auto cam = pf::GameObject::create("Main Camera");
        cam->transform().setPosition({0, 0, -10});
        cam->addComponent<pf::Camera>()->orthographicSize = 8;
    }
    static pf::Ref<pf::GameObject> picture(const std::string& name, pf::GameObject* parent, pf::Vec3 at,
                                           pf::Vec3 scale) {
        auto g = pf::GameObject::create(name, parent);
        g->transform().setPosition(at);
        g->transform().setLocalScale(scale);
        g->addComponent<pf::SpriteRenderer>()->sprite = "fixture_box";
        return g;
    }
    static pf::Ref<pf::GameObject> label(const std::string& name, pf::GameObject* parent,
                                         const std::string& text, pf::Vec3 at, int fontSize = 40) {
        auto g = pf::GameObject::create(name, parent);
        g->transform().setPosition(at);
        auto t = g->addComponent<pf::TextLabel>();
        t->text = text;
        t->fontSize = fontSize;
        t->characterSize = 0.1f;
        return g;
    }
    static pf::Ref<pf::GameObject> button(const std::string& name, pf::Vec3 at, pf::Vec3 scale) {
        auto g = picture(name, nullptr, at, scale);
        g->addComponent<pf::BoxCollider>();
        return g;
    }
    static std::vector<screencheck::Fault> only(const std::vector<screencheck::Fault>& all,
                                                const std::string& check) {
        std::vector<screencheck::Fault> out;
        for (const auto& f : all)
            if (f.check == check) out.push_back(f);
        return out;
    }
    static std::string lines(const std::vector<screencheck::Fault>& faults) {
        std::string s;
        for (const auto& f : faults) s += f.line() + "\n";
        return s;
    }
};

TEST_F(ScreenChecks, ALabelOutOfItsBoxOffTheScreenOrTooSmallIsAFault) {
    auto box = picture("box", nullptr, {0, 0, 1}, {4, 1, 1});
    auto words = label("words", box.get(), "Fits", {0, 0, 0});
    pf::step();
    EXPECT_TRUE(screencheck::checkLabels(screencheck::look()).empty())
        << lines(screencheck::checkLabels(screencheck::look()));

    // Moved half out of its box.
    words->transform().setPosition({2, 0, 0});
    pf::step();
    auto faults = screencheck::checkLabels(screencheck::look());
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_EQ(faults[0].path, "box/words");
    EXPECT_NE(faults[0].what.find("wider than its box box"), std::string::npos) << faults[0].what;

    // Past the screen's edge (4.5 units from the middle), with no box under it.
    words->transform().setParent(nullptr);
    words->transform().setPosition({4.4f, 5, 0});
    pf::step();
    faults = screencheck::checkLabels(screencheck::look());
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_NE(faults[0].what.find("out of the screen"), std::string::npos) << faults[0].what;

    // Longer than its box, which is inside the screen: cut off by the edge all the same.
    words->transform().setParent(&box->transform());
    words->transform().setLocalPosition({0, 0, 0});
    words->getComponent<pf::TextLabel>()->text = "Far too long to fit on it";
    box->transform().setPosition({0.4f, 0, 1});
    pf::step();
    faults = screencheck::checkLabels(screencheck::look());
    EXPECT_NE(lines(faults).find("out of the screen"), std::string::npos) << lines(faults);
    words->getComponent<pf::TextLabel>()->text = "Fits";
    // The box past the edge with it (a map's node scrolled there): a drag brings both in.
    box->transform().setPosition({0, 9.8f, 1});
    pf::step();
    faults = screencheck::checkLabels(screencheck::look());
    EXPECT_TRUE(faults.empty()) << lines(faults);
    words->transform().setParent(nullptr);
    box->transform().setPosition({0, 0, 1});

    // Too small to read: a 12-pixel font has capitals under 14 pixels.
    words->transform().setPosition({0, 5, 0});
    words->getComponent<pf::TextLabel>()->fontSize = 12;
    pf::step();
    faults = screencheck::checkLabels(screencheck::look());
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_NE(faults[0].what.find("under 14"), std::string::npos) << faults[0].what;
}

TEST_F(ScreenChecks, ABoxHangingOutOfItsPanelIsAFault) {
    auto panel = pf::GameObject::create("panel");
    panel->transform().setPosition({0, 0, 1});
    panel->transform().setLocalScale({4, 4, 1});
    panel->addComponent<pf::SpriteRenderer>()->sprite = "panel_fixture";
    auto box = picture("box", nullptr, {0, -1, 0.5f}, {3, 1, 1});
    label("words", box.get(), "In", {0, -1, 0});
    pf::step();
    EXPECT_TRUE(screencheck::checkLabels(screencheck::look()).empty());
    box->transform().setPosition({0, -1.8f, 0.5f});
    box->transform().find("words")->setPosition({0, -1.8f, 0});
    pf::step();
    const auto faults = screencheck::checkLabels(screencheck::look());
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_NE(faults[0].what.find("hangs out of its panel panel"), std::string::npos) << faults[0].what;
}

TEST_F(ScreenChecks, AStaleCountIsAFault) {
    pf::prefs::setInt("GAMEKEY4COINS", 400);
    auto coins = label("totalcoins", nullptr, "400", {0, 0, 0});
    pf::step();
    EXPECT_TRUE(screencheck::checkNumbers(screencheck::look()).empty());
    coins->getComponent<pf::TextLabel>()->text = "500";
    pf::step();
    const auto faults = screencheck::checkNumbers(screencheck::look());
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_EQ(faults[0].what, "shows \"500\", the store holds \"400\"");
}

TEST_F(ScreenChecks, CoveredOverlappingAndUnreachableButtonsAreFaults) {
    button("left", {-2, 0, 0}, {2, 1, 1});
    auto right = button("right", {2, 0, 0}, {2, 1, 1});
    pf::step();
    EXPECT_TRUE(screencheck::checkButtons(screencheck::look()).empty())
        << lines(screencheck::checkButtons(screencheck::look()));

    // A picture over a button's middle.
    auto pill = picture("pill", nullptr, {2.3f, 0, -1}, {1, 1, 1});
    pf::step();
    auto faults = screencheck::checkButtons(screencheck::look());
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_EQ(faults[0].path, "right");
    EXPECT_NE(faults[0].what.find("middle under pill"), std::string::npos) << faults[0].what;
    pf::destroy(pill);

    // Two buttons over each other.
    right->transform().setPosition({-1, 0, 0});
    pf::step();
    faults = screencheck::checkButtons(screencheck::look());
    ASSERT_FALSE(faults.empty());
    bool overlap = false;
    for (const auto& f : faults) overlap |= f.what.find("overlaps") != std::string::npos;
    EXPECT_TRUE(overlap) << lines(faults);
    right->transform().setPosition({2, 0, 0});

    // An unseen collider in front takes the press meant for a button.
    auto catcher = pf::GameObject::create("catcher");
    catcher->transform().setPosition({-2, 0, -2});
    catcher->addComponent<pf::BoxCollider>();
    pf::step();
    faults = screencheck::checkButtons(screencheck::look());
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_EQ(faults[0].path, "left");
    EXPECT_NE(faults[0].what.find("reaches catcher"), std::string::npos) << faults[0].what;
    pf::destroy(catcher);

    // A dimmer over every button: what it covers must take no press.
    auto dimmer = picture("dimmer", nullptr, {0, 0, -3}, {9, 16, 1});
    pf::step();
    faults = screencheck::checkButtons(screencheck::look());
    ASSERT_EQ(faults.size(), 2u) << lines(faults);
    EXPECT_NE(faults[0].what.find("covered yet a press"), std::string::npos) << faults[0].what;
    dimmer->addComponent<pf::BoxCollider>()->size = {1, 1, 1};
    pf::step();
    EXPECT_TRUE(screencheck::checkButtons(screencheck::look()).empty())
        << lines(screencheck::checkButtons(screencheck::look()));
}

// Presses: a button that writes a value, one that says why not, and one that does neither.
class Writes : public pf::Component {
  public:
    void onPointerDown() override { pf::prefs::setInt("fixturePressed", 1); }
};
class SaysWhyNot : public pf::Component {
  public:
    void onPointerDown() override { pf::log::info("that is not ready yet"); }
};

TEST_F(ScreenChecks, AButtonThatAnswersNothingIsDead) {
    button("writes", {-2, 3, 0}, {2, 1, 1})->addComponent<Writes>();
    button("says", {2, 3, 0}, {2, 1, 1})->addComponent<SaysWhyNot>();
    button("dead", {0, -3, 0}, {2, 1, 1});
    pf::step();
    const auto faults = screencheck::checkDeadButtons(screencheck::look());
    ASSERT_EQ(faults.size(), 1u) << lines(faults);
    EXPECT_EQ(faults[0].path, "dead");
    // The presses were made in copies: this store saw none of them.
    EXPECT_FALSE(pf::prefs::hasKey("fixturePressed"));
}

TEST_F(ScreenChecks, WarningsAndErrorsAreFaultsUnlessTheRoadAsksForThem) {
    std::vector<pf::log::Capture::Line> lines{{pf::log::Level::Info, "fine"},
                                              {pf::log::Level::Warning, "no friends service"},
                                              {pf::log::Level::Error, "the store is read-only"}};
    EXPECT_EQ(screencheck::checkLog(lines).size(), 2u);
    EXPECT_EQ(screencheck::checkLog(lines, {"read-only"}).size(), 1u);
}

}  // namespace
