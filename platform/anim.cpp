/*
 * Plays timed clips on one object and moves between them on named parameters. Game code adds
 * states and transitions, then sets parameters; update() picks at most one transition, advances
 * the clock, poses the object through apply() and only then sends the events it passed. enter() is
 * the one way into a state: it resets the clock and shows the first pose at once, while time-0
 * events wait for the next update().
 */
#include "platform/anim.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/render.h"

namespace pf {

void Animator::addState(const std::string& name, AnimClip clip) {
    // The floor keeps the length above zero, because normalizedTime() divides by it and the
    // looping walk in update() needs it to make progress.
    clip.length = std::max(1e-4f, clip.length);
    std::sort(clip.keys.begin(), clip.keys.end(),
              [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    std::sort(clip.frames.begin(), clip.frames.end());
    // Stable, so events set for the same time are sent in the order they were listed.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    states_[name] = std::move(clip);
    if (default_.empty()) default_ = name;
}

// The order of adding is the priority: update() takes the first transition that fits.
void Animator::addTransition(AnimTransition t) { transitions_.push_back(std::move(t)); }
void Animator::setDefaultState(const std::string& name) { default_ = name; }

// Bools and integers share one table, so a bool can also be tested with Equals 1, and a name never
// set reads as 0 or false.
void Animator::setBool(const std::string& name, bool v) { params_[name] = v ? 1 : 0; }
bool Animator::getBool(const std::string& name) const { return getInteger(name) != 0; }
void Animator::setInteger(const std::string& name, int v) { params_[name] = v; }
int Animator::getInteger(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0 : it->second;
}

// A looping clip of 2 s with three cycles done and time_ at 1 gives 3.5; a one-shot clip of 0.5 s
// gives 1.5 after 0.75 s.
float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end()) return 0;
    const AnimClip& c = it->second;
    return c.loop ? static_cast<float>(static_cast<double>(loops_) + time_ / c.length) : time_ / c.length;
}

void Animator::play(const std::string& state) {
    if (!states_.count(state)) {
        log::debug("animator on \"" + gameObject().name() + "\" has no state \"" + state + "\"");
        return;
    }
    enter(state);
}

void Animator::start() {
    // A state chosen by play() before the start is kept.
    if (current_.empty() && !default_.empty()) enter(default_);
}

void Animator::onEnable() {
    if (restartOnEnable && !default_.empty() && states_.count(default_)) enter(default_);
}

void Animator::enter(const std::string& state) {
    current_ = state;
    time_ = 0;
    loops_ = 0;
    eventsAtZero_ = true;
    apply();
}

bool Animator::holds(const AnimCondition& c) const {
    int v = getInteger(c.param);
    switch (c.op) {
        case AnimCondition::Op::True:
            return v != 0;
        case AnimCondition::Op::False:
            return v == 0;
        case AnimCondition::Op::Equals:
            return v == c.value;
        case AnimCondition::Op::NotEquals:
            return v != c.value;
        case AnimCondition::Op::Greater:
            return v > c.value;
        case AnimCondition::Op::Less:
            return v < c.value;
    }
    return false;
}

void Animator::update() {
    if (current_.empty()) {
        if (default_.empty()) return;
        enter(default_);
    }
    // Transitions first, on the parameters as this frame found them.
    for (const auto& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (t.from.empty() && t.to == current_) continue;  // "any state" does not restart its own target
        // With exitTime 1 a one-shot clip has to reach its end first, and a looping one has to
        // finish its first cycle.
        if (t.exitTime >= 0 && normalizedTime() < t.exitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [&](const AnimCondition& c) { return holds(c); }))
            continue;
        if (!states_.count(t.to)) continue;
        enter(t.to);
        // One change per update: a chain of transitions takes a frame for each link, and the state
        // just entered already advances by this frame's time.
        break;
    }
    const AnimClip& clip = states_.at(current_);
    float dt = deltaTime();
    // Written as a negated test so that NaN also counts as no time passed.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    // Events in (from, to], or [0, to] right after entering; looping clips wrap.
    std::vector<std::string> due;
    auto collect = [&](float a, float b, bool includeA) {
        for (const auto& [t, name] : clip.events)
            if ((includeA ? t >= a : t > a) && t <= b) due.push_back(name);
    };
    bool first = eventsAtZero_;
    eventsAtZero_ = false;
    if (!clip.loop) {
        float from = time_, to = time_ + dt;
        time_ = to;
        // time_ runs on past the end but the range stops there. With length 1, a step from 0.9 to
        // 1.1 collects up to 1, and the next range, from 1.1 to 1, is empty, so nothing fires
        // twice.
        collect(from, std::min(to, clip.length), first);
    } else {
        // time_ stays inside the cycle, so the walk works on small numbers and every
        // pass either ends the step or uses up a whole cycle end.
        const float L = clip.length;
        // With L = 1, p = 0.9 and a step of 0.25, the first pass collects (0.9, 1] and leaves
        // 0.15, and the second collects [0, 0.15].
        float p = time_, left = dt;
        bool inclusive = first;
        int walked = 0;
        while (true) {
            float room = L - p;
            if (left < room) {
                // Rounding could lift the sum to L itself; the cap keeps time_ inside the cycle.
                float to = std::min(p + left, std::nextafter(L, 0.0f));
                collect(p, to, inclusive);
                time_ = to;
                break;
            }
            collect(p, L, inclusive);
            left -= room;
            ++loops_;
            p = 0;
            inclusive = true;
            // From time 0 with L = 1 and a step of 20.5, eight cycles are walked, 12 are only
            // counted, and the last 0.5 is walked as usual, so loops_ ends at 20.
            if (++walked == kMaxCyclesPerStep && left >= L) {
                // A very long step: the whole cycles past these fire no events.
                double skipped = std::floor(static_cast<double>(left) / L);
                loops_ += static_cast<std::int64_t>(skipped);
                left = std::fmod(left, L);
            }
            if (left <= L * 1e-5f) {
                // Ended on a cycle's end (give or take the frame steps' rounding): the next
                // cycle's time 0 is the next step's.
                time_ = 0;
                eventsAtZero_ = true;
                break;
            }
        }
    }
    apply();
    // Sent last and from copied names, since a handler may call play() or destroy this object.
    for (const auto& name : due) {
        if (!isAlive()) break;
        gameObject().sendMessage(name);
    }
}

