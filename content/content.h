#pragma once
// The game's content: its drawn sprites (content/sprites/) and synthesized sounds
// (content/sounds/), registered with the platform's art and clip libraries.

namespace content {

// Registers every sprite and sound recipe; later calls do nothing.
void registerAll();
// Changes whenever the code that draws the sprites does: the version of kept pictures.
const char* spriteVersion();

}  // namespace content
