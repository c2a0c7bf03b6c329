// The in-level power-ups applied to a pressed piece: each checks that it is
// enabled and owned, acts on the piece's cell and spends one.
#include <algorithm>
#include <memory>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/KRVUtils.h"
#include "engine/Outbound.h"
#include "engine/PieceBomb.h"
#include "engine/PieceClearers.h"
#include "engine/PieceColorClearer.h"
#include "engine/PieceTracker.h"
#include "engine/PowerChain.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"

using powerchain::is;

namespace {

// Power-up indexes, the order of the counts.
enum PowerUp { Lollipop = 0, MagicBall, RocketH, RocketV, Cross, FreeSwitch, Grid, ColourChanger };

bool ready(PowerUp p) { return outbound::powerUpReady(p); }

bool lockedOrFrozen(const Board& c) {
    return c.panel && (dynamic_cast<LockedPanel*>(c.panel->pnd) || dynamic_cast<FrostPanel*>(c.panel->pnd));
}

const std::string& tagOf(const Board& c) {
    static const std::string none;
    return c.isFilled() && c.piece->thisPiece.alive() ? c.piece->thisPiece->tag() : none;
}

// Runs a forced destroy of the cell. A treasure it takes off the board leaves
// the goal's list of treasures on the board, so that the rest still come; the
// lollipop and the cross count it as collected.
template <class Destroy>
void destroyTakingTreasure(Board& c, bool collected, Destroy destroy) {
    const bool treasure = tagOf(c) == "treasure";
    const std::shared_ptr<GamePiece> gp = c.piece;
    destroy(c);
    if (!treasure || !gp || gp->pd) return;  // kept (a panel took the hit)
    outbound::treasureTakenOff(gp, collected);
}

void forced(Board& c) { c.forceDestroyBox(); }

// The lollipop's forced destroy: a special fires first; a panel that takes
// the hit keeps its piece.
void lollipopDestroy(Board& c) {
    if (!c.isFilled() || c.piece->markedForDestroy) return;
    if (c.piece->pd->performPower(c.arrayRef)) {
        c.piece->markedForDestroy = true;
        return;
    }
    c.isFalling = false;
    if (c.panel && c.panel->gotHit()) {
        c.isActive = true;
        pf::log::debug("panel hitted  locked ?");
        return;
    }
    if (c.piece) c.piece->destroy();
}

void rowPower(CellPos at) {
    if (HorizontalPiece* h = powerchain::instance<HorizontalPiece>()) h->doHorizontalPower(at);
}
void columnPower(CellPos at) {
    if (VerticalPiece* v = powerchain::instance<VerticalPiece>()) v->doVerticalPower(at);
}

// The row or column rocket: a colour clearer or bomb in the cell stays, the line beside it goes.
void rocket(Board& c, bool row) {
    PieceDefinition* t = c.pd();
    if (!is<SpecialFive>(t) && !is<BombPiece>(t)) destroyTakingTreasure(c, false, forced);
    if (row) {
        if (is<VerticalPiece>(c.pd())) columnPower(c.arrayRef);
        rowPower(c.arrayRef);
    } else {
        if (is<HorizontalPiece>(c.pd())) rowPower(c.arrayRef);
        columnPower(c.arrayRef);
    }
}

}  // namespace

pf::Routine PieceTracker::applyLater(float delay) {
    // Pending like a power: the end of the level waits for it.
    powerchain::PendingRoutine pending;
    // A piece taken off the board in the meantime ends this routine with its
    // visual: the power-up it was pressed for is put away then, not left armed
    // for the next press.
    struct DisarmUnlessApplied {
        bool applied = false;
        ~DisarmUnlessApplied() {
            if (applied || !KRVUtils::gm.alive()) return;
            pf::log::info("the pressed piece has gone; " + outbound::armedPowerUp() + " is put away");
            commonCodeForPowerUps();
        }
    } guard;
    co_await pf::seconds(delay);
    guard.applied = true;
    makedelay();
}