void Animator::apply() {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const AnimClip& c = it->second;
    // A one-shot clip holds its last pose.
    float t = c.loop ? time_ : std::min(time_, c.length);
    if (!c.frames.empty()) {
        const std::string* spr = &c.frames.front().second;
        for (const auto& [ft, name] : c.frames)
            if (ft <= t) spr = &name;
        if (auto r = getComponent<SpriteRenderer>(); r.alive() && r->sprite != *spr) r->sprite = *spr;
    }
    if (c.keys.empty()) return;
    // Interpolates each channel between the keys that carry it.
    auto sample = [&](auto member) -> std::optional<std::remove_reference_t<decltype(*(c.keys[0].*member))>> {
        const AnimKey* before = nullptr;
        const AnimKey* after = nullptr;
        for (const auto& k : c.keys) {
            // A key without this channel is passed over, so a scale key between two position keys
            // does not break the movement.
            if (!(k.*member)) continue;
            if (k.time <= t)
                before = &k;
            else if (!after)
                after = &k;
        }
        // No key carries the channel: the object's own value is left alone. Before the first key
        // or after the last, the nearest key's value holds.
        if (!before && !after) return std::nullopt;
        if (!before) return *(after->*member);
        if (!after || after->time <= before->time) return *(before->*member);
        float f = (t - before->time) / (after->time - before->time);
        auto a = *(before->*member), b = *(after->*member);
        return a + (b - a) * f;
    };
    if (auto p = sample(&AnimKey::position)) transform().setLocalPosition(*p);
    if (auto s = sample(&AnimKey::scale)) transform().setLocalScale(*s);
    if (auto e = sample(&AnimKey::euler)) transform().setLocalEulerAngles(*e);
    if (auto a = sample(&AnimKey::alpha))
        if (auto r = getComponent<SpriteRenderer>(); r.alive()) r->color.a = *a;
}

}  // namespace pf
