/*
 * Checks the object and component core: lifecycle hooks, lookup, messages, transforms, scenes,
 * templates and the slots that hold a current instance. Probe components write their hooks into
 * one global journal, and the tests compare its lines to prove order. Each test starts from a
 * reset world and an empty journal, then drives frames by hand with pf::step, because start,
 * update and deferred destruction happen only inside a frame.
 */
#include <gtest/gtest.h>

#include "platform/core.h"
#include "platform/log.h"

namespace {

// Records its lifecycle into a shared journal.
struct Journal {
    std::vector<std::string> lines;
};
Journal g_journal;

class Probe : public pf::Component {
  public:
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void awake() override { g_journal.lines.push_back(tag + ".awake"); }
    void onEnable() override { g_journal.lines.push_back(tag + ".enable"); }
    void start() override { g_journal.lines.push_back(tag + ".start"); }
    // Counted rather than journaled, so that frames add no lines and the last line stays the
    // latest lifecycle hook.
    void update() override { ++updates; }
    void onDisable() override { g_journal.lines.push_back(tag + ".disable"); }
    void onDestroy() override { g_journal.lines.push_back(tag + ".destroy"); }
    void Ping() { g_journal.lines.push_back(tag + ".Ping"); }
    void Count(int n) { g_journal.lines.push_back(tag + ".Count" + std::to_string(n)); }
    int updates = 0;
    // Makes Ping and Count reachable by name, which sendMessage needs.
    PF_METHODS(Probe, pf::Component, PF_M(Probe, Ping), PF_M(Probe, Count))
};

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pf::resetWorld();
        // Cleared after the reset, so that hooks run while old objects are torn down leave no
        // lines for the test.
        g_journal.lines.clear();
    }
    void TearDown() override { pf::resetWorld(); }
};

TEST_F(CoreTest, LifecycleOrderAndStartOnFirstFrame) {
    auto g = pf::GameObject::create("A");
    auto p = g->addComponent<Probe>("a");
    EXPECT_EQ(g_journal.lines, (std::vector<std::string>{"a.awake", "a.enable"}));
    // The first frame runs both start and update, hence one update already after a single step.
    pf::step();
    EXPECT_EQ(g_journal.lines.back(), "a.start");
    EXPECT_EQ(p->updates, 1);
    g->setActive(false);
    pf::step();
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(g_journal.lines.back(), "a.disable");
}

TEST_F(CoreTest, BuildBatchDefersAwakeUntilEverythingExists) {
    pf::Ref<pf::GameObject> b;
    {
        // The inner block sets the batch's lifetime: the held-back hooks run when it is destroyed
        // at the closing brace. They then run component by component, a.awake and a.enable before
        // b.awake, not all awakes first.
        pf::BuildBatch batch;
        auto a = pf::GameObject::create("A");
        a->addComponent<Probe>("a");
        b = pf::GameObject::create("B");
        b->addComponent<Probe>("b");
        EXPECT_TRUE(g_journal.lines.empty());
    }
    EXPECT_EQ(g_journal.lines, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
}

TEST_F(CoreTest, InactiveObjectAwakesOnFirstActivation) {
    auto parent = pf::GameObject::create("P");
    // The child is itself active but sits under an inactive parent, so even its awake waits until
    // the parent is switched on.
    parent->setActive(false);
    auto child = pf::GameObject::create("C", parent.get());
    child->addComponent<Probe>("c");
    EXPECT_TRUE(g_journal.lines.empty());
    parent->setActive(true);
    EXPECT_EQ(g_journal.lines, (std::vector<std::string>{"c.awake", "c.enable"}));
}

TEST_F(CoreTest, RefToDestroyedObjectStaysReadable) {
    auto g = pf::GameObject::create("Board");
    auto p = g->addComponent<Probe>("x");
    // A Ref keeps the memory of a destroyed object readable, so a non-null pointer does not prove
    // life. alive() and the bool conversion do, and both turn false once the frame has ended.
    pf::Ref<Probe> kept = p;
    pf::destroy(g);
    EXPECT_TRUE(kept.alive()) << "destroy is deferred to the end of the frame";
    pf::step();
    EXPECT_FALSE(kept.alive());
    EXPECT_FALSE(static_cast<bool>(kept));
    EXPECT_EQ(kept->tag, "x");
    EXPECT_EQ(g->name(), "Board");
    EXPECT_TRUE(pf::find("Board").isNull());
    EXPECT_EQ(g_journal.lines.back(), "x.destroy");
}

TEST_F(CoreTest, FindSeesActiveObjectsOnlyAndPaths) {
    auto root = pf::GameObject::create("Root");
    auto mid = pf::GameObject::create("Mid", root.get());
    auto leaf = pf::GameObject::create("Leaf", mid.get());
    EXPECT_EQ(pf::find("Leaf").get(), leaf.get());
    // A path without a leading slash may begin at any depth, while a leading slash ties it to a
    // root object. Mid has a parent, so "/Mid/Leaf" finds nothing.
    EXPECT_EQ(pf::find("Mid/Leaf").get(), leaf.get());
    EXPECT_EQ(pf::find("/Root/Mid/Leaf").get(), leaf.get());
    EXPECT_TRUE(pf::find("/Mid/Leaf").isNull());
    EXPECT_EQ(root->findChild("Mid/Leaf").get(), leaf.get());
    EXPECT_EQ(root->child(0).get(), mid.get());
    // Leaf's own flag is untouched; its inactive parent alone hides it from find.
    mid->setActive(false);
    EXPECT_TRUE(pf::find("Leaf").isNull());
    EXPECT_EQ(pf::findIncludingInactive("Leaf").get(), leaf.get());
}

TEST_F(CoreTest, SendMessageByNameWithArgument) {
    auto g = pf::GameObject::create("G");
    g->addComponent<Probe>("one");
    g->addComponent<Probe>("two");
    g_journal.lines.clear();
    // A message goes to both probes in the order they were added. The result tells whether any
    // component took it, so an unknown name gives false.
    EXPECT_TRUE(g->sendMessage("Ping"));
    EXPECT_TRUE(g->sendMessage("Count", 3));
    EXPECT_FALSE(g->sendMessage("Anim2"));
    EXPECT_EQ(g_journal.lines,
              (std::vector<std::string>{"one.Ping", "two.Ping", "one.Count3", "two.Count3"}));
}

TEST_F(CoreTest, TransformsParentingAndWorldPosition) {
    auto parent = pf::GameObject::create("P");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 1});
    auto child = pf::GameObject::create("C", parent.get());
    child->transform().setLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: 10 + 2 * 1 = 12 for x and 0 + 2 * 1 = 2 for
    // y.
    EXPECT_FLOAT_EQ(child->transform().position().x, 12);
    EXPECT_FLOAT_EQ(child->transform().position().y, 2);
    // With true the world placement is kept, so the child takes over the parent's factor and its
    // local scale turns from 1 to 2.
    child->transform().setParent(nullptr, true);
    EXPECT_FLOAT_EQ(child->transform().position().x, 12);
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 2);
    // Angles read back in the range from 0 to 360, so -90 becomes 270.
    parent->transform().setLocalEulerAngles({0, 0, -90});
    EXPECT_FLOAT_EQ(parent->transform().localEulerAngles().z, 270);
}