void PieceTracker::makedelay() {
    GameManager* g = powerchain::gm();
    if (!g) return;
    if (!g->board.inside(arrayRef[0], arrayRef[1])) {
        commonCodeForPowerUps();
        return;
    }
    Board& c = *g->iBoard(arrayRef);
    // Bound to the pressed piece: gone from the board or marked by now, nothing
    // is applied and nothing is spent, and the power-up is put away.
    if (!c.isFilled() || c.piece->thisPiece.get() != &gameObject() || c.piece->markedForDestroy) {
        pf::log::info("the pressed piece has gone; " + outbound::armedPowerUp() + " is put away");
        commonCodeForPowerUps();
        return;
    }
    const CellPos at = c.arrayRef;
    const int slot = c.piece->slotNum;
    bool applied = false;
    switch (outbound::armedPowerUpIndex()) {
        case Lollipop:
            if (!ready(Lollipop)) break;
            showLollipopAt(transform().position());
            destroyTakingTreasure(c, true, lollipopDestroy);
            outbound::spendPowerUp(Lollipop);
            applied = true;
            break;
        case MagicBall:
            if (!ready(MagicBall)) break;
            if (SpecialFive* five = powerchain::instance<SpecialFive>()) {
                const std::string& tag = tagOf(c);
                if (tag == "h_gem" || tag == "v_gem")
                    five->specialfive_tov(at, at, slot, 0.5f, true);
                else if (tag == "zpow_gem")
                    five->specialfive_tov_bomb(at, at, slot, 0.5f, true);
                else
                    five->specialfive_powerup(at, at, slot, 0.5f, true);
            }
            c.panelHit();
            outbound::spendPowerUp(MagicBall);
            applied = true;
            break;
        case RocketH:
        case RocketV: {
            const PowerUp p = outbound::armedIsRowRocket() ? RocketH : RocketV;
            if (!ready(p)) break;
            rocket(c, p == RocketH);
            outbound::spendPowerUp(p);
            applied = true;
            break;
        }
        case Cross:
            if (!ready(Cross)) break;
            if (lockedOrFrozen(c)) return;  // nothing spent, still armed
            destroyTakingTreasure(c, true, forced);
            rowPower(at);
            columnPower(at);
            outbound::spendPowerUp(Cross);
            applied = true;
            break;
        case FreeSwitch:
            if (!ready(FreeSwitch)) break;
            outbound::spendPowerUp(FreeSwitch);
            outbound::setFreeSwitch(true);
            dragOrigin = arrayRef;
            isBeingDragged = true;
            break;
        case Grid:
            if (lockedOrFrozen(c)) return;
            if (!ready(Grid)) break;
            destroyTakingTreasure(c, false, forced);
            if (BombPiece* b = powerchain::instance<BombPiece>()) b->doBombPower(at, 1);
            outbound::spendPowerUp(Grid);
            applied = true;
            break;
        case ColourChanger:
            if (lockedOrFrozen(c)) return;
            if (ready(ColourChanger)) {
                if (SpecialFive* five = powerchain::instance<SpecialFive>())
                    five->colorChange_tovin(at, at, slot, 2.0f, true);
                c.panelHit();
                outbound::spendPowerUp(ColourChanger);
                applied = true;
            }
            // The next colour is drawn on the strip, which outlives this piece.
            outbound::drawChangerColourLater();
            break;
        default:
            break;
    }
    if (applied) g->notifyBoardHasChanged();
    commonCodeForPowerUps();
}

void PieceTracker::commonCodeForPowerUps() { outbound::powerUpDone(); }

void PieceTracker::changecolor() { outbound::drawChangerColourNow(); }

void PieceTracker::showLollipopAt(pf::Vec3 position) {
    if (!outbound::hasPowerUpStrip()) return;
    pf::Ref<pf::GameObject> figure = outbound::lollipopFigure();
    if (!figure.alive()) return;
    figure->setActive(true);
    figure->transform().setLocalScale({1, 1, 1});
    pf::tween::scaleTo(figure).xy(2, 2).time(0.5f);
    figure->transform().setPosition(position);
}

void PieceTracker::rememberOwnLook() {
    if (repainted_) return;
    if (auto r = getComponent<pf::SpriteRenderer>(); !r.isNull()) ownSprite_ = r->sprite;
    ownName_ = gameObject().name();
    repainted_ = true;
}

void PieceTracker::restoreOwnLook() {
    if (!repainted_) return;
    if (auto r = getComponent<pf::SpriteRenderer>(); !r.isNull()) r->sprite = ownSprite_;
    gameObject().setName(ownName_);
    repainted_ = false;
}
