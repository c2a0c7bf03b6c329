#pragma once
// The event that the named-event bus delivers: its name and a table of named values.
#include <map>
#include <string>

#include "platform/core.h"

class CustomEvent {
  public:
    explicit CustomEvent(std::string eventType) : _type(std::move(eventType)) {}
    virtual ~CustomEvent() = default;

    const std::string& type() const { return _type; }
    void setType(std::string t) { _type = std::move(t); }
    std::map<std::string, pf::Arg>& arguments() { return _arguments; }
    const std::map<std::string, pf::Arg>& arguments() const { return _arguments; }
    void setArguments(std::map<std::string, pf::Arg> a) { _arguments = std::move(a); }

  private:
    std::string _type;
    std::map<std::string, pf::Arg> _arguments;
};

// A sample event kind.
class CustomEvents : public CustomEvent {
  public:
    static inline const std::string event01 = "testevent";
    explicit CustomEvents(std::string eventType) : CustomEvent("") { setType(std::move(eventType)); }
};
