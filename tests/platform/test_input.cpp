#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"

namespace {

std::vector<std::string> g_calls;

// Records every pointer hook as "<object>.<hook>".
class Recorder : public pf::Component {
  public:
    void onPointerDown() override { add("down"); }
    void onPointerUp() override { add("up"); }
    void onPointerClick() override { add("click"); }
    void onPointerEnter() override { add("enter"); }
    void onPointerExit() override { add("exit"); }
    void onPointerOver() override { ++overs; }
    int overs = 0;

  private:
    void add(const char* h) { g_calls.push_back(gameObject().name() + "." + h); }
};

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        pf::input::reset();
        pf::headless::install();
        pf::setScreenSize(540, 960);
        g_calls.clear();
        cam_ = camera("Main Camera", 0, ~0u);
    }
    void TearDown() override {
        pf::resetWorld();
        pf::input::reset();
        pf::setBackend(nullptr);
        pf::setSpriteSizeProvider({});
        pf::setTextSizeProvider({});
    }
    static pf::Ref<pf::Camera> camera(const std::string& name, float depth, unsigned mask) {
        auto g = pf::GameObject::create(name);
        g->transform().setPosition({0, 0, -10});
        auto c = g->addComponent<pf::Camera>();
        c->orthographicSize = 5;
        c->depth = depth;
        c->cullingMask = mask;
        return c;
    }
    // A collider object with a recorder; colliderZ offsets the box from the object.
    static pf::Ref<pf::GameObject> target(const std::string& name, pf::Vec3 pos, float colliderZ = 0,
                                          int layer = 0) {
        auto g = pf::GameObject::create(name);
        g->transform().setPosition(pos);
        g->setLayer(layer);
        auto c = g->addComponent<pf::BoxCollider>();
        c->size = {1, 1, 0.1f};
        c->center = {0, 0, colliderZ};
        g->addComponent<Recorder>();
        return g;
    }
    // Screen point of a world point through the main camera.
    pf::Vec2 at(pf::Vec3 w) const {
        auto s = cam_->worldToScreenPoint(w);
        return {s.x, s.y};
    }
    pf::Ref<pf::Camera> cam_;
};

TEST_F(InputTest, RayPicksTheNearestColliderWhateverTheCreationOrder) {
    // The panel's collider sits 10 units behind its visual; the piece in the same cell takes the tap.
    for (bool panelFirst : {true, false}) {
        pf::resetWorld();
        pf::input::reset();
        g_calls.clear();
        cam_ = camera("Main Camera", 0, ~0u);
        if (panelFirst) target("Panel", {1, 1, 0}, 10);
        target("Piece", {1, 1, 0});
        if (!panelFirst) target("Panel", {1, 1, 0}, 10);
        auto hit = pf::input::pick(at({1, 1, 0}));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name(), "Piece");
        pf::input::injectPointerDown(at({1.2f, 0.8f, 0}));
        pf::step();
        EXPECT_EQ(g_calls, std::vector<std::string>{"Piece.down"}) << "panel first: " << panelFirst;
    }
}

TEST_F(InputTest, PickingFollowsCamerasLayersAndActiveColliders) {
    // A higher camera sees layer 3 only; its object wins although it is farther away.
    camera("Overlay Camera", 5, 1u << 3);
    cam_->cullingMask = ~(1u << 3);
    target("Near", {0, 0, -5});
    target("Overlay", {0, 0, 20}, 0, 3);
    EXPECT_EQ(pf::input::pick(at({0, 0, 0}))->object->name(), "Overlay");

    pf::find("Overlay")->setActive(false);
    EXPECT_EQ(pf::input::pick(at({0, 0, 0}))->object->name(), "Near");
    pf::find("Near")->getComponent<pf::BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(pf::input::pick(at({0, 0, 0})).has_value());

    // A turned collider is hit inside its turned box only.
    auto d = target("Diamond", {1, -2, 0});
    d->transform().setLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(pf::input::pick(at({1.6f, -2, 0})).has_value());        // inside the diamond's tip
    EXPECT_FALSE(pf::input::pick(at({1.45f, -1.55f, 0})).has_value());  // inside the unturned square only

    // A box scaled to nothing is hit nowhere, not even where an unscaled one would be.
    auto gone = target("Gone", {3, 3, -8});
    gone->transform().setLocalScale({0, 0, 1});
    EXPECT_FALSE(pf::input::pick(at({0, 0, 0})).has_value());
    EXPECT_FALSE(pf::input::pick(at({3, 3, 0})).has_value());
}

