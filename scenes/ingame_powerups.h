#pragma once
// The level scene's power-up strip under the board with its confirm box, the
// lollipop figure, the free-swap hand and the combo banner's holder.
#include "platform/core.h"

class CustomAnimations;
class VisualManager;

namespace scenes::powerups {

// The combo banners and the lollipop's burst.
void registerTemplates();

struct Place {
    float cell = 1;         // cell size
    float boardBottom = 0;  // the board's lower edge
    float halfW = 4;        // half the visible world
    float halfH = 7;
};
// The top edge of the strip's backing.
float stripTop(const Place& at);
void build(const Place& at, VisualManager& vm, CustomAnimations& anims,
           const pf::Ref<pf::GameObject>& camera);

}  // namespace scenes::powerups
