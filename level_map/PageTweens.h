#pragma once
// The map's page choreography as tables: each row tweens one scene object, found
// by name when the row runs, along the named axes, after its own delay. The map
// screens (overlay pages, target board) share it.
#include <initializer_list>
#include <string_view>

#include "platform/core.h"
#include "platform/tween.h"

namespace pagetweens {

enum class Prop { MoveX, MoveY, MoveXY, ScaleX, ScaleY, ScaleXY, Fade };

struct Step {
    const char* object;
    Prop prop;
    float x = 0, y = 0;  // targets (Fade: x is the alpha)
    float delay = 0, time = 1;
    pf::Ease ease = pf::Ease::EaseOutExpo;  // fades always take the default
    bool mx = false, my = false;            // x or y follows the screen-fitting multiplier
};

// The object of that name, or a null Ref and one warning naming it.
pf::Ref<pf::GameObject> named(std::string_view name);
// One row on a given object (a missing object does nothing).
void apply(const pf::Ref<pf::GameObject>& obj, const Step& s);
// Every row, in order, each on the object its name finds.
void run(std::initializer_list<Step> steps);
// The same, once every tween of those objects has been stopped, still-delayed ones too: a
// page that goes before its entrance is over leaves nothing of it to come in afterwards.
void replace(std::initializer_list<Step> steps);

}  // namespace pagetweens
