#pragma once
// Screen fitting: screens are laid out for one design aspect ratio and seen
// through an orthographic camera of fixed view height, so a wider or narrower
// device sees more or less of the world sideways. One process-wide multiplier
// (device aspect over design aspect) corrects authored x positions and scales.
#include <vector>

#include "platform/core.h"
#include "platform/render.h"

enum class TransformProperty { POSITION = 0, ROTATION = 1, SCALE = 2 };
enum class Direction { X = 0, Y = 1, Z = 2, XY = 3, YZ = 4, XZ = 5, XYZ = 6 };

// One object of the editor list, with what to adjust and how strongly.
struct ObjectCustom {
    pf::Ref<pf::GameObject> MainObject;
    TransformProperty transformPropery = TransformProperty::POSITION;
    Direction direction = Direction::X;
    float Multiply = 0;
};

class UIResolutionSet : public pf::Component {
  public:
    // Run-wide defaults (start-up and every test).
    static void resetStatics();
    pf::Ref<pf::Camera> UICamera;  // unset: the camera of the object tagged "MainCamera"
    pf::Vec2 DefaultRes{0, 0};     // design resolution in pixels
    std::vector<ObjectCustom> UIObjects;

    float screenHeight = 0;
    float screenWidth = 0;
    float currentAspectRatio = 0;
    float defaultAspectRatio = 0;

    // 1 until a fitting component has set it up (a 0 here would collapse every
    // fitted position and scale to nothing), then the last value set.
    static float Multiplier;
    static bool isDefaultResolution;

    static float newPosX(float posX) { return posX * Multiplier; }
    static float newScaleValue(float scaleValue) { return scaleValue * Multiplier; }
    static pf::Vec3 checkPosition(const pf::Vec3& position) {
        return {position.x * Multiplier, position.y, position.z};
    }
    // x and y both follow the multiplier, so sprites keep their proportions.
    static pf::Vec3 checkScale(const pf::Vec3& scale) {
        return {scale.x * Multiplier, scale.y * Multiplier, scale.z};
    }

    // Adjusts one list entry by its property and axes.
    void checkResolution(const ObjectCustom& item);
    void checkPosition(const ObjectCustom& item);
    void checkPosition(const ObjectCustom& item, Direction axis);
    void checkRotation(const ObjectCustom& item);
    void checkRotation(const ObjectCustom& item, Direction axis);
    void checkScale(const ObjectCustom& item);
    void checkScale(const ObjectCustom& item, Direction axis);

    void awake() override;

    // Rounds to three decimals, a tie going to the even digit (0.5625 -> 0.562).
    static float roundAspect(float v);

  private:
    float adjusted(float v, float weight) const;
};
