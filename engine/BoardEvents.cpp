/*
 * Hands board events to one replaceable sink and gives their kinds printable names. The inline
 * emit tests detail::on before it calls emitSlow, so setSink has to keep that flag in step with
 * the stored function.
 */
#include "engine/BoardEvents.h"

namespace boardevents {

namespace {
Sink& sink() {
    // Built on first use, so a sink can be installed even while other static objects are still
    // being initialised.
    static Sink s;
    return s;
}
}  // namespace

Sink setSink(Sink s) {
    Sink prev = std::move(sink());
    sink() = std::move(s);
    detail::on = static_cast<bool>(sink());
    return prev;
}

void emitSlow(const Event& e) {
    if (sink()) sink()(e);
}

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Destroy:
            return "destroy";
        case Kind::Score:
            return "score";
        case Kind::Combo:
            return "combo";
        case Kind::ComboEnd:
            return "comboEnd";
        case Kind::Relay:
            return "relay";
        case Kind::PanelHit:
            return "panelHit";
        case Kind::Splash:
            return "splash";
        case Kind::Counter:
            return "counter";
        case Kind::Sound:
            return "sound";
        case Kind::Spawn:
            return "spawn";
        case Kind::Land:
            return "land";
        case Kind::Match:
            return "match";
        case Kind::Effect:
            return "effect";
        case Kind::Settled:
            return "settled";
        case Kind::Move:
            return "move";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

}  // namespace boardevents