TEST_F(CoreTest, SceneLoadRequestedMidFrameHappensAtEndOfFrame) {
    int built = 0;
    pf::registerScene("One", 0, [&] { pf::GameObject::create("FromOne"); });
    pf::registerScene("Two", 1, [&] {
        ++built;
        pf::GameObject::create("FromTwo");
    });
    pf::loadSceneNow("One");
    auto kept = pf::GameObject::create("Kept");
    // Without this, Kept would go with scene One when Two is loaded.
    pf::dontDestroyOnLoad(*kept);
    struct Loader : pf::Component {
        bool after = false;
        void update() override {
            pf::loadScene("Two");
            after = !pf::find("FromOne").isNull();  // the caller's code still runs in the old scene
            pf::destroy(object());
        }
    };
    auto l = pf::GameObject::create("L")->addComponent<Loader>();
    pf::step();  // start
    // The loader destroyed itself in that frame, yet its flag can still be read through the Ref.
    EXPECT_TRUE(l->after);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(pf::currentSceneName(), "Two");
    EXPECT_TRUE(pf::find("FromOne").isNull());
    EXPECT_FALSE(pf::find("FromTwo").isNull());
    EXPECT_TRUE(kept.alive());
}

TEST_F(CoreTest, UnknownSceneLogsAndChangesNothing) {
    pf::registerScene("Only", 0, [] { pf::GameObject::create("X"); });
    pf::loadSceneNow("Only");
    // Captures the log to check that the message names the missing scene.
    pf::log::Capture cap;
    pf::loadScene("MainMenu");
    pf::step();
    EXPECT_EQ(pf::currentSceneName(), "Only");
    EXPECT_TRUE(cap.contains("MainMenu"));
    EXPECT_FALSE(pf::find("X").isNull());
}

TEST_F(CoreTest, TemplatesMakeNamedClones) {
    pf::registerTemplate("Piece", [] {
        auto g = pf::GameObject::create("Piece");
        g->addComponent<Probe>("t");
        pf::GameObject::create("Glow", g.get());
        return g;
    });
    // The clone takes the position given here, and its root gets the "(Clone)" suffix, while
    // children keep their names, so Glow is still found.
    auto c = pf::instantiate("Piece", {1, 2, 0});
    ASSERT_FALSE(c.isNull());
    EXPECT_EQ(c->name(), "Piece(Clone)");
    EXPECT_FLOAT_EQ(c->transform().position().y, 2);
    EXPECT_FALSE(c->findChild("Glow").isNull());
    EXPECT_TRUE(pf::instantiate("Nope").isNull());
    // In place: where the template itself puts the copy.
    pf::registerTemplate("Sign", [] {
        auto g = pf::GameObject::create("Sign");
        g->transform().setPosition({0, 3, -8});
        return g;
    });
    auto sign = pf::instantiateInPlace("Sign");
    ASSERT_FALSE(sign.isNull());
    EXPECT_EQ(sign->name(), "Sign(Clone)");
    EXPECT_FLOAT_EQ(sign->transform().position().y, 3);
    EXPECT_FLOAT_EQ(sign->transform().position().z, -8);
    EXPECT_TRUE(pf::instantiateInPlace("Nope").isNull());
}

