/*
 * Pointer events swap the sprite on the object's own renderer; an empty name or a missing renderer
 * leaves things as they are.
 */
#include "screen_services/HoverEffect.h"

#include "platform/render.h"

namespace {
void show(pf::GameObject& g, const std::string& sprite) {
    if (sprite.empty()) return;
    if (auto r = g.getComponent<pf::SpriteRenderer>()) r->sprite = sprite;
}
}  // namespace

void HoverEffect::onPointerOver() { show(gameObject(), HoverTexture); }

void HoverEffect::onPointerExit() { show(gameObject(), NormalTexxture); }
