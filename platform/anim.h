#pragma once
// Animated characters: an Animator with named bool and int parameters, states
// that play timed clips (sprite frames and/or local transform and alpha keys),
// transitions on parameter conditions, a state query, and animation events that
// send a named message to the animator's own object. Disabling the component
// pauses the animation. Time is the scaled frame time.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core.h"

namespace pf {

struct AnimKey {
    float time = 0;
    std::optional<Vec3> position, scale, euler;  // local
    std::optional<float> alpha;                  // of the object's sprite
};

struct AnimClip {
    float length = 1;  // seconds
    bool loop = true;
    std::vector<std::pair<float, std::string>> frames;  // from this time on, this sprite
    std::vector<AnimKey> keys;                          // linear between keys
    std::vector<std::pair<float, std::string>> events;  // at this time, send this message
};

struct AnimCondition {
    enum class Op { True, False, Equals, NotEquals, Greater, Less };
    std::string param;
    Op op = Op::True;
    int value = 0;
};

struct AnimTransition {
    std::string from;  // "" from any state
    std::string to;
    std::vector<AnimCondition> conditions;  // all must hold
    float exitTime = -1;                    // normalised time of `from` to wait for; < 0 for none
};

class Animator : public Component {
  public:
    void addState(const std::string& name, AnimClip clip);  // the first one is the default
    void addTransition(AnimTransition t);
    void setDefaultState(const std::string& name);

    void setBool(const std::string& name, bool v);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int v);
    int getInteger(const std::string& name) const;

    bool isInState(std::string_view name) const { return current_ == name; }
    const std::string& currentState() const { return current_; }
    // Time in the state over its clip length (grows past 1 for clips that do not loop).
    float normalizedTime() const;
    // Jumps to a state at its start.
    void play(const std::string& state);

    // Off by default: the state is kept while the object is hidden. On: every
    // time the object is shown again the default state starts from its beginning.
    bool restartOnEnable = false;

    void start() override;
    void onEnable() override;
    void update() override;

  private:
    void enter(const std::string& state);
    void apply();
    bool holds(const AnimCondition& c) const;
    std::map<std::string, AnimClip, std::less<>> states_;
    std::vector<AnimTransition> transitions_;
    std::map<std::string, int, std::less<>> params_;
    std::string default_, current_;
    static constexpr int kMaxCyclesPerStep = 8;
    float time_ = 0;             // in the state; for looping clips, inside the current cycle
    std::int64_t loops_ = 0;     // cycles a looping clip has finished
    bool eventsAtZero_ = false;  // a fresh state fires its time-0 events on the next advance
};

}  // namespace pf
