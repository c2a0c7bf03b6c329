/*
 * Turns table rows into tweens: named finds a row's object, apply starts the one tween its
 * property asks for, and run and replace walk a whole table. A row whose object is missing costs a
 * warning and the other rows still run.
 */
#include "level_map/PageTweens.h"

#include <string>

#include "platform/log.h"
#include "screen_services/UIResolutionSet.h"

namespace pagetweens {

pf::Ref<pf::GameObject> named(std::string_view name) {
    auto g = pf::find(name);
    if (!g) pf::log::warning("map page: no object \"" + std::string(name) + "\" in the scene");
    return g;
}

void apply(const pf::Ref<pf::GameObject>& obj, const Step& s) {
    if (!obj) return;
    const float M = UIResolutionSet::Multiplier;
    // Each axis is fitted separately: with a multiplier of 0.8, x = 10 becomes 8 when mx is set
    // and stays 10 otherwise.
    const float x = s.mx ? s.x * M : s.x, y = s.my ? s.y * M : s.y;
    switch (s.prop) {
        case Prop::MoveX:
            pf::tween::moveTo(obj).x(x).delay(s.delay).time(s.time).ease(s.ease);
            break;
        case Prop::MoveY:
            pf::tween::moveTo(obj).y(y).delay(s.delay).time(s.time).ease(s.ease);
            break;
        case Prop::MoveXY:
            pf::tween::moveTo(obj).xy(x, y).delay(s.delay).time(s.time).ease(s.ease);
            break;
        case Prop::ScaleX:
            pf::tween::scaleTo(obj).x(x).delay(s.delay).time(s.time).ease(s.ease);
            break;
        case Prop::ScaleY:
            pf::tween::scaleTo(obj).y(y).delay(s.delay).time(s.time).ease(s.ease);
            break;
        case Prop::ScaleXY:
            pf::tween::scaleTo(obj).xy(x, y).delay(s.delay).time(s.time).ease(s.ease);
            break;
        case Prop::Fade:
            // Takes the raw s.x, as an alpha does not depend on screen size.
            pf::tween::fadeTo(obj).alpha(s.x).delay(s.delay).time(s.time);
            break;
    }
}

void run(std::initializer_list<Step> steps) {
    for (const auto& s : steps) pagetweens::apply(named(s.object), s);
}

void replace(std::initializer_list<Step> steps) {
    // Stopping is a pass of its own, so an object named in two rows keeps both of its new tweens.
    for (const auto& s : steps)
        if (auto g = pf::find(s.object)) pf::tween::stopAll(*g);
    run(steps);
}

}  // namespace pagetweens
