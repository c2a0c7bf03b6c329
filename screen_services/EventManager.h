#pragma once
// A small publish-and-subscribe service for scene objects: an object registers
// under an event name with the name of one of its methods, and dispatching an
// event of that name calls that method on every registered object that is
// still there and active. The first manager of a run is kept across loads.
#include <map>
#include <string>
#include <vector>

#include "platform/core.h"
#include "screen_services/CustomEvent.h"

struct EventListener {
    std::string name;  // the object's instance number, by which it is recognised
    pf::Ref<pf::GameObject> listener;
    std::string function;
};

class EventManager : public pf::Component {
  public:
    bool allowSingleton = true;
    bool allowWarningOutputs = true;
    bool allowDebugOutputs = true;
    bool allowAutoCleanUp = true;

    static inline pf::Current<EventManager> instance;
    static inline bool _created;

    void awake() override;
    void onApplicationQuit() override;

    bool addEventListener(const std::string& eventType, const pf::Ref<pf::GameObject>& listener,
                          const std::string& function);
    bool removeEventListener(const std::string& eventType, const pf::Ref<pf::GameObject>& listener);
    void removeAllEventListeners(const pf::Ref<pf::GameObject>& listener);
    // Receivers get the event's name as the argument of the call; the whole
    // event is readable through deliveredEvent() while the call runs.
    bool dispatchEvent(const CustomEvent& evt);
    bool checkForEvent(const std::string& eventType) const;
    bool checkForListener(const std::string& eventType, const pf::Ref<pf::GameObject>& listener);
    bool deleteEvent(const std::string& eventType);
    bool recordEvent(const std::string& eventType);
    bool recordListener(const std::string& eventType, const pf::Ref<pf::GameObject>& listener,
                        const std::string& function);
    void Setup() {}

    // The event being delivered, or nullptr outside a delivery.
    static const CustomEvent* deliveredEvent() { return delivering_; }
    const std::map<std::string, std::vector<EventListener>>& listeners() const { return _listeners; }

    static void resetStatics();

  private:
    void warn(const std::string& text) const;
    void cleanUp();
    std::map<std::string, std::vector<EventListener>> _listeners;
    static inline const CustomEvent* delivering_;
};
