/*
 * Runs the tutorial layer of a level from two constant tables: one gives a tutorial level its
 * first step and step count, the other gives a step its box height, lifted cells and OK button
 * place. start() picks the row for the chosen level but holds its count back until
 * startTutorial(). Pieces come in front of the overlay by a change of z alone, and
 * highlightobjects remembers which, so lift() has to run before seatBox(), which reads that list
 * to find a free height. moveAway() and hideTutorial() undo the lifting.
 */
#include "levels/NewUserHelp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "levels/ButtonsHandler.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace {

using Ok = NewUserHelp::Step::Ok;

// Columns are level, step count, first step and whether AfterHelp() is scheduled. First step plus
// count gives the level's end step in isEndStep(): level 2 starts at 4 with 4 steps, so it uses
// steps 4 to 7 and closes at 8.
const NewUserHelp::Start kStarts[] = {
    {1, 3, 0, true},  {2, 4, 4, true},   {3, 3, 9, true},    {4, 2, 13, true},   {5, 1, 16, true},
    {6, 2, 18, true}, {9, 1, 21, false}, {14, 1, 23, false}, {17, 1, 25, false}, {23, 1, 27, false},
};

// The end steps have no row here, so stepFor() gives null for them.
const NewUserHelp::Step kSteps[] = {
    {0, 9.69f, {{5, 4}, {5, 6}, {5, 5}, {4, 4}}},
    {1, -1.5f, {{2, 1}, {1, 1}, {2, 2}, {3, 1}}},
    {2, 3.1f, {}, Ok::Layer, -0.5f, -2},
    {4, 3.5f, {{3, 3}, {1, 3}, {2, 3}, {4, 3, -4}, {3, 4}}},
    {5, 5.3f, {{3, 3}}, Ok::Own, -0.8f, 1.3f},
    {6, 7.4f, {{3, 2}, {3, 0}, {3, 1}, {3, 3}}},
    {7, 4, {}, Ok::Own, -3.5f, -7.5f},
    {9, 7.5f, {{2, 3}, {2, 1}, {2, 2, -4}, {2, 4}, {3, 3, -4}, {4, 3}}},
    {10, -2, {{3, 1}, {2, 1}, {4, 1}, {5, 1}}},
    {11, -1, {}, Ok::Own, -3.35f, -9.7f},
    {13, 4.6f, {{4, 4}, {2, 4}, {3, 4, -4}, {5, 4, -4}, {6, 4}, {4, 5}}},
    {14, 3.2f, {{4, 4}, {5, 4}}},
    {16, 6.4f, {{3, 4}, {3, 5}}},
    {18, 4.6f, {{5, 4}, {4, 4}}},
    {19, 4.45f, {}, Ok::Own, -0.7f, -0.65f},
    {21, 5.17f, {}, Ok::Own, -0.9f, -0.3f},
    {23, 4.45f, {}, Ok::Own, -0.7f, -0.65f},
    {25, 4.45f, {}, Ok::Own, -0.7f, -0.65f},
    {27, 4.45f, {}, Ok::Own, -0.7f, -0.65f},
};

void setActive(const pf::Ref<pf::GameObject>& o, bool on) {
    if (o.alive()) o->setActive(on);
}

}  // namespace

const NewUserHelp::Start* NewUserHelp::startFor(int level) {
    for (const auto& s : kStarts)
        if (s.level == level) return &s;
    return nullptr;
}

const NewUserHelp::Step* NewUserHelp::stepFor(int number) {
    for (const auto& s : kSteps)
        if (s.number == number) return &s;
    return nullptr;
}

bool NewUserHelp::isEndStep(int number) {
    for (int n : {3, 8, 12, 15, 17, 20, 22, 24, 26, 28})
        if (n == number) return true;
    return false;
}

void NewUserHelp::start() {
    pf::setCurrent(mee, *this);
    // A level outside the table leaves both numbers as the last tutorial level left them.
    const int chosen =
        VeskLevelParserXML::services.levelNumberSource ? VeskLevelParserXML::services.levelNumberSource() : 0;
    if (const Start* s = startFor(chosen)) {
        CurrenthelpNumber = s->firstStep;
        // Kept apart from helpCount, because hints wait while that is 1 or more and the tutorial
        // may never be started on this level.
        pendingHelpCount_ = s->helpCount;
        if (s->afterHelp) invoke("AfterHelp", 0.5f);
    }
}

void NewUserHelp::onDestroy() { highlightobjects.clear(); }

void NewUserHelp::AfterHelp() {
    GameManager::gamePaused = false;
    if (auto gm = KRVUtils::gm.ref(); gm.alive()) setActive(gm->transparentBg, false);
}

void NewUserHelp::startTutorial() {
    // The hint waits for the steps only on a level whose tutorial really runs.
    if (pendingHelpCount_ >= 0) helpCount = pendingHelpCount_;
    if (skip.alive()) pf::tween::moveTo(skip).local().y(skipY).delay(0.5f).time(0.1f).ease(pf::Ease::Spring);
    if (auto gm = KRVUtils::gm.ref(); gm.alive()) setActive(gm->NewUserHelpa, true);
    if (ButtonsHandler::mee)
        ButtonsHandler::mee->invoke("callnewmessage", 0.5f);
    else
        pf::log::warning("no tutorial OK button to show the steps");
}

void NewUserHelp::moveAway(int randMove) {
    putBackLifted();
    if (messagebox.alive())
        pf::tween::moveTo(messagebox)
            .local()
            .y(randMove == 0 ? 35.0f : -35.0f)
            .time(0.4f)
            .ease(pf::Ease::EaseInBack);
    if (arrowdirection.alive())
        pf::tween::moveTo(arrowdirection).local().xyz({-27, -4.786598f, -8.893459f}).time(0.3f);
}

