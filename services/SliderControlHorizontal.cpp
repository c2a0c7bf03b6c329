/*
 * Keeps the strip live or dormant through itemsCreated. createStoredLevels works out the bounds
 * from totalButtons and sets the flag, update then moves sliderpage between those bounds, and
 * destroyObjects drops the flag and zeroes the drag state. Because destroyObjects also zeroes
 * totalButtons, the count has to be set again before the next createStoredLevels. IsForcedHide
 * outlives a clearing and blocks createStoredLevels for as long as it is set.
 */
#include "services/SliderControlHorizontal.h"

#include <algorithm>
#include <charconv>

#include "platform/input.h"
#include "platform/log.h"
#include "services/LevelTile.h"
#include "services/parseScoreLoaderScript.h"

namespace {
std::string num(float v) {
    // to_chars writes the shortest text that reads back as the same float, so 6 is logged as 6 and
    // not as 6.000000. It adds no terminator, hence the explicit end.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
std::string text(const pf::Vec3& p) { return "(" + num(p.x) + ", " + num(p.y) + ", " + num(p.z) + ")"; }
}  // namespace

void SliderControlHorizontal::resetStatics() {
    mee.reset();
    IsForcedHide = false;
    ScoreScrollerY = 0.1f;
    locks.fill(true);
    locks[0] = false;
    levelsCreated = false;
}

void SliderControlHorizontal::awake() {
    pf::setCurrent(mee, *this);
    pf::input::setMultiTouch(false);
    levelsCreated = false;
    ScrollerCollider = gameObject().getComponentInChildren<pf::BoxCollider>();
    // A collider on the strip's own object is left alone, since switching that object off would
    // switch off the strip itself.
    if (ScrollerCollider && &ScrollerCollider->gameObject() != &gameObject())
        ScrollerCollider->gameObject().setActive(false);
}

float SliderControlHorizontal::clampX(float x) const {
    if (x < minXLimit) x = minXLimit;
    if (x > maxXLimit) x = maxXLimit;
    return x;
}

void SliderControlHorizontal::update() {
    if (!itemsCreated) return;
    pf::Vec2 pointer = pf::input::pointerPosition();
    if (sliderpage) {
        pf::Transform& page = sliderpage->transform();
        float x = page.position().x;
        if (mousedown) {
            // Moving the pointer by 20 between two frames moves the page by 0.2. The last such
            // step stays in outspeed and starts the glide after release.
            diff = pointer.x - inix;
            inix = finx = pointer.x;
            outspeed = diff * 0.01f;
        } else {
            // The glide grows its step fivefold a frame, but never past the bound
            // it runs to, so it comes to rest there instead of growing without end.
            outspeed *= 5;
            // With the page at 4, maxXLimit 6 and a last drag step of 0.2, the glide steps are 1,
            // then 1 again (5 cut to the distance left), then 0.
            if (outspeed > 0) outspeed = std::min(outspeed, std::max(0.0f, maxXLimit - x));
            if (outspeed < 0) outspeed = std::max(outspeed, std::min(0.0f, minXLimit - x));
        }
        sliderpos = page.position();
        sliderpos.x = clampX(x + outspeed);
        page.setPosition(sliderpos);
    }
    // Release is handled before press, so a frame that has both ends with the drag on. Both come
    // after the move, so a new press first moves the page in the next frame.
    if (pf::input::pointerUp()) mousedown = false;
    if (pf::input::pointerDown() && ScrollCamera) {
        auto hit = pf::input::raycast(*ScrollCamera, pointer);
        if (hit && hit->object && hit->object->tag() == kDragTag) {
            mousedown = true;
            inix = pointer.x;
        }
    }
}

void SliderControlHorizontal::createStoredLevels() {
    pf::log::info("------- createStoredLevels totalButtons::" + std::to_string(totalButtons));
    displayedIds.clear();
    itemArray.assign(static_cast<size_t>(std::max(0, totalButtons)), {});
    resultIndex = 0;
    // A forced hide leaves here with itemsCreated untouched, so update does not start moving a
    // hidden strip.
    if (IsForcedHide) return;
    itemsCreated = true;
    if (ScrollerCollider) ScrollerCollider->gameObject().setActive(true);
    const float g = gapBetween;
    const int n = totalButtons;
    // Ten tiles with a gap of 5 give a range from 5 - 35 = -30 to 6. Below three tiles both bounds
    // are 6 and the page cannot move.
    minXLimit = n >= 3 ? g - g * static_cast<float>(n - 3) : g + 1;
    maxXLimit = g + 1;
    pf::log::info("minXLimit" + num(minXLimit));
    pf::log::info("maxXLimit" + num(maxXLimit));
    pf::Transform& t = transform();
    pf::log::info("bofore pos" + text(t.position()));
    t.setPosition({maxXLimit, ScoreScrollerY, t.position().z});
    pf::log::info("after pos" + text(t.position()));
}

void SliderControlHorizontal::destroyObjects() {
    pf::log::info("SliderControlHorizontal destroyObjects");
    // The tiles go; the strip's own object stays even when it carries a tile.
    for (auto& tile : gameObject().getComponentsInChildren<LevelTile>())
        if (&tile->gameObject() != &gameObject()) pf::destroy(tile->gameObject());
    itemsCreated = false;
    itemArray.clear();
    totalButtons = 0;
    mousedown = false;
    diff = outspeed = inix = finx = minXLimit = maxXLimit = 0;
    resultIndex = -1;
    transform().setPosition({0, 0, 0});
}

void SliderControlHorizontal::HideMe() {
    // Set first and kept: a createSlider call that is already scheduled can still arrive, and
    // createStoredLevels then turns it away.
    IsForcedHide = true;
    if (parseScoreLoaderScript::obj) {
        parseScoreLoaderScript::obj->callSlider = false;
        parseScoreLoaderScript::obj->visibleList = false;
    }
    if (ScrollerCollider && &ScrollerCollider->gameObject() != &gameObject())
        ScrollerCollider->gameObject().setActive(false);
    destroyObjects();
}

bool SliderControlHorizontal::IsScrollCameraActive() const {
    return ScrollCamera && ScrollCamera->gameObject().activeSelf();
}

void SliderControlHorizontal::IsScrollCameraActive(bool on) {
    if (!ScrollCamera.isNull()) ScrollCamera->gameObject().setActive(on);
}

void HideFBScroller::awake() {
    if (SliderControlHorizontal::mee) SliderControlHorizontal::mee->HideMe();
}
