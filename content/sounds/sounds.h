#pragma once
// The game's sound library, registered with the platform's clip registry.
//
// Effects: "click", "pop", "swap", "swap_back", "land", "match_1".."match_5",
// "line", "bomb", "colorbomb", "wave", "sparkle", "combo", "star_1".."star_3",
// "score", "coin", "life", "unlock", "prize", "wheel_tick", "booster", "hint",
// "frost", "rock", "glass", "lock", "bear", "treasure", "whoosh", "tick", "error",
// "win", "lose". Music: the looping beds "music_menu" and "music_level".

namespace content::sounds {

void registerEffects();
void registerMusic();

}  // namespace content::sounds
