/*
 * Delivers named events to game objects by sending each registered one a message. Listeners are
 * held in one list per event name, and an object is recognised by its id. Registering passes
 * through a duplicate check that also creates the event's entry; dispatching works on a copy of
 * the list and exposes the full event through a shared pointer while receivers run. In singleton
 * mode the first manager is kept across scenes and can drop dead listeners after each load.
 */
#include "screen_services/EventManager.h"

#include <algorithm>

#include "platform/log.h"

namespace {
// Ids tell apart two objects that have the same name. The reference must not be null.
std::string idOf(const pf::Ref<pf::GameObject>& g) { return std::to_string(g->id()); }
}  // namespace

void EventManager::awake() {
    if (_created && allowSingleton) {
        if (instance.alive() && instance->allowWarningOutputs)
            pf::log::warning("Only a single instance of " + gameObject().name() + " should exists!");
        pf::destroy(gameObject());
        return;
    }
    if (!_created && allowSingleton) {
        pf::dontDestroyOnLoad(gameObject());
        pf::setCurrent(instance, *this);
        _created = true;
        // The callback holds its own reference and tests it, because the manager may be gone when
        // a scene loads.
        const pf::Ref<EventManager> me = instance;
        pf::addSceneLoadedListener(self(), [me](const std::string&) {
            if (me.alive() && me->allowAutoCleanUp) me->cleanUp();
        });
        return;
    }
    // Reached only with allowSingleton off: the newest manager becomes the current one and is not
    // kept across loads.
    pf::setCurrent(instance, *this);
}

void EventManager::onApplicationQuit() { _listeners.clear(); }

void EventManager::warn(const std::string& text) const {
    if (allowWarningOutputs) pf::log::warning(text);
}

// Removes dead listeners but leaves the event names, so an event whose list is now empty still
// counts as recorded.
void EventManager::cleanUp() {
    for (auto& [name, list] : _listeners)
        std::erase_if(list, [](const EventListener& l) { return !l.listener.alive(); });
}

bool EventManager::addEventListener(const std::string& eventType, const pf::Ref<pf::GameObject>& listener,
                                    const std::string& function) {
    if (eventType.empty() || !listener.alive()) {
        warn("Event Manager: AddListener failed due to no listener or event name specified.");
        return false;
    }
    recordEvent(eventType);
    return recordListener(eventType, listener, function);
}

bool EventManager::recordListener(const std::string& eventType, const pf::Ref<pf::GameObject>& listener,
                                  const std::string& function) {
    // One entry per object and event, whatever the function: registering the same object again
    // with another function is refused and the first function stays.
    if (checkForListener(eventType, listener)) {
        warn("Event Manager: Listener: " + listener->name() + " is already in list for event: " + eventType);
        return false;
    }
    _listeners[eventType].push_back(EventListener{idOf(listener), listener, function});
    return true;
}

bool EventManager::removeEventListener(const std::string& eventType,
                                       const pf::Ref<pf::GameObject>& listener) {
    auto it = _listeners.find(eventType);
    if (it == _listeners.end() || listener.isNull()) return false;
    const std::string id = idOf(listener);
    auto& list = it->second;
    auto hit = std::find_if(list.begin(), list.end(), [&](const EventListener& l) { return l.name == id; });
    if (hit == list.end()) return false;
    list.erase(hit);
    return true;
}

void EventManager::removeAllEventListeners(const pf::Ref<pf::GameObject>& listener) {
    if (listener.isNull()) return;
    const std::string id = idOf(listener);
    for (auto& [name, list] : _listeners)
        std::erase_if(list, [&](const EventListener& l) { return l.name == id; });
}

bool EventManager::dispatchEvent(const CustomEvent& evt) {
    auto it = _listeners.find(evt.type());
    if (it == _listeners.end()) {
        warn("Event Manager: Event \"" + evt.type() + "\" triggered has no listeners!");
        return false;
    }
    // Changes made by the receivers apply from the next event on.
    const std::vector<EventListener> list = it->second;
    if (allowDebugOutputs)
        pf::log::info("Event Manager: Event " + evt.type() + " dispatched to " + std::to_string(list.size()) +
                      (list.size() == 1 ? " listener." : " listeners."));
    // Receivers get just the event name as the message argument, so delivering_ points to the
    // whole event meanwhile. Saving the outer pointer lets a receiver dispatch a second event:
    // when that one ends, the first is current again. The pointer refers to the caller's object
    // and holds only during delivery.
    const CustomEvent* outer = delivering_;
    delivering_ = &evt;
    // A listener unregistered by an earlier receiver is still in this copy and gets the event; one
    // that is dead or inactive when its turn comes is skipped.
    for (const auto& l : list)
        if (l.listener.alive() && l.listener->activeSelf()) l.listener->sendMessage(l.function, evt.type());
    delivering_ = outer;
    return false;
}

bool EventManager::checkForEvent(const std::string& eventType) const {
    // True for any recorded name, even one with no listeners.
    return _listeners.count(eventType) > 0;
}

bool EventManager::checkForListener(const std::string& eventType, const pf::Ref<pf::GameObject>& listener) {
    // Asking about a listener also records the event, so the lookup below finds an entry.
    recordEvent(eventType);
    if (listener.isNull()) return false;
    const std::string id = idOf(listener);
    const auto& list = _listeners[eventType];
    return std::any_of(list.begin(), list.end(), [&](const EventListener& l) { return l.name == id; });
}

// Drops the name together with all its listeners; false means it was not recorded.
bool EventManager::deleteEvent(const std::string& eventType) { return _listeners.erase(eventType) > 0; }

bool EventManager::recordEvent(const std::string& eventType) {
    // An existing entry keeps its listeners, so recording a name twice is harmless.
    _listeners.try_emplace(eventType);
    return true;
}

void EventManager::resetStatics() {
    instance.reset();
    // Must be cleared along with instance: if it stayed true, the next singleton would destroy
    // itself in awake.
    _created = false;
    delivering_ = nullptr;
}
