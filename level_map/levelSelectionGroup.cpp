/*
 * Builds the level map once, then scrolls it at rates that differ by depth layer. awake places
 * nodes, layer roots and scenery; start reads saved progress, moves the marker and brings the
 * cameras to its level; update turns drag, wheel and leftover glide into one amount per frame.
 * moveCameras scales that amount by kFactor, and clampCameras holds the cameras between the top
 * and the last level. start indexes clone and clamps to noOfLevels, so awake must have run first.
 */
#include "level_map/levelSelectionGroup.h"

#include <algorithm>
#include <string>

#include "economy/StoreManager.h"
#include "level_map/LController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/levelSelectionScript.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rng.h"
#include "platform/tween.h"

namespace {

// The wheel moves the view as far as a drag of its length would (factor: world units per
// pixel of drag), through the map's own glide, which carries each step 1 / (1 - 0.95) times.
float wheelGlide(float factor) { return pf::input::scrollDelta() * factor * (1 - 0.95f); }

constexpr const char* kMarkerKey = "ppLvlCount";

// Which small decorations a block of each kind picks from.
const std::vector<int> kBlockEffects[5] = {
    {0, 1, 2, 3}, {1, 4, 5, 6, 7}, {8, 9, 10, 11, 12}, {13, 14, 3}, {5, 6, 7, 9, 10, 11}};

int divFloor(int a, int b) { return a / b; }  // a >= 0 everywhere it is used

}  // namespace

// A negative count becomes 1. start relies on a result of at least 1, since std::clamp(v, 1, n)
// needs n >= 1.
int levelSelectionGroup::nodeCount(int totallevels) {
    return totallevels == 0 ? 300 : std::max(totallevels, 1);
}

// Levels lie 6 apart, with 29 more after each ten: index 9 is at -61 and index 10 at -7 - 60 - 29
// = -96.
float levelSelectionGroup::nodeY(int i) {
    return -7.0f - 6.0f * static_cast<float>(i) - 29.0f * static_cast<float>(divFloor(i, 10));
}

// The limit lies 31 above the last node: for n = 20 it is -29 - 90 = -119, and nodeY(19) is -150.
float levelSelectionGroup::displayCamRange(int n) {
    // The gap term counts the block gaps above the last node, so a last block
    // with fewer than ten levels is reachable too (for whole blocks this is
    // -29 (n div 10 - 1) - (6 n - 30)).
    return -29.0f * static_cast<float>(divFloor(std::max(n, 1) - 1, 10)) -
           (6.0f * static_cast<float>(n) - 30.0f);
}

pf::Ref<pf::GameObject> levelSelectionGroup::place(const std::string& tmpl, const pf::Vec3& at,
                                                   pf::GameObject* parent) {
    auto g = pf::instantiate(tmpl, at);
    if (!g) return g;
    if (parent) g->transform().setParent(&parent->transform(), true);
    return g;
}

void levelSelectionGroup::awake() {
    const int n = nodeCount(LController::totallevels);
    noOfLevels = n;
    const pf::Vec3 o = transform().position();
    buildNodes(o);
    pf::Ref<pf::GameObject>* roots[5] = {&frontCamObj, &midCamObj, &backCamObj, &bgCamObj, &frontCamObj2};
    for (int k = 0; k < 5; ++k) *roots[k] = place(camObjs[static_cast<size_t>(k)], o, &gameObject());
    if (n >= 10) buildScenery(o);
}

void levelSelectionGroup::buildNodes(const pf::Vec3& o) {
    clone.clear();
    clone.reserve(static_cast<size_t>(noOfLevels));
    for (int i = 0; i < noOfLevels; ++i) {
        const bool odd = i % 2 == 1;
        const pf::Vec3 at{o.x + (odd ? 3.0f : 0.0f), o.y + nodeY(i), o.z};
        auto node = place(odd ? levelType2 : levelType1, at, &gameObject());
        // An empty node is stored too, so that clone[level - 1] stays the right slot for the
        // levels after it.
        clone.push_back(node);
        if (!node) continue;
        const std::string number = std::to_string(i + 1);
        node->setName("lvl" + number);
        if (node->childCount() < 6) {
            pf::log::error("level node template has " + std::to_string(node->childCount()) +
                           " children, not 6");
            continue;
        }
        // The template's child order is fixed: 0 to 2 are the stars, 3 the label, 4 the tap
        // target, 5 the lock.
        auto tap = node->child(4);
        if (auto sr = tap->getComponent<pf::SpriteRenderer>(); sr && !spriteTextureList.empty())
            sr->sprite = spriteTextureList[static_cast<size_t>(i) % spriteTextureList.size()];
        if (auto lvl = tap->getComponent<LoadThisLevel>()) {
            lvl->CurrentLevelNumber = i + 1;
            lvl->star1 = node->child(0);
            lvl->star2 = node->child(1);
            lvl->star3 = node->child(2);
            lvl->lvlLock = node->child(5);
        }
        if (auto label = node->child(3)->getComponent<pf::TextLabel>()) label->text = number;
    }
}

