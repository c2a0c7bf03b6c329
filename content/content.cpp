/*
 * Registers sprites, effects and music once, since a function-local static runs its initializer on
 * the first call alone, and returns the sprite code's hash as a version string.
 */
#include "content/content.h"

#include "content/sounds/sounds.h"
#include "content/sprite_code_hash.h"
#include "content/sprites/catalog.h"

namespace content {

void registerAll() {
    static const bool done = [] {
        sprites::registerSprites();
        sounds::registerEffects();
        sounds::registerMusic();
        return true;
    }();
    (void)done;
}

const char* spriteVersion() { return TB_SPRITE_CODE_HASH; }

}  // namespace content
