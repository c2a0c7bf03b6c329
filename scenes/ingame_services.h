#pragma once
// The level scene's screen services: the menu sound player, the scene-change
// cover, the colour clearer's spark and the coin panel of the page controller.
#include "platform/core.h"

namespace scenes::ingame {

// The template the colour clearer flies to each piece of its colour.
inline constexpr const char* kColourSpark = "colour_spark";
void registerSparkTemplate();

// "SoundPlayer": clicks, the star chimes of the bar and of the complete page,
// the goal intro's and the pets' jingles and the music after a win. The level
// music itself is the board's player's, so this one starts silent.
void soundPlayer();

// The scene-change cover, made here only when no earlier scene left one: the
// cover outlives its scene, so one per level would pile up.
void cover();

// The coin count "messageTxt" on the panel `panelBackGround` that slides in at
// the start, under the frame of the pages.
void coinPanel(pf::GameObject& pagesController);

// What the pages put out of sight while they are open: the head-up row and the
// power-up strip behind the result pages, the tutorial behind every page.
void pagesCover(pf::GameObject& pagesController);

}  // namespace scenes::ingame