TEST_F(InputTest, ReleaseGoesToThePressedObjectAndClickOnlyOverIt) {
    target("A", {-2, 0, 0});
    target("B", {2, 0, 0});
    struct Case {
        pf::Vec3 releaseAt;
        std::vector<std::string> expected;
    } cases[] = {
        {{-2, 0, 0}, {"A.down", "A.up", "A.click"}},
        {{2, 0, 0}, {"A.down", "A.exit", "B.enter", "A.up"}},  // over B: A gets the release, nobody the click
        {{0, 3, 0}, {"A.down", "A.exit", "A.up"}},             // over nothing
    };
    for (const auto& c : cases) {
        g_calls.clear();
        pf::input::injectPointerDown(at({-2, 0, 0}));
        pf::step();
        pf::input::injectPointerMove(at(c.releaseAt));
        pf::step();
        pf::input::injectPointerUp(at(c.releaseAt));
        pf::step();
        // Park the pointer away from both so the next case starts clean.
        pf::input::injectPointerMove(at({0, -4, 0}));
        pf::step();
        std::vector<std::string> got(g_calls.begin(),
                                     g_calls.begin() + std::min(g_calls.size(), c.expected.size()));
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(InputTest, EnterFiresOnlyWhileHeldAndOverEveryFrame) {
    target("A", {-1, 0, 0});
    target("B", {1, 0, 0});
    // Moving without a press: exit and over, no enter.
    pf::input::injectPointerMove(at({-1, 0, 0}));
    pf::step();
    pf::input::injectPointerMove(at({1, 0, 0}));
    pf::stepFrames(3);
    EXPECT_EQ(g_calls, std::vector<std::string>{"A.exit"});
    EXPECT_GE(pf::find("B")->getComponent<Recorder>()->overs, 3);

    // Dragging from B onto A enters A; the press itself is not an enter.
    g_calls.clear();
    pf::input::injectPointerDown(at({1, 0, 0}));
    pf::step();
    pf::input::injectPointerMove(at({-1, 0, 0}));
    pf::step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"B.down", "B.exit", "A.enter"}));
    EXPECT_EQ(pf::input::pressed()->name(), "B");
    EXPECT_EQ(pf::input::hovered()->name(), "A");
}

TEST_F(InputTest, PolledPointerKeysAxisAndTouch) {
    pf::input::injectPointerDown({100, 200});
    pf::step();
    EXPECT_TRUE(pf::input::pointerDown());
    EXPECT_TRUE(pf::input::pointerHeld());
    EXPECT_EQ(pf::input::pointerPosition().x, 100);
    pf::step();
    EXPECT_FALSE(pf::input::pointerDown());
    EXPECT_TRUE(pf::input::pointerHeld());
    pf::input::injectPointerRelease();
    pf::step();
    EXPECT_TRUE(pf::input::pointerUp());
    EXPECT_FALSE(pf::input::pointerHeld());

    pf::input::injectKey(pf::input::Key::A, true);
    pf::step();
    EXPECT_TRUE(pf::input::keyDown(pf::input::Key::A));
    pf::step();
    EXPECT_FALSE(pf::input::keyDown(pf::input::Key::A));
    EXPECT_TRUE(pf::input::keyHeld(pf::input::Key::A));

    // The axis ramps towards the key and falls back when it is let go.
    pf::input::injectKey(pf::input::Key::Up, true);
    pf::step();
    float first = pf::input::axis("Vertical");
    pf::stepFrames(30);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1);
    EXPECT_FLOAT_EQ(pf::input::axis("Vertical"), 1);
    pf::input::injectKey(pf::input::Key::Up, false);
    pf::input::injectKey(pf::input::Key::S, true);
    pf::step();
    EXPECT_LE(pf::input::axis("Vertical"), 0);  // reversing snaps through zero
    EXPECT_EQ(pf::input::axis("Nonsense"), 0);

    // Touch phases and movement; a second finger is ignored with multi-touch off.
    pf::input::setMultiTouch(false);
    pf::input::injectTouch(7, pf::input::TouchPhase::Began, {10, 10});
    pf::input::injectTouch(8, pf::input::TouchPhase::Began, {50, 50});
    pf::step();
    ASSERT_EQ(pf::input::touchCount(), 1);
    EXPECT_EQ(pf::input::touch(0).phase, pf::input::TouchPhase::Began);
    pf::input::injectTouch(7, pf::input::TouchPhase::Moved, {15, 22});
    pf::step();
    EXPECT_EQ(pf::input::touch(0).phase, pf::input::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(pf::input::touch(0).deltaPosition.y, 12);
    pf::step();
    EXPECT_EQ(pf::input::touch(0).phase, pf::input::TouchPhase::Stationary);
    EXPECT_FLOAT_EQ(pf::input::touch(0).deltaPosition.x, 0);
    pf::input::injectTouch(7, pf::input::TouchPhase::Ended, {15, 22});
    pf::step();
    EXPECT_EQ(pf::input::touch(0).phase, pf::input::TouchPhase::Ended);
    pf::step();
    EXPECT_EQ(pf::input::touchCount(), 0);
}

