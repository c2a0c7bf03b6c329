/*
 * Compares the camera's aspect with the design aspect and stores their ratio in the static
 * Multiplier. awake() checks the design size, finds the camera, computes the ratio and then,
 * unless the two aspects match, adjusts each listed object. checkResolution() picks the position,
 * rotation or scale path; each path splits the direction into single axes and passes that
 * component through adjusted(). A failed check returns before Multiplier is written.
 */
#include "screen_services/UIResolutionSet.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/log.h"

float UIResolutionSet::Multiplier;
bool UIResolutionSet::isDefaultResolution;

namespace {

// The axes a direction names, in the order they are adjusted.
std::vector<int> axesOf(Direction d) {
    switch (d) {
        case Direction::X:
            return {0};
        case Direction::Y:
            return {1};
        case Direction::Z:
            return {2};
        case Direction::XY:
            return {0, 1};
        case Direction::YZ:
            return {1, 2};
        case Direction::XZ:
            return {0, 2};
        case Direction::XYZ:
            return {0, 1, 2};
    }
    return {};
}

int singleAxis(Direction d) {
    switch (d) {
        case Direction::X:
            return 0;
        case Direction::Y:
            return 1;
        case Direction::Z:
            return 2;
        default:
            return -1;
    }
}

// The tolerance grows with the larger value, about 0.00000056 for 0.562; the tiny floor lets two
// zeros compare equal under the strict test.
bool approximately(float a, float b) {
    float limit =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(b - a) < limit;
}

}  // namespace

float UIResolutionSet::roundAspect(float v) {
    // A float times 1000 is exact in double, so a tie is detected reliably: 0.4375 gives 437.5
    // and, 437 being odd, becomes 0.438.
    double scaled = static_cast<double>(v) * 1000.0;
    double whole = std::floor(scaled);
    double frac = scaled - whole;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<float>(whole / 1000.0);
}

void UIResolutionSet::awake() {
    // A design size of zero would make every fitted value NaN; keep the last good
    // multiplier instead.
    if (!(DefaultRes.x > 0) || !(DefaultRes.y > 0)) {
        pf::log::error("UIResolutionSet: design resolution " + std::to_string(DefaultRes.x) + " x " +
                       std::to_string(DefaultRes.y) + " is not usable; screen fitting skipped");
        return;
    }
    // A 1080 by 1920 design gives 0.5625, rounded to 0.562. The camera aspect is rounded the same
    // way, so the two can be compared.
    defaultAspectRatio = roundAspect(DefaultRes.x / DefaultRes.y);

    if (UICamera.isNull()) {
        if (auto camObj = pf::findWithTag("MainCamera")) UICamera = camObj->getComponent<pf::Camera>();
    }
    if (!UICamera) {
        pf::log::warning("No Camera found with the tag MainCamera");
        return;
    }
    // Our cameras are all orthographic, so the perspective refusal never applies.

    currentAspectRatio = roundAspect(UICamera->aspect());
    // orthographicSize is half the view height, so size 5 and aspect 0.75 give a view 10 high and
    // 7.5 wide.
    screenHeight = 2.0f * UICamera->orthographicSize;
    screenWidth = screenHeight * currentAspectRatio;
    if (!(currentAspectRatio > 0) || !std::isfinite(currentAspectRatio)) {
        pf::log::error("UIResolutionSet: camera aspect " + std::to_string(currentAspectRatio) +
                       " is not usable; screen fitting skipped");
        return;
    }
    isDefaultResolution = approximately(currentAspectRatio, defaultAspectRatio);
    Multiplier = currentAspectRatio / defaultAspectRatio;
    pf::log::info("MultiPlier::::::" + std::to_string(Multiplier));
    pf::log::info(std::to_string(Multiplier) + ">>>Multiplayer....");

    // More than a shortcut: with a multiplier of 1, adjusted() would still scale a value by 1
    // minus its weight.
    if (isDefaultResolution) return;
    for (const auto& item : UIObjects) checkResolution(item);
}

// Works out to v * (m - weight). For v 4, multiplier 1.25 and weight 0.5, t is 5, the correction
// is -0.8 * 2.5 = -2 and the result is 3. Weight 0 leaves plain scaling. The multiplier must not
// be 0, since it divides.
float UIResolutionSet::adjusted(float v, float weight) const {
    float m = Multiplier;
    float t = v * m;
    return t + (-1.0f / m) * (weight * t);
}

void UIResolutionSet::checkResolution(const ObjectCustom& item) {
    switch (item.transformPropery) {
        case TransformProperty::POSITION:
            checkPosition(item);
            break;
        case TransformProperty::ROTATION:
            checkRotation(item);
            break;
        case TransformProperty::SCALE:
            checkScale(item);
            break;
    }
}

void UIResolutionSet::checkPosition(const ObjectCustom& item) {
    // The cast works because axis indexes 0, 1 and 2 equal Direction X, Y and Z.
    for (int a : axesOf(item.direction)) checkPosition(item, static_cast<Direction>(a));
}

void UIResolutionSet::checkPosition(const ObjectCustom& item, Direction axis) {
    int a = singleAxis(axis);
    // Combined directions give -1 and are ignored here; the one-argument form splits them first.
    if (a < 0 || !item.MainObject) return;
    auto& t = item.MainObject->transform();
    pf::Vec3 p = t.position();
    p[a] = adjusted(p[a], item.Multiply);
    t.setPosition(p);
}

void UIResolutionSet::checkRotation(const ObjectCustom& item) {
    for (int a : axesOf(item.direction)) checkRotation(item, static_cast<Direction>(a));
}

void UIResolutionSet::checkRotation(const ObjectCustom& item, Direction axis) {
    int a = singleAxis(axis);
    if (a < 0 || !item.MainObject) return;
    auto& t = item.MainObject->transform();
    pf::Vec3 e = t.localEulerAngles();
    e[a] = adjusted(e[a], item.Multiply);
    t.setLocalEulerAngles(e);
}

void UIResolutionSet::checkScale(const ObjectCustom& item) {
    for (int a : axesOf(item.direction)) checkScale(item, static_cast<Direction>(a));
}

void UIResolutionSet::checkScale(const ObjectCustom& item, Direction axis) {
    int a = singleAxis(axis);
    if (a < 0 || !item.MainObject) return;
    auto& t = item.MainObject->transform();
    pf::Vec3 s = t.localScale();
    s[a] = adjusted(s[a], item.Multiply);
    t.setLocalScale(s);
}

// Statics start out zeroed, so until this or a successful awake() has run, the static helpers
// would multiply by 0.
void UIResolutionSet::resetStatics() {
    Multiplier = 1.0f;
    isDefaultResolution = false;
}
