/*
 * Builds the segment map and scrolls its camera. awake runs NewStart, which pads the saved stars,
 * adds segments, stacks and numbers them, sets the locks from the saved progress and then places
 * camera and avatar. The order matters: numbering fills levels, which the locks and StandOnLevel
 * index, and StandOnLevel needs the segments in their final positions. From then on update moves
 * the camera by one shared offset, fed by drags and the wheel and decaying into a glide.
 */
#include "level_map/LController.h"

#include <algorithm>
#include <string>

#include "economy/StoreManager.h"
#include "level_map/LoadThisLevel.h"
#include "level_screens/bar.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace {

// The wheel moves the view as far as a drag of its length would (factor: world units per
// pixel of drag), through the map's own glide, which carries each step 1 / (1 - 0.95) times.
float wheelGlide(float factor) { return pf::input::scrollDelta() * factor * (1 - 0.95f); }

constexpr const char* kStars = "levelstarsdata_87";
constexpr const char* kUnlocked = "levelsUnlock_87";
constexpr float kLowest = 1.638493f;

// The template a segment was copied from: its name without the copy suffixes.
std::string templateOf(const pf::GameObject& g) {
    // Repeated suffixes go too: "Seg(Clone)(Clone)" gives "Seg", so a copy of a copy still finds
    // its template.
    std::string n = g.name();
    constexpr std::string_view kSuffix = "(Clone)";
    while (n.size() >= kSuffix.size() && n.compare(n.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
        n.erase(n.size() - kSuffix.size());
    return n;
}
}  // namespace

void LController::StarsStringSet() {
    const std::string stored = pf::prefs::getString(kStars, "");
    std::string s = StoreManager::starsDigits(stored);
    // With totallevels 5, the digits "321" become "32100". The string is written back only when it
    // differs from the stored one.
    if (static_cast<int>(s.size()) < totallevels) s.append(static_cast<size_t>(totallevels) - s.size(), '0');
    if (s != stored) pf::prefs::setString(kStars, s);
}

void LController::resetStatics() {
    totallevels = 0;
    obj.reset();
    isEnabled = true;
    isnextClicked = false;
    services = {};
}

void LController::awake() {
    pf::setCurrent(obj, *this);
    // The hook may be unset, and calling an empty std::function throws.
    if (services.hideFriendsStrip) services.hideFriendsStrip();
    NewStart();
}

bool LController::buildSegments() {
    // A build that cannot add nodes would never end.
    if (pieces.size() < 2 || !pieces[0].alive() || !pieces[1].alive()) {
        pf::log::error("LController: the map needs a base segment and a segment to copy");
        return false;
    }
    // One child is the "bg", so it is not counted as a level node. The count starts at the second
    // segment, which makes the base segment's nodes extra: with 10 nodes a segment and 25 levels,
    // c goes 10, 20, 30, and two copies are added.
    int c = pieces[1]->childCount() - 1;
    if (c < 1) {
        pf::log::error("LController: the segment to copy holds no level node");
        return false;
    }
    for (size_t k = 2; c < totallevels; ++k) {
        const std::string t = templateOf(*pieces[k - 1]);
        auto copy = pf::instantiate(t);
        if (copy.isNull()) {
            pf::log::error("LController: no template \"" + t + "\" to copy a segment from");
            return false;
        }
        pieces.push_back(copy);
        const int added = copy->childCount() - 1;
        if (added < 1) {
            pf::log::error("LController: a copied segment holds no level node");
            return false;
        }
        c += added;
    }
    return true;
}

void LController::NewStart() {
    pf::log::info("Stars set up");
    StarsStringSet();
    bar::StarCount = 0;
    isEnabled = true;
    if (!buildSegments()) return;
    for (size_t j = 0; j < pieces.size(); ++j) {
        // The base segment keeps its place and the others stack on the one before, so this must
        // run bottom first; numbering in the same loop makes level numbers rise with the segments.
        if (j > 0)
            pieces[j]->transform().setPosition(pieces[j - 1]->transform().position() +
                                               pf::Vec3{0, distance_to_attach, 0});
        AssignLevs(*pieces[j]);
    }
    if (levels.size() < 2) {
        pf::log::error("LController: the map needs at least two level nodes");
        return;
    }
    // Nodes past the last level stay locked, and the avatar stops on the last level.
    const int n = static_cast<int>(levels.size());
    // With 25 levels and 30 nodes, a saved progress of 40 gives currentLevel 25. While the level
    // count is 0, the number of nodes is the limit.
    const int last = totallevels > 0 ? std::min(totallevels, n) : n;
    currentLevel = std::clamp(pf::prefs::getInt(kUnlocked, 1), 1, last);
    for (int j = 0; j < n; ++j)
        if (auto node = levels[static_cast<size_t>(j)]->getComponent<LoadThisLevel>()) {
            // j is the level number less one: with currentLevel 3, indexes 0 to 2 are open and
            // index 3, level 4, is the first locked one.
            node->isLocked = j >= currentLevel;
            if (node->lvlLock.alive()) node->lvlLock->setActive(node->isLocked);
        }
    ShowPieces();
    StandOnLevel(currentLevel);
}

void LController::AssignLevs(pf::GameObject& segment) {
    for (int i = 0; i < segment.childCount(); ++i) {
        auto child = segment.child(i);
        // Skipping the background keeps levels free of it, so that index = level - 1 holds.
        if (child->name() == "bg") continue;
        child->setName("Level" + std::to_string(no));
        if (auto label = child->findChild("Lev_No"))
            if (auto text = label->getComponent<pf::TextLabel>()) text->text = std::to_string(no);
        // Every node knows its level, so its tap and stars need no lookup by name.
        if (auto n = child->getComponent<LoadThisLevel>()) n->CurrentLevelNumber = no;
        levels.push_back(child);
        ++no;
    }
}

pf::GameObject* LController::node(int level) const {
    if (levels.empty()) return nullptr;
    // Level 0 gives the first node and a number past the end gives the last, so callers may pass
    // numbers out of range.
    const int i = std::clamp(level, 1, static_cast<int>(levels.size())) - 1;
    return levels[static_cast<size_t>(i)].get();
}

void LController::StandOnLevel(int n) {
    if (levels.size() < 2 || !cam.alive()) return;
    focus_dist = levels[1]->transform().position() - cam->transform().position();
    pf::log::info(std::to_string(n) + " : " + std::to_string(levels.size()));
    pf::Transform& c = cam->transform();
    // The camera's own height cancels out, as focus_dist was taken from it just above: the result
    // is node n's y plus the second node's y. With those at 30 and 4, the camera goes to 34
    // wherever it stood.
    c.setPositionY(c.position().y + node(n)->transform().position().y + focus_dist.y);
    // The avatar walks only after a "next level" press, from the level before to the current one.
    // Otherwise both ends are the same node and it stays put. Clearing the flag below keeps a
    // later build from repeating the walk.
    if (currentLevel < 2)
        MoveIcon(MovingIcon1, 1, 1);
    else if (isnextClicked)
        MoveIcon(MovingIcon1, currentLevel - 1, currentLevel);
    else
        MoveIcon(MovingIcon1, currentLevel, currentLevel);
    isnextClicked = false;
}

void LController::MoveIcon(const pf::Ref<pf::GameObject>& marker, int from, int to) {
    pf::GameObject* a = node(from);
    pf::GameObject* b = node(to);
    if (!marker.alive() || !a || !b) return;
    auto labelOf = [](pf::GameObject& g) {
        auto l = g.findChild("Lev_No");
        // A node without a number label is marked at its own position.
        return l.isNull() ? g.transform().position() : l->transform().position();
    };
    marker->transform().setPosition(labelOf(*a));
    // The marker jumps to the start label at once, rests there for 1 s and then walks for 2 s.
    pf::tween::moveTo(marker).xyz(labelOf(*b)).time(2).delay(1).ease(pf::Ease::EaseOutSine);
}

void LController::MoveIcon(const pf::Ref<pf::GameObject>& marker, int from, int to, float) {
    MoveIcon(marker, from, to);
}

void LController::HidePieces() {
    for (auto& p : pieces)
        if (p.alive()) p->setActive(false);
    if (MovingIcon1.alive()) MovingIcon1->setActive(false);
}

void LController::ShowPieces() {
    for (auto& p : pieces)
        if (p.alive()) p->setActive(true);
    if (MovingIcon1.alive()) MovingIcon1->setActive(true);
}

void LController::update() {
    if (!cam.alive()) return;
    pf::Transform& c = cam->transform();
    // The lock stops dragging, wheel and glide alike, while the top limit below still applies.
    if (isEnabled) {
        const float y = pf::input::pointerPosition().y;
        if (pf::input::pointerDown()) {
            onpress = true;
            // Taking the press position as the start makes this frame's ydiff 0, so a press stops
            // a running glide instead of jumping the view.
            inity = y;
        }
        if (pf::input::pointerUp()) {
            onpress = false;
            offset *= 0.95f;
        } else if (onpress) {
            ydiff = y - inity;
            inity = y;
            // Dragging up 10 px gives 0.13, which is subtracted from the camera's y: the camera
            // sinks and the map follows the finger.
            offset = ydiff * 0.013f;
        } else {
            offset *= 0.95f;
        }
        // A wheel scroll of 100 px adds 0.065 here, and the 0.95 decay stretches that to 1.3 in
        // all, as far as a drag of 100 px moves the view.
        offset -= wheelGlide(0.013f);  // the view goes up with the camera
        c.setPositionY(c.position().y - offset);
        if (c.position().y < kLowest) c.setPositionY(kLowest);
    }
    // This is the height of the last segment above the base: four segments of 32.65 give 97.95. It
    // is clamped after kLowest, so the top limit wins if the two ever conflict.
    const float top = distance_to_attach * static_cast<float>(pieces.size()) - distance_to_attach;
    if (c.position().y > top) c.setPositionY(top);
}