TEST_F(CoreTest, ComponentsOfATypeInOrder) {
    struct Base : pf::Component {};
    struct A : Base {};
    struct B : Base {};
    auto g = pf::GameObject::create("Types");
    g->addComponent<A>();
    g->addComponent<B>();
    g->addComponent<A>();
    // Asking for a base type also returns derived components, in the order they were added: A, B,
    // A, so index 1 must be the B.
    auto all = g->getComponents<Base>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(dynamic_cast<B*>(all[1].get()), nullptr);
    EXPECT_FALSE(pf::findObjectOfType<B>().isNull());
}

// Only classes with their own per-frame bodies are visited; one that inherits or
// hides its body must still be called, in tree order among the others.
TEST_F(CoreTest, FramePassesReachInheritedAndHiddenHooks) {
    struct Ticker : pf::Component {
        std::string name;
        explicit Ticker(std::string n) : name(std::move(n)) {}
        void update() override { g_journal.lines.push_back(name + ".update"); }
    };
    // Has no update of its own; the frame pass must still find the one inherited from Ticker.
    struct Heir : Ticker {
        using Ticker::Ticker;
    };
    // The override is private here, so it can be reached only through a virtual call on the base
    // class.
    class Hidden : public pf::Component {
        void fixedUpdate() override { g_journal.lines.push_back("hidden.fixed"); }
    };
    struct Plain : pf::Component {};
    auto root = pf::GameObject::create("Root");
    root->addComponent<Plain>();
    root->addComponent<Ticker>("t1");
    auto kid = pf::GameObject::create("Kid", root.get());
    kid->addComponent<Heir>("heir");
    kid->addComponent<Hidden>();
    kid->addComponent<Plain>();
    root->addComponent<Ticker>("t2");
    pf::step();  // no fixed step falls in the first frame
    // An object's components all run before those of its children, so t2 comes before heir
    // although it was added last.
    EXPECT_EQ(g_journal.lines, (std::vector<std::string>{"t1.update", "t2.update", "heir.update"}));
    g_journal.lines.clear();
    pf::step();
    // The fixed pass comes before the update pass within a frame.
    EXPECT_EQ(g_journal.lines,
              (std::vector<std::string>{"hidden.fixed", "t1.update", "t2.update", "heir.update"}));
}

}  // namespace

namespace {
class Held : public pf::Component {
  public:
    // Static slots outlive each test's world, so what they hold at the end of a test matters to
    // the next one.
    static inline pf::Current<Held> now;
    static inline pf::Current<Held> kept{pf::keepAfterDestroy};
    static inline pf::Current<pf::GameObject> holder;
    // The latest instance to awake takes over all three slots.
    void awake() override {
        pf::setCurrent(now, *this);
        pf::setCurrent(kept, *this);
        holder = object();
    }
};
}  // namespace

// A slot lets go of what it holds once that is destroyed, whether by a destroy or with its
// scene; a newer instance that took the slot keeps it; the kept form holds on.
TEST_F(CoreTest, CurrentSlotsLetGoOfWhatIsDestroyed) {
    pf::registerScene("Here", 0, [] { pf::GameObject::create("H")->addComponent<Held>(); });
    pf::registerScene("Elsewhere", 1, [] { pf::GameObject::create("E"); });
    pf::loadSceneNow("Here");
    ASSERT_TRUE(Held::now.alive());
    ASSERT_TRUE(Held::holder.alive());
    pf::loadSceneNow("Elsewhere");
    EXPECT_TRUE(Held::now.isNull());
    EXPECT_TRUE(Held::holder.isNull());
    EXPECT_FALSE(Held::kept.isNull());  // readable, though its scene has gone
    EXPECT_FALSE(Held::kept.alive());

    auto older = pf::GameObject::create("Older")->addComponent<Held>();
    auto newer = pf::GameObject::create("Newer")->addComponent<Held>();
    // Newer holds the slot by now, so the end of the older instance must not empty it.
    pf::destroy(older);
    pf::step();
    EXPECT_EQ(Held::now.get(), newer.get());
    pf::destroy(newer->object());
    pf::step();
    EXPECT_TRUE(Held::now.isNull());
    // This slot does not let go by itself and would otherwise hold the destroyed component beyond
    // the test.
    Held::kept.reset();
}
