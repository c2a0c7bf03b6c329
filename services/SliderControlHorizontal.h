#pragma once
// The friends' score strip: a row of friends' score tiles under the target board
// and on the level-end pages, dragged sideways within bounds, with a glide after
// release. It can be made live for a number of tiles, cleared and hidden. The
// tiles themselves come from a friends' score source (none in this game yet).
#include <array>
#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/render.h"

class SliderControlHorizontal : public pf::Component {
  public:
    // Defaults are written in resetStatics.
    static inline pf::Current<SliderControlHorizontal> mee;
    static inline bool IsForcedHide;
    // World y of the strip at its next making live; each caller sets its own.
    static inline float ScoreScrollerY;
    static inline std::array<bool, 16> locks;
    static inline bool levelsCreated;
    static void resetStatics();

    static constexpr const char* kDragTag = "ParseProfile";

    // Set in the scene.
    pf::Ref<pf::GameObject> sliderpage;
    pf::Ref<pf::Camera> ScrollCamera;

    pf::Ref<pf::BoxCollider> ScrollerCollider;
    int totalButtons = 10;
    float gapBetween = 5;
    bool itemsCreated = false;
    float minXLimit = 0, maxXLimit = 0;
    bool mousedown = false;
    float inix = 0, finx = 0;
    float diff = 0;
    float outspeed = 0;
    pf::Vec3 sliderpos{0, 0, 0};
    int resultIndex = -1;
    std::vector<pf::Ref<pf::GameObject>> itemArray;
    std::vector<std::string> displayedIds;
    int levelNumber = 0;

    void awake() override;
    void update() override;

    void HideMe();
    void destroyObjects();
    void createStoredLevels();
    bool IsScrollCameraActive() const;
    void IsScrollCameraActive(bool on);

    PF_METHODS(SliderControlHorizontal, pf::Component, PF_M(SliderControlHorizontal, HideMe),
               PF_M(SliderControlHorizontal, destroyObjects),
               PF_M(SliderControlHorizontal, createStoredLevels))

  private:
    float clampX(float x) const;
};

// Hides the strip when its object is created.
class HideFBScroller : public pf::Component {
  public:
    void awake() override;
};
