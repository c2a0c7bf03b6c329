#include "content/content.h"

#include "content/sounds/sounds.h"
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

}  // namespace content
