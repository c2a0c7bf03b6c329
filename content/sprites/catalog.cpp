/*
 * Collects the entries of each section into one map, then registers them, moving the recipes out
 * of a temporary map that lives through the loop.
 */
#include "content/sprites/catalog.h"

namespace content::sprites {

Catalog catalog() {
    Catalog cat;
    addBoard(cat);
    addButtons(cat);
    addPanels(cat);
    addIcons(cat);
    addMap(cat);
    addBackgrounds(cat);
    addDecoration(cat);
    addEffects(cat);
    addControls(cat);
    addWords(cat);
    addHelp(cat);
    return cat;
}

void registerSprites() {
    for (auto& [name, e] : catalog()) pf::art::addRecipe(name, e.size, std::move(e.draw));
}

}  // namespace content::sprites
