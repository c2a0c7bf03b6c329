#pragma once
// The pages over the level: the continue offers, the level-failed page and the
// level-complete page with its unlock banner, built as objects of the level
// scene with the page controller that owns them.
#include <string>

#include "platform/core.h"

namespace levelpages {

// The pages' frame: 40 units high, x within +-14.5; a holder scales it onto the
// view of the main camera.
constexpr float kFrameHalfHeight = 20;
constexpr float kFrameHalfWidth = 14.5f;
// Drawn above the board and its head-up texts.
constexpr int kSortingLayer = 20;
// The goal list's place in that layer: over the strips that frame it.
constexpr int kGoalListOrder = 3;

// The pause, confirmation, options, about and help pages are drawn by a camera of
// their own that clips them to the frame's height: their hidden places above and
// below the frame would show on tall screens.
constexpr int kPagesLayer = 9;

// No camera of the level scene draws this layer or picks from it: what the pages put
// out of sight goes there.
constexpr int kOutOfSightLayer = 29;

// The exit board ("Quit_Yes", "Quit_No", "HomeBT") under parent (the scene root
// when null), drawn in the given sorting layer; it hides itself on its first frame.
pf::Ref<pf::GameObject> buildExitBoard(pf::GameObject* parent, int sortingLayer, const std::string& title,
                                       const std::string& note);

// Builds the pages under root (the scene root when null) and returns the
// object carrying the page controller.
pf::Ref<pf::GameObject> buildLevelPages(pf::GameObject* root = nullptr);

}  // namespace levelpages
