#pragma once
// Shared references of the level scene and the helpers that size a visual to
// one cell of the board.
#include <string>

#include "platform/core.h"
#include "platform/render.h"

class GameManager;
class WinningConditions;
class VisualManager;

class KRVUtils {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    // Set by the level loop when a level scene is created; empty once its board has gone.
    static inline pf::Current<GameManager> gm;
    static inline pf::Current<WinningConditions> wc;
    static inline pf::Current<VisualManager> vm;

    static inline const std::string gmPanelName = "GameManagerPanel";
    static inline const std::string panelPoolName = "Panels";
    static inline const std::string piecePoolName = "Pieces";
    static inline const std::string particlePoolName = "Particles";

    // Visuals come from the object pools.
    static bool isPooling();

    static pf::Bounds findObjectBounds(pf::GameObject& obj);
    static void autoScaleRatio(pf::GameObject& obj, float ratio);
    static void autoScale(pf::GameObject& obj) { autoScaleRatio(obj, 1.0f); }
    static void autoScalePadded(pf::GameObject& obj);
    static void autoScaleHexagon(pf::GameObject& obj) { autoScaleRatio(obj, 1.156f); }
};