TEST_F(InputTest, PressAndClickTheObjectNamed) {
    target("okBtn", {0, -2, 0});
    EXPECT_TRUE(pf::input::clickObject("okBtn"));
    pf::step();
    EXPECT_EQ(g_calls, std::vector<std::string>{"okBtn.down"});
    pf::step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"okBtn.down", "okBtn.up", "okBtn.click"}));

    pf::log::Capture logs;
    EXPECT_FALSE(pf::input::pressObject("noSuchButton"));
    EXPECT_TRUE(logs.contains("noSuchButton"));
}

TEST_F(InputTest, ARestingPointerSeesWhatChangesUnderIt) {
    auto a = target("A", {3, 0, 0});
    auto b = target("B", {-3, 0, -1});
    pf::input::injectPointerMove(at({0, 0, 0}));
    pf::step();
    EXPECT_TRUE(pf::input::hovered().isNull());
    auto hovered = [] {
        return pf::input::hovered().isNull() ? std::string() : pf::input::hovered()->name();
    };
    a->transform().setPosition({0, 0, 0});  // moved under the pointer
    pf::step();
    EXPECT_EQ(hovered(), "A");
    b->getComponent<pf::BoxCollider>()->size = {7, 1, 0.1f};  // grown under it, and nearer
    pf::step();
    EXPECT_EQ(hovered(), "B");
    b->getComponent<pf::BoxCollider>()->setEnabled(false);
    pf::step();
    EXPECT_EQ(hovered(), "A");
    a->setLayer(3);
    cam_->cullingMask = ~(1u << 3);  // the camera stops seeing it
    pf::step();
    EXPECT_TRUE(pf::input::hovered().isNull());
    cam_->cullingMask = ~0u;
    pf::step();
    EXPECT_EQ(hovered(), "A");
    cam_->transform().setPosition({2, 0, -10});  // the view moves instead
    pf::step();
    EXPECT_TRUE(pf::input::hovered().isNull());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.exit", "B.exit", "A.exit", "A.exit"}));
}

// Moves reach a resting pointer however they come: through a parent, after the box was
// read in between, or as a layer change alone.
TEST_F(InputTest, ARestingPointerSeesMovesThroughParentsAndLayers) {
    auto holder = pf::GameObject::create("Holder");
    holder->transform().setPosition({4, 0, 0});
    auto a = target("A", {4, 0, 0});
    a->transform().setParent(&holder->transform());
    pf::input::injectPointerMove(at({0, 0, 0}));
    pf::step();
    auto hovered = [] {
        return pf::input::hovered().isNull() ? std::string() : pf::input::hovered()->name();
    };
    EXPECT_EQ(hovered(), "");
    holder->transform().setPosition({0, 0, 0});
    pf::step();
    EXPECT_EQ(hovered(), "A");
    holder->transform().setPosition({4, 0, 0});
    (void)a->transform().position();  // worked out again before the pointer looks
    pf::step();
    EXPECT_EQ(hovered(), "");
    pf::step();
    holder->transform().setLocalPosition({0, 0, 0});
    pf::step();
    EXPECT_EQ(hovered(), "A");
    cam_->cullingMask = ~(1u << 3);
    pf::step();
    EXPECT_EQ(hovered(), "A");
    a->setLayer(3);
    pf::step();
    EXPECT_EQ(hovered(), "");
    a->setLayer(0);
    pf::step();
    EXPECT_EQ(hovered(), "A");
}

// Boxes coming and going under a resting pointer, one of a class made from the box.
TEST_F(InputTest, ARestingPointerSeesBoxesComeAndGo) {
    struct Pad : pf::BoxCollider {};
    auto far = pf::GameObject::create("Far");
    far->addComponent<Pad>()->size = {1, 1, 0.1f};
    far->addComponent<Recorder>();
    pf::input::injectPointerMove(at({0, 0, 0}));
    pf::step();
    auto hovered = [] {
        return pf::input::hovered().isNull() ? std::string() : pf::input::hovered()->name();
    };
    EXPECT_EQ(hovered(), "Far");
    auto nearer = target("Near", {0, 0, -1});
    pf::step();
    EXPECT_EQ(hovered(), "Near");
    pf::destroy(nearer);
    pf::step();
    pf::step();
    EXPECT_EQ(hovered(), "Far");
    far->transform().setPosition({3, 0, 0});
    pf::step();
    EXPECT_EQ(hovered(), "");
}

}  // namespace
