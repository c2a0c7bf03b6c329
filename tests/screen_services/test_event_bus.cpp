/*
 * Drives the event bus through one manager, made by loading scene BusA, and checks what reaches
 * the listeners. Each listener is a game object with an Ear, which the bus calls by method name
 * and which appends a line to the shared g_heard list. The tests dispatch events, then compare
 * that list, the log lines and the registration table. The manager keeps static state, so the
 * fixture resets both world and statics before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/log.h"
#include "screen_services/CustomEvent.h"
#include "screen_services/EventManager.h"

namespace {

// Shared by all Ears, so its order is the order of delivery across listeners. It grows until
// cleared, hence the clears between dispatches.
std::vector<std::string> g_heard;

// Records what it hears; it can also change the bus while an event is delivered.
class Ear : public pf::Component {
  public:
    // Empty unless a test sets it. It runs after the entry is written, so a listener that alters
    // the bus is still recorded first.
    std::function<void()> whileHearing;
    // The number comes from the event the bus is delivering, not from a parameter: n = 7 gives
    // "A:go:7", a missing n falls back to an empty Arg and gives "A:go:0", and no current event
    // gives "-".
    void hear(const std::string& type) {
        const CustomEvent* e = EventManager::deliveredEvent();
        g_heard.push_back(
            gameObject().name() + ":" + type + ":" +
            (e ? std::to_string(pf::argInt(e->arguments().count("n") ? e->arguments().at("n") : pf::Arg{}))
               : "-"));
        if (whileHearing) whileHearing();
    }
    PF_METHODS(Ear, pf::Component, PF_M(Ear, hear))
};

class EventBus : public ::testing::Test {
  protected:
    // Scenes must be registered before they are loaded, and loading BusA is what fills
    // EventManager::instance. If the assertion fails, gtest skips the test body, so the tests can
    // use bus unchecked.
    void SetUp() override {
        pf::resetWorld();
        EventManager::resetStatics();
        g_heard.clear();
        pf::registerScene("BusA", 92,
                          [] { pf::GameObject::create("EventManager")->addComponent<EventManager>(); });
        pf::registerScene("BusB", 93, [] {});
        pf::loadSceneNow("BusA");
        bus = EventManager::instance;
        ASSERT_TRUE(bus.alive());
    }
    void TearDown() override {
        pf::resetWorld();
        EventManager::resetStatics();
    }
    pf::Ref<pf::GameObject> ear(const std::string& name) {
        auto g = pf::GameObject::create(name);
        g->addComponent<Ear>();
        return g;
    }
    // Taken once in SetUp, so it keeps pointing at the first manager even when instance changes.
    pf::Ref<EventManager> bus;
};

TEST_F(EventBus, DeliversToPresentActiveListenersInOrderAndAlwaysAnswersFalse) {
    auto a = ear("A"), b = ear("B"), c = ear("C");
    EXPECT_TRUE(bus->addEventListener("go", a, "hear"));
    EXPECT_TRUE(bus->addEventListener("go", b, "hear"));
    EXPECT_TRUE(bus->addEventListener("go", c, "noSuchMethod"));  // passed over quietly
    // The entry is named after the object's id, not after "A".
    EXPECT_EQ(bus->listeners().at("go")[0].name, std::to_string(a->id()));
    b->setActive(false);

    pf::log::Capture logs;
    CustomEvents e("go");
    e.arguments()["n"] = 7;
    // False comes back although A heard the event, so the result says nothing about delivery.
    EXPECT_FALSE(bus->dispatchEvent(e));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A:go:7"}));
    // The log counts registrations, not deliveries: A heard it, B is inactive and C has no such
    // method.
    EXPECT_EQ(logs.count("Event Manager: Event go dispatched to 3 listeners."), 1);
    EXPECT_EQ(bus->listeners().at("go").size(), 3u);  // the inactive one stays registered
    EXPECT_EQ(EventManager::deliveredEvent(), nullptr);

    // One registration.
    bus->removeEventListener("go", b);
    bus->removeEventListener("go", c);
    bus->dispatchEvent(CustomEvent("go"));
    EXPECT_EQ(logs.count("Event Manager: Event go dispatched to 1 listener."), 1);
}

TEST_F(EventBus, NamesWithoutListenersAndRefusedRegistrations) {
    pf::log::Capture logs;
    // A recorded name without listeners logs a count of 0; a name the table lacks gets the warning
    // instead.
    EXPECT_TRUE(bus->recordEvent("empty"));
    EXPECT_FALSE(bus->dispatchEvent(CustomEvent("empty")));
    EXPECT_EQ(logs.count("Event Manager: Event empty dispatched to 0 listeners."), 1);

    EXPECT_FALSE(bus->dispatchEvent(CustomEvent("never")));
    EXPECT_EQ(logs.count("Event Manager: Event \"never\" triggered has no listeners!"), 1);
    EXPECT_FALSE(bus->checkForEvent("never"));

    auto a = ear("A");
    EXPECT_FALSE(bus->checkForListener("later", a));
    EXPECT_TRUE(bus->checkForEvent("later"));  // an empty entry was recorded

    EXPECT_FALSE(bus->addEventListener("", a, "hear"));
    EXPECT_FALSE(bus->addEventListener("x", {}, "hear"));
    EXPECT_EQ(logs.count("Event Manager: AddListener failed due to no listener or event name specified."), 2);
    EXPECT_TRUE(bus->addEventListener("x", a, "hear"));
    // The same object is refused a second time for one event even when the method name differs.
    EXPECT_FALSE(bus->addEventListener("x", a, "other"));
    EXPECT_EQ(logs.count("Event Manager: Listener: A is already in list for event: x"), 1);

    EXPECT_FALSE(bus->removeEventListener("nothing", a));
    EXPECT_FALSE(bus->removeEventListener("later", a));
    EXPECT_TRUE(bus->addEventListener("y", a, "hear"));
    // Both lists lose A but the names x and y stay, which is why the first deleteEvent succeeds
    // and the second does not.
    bus->removeAllEventListeners(a);
    EXPECT_FALSE(bus->checkForListener("x", a));
    EXPECT_FALSE(bus->checkForListener("y", a));
    EXPECT_TRUE(bus->deleteEvent("y"));
    EXPECT_FALSE(bus->deleteEvent("y"));

    // Two kinds of line are silenced here: "never" would give the warning, and x, by now an empty
    // list, the dispatch line.
    bus->allowWarningOutputs = bus->allowDebugOutputs = false;
    pf::log::Capture quiet;
    bus->dispatchEvent(CustomEvent("never"));
    bus->dispatchEvent(CustomEvent("x"));
    EXPECT_EQ(quiet.lines().size(), 0u);
}

TEST_F(EventBus, ChangesDuringDeliveryApplyFromTheNextEvent) {
    auto a = ear("A"), b = ear("B"), late = ear("Late");
    bus->addEventListener("go", a, "hear");
    bus->addEventListener("go", b, "hear");
    // A removes B and adds Late while "go" is delivered.
    a->getComponent<Ear>()->whileHearing = [&] {
        // The check makes the swap happen once. B still hears the first event because the delivery
        // under way keeps its listeners; the second event goes to A and Late.
        if (bus->checkForListener("go", b)) {
            bus->removeEventListener("go", b);
            bus->addEventListener("go", late, "hear");
        }
    };
    bus->dispatchEvent(CustomEvent("go"));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A:go:0", "B:go:0"}));
    g_heard.clear();
    bus->dispatchEvent(CustomEvent("go"));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A:go:0", "Late:go:0"}));

    // A listener that destroys another during delivery: the destroyed one is skipped.
    g_heard.clear();
    a->getComponent<Ear>()->whileHearing = [&] { pf::destroy(late); };
    bus->dispatchEvent(CustomEvent("go"));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A:go:0", "Late:go:0"}));  // destroy waits for the frame end
    pf::step();
    g_heard.clear();
    bus->dispatchEvent(CustomEvent("go"));
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A:go:0"}));
}

TEST_F(EventBus, OneKeptManagerAndCleanUpAfterLoads) {
    EXPECT_TRUE(bus->gameObject().keptAcrossLoads());
    EXPECT_TRUE(EventManager::_created);
    auto kept = ear("Kept");
    pf::dontDestroyOnLoad(*kept);
    auto gone = ear("Gone");
    bus->addEventListener("go", kept, "hear");
    bus->addEventListener("go", gone, "hear");
    bus->addEventListener("other", gone, "hear");

    pf::log::Capture logs;
    // Kept outlives the load and Gone does not, so clean-up takes "go" from 2 listeners to 1 and
    // "other" from 1 to 0.
    pf::loadSceneNow("BusA");  // its manager destroys itself
    pf::step();
    EXPECT_EQ(logs.count("Only a single instance of EventManager should exists!"), 1);
    EXPECT_EQ(pf::findObjectsOfType<EventManager>().size(), 1u);
    EXPECT_EQ(EventManager::instance.get(), bus.get());
    EXPECT_EQ(bus->listeners().at("go").size(), 1u);
    EXPECT_TRUE(bus->checkForEvent("other"));  // emptied names stay
    EXPECT_TRUE(bus->listeners().at("other").empty());

    bus->allowAutoCleanUp = false;
    auto stale = ear("Stale");
    bus->addEventListener("go", stale, "hear");
    // With clean-up off, the entry of the vanished Stale remains beside Kept, which makes 2.
    pf::loadSceneNow("BusB");
    EXPECT_EQ(bus->listeners().at("go").size(), 2u);

    pf::sendApplicationQuit();
    EXPECT_TRUE(bus->listeners().empty());
}

TEST_F(EventBus, WithoutTheSingletonRuleEachManagerServesItsScene) {
    auto g = pf::GameObject::create("Local");
    // Deactivating first holds set-up back; otherwise it would run before allowSingleton could be
    // cleared.
    g->setActive(false);
    auto m = g->addComponent<EventManager>();
    m->allowSingleton = false;
    g->setActive(true);  // set-up runs on the first activation, with the switch already set
    pf::step();
    EXPECT_TRUE(m.alive());
    EXPECT_FALSE(m->gameObject().keptAcrossLoads());
    // The newer manager takes instance over from the one made in SetUp.
    EXPECT_EQ(EventManager::instance.get(), m.get());
}

TEST_F(EventBus, SampleEventName) {
    CustomEvents e(CustomEvents::event01);
    EXPECT_EQ(e.type(), "testevent");
    EXPECT_TRUE(e.arguments().empty());
}

}  // namespace