void levelSelectionGroup::buildScenery(const pf::Vec3& o) {
    const float x = o.x + 1.8f;
    static const pf::Color kSkies[5] = {{46 / 255.f, 83 / 255.f, 143 / 255.f, 1},
                                        {83 / 255.f, 177 / 255.f, 223 / 255.f, 1},
                                        {166 / 255.f, 143 / 255.f, 88 / 255.f, 1},
                                        {1, 150 / 255.f, 203 / 255.f, 1},
                                        {82 / 255.f, 177 / 255.f, 84 / 255.f, 1}};
    // Integer division gives scenery to whole blocks: 25 levels get two sets, and the last five
    // nodes have none of their own.
    for (int c = 0; c < noOfLevels / 10; ++c) {
        const int k = c % 5;
        const auto kk = static_cast<size_t>(k);
        const float fc = static_cast<float>(c);
        // The spacing follows the camera speeds. A block of nodes is 10 * 6 + 29 = 89 high, so the
        // display camera passes it in 89 / 2.34, about 38, units of scroll; meanwhile the front
        // camera (1.89) covers about 72 and the back one (1.54) about 58.6. Changing a speed in
        // kFactor without its spacing here makes that layer drift away from its blocks.
        place(frontCamObjects[kk], {x, o.y - 65 - 72 * fc, o.z}, frontCamObj.get());
        place(middleCamObjects[kk], {x, o.y - 58.5f - 65.3f * fc, o.z}, midCamObj.get());
        place(backCamObjects[kk], {x, o.y - 51.2f - 58.65f * fc, o.z}, backCamObj.get());
        place(frontCamObjects2[kk], {x, o.y - (k == 2 ? 77 : 79) - 85.37f * fc, o.z}, frontCamObj2.get());
        if (auto bg = place(backGroundImg, {x, o.y - 23 - 58.65f * fc, o.z}, bgCamObj.get()))
            if (auto sr = bg->getComponent<pf::SpriteRenderer>()) sr->color = kSkies[k];
        place(dotsImg, {x, o.y - 24 - 58.65f * fc, o.z - 1}, bgCamObj.get());
        // The clouds cover the point where the five kinds start over: c = 5 puts them at -45.5 -
        // 58.65 * 4 = -280.1, between the backgrounds of blocks 4 (-257.6) and 5 (-316.25).
        if (c > 0 && k == 0)
            place(breakingClouds, {x, o.y - 45.5f - 58.65f * (fc - 1), o.z - 2}, bgCamObj.get());
        scatterDecorations(k, o.y - 24 - 58.65f * fc);
    }
}

void levelSelectionGroup::scatterDecorations(int k, float posY) {
    const std::vector<int>& list = kBlockEffects[k];
    const int len = static_cast<int>(list.size());
    // A list that begins with 0 or 8 has a first piece with a fixed place. It is set once at j =
    // 0, and the later draws start at 1 to leave it out.
    const bool fixedFirst = list[0] == 0 || list[0] == 8;
    auto effect = [&](int index, const pf::Vec3& at) {
        if (index < 0 || index >= static_cast<int>(LSEffects.size())) {
            pf::log::warning("map decoration " + std::to_string(index) + " is missing");
            return;
        }
        place(LSEffects[static_cast<size_t>(index)], at, &gameObject());
    };
    randEffect = -1;
    prevY = posY + 25;
    for (int j = 0; j < 5; ++j) {
        randX = static_cast<float>(j % 2 == 0 ? pf::rng::range(-10, -5) : pf::rng::range(5, 11));
        randY = static_cast<float>(pf::rng::range(7, 12));
        if (j == 0 && fixedFirst) {
            effect(list[0], {-8, posY + 20, 4});
            continue;
        }
        int p = 0;
        // Kind 3 takes its three pieces in turn (0, 1, 2, 0, 1), starting from randEffect = -1.
        // The other kinds draw at random, and range must exclude len or list[p] would overrun.
        if (k == 3)
            p = (randEffect + 1) % 3;
        else if (fixedFirst)
            p = pf::rng::range(1, len);
        else
            p = pf::rng::range(0, len);
        randEffect = p;
        prevY -= randY;
        effect(list[static_cast<size_t>(p)], {randX, prevY, 4});
    }
}