void NewUserHelp::putBackLifted() {
    // The list is handled before the game manager is needed, so lifted pieces drop back and the
    // list empties even when there is no board to walk.
    for (const auto& o : highlightobjects)
        if (o.alive()) o->transform().setPositionZ(0);
    highlightobjects.clear();
    // A swap that was under way carries a lifted piece's depth to the piece it
    // swapped with: every piece of the board goes back to its cell's depth.
    auto gm = KRVUtils::gm.ref();
    if (!gm.alive()) return;
    for (int x = 0; x < gm->board.width(); ++x)
        for (int y = 0; y < gm->board.height(); ++y) {
            Board* b = gm->board(x, y);
            if (b && b->piece && b->piece->thisPiece.alive())
                b->piece->thisPiece->transform().setPositionZ(b->position.z);
        }
}

void NewUserHelp::lift(const std::vector<Lift>& cells) {
    putBackLifted();
    auto gm = KRVUtils::gm.ref();
    if (!gm.alive()) return;
    for (const auto& c : cells) {
        // A cell the board lacks, or one without a piece, lifts nothing.
        if (!gm->board.inside(c.x, c.y)) continue;
        Board* b = gm->board(c.x, c.y);
        if (!b || !b->piece || !b->piece->thisPiece.alive()) continue;
        b->piece->thisPiece->transform().setPositionZ(c.z);
        highlightobjects.push_back(b->piece->thisPiece);
    }
}

// Works in world units and converts back at the end. With a box half-height of 2 the margin is
// 0.2, and a camera at y 0 with half-height 10 lets the box's centre range from -7.8 to 7.8. When
// the box, its sprite, its parent or the camera is missing, wantedY comes back unchanged.
float NewUserHelp::seatBox(float wantedY) const {
    if (!messagebox.alive()) return wantedY;
    auto r = messagebox->getComponent<pf::SpriteRenderer>();
    auto cam = pf::Camera::main();
    pf::Transform* layer = messagebox->transform().parent();
    if (r.isNull() || cam.isNull() || !layer) return wantedY;
    const pf::Vec3 here = messagebox->transform().localPosition();
    const pf::Vec3 ext = r->bounds().extents;
    const float x = layer->transformPoint({kBoxX, wantedY, here.z}).x;
    const float want = layer->transformPoint({kBoxX, wantedY, here.z}).y;
    const float margin = 0.1f * ext.y;
    // The box's centre may go anywhere that keeps the whole box on the screen...
    const float camY = cam->transform().position().y, half = cam->orthographicSize;
    const float lo = camY - half + ext.y + margin, hi = camY + half - ext.y - margin;
    // ...except where it would cover a lifted piece or the skip button.
    std::vector<std::pair<float, float>> covered;
    // Widening the piece's span by the box's half-height and margin lets one centre height stand
    // for the whole box: a piece from 1 to 2 bars centres between -1.2 and 4.2 for the box above.
    // Pieces wholly to its left or right bar nothing.
    auto keepClear = [&](const pf::Bounds& b) {
        if (b.max().x < x - ext.x || b.min().x > x + ext.x) return;
        covered.emplace_back(b.min().y - ext.y - margin, b.max().y + ext.y + margin);
    };
    for (const auto& o : highlightobjects) {
        if (!o.alive()) continue;
        if (auto pr = o->getComponent<pf::SpriteRenderer>(); !pr.isNull()) keepClear(pr->bounds());
    }
    if (skip.alive())
        if (auto sr = skip->getComponent<pf::SpriteRenderer>(); !sr.isNull()) {
            // Where it rests once it has slid in.
            pf::Bounds b = sr->bounds();
            const pf::Vec3 at = skip->transform().localPosition();
            b.center = layer->transformPoint({at.x, skipY, at.z});
            keepClear(b);
        }
    auto fits = [&](float y) {
        if (y < lo - 1e-4f || y > hi + 1e-4f) return false;
        // Heights on a band's edge count as free; the small tolerance keeps rounding from
        // rejecting the edges that are tried below.
        for (const auto& [a, b] : covered)
            if (y > a + 1e-4f && y < b - 1e-4f) return false;
        return true;
    };
    std::vector<float> tries{std::clamp(want, lo, hi)};
    // The nearest free height is either the wanted one or an edge of a barred band, so no others
    // need trying. For a wanted 1 in the band -1.2 to 4.2 the gaps are 2.2 and 3.2, and the lower
    // edge wins.
    for (const auto& [a, b] : covered) tries.insert(tries.end(), {a, b});
    // Stays the answer when no height fits; the box then keeps to the screen limits but may cover
    // a piece.
    float best = std::clamp(want, lo, hi);
    float bestGap = -1;
    for (float y : tries)
        if (fits(y) && (bestGap < 0 || std::abs(y - want) < bestGap)) {
            best = y;
            bestGap = std::abs(y - want);
        }
    return layer->inverseTransformPoint({x, best, 0}).y;
}

void NewUserHelp::hideTutorial() {
    putBackLifted();
    if (auto gm = KRVUtils::gm.ref(); gm.alive()) {
        setActive(gm->transparentBg, false);
        setActive(gm->NewUserHelpa, false);
    }
    CurrenthelpNumber = 100;
}

// A press uses up the arming done by stepShown(), so a second press on the same step returns
// false.
bool NewUserHelp::takeOkPress() {
    if (!okArmed_) return false;
    okArmed_ = false;
    return true;
}
