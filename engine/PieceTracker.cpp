#include "engine/PieceTracker.h"

#include <algorithm>

#include "engine/AudioPlayer.h"
#include "engine/GameManager.h"
#include "engine/KRVRelay.h"
#include "engine/KRVUtils.h"
#include "engine/Outbound.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"

namespace {

constexpr const char* kFreeSwitch = "freeSwitch_pwr";

// The board shows its pieces only inside its clip (a refill comes in from
// above it): a press outside it is not on a piece the player can see.
bool pointerOverBoard(const GameManager& g) {
    auto clip = g.getComponent<pf::ClipRect>();
    auto cam = pf::Camera::main();
    if (clip.isNull() || !clip->enabled() || cam.isNull()) return true;
    // Only a real pointer has a place to test (a hook called by code has none).
    if (!pf::input::pointerDown() && !pf::input::pointerHeld()) return true;
    const pf::Vec2 p = pf::input::pointerPosition();
    const pf::Vec3 local = g.transform().inverseTransformPoint(cam->screenToWorldPoint({p.x, p.y, 0}));
    const pf::Rect& a = clip->area;
    return local.x >= a.x && local.x <= a.x + a.w && local.y >= a.y && local.y <= a.y + a.h;
}

}  // namespace

void PieceTracker::onPointerDown() {
    if (GameManager::gamePaused) return;
    GameManager* g = KRVUtils::gm.get();
    if (!g || !pointerOverBoard(*g)) return;
    if (!outbound::levelOver() && g->audioScript.alive()) g->audioScript->switchSoundFx.play();
    if (g->selecetedcandyobj.alive()) {
        g->selecetedcandyobj->setActive(true);
        g->selecetedcandyobj->transform().setPosition(transform().position());
    }
    outbound::clearPowerUpOnPanel();
    if (outbound::powerUpArmed()) {
        if (outbound::armedIs(kFreeSwitch))
            makedelay();
        else
            startRoutine("makedelay", applyLater(0.5f));
        return;
    }
    dragOrigin = arrayRef;
    isBeingDragged = true;
}

void PieceTracker::onPointerEnter() {
    if (GameManager::gamePaused) return;
    if (!isBeingDragged || arrayRef == dragOrigin) return;
    GameManager* g = KRVUtils::gm.get();
    if (g && !pointerOverBoard(*g)) return;
    if (g && g->board.inside(dragOrigin[0], dragOrigin[1]) && g->board.inside(arrayRef[0], arrayRef[1])) {
        const Board* origin = g->board(dragOrigin[0], dragOrigin[1]);
        const Board* here = g->board(arrayRef[0], arrayRef[1]);
        const auto& n = origin->allNeighbourBoards;
        if (std::find(n.begin(), n.end(), here) != n.end()) g->draggedFromHere(dragOrigin, arrayRef);
    }
    // The drag ends at the first other piece it enters, neighbour or not.
    isBeingDragged = false;
}

void PieceTracker::onPointerUp() {
    if (GameManager::gamePaused) return;
    isBeingDragged = false;
    GameManager* g = KRVUtils::gm.get();
    if (g && g->selecetedcandyobj.alive()) g->selecetedcandyobj->setActive(false);
}

void PieceTracker::onPointerClick() {
    if (GameManager::gamePaused) return;
    KRVRelay::onPieceClick(arrayRef[0], arrayRef[1]);
}

void PanelTracker::onEnable() {
    auto col = getComponent<pf::BoxCollider>();
    if (col.isNull()) col = gameObject().addComponent<pf::BoxCollider>();
    if (GameManager* g = KRVUtils::gm.get()) {
        if (g->boardType == BoardType::Hexagon)
            KRVUtils::autoScaleHexagon(gameObject());
        else
            KRVUtils::autoScale(gameObject());
    }
    // Behind the visual, so that a piece in the same cell takes a tap first.
    col->center = {0, 0, 10};
}

void PanelTracker::onPointerClick() { KRVRelay::onPanelClick(arrayRef[0], arrayRef[1]); }

void PieceTracker::resetStatics() {
    isBeingDragged = false;
    dragOrigin = CellPos{0, 0};
    inpowerupmode = false;
}