void levelSelectionGroup::start() {
    const int n = noOfLevels;
    auto nodeHeight = [this](int level) {
        const auto& node = clone[static_cast<size_t>(level - 1)];
        return node ? node->transform().position().y : transform().position().y + nodeY(level - 1);
    };
    int v = ppPreviousLvlValue;
    if (pf::prefs::hasKey(kMarkerKey)) {
        // Both ends are held on the map: after the last level the marker stays on the last node.
        v = std::clamp(pf::prefs::getInt(kMarkerKey, 1), 1, n);
        ppPreviousLvlValue = v;
        const int unlocked = std::max(1, pf::prefs::getInt(StoreManager::levelsUnlockedStr, 1));
        const int u = std::min(unlocked, n);
        if (profilePic) {
            profilePic->transform().setPosition({-4.5f, nodeHeight(v) + 1.5f, 2});
            pf::tween::moveTo(profilePic)
                .xy(u % 2 == 1 ? -4.5f : 4.5f, nodeHeight(u) + 1.5f)
                .time(1)
                .ease(pf::Ease::Linear);
        }
        // Stored as the player's progress, not as this level file's end: a shorter file lowers nothing.
        pf::prefs::setInt(kMarkerKey, unlocked);
    } else {
        pf::prefs::setInt(kMarkerKey, 1);
        if (profilePic) profilePic->transform().setPosition({-4.5f, 8.5f, 2});
        v = std::clamp(v, 1, n);
    }
    // For v = 12, g is 29 and the offset (66 + 29) / -2.34, about -40.6. The display camera's
    // factor of 2.34 turns that into -95, which is 7 above the node at -102. The move is relative,
    // so it counts on cameras that begin at height 0.
    const int g = v < 1 ? 0 : 29 * ((v - 1) / 10);
    camOffsetValue = static_cast<float>(6 * v - 6 + g) / -2.34f;
    moveCameras(camOffsetValue);
}

void levelSelectionGroup::moveCameras(float amount) {
    for (size_t i = 0; i < cams.size(); ++i)
        if (cams[i]) cams[i]->transform().translate({0, amount * kFactor[i], 0});
}

void levelSelectionGroup::update() {
    // While a page is open the offset keeps its value, so an unfinished glide goes on once the map
    // is free again.
    if (levelSelectionScript::presentState() == 0) {
        const float y = pf::input::pointerPosition().y;
        if (pf::input::pointerDown()) {
            onpress = true;
            inity = y;
        }
        if (pf::input::pointerUp()) {
            onpress = false;
            offset *= 0.95f;
        } else if (onpress) {
            // inity follows the pointer, so ydiff is this frame's movement alone: 100 pixels give
            // an offset of 2.3 and move the display camera about 5.4. Holding still gives 0, which
            // stops a glide.
            ydiff = y - inity;
            offset = ydiff * 0.023f;
            inity = y;
        } else {
            offset *= 0.95f;
        }
        offset += wheelGlide(0.023f);  // the view goes up with the cameras
        moveCameras(offset);
    }
    clampCameras();
}

void levelSelectionGroup::clampCameras() {
    const float range = displayCamRange(noOfLevels);
    // camPos is the total scroll at which the display camera reaches its limit. Multiplied by a
    // layer's factor it gives that layer's limit, so the layers reach the bottom together: with 20
    // levels it is about -50.9, and the front camera stops near -96.1.
    const float camPos = range / 2.34f;
    for (size_t i = 0; i < cams.size(); ++i) {
        if (!cams[i]) continue;
        pf::Transform& t = cams[i]->transform();
        const float lo = i == kDisplay ? range : camPos * kFactor[i];
        float y = t.position().y;
        if (i == kDisplay) {
            if (y > 0) y = 0;
            if (y < lo) y = lo;
        } else {
            if (y < lo) y = lo;
            if (y > 0) y = 0;
        }
        if (y != t.position().y) t.setPositionY(y);
    }
}
