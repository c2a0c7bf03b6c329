#pragma once
// One observation point for what happens on the board (destroys, points, combos,
// relay events, panel hits, sounds, spawns, landings). Tools and tests install a
// sink; with none installed an event costs one branch.
#include <functional>
#include <string_view>

namespace boardevents {

enum class Kind {
    Destroy,   // x, y, a = piece type, b = colour slot
    Score,     // x, y, a = points, b = score after
    Combo,     // a = current combo after the step
    ComboEnd,  // a = combo that ended
    Relay,     // text = event name
    PanelHit,  // x, y, a = 1 when the panel took it, b = durability after
    Splash,    // x, y, a = 1 when the panel took it
    Counter,   // text = counter name, a = value after
    Sound,     // text = effect entry name
    Spawn,     // x, y, a = piece type, b = colour slot
    Land,      // x, y
    Match,     // x, y, a = piece type that recognised the shape
    Effect,    // x, y, a = effect kind
    Settled,   // the board was found settled
    Move,      // text = swap, combine, revert, move, hint, pulse, reset; x, y = cell 1; a, b = cell 2
};

struct Event {
    Kind kind;
    int x = -1, y = -1;
    long long a = 0, b = 0;
    std::string_view text;
};

using Sink = std::function<void(const Event&)>;
// Returns the previous sink; an empty sink stops recording.
Sink setSink(Sink s);
namespace detail {
inline bool on = false;
}
inline bool recording() { return detail::on; }
void emitSlow(const Event& e);
inline void emit(Kind k, int x = -1, int y = -1, long long a = 0, long long b = 0,
                 std::string_view text = {}) {
    if (recording()) emitSlow(Event{k, x, y, a, b, text});
}
const char* kindName(Kind k);

}  // namespace boardevents
