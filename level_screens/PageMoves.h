#pragma once
// Moves of the level scene's pages, in the pages' frame (the local space of their
// holder), on objects found by name when the move starts.
#include <string>
#include <string_view>

#include "platform/core.h"
#include "platform/log.h"
#include "platform/tween.h"

namespace pagemoves {

// The active object of that name, else an inactive one; a null Ref when there is none.
inline pf::Ref<pf::GameObject> findAny(std::string_view n) {
    auto o = pf::find(n);
    return o ? o : pf::findIncludingInactive(n);
}

// The same for an object the page needs: a warning when there is none.
inline pf::Ref<pf::GameObject> named(std::string_view n) {
    auto o = findAny(n);
    if (!o) pf::log::warning("no page object " + std::string(n));
    return o;
}

inline pf::tween::Builder localMove(const pf::Ref<pf::GameObject>& o) {
    auto b = pf::tween::moveTo(o);
    b.local();
    return b;
}

inline void moveX(const pf::Ref<pf::GameObject>& o, float x, float delay, float time, pf::Ease e) {
    if (o) localMove(o).x(x).delay(delay).time(time).ease(e);
}
inline void moveX(std::string_view n, float x, float delay, float time, pf::Ease e) {
    moveX(named(n), x, delay, time, e);
}
inline void moveY(std::string_view n, float y, float delay, float time, pf::Ease e) {
    if (auto o = named(n)) localMove(o).y(y).delay(delay).time(time).ease(e);
}

}  // namespace pagemoves
