/*
 * Polls the map's lock on each update and mirrors it onto the sprite and collider.
 */
#include "level_map/PageCover.h"

#include "level_map/LController.h"
#include "platform/render.h"

void PageCover::start() { show(!LController::isEnabled); }

void PageCover::update() { show(!LController::isEnabled); }

void PageCover::show(bool on) {
    // Writes only on a change; a missing component is skipped.
    if (auto r = getComponent<pf::SpriteRenderer>(); r && r->enabled() != on) r->setEnabled(on);
    if (auto c = getComponent<pf::BoxCollider>(); c && c->enabled() != on) c->setEnabled(on);
}
