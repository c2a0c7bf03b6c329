/*
 * Makes the colour clearer and runs its sweeps: clearing one colour, turning a colour into bombs
 * or clearers that then go off, and repainting a colour. Swaps come in through powerMatched, and
 * the magic ball and colour changer through the specialfive_ and colorChange_ methods; each starts
 * a routine that visits the board cell by cell, with waits between. The board can change or vanish
 * during a wait, so the sweeps fetch the manager again and test cells afresh. Sweeps share aa, the
 * start point of sparks, and effGMList, the sparks kept for a later clean-up, so overlapping
 * sweeps affect each other's visuals.
 */
#include "engine/PieceColorClearer.h"

#include "engine/Board.h"
#include "engine/ComboPopUp.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/GamePiece.h"
#include "engine/Outbound.h"
#include "engine/PieceBomb.h"
#include "engine/PieceClearers.h"
#include "engine/PieceTracker.h"
#include "engine/PieceWave.h"
#include "engine/PowerChain.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "platform/tween.h"

using powerchain::is;

namespace colourclearer {

// The filled test must come first, since the others read the piece. Specials are left out even
// when their slotNum matches, so a piece converted earlier in a sweep no longer counts as part of
// the colour.
bool qualifies(const Board& c, int slot) {
    return c.isFilled() && !c.piece->pd->isSpecial && c.piece->slotNum == slot;
}

}  // namespace colourclearer

namespace {

using colourclearer::qualifies;

// The waits set the pace per matching cell. For ten cells, kWithBomb takes 10 x 0.2 = 2 s and
// kMagicOnBomb 1 s, while kMagicOnClearer takes 10 x (0.03 + 0.03) = 0.6 s plus the 1 s before its
// kept sparks are removed.
const SpecialFive::ConversionSweep kWithClearer{false, false, 0.02f, 0.03f, 0.0f, true};
const SpecialFive::ConversionSweep kWithBomb{true, false, 0.2f, 0.2f, 0.0f, false};
const SpecialFive::ConversionSweep kMagicOnClearer{false, true, 0.02f, 0.03f, 0.03f, true};
const SpecialFive::ConversionSweep kMagicOnBomb{true, false, 0.1f, 0.1f, 0.0f, false};

bool levelOver() { return outbound::levelOver(); }

// The menu player's tick of a colour sweep: its clip 3.
void sweepTick() { outbound::sweepTick(); }

// The visual may be away from its cell while it moves, so its own position is preferred. The
// cell's position serves when no visual is alive, and the zero point when there is no cell either.
pf::Vec3 visualPosition(const GamePiece* gp, const Board* fallback) {
    if (gp && gp->thisPiece.alive()) return gp->thisPiece->transform().position();
    return fallback ? fallback->position : pf::Vec3{};
}

bool hasFrontVisual(const Board& c) { return c.panel && c.panel->frontPanel.alive(); }
// Frost is one kind of front visual. The conversion sweep sends no spark to a cell with any front
// visual, but only frost keeps the piece from being converted.
bool frosted(const Board& c) { return hasFrontVisual(c) && c.panel->frontPanel->tag() == "Frost"; }

// Gives null for a position off the board as well as for a missing manager, so callers need a
// single test.
Board* cellAt(CellPos p) {
    GameManager* g = powerchain::gm();
    if (!g || !g->board.inside(p[0], p[1])) return nullptr;
    return g->iBoard(p);
}

}  // namespace

void SpecialFive::awake() { pf::setCurrent(mee, *this); }

void SpecialFive::start() {
    pf::setCurrent(mee, *this);
    PieceTracker::inpowerupmode = false;
}

bool SpecialFive::matchConditions(int x, int y, CellList& linkedCubesX, CellList& linkedCubesY,
                                  CellList& linkedCubesTRBL, CellList& linkedCubesTLBR) {
    // Any one direction is enough. Four linked cells together with the new one make the line of
    // five; three are too few and leave the match to other types.
    if (linkedCubesX.size() < 4 && linkedCubesY.size() < 4 && linkedCubesTRBL.size() < 4 &&
        linkedCubesTLBR.size() < 4)
        return false;
    pf::log::debug("colour clearer made at " + std::to_string(x) + "," + std::to_string(y));
    GameManager* g = powerchain::gm();
    Board* cell = g->board(x, y);
    cell->convertToSpecial(this, 0);
    cell->panelHit();
    g->lockJustCreated(x, y, 0.3f);
    return true;
}

bool SpecialFive::performPower(CellPos arrayRef) {
    GameManager* g = powerchain::gm();
    if (!g) return false;
    // The upper bound is exclusive: with five active types the draw gives 0 to 4. The drawn colour
    // may have no piece on the board, and then only the clearer's own cell is destroyed.
    const int slot = pf::rng::range(0, g->NumOfActiveType);
    startRoutine(specialFiveColored(arrayRef, arrayRef, slot, 2.0f, true));
    return false;
}

// First sorts the partner into a kind, then acts only if execute is set, so a trial call has no
// side effects. A partner of any other type gives false and does not combine.
bool SpecialFive::powerMatched(CellPos posA, CellPos posB, bool execute, GamePiece* thisGp,
                               GamePiece* otherGp) {
    if (!otherGp || !otherGp->pd) return false;
    PieceDefinition* t = otherGp->pd;
    enum { Plain, Clearer, Bomb, Five } kind;
    if (is<NormalPiece>(t))
        kind = Plain;
    else if (is<VerticalPiece>(t) || is<HorizontalPiece>(t))
        kind = Clearer;
    else if (is<BombPiece>(t))
        kind = Bomb;
    else if (is<SpecialFive>(t))
        kind = Five;
    else
        return false;
    if (!execute) return true;
    // The routines outlive this call, so they get shared ownership; a raw pointer could dangle
    // once the piece is removed during a wait.
    auto self = powerchain::share(thisGp);
    auto other = powerchain::share(otherGp);
    switch (kind) {
        case Plain:
            startRoutine(specialMergeFive(posA, posB, self, other, 0));
            break;
        case Clearer:
            startRoutine(doPowerMergeFiveVH(posA, posB, self, other, 1.5f));
            break;
        case Bomb:
            startRoutine(TovinPowerUp(posA, posB, self, other, 1.5f));
            break;
        case Five:
            startRoutine(doPowerMergeFiveFive(posA, posB, self, other));
            break;
    }
    ComboPopUp::IsColorBombUsed = true;
    return true;
}

void SpecialFive::extraPiecePositioning(pf::GameObject& visual) {
    pf::Transform& t = visual.transform();
    // Shifts the visual by its own depth: z 0 with scale 1 becomes -1. The shift is relative, so a
    // second call on the same visual moves it again.
    t.setLocalPositionZ(t.localPosition().z - t.localScale().z);
}

// Returns an empty reference when the template name is empty or unknown. The sweep still runs
// then, with the same waits but no spark, since each use tests alive() first.
pf::Ref<pf::GameObject> SpecialFive::makeSpark(const std::string& templ) {
    if (templ.empty() || !pf::templateExists(templ)) return {};
    return pf::instantiate(templ, aa);
}

namespace {

void moveSpark(const pf::Ref<pf::GameObject>& spark, const Board& to, float time) {
    if (spark.alive()) pf::tween::moveTo(spark).xyz(to.position).time(time);
}

void destroyAll(std::vector<pf::Ref<pf::GameObject>>& list) {
    for (auto& o : list)
        if (o.alive()) pf::destroy(o);
    list.clear();
}

}  // namespace

// The delay counts twice: before the sweep and again before the clearer's own cell goes. With 2 s
// and ten matching cells, the colour is cleared after about 2 + 10 x 0.03 + 1 = 3.3 s and the
// clearer about 2 s after that. The first position is not used.
pf::Routine SpecialFive::specialFiveColored(CellPos, CellPos thisBd, int slotNum, float delay, bool visuals) {
    powerchain::PendingRoutine pending;
    if (visuals) powerchain::playSound("matchFiveSoundFx");
    Board* origin = cellAt(thisBd);
    aa = visualPosition(origin && origin->isFilled() ? origin->piece.get() : nullptr, origin);
    co_await pf::seconds(delay);
    if (!powerchain::gm()) co_return;
    // Once the level is over the whole sweep gets this single tick; otherwise each matching cell
    // gets its own in the loop.
    if (levelOver()) sweepTick();
    const int w = powerchain::gm()->boardWidth, h = powerchain::gm()->boardHeight;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            GameManager* g = powerchain::gm();
            if (!g) co_return;
            Board* c = g->board(x, y);
            if (!qualifies(*c, slotNum)) continue;
            pf::Ref<pf::GameObject> spark = makeSpark(FivepowerAnim);
            if (!frosted(*c)) moveSpark(spark, *c, 0.02f);
            if (!levelOver()) sweepTick();
            co_await pf::seconds(0.03f);
            // Kept only after the wait, and only if still alive, because another sweep's clean-up
            // or the scene may have removed it.
            if (spark.alive()) effGMList.push_back(spark);
        }
    co_await pf::seconds(1);
    GameManager* g = powerchain::gm();
    if (!g) co_return;
    destroyAll(effGMList);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (qualifies(*g->board(x, y), slotNum)) g->destroyInTime(CellPos{x, y}, 0.01f, scorePerCube);
    g->destroyInTimeMarked(thisBd, delay, scorePerCube);
}

pf::Routine SpecialFive::specialMergeFive(CellPos posA, CellPos posB, std::shared_ptr<GamePiece> thisGp,
                                          std::shared_ptr<GamePiece> otherGp, float) {
    powerchain::PendingRoutine pending;
    if (!co_await powerchain::mergeThenWait(posA, posB, false)) co_return;
    // The piece may have lost its cell during the merge, and without a cell the sweep has no
    // origin.
    if (!thisGp || !thisGp->master) co_return;
    const int slot = otherGp ? otherGp->slotNum : 0;
    // Uses a fixed 0.1 s; the delay parameter is ignored. Awaiting the sweep keeps this routine
    // pending until the sweep is done.
    co_await specialFiveColored(thisGp->master->arrayRef, thisGp->master->arrayRef, slot, 0.1f, true);
}

// Works in three stages: the trigger is destroyed at once, each matching cell gets a spark and a
// new special type, and after the delay the converted pieces go off in random order. The settings
// are taken by value, so they live as long as the routine.
pf::Routine SpecialFive::conversionSweep(ConversionSweep how, int slot, std::shared_ptr<GamePiece> trigger,
                                         bool fromPartnerCell, std::shared_ptr<GamePiece> partner,
                                         float delay) {
    powerchain::PendingRoutine pending;
    GameManager* g = powerchain::gm();
    if (!g) co_return;
    powerchain::playSound("specialMatchSoundFx");
    std::vector<std::shared_ptr<GamePiece>> toBeDestroyed;
    if (trigger && trigger->master) g->destroyInTimeMarked(*trigger, 0, scorePerCube);
    if (fromPartnerCell)
        aa = partner && partner->master ? partner->master->position : aa;
    else
        aa = visualPosition(trigger.get(), trigger ? trigger->master : nullptr);
    const std::string templ = how.skinSpark ? getSkin(0) : FivepowerAnim;
    const int w = g->boardWidth, h = g->boardHeight;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (!(g = powerchain::gm())) co_return;
            Board* c = g->board(x, y);
            if (!qualifies(*c, slot)) continue;
            pf::Ref<pf::GameObject> spark = makeSpark(templ);
            if (!hasFrontVisual(*c)) moveSpark(spark, *c, how.flight);
            // This wait lets the spark arrive before the piece changes, so it should not be
            // shorter than the flight time; in all four settings it is equal or longer.
            co_await pf::seconds(how.waitBefore);
            if (how.keepSparks && spark.alive()) effGMList.push_back(spark);
            if (how.waitAfterKeep > 0) co_await pf::seconds(how.waitAfterKeep);
            if (!(g = powerchain::gm())) co_return;
            // The cell is fetched again, because the board may have changed during the waits
            // above.
            c = g->board(x, y);
            const bool frozen = frosted(*c);
            // A cell emptied meanwhile gets no piece out of nothing.
            if (!frozen && c->isFilled()) {
                PieceDefinition* to = nullptr;
                if (how.bombs)
                    to = powerchain::instance<BombPiece>();
                else if (pf::rng::range(0, 2) == 0)
                    to = powerchain::instance<HorizontalPiece>();
                else
                    to = powerchain::instance<VerticalPiece>();
                if (to) {
                    c->piece->specialMe(to);
                    powerchain::effect(CONVERTSPEC, c->arrayRef);
                    // The list shares ownership, so a piece cleared before its turn still exists
                    // when the queue looks at it.
                    toBeDestroyed.push_back(c->piece);
                }
            }
            if (!how.keepSparks && !frozen && spark.alive()) pf::destroy(spark);
        }
    if (how.keepSparks) {
        co_await pf::seconds(1);
        destroyAll(effGMList);
    }
    co_await pf::seconds(delay);
    co_await detonationQueue(std::move(toBeDestroyed), how.bombs);
}

// Sets off the listed pieces one by one in random order, with 0.5 to 1.5 s between them, so six
// pieces take 3 to 9 s. The list belongs to this routine alone, which is why index i is still
// right after the wait.
pf::Routine SpecialFive::detonationQueue(std::vector<std::shared_ptr<GamePiece>> toBeDestroyed, bool bombs) {
    powerchain::PendingRoutine pending;
    while (!toBeDestroyed.empty()) {
        if (!powerchain::gm()) co_return;
        const int i = pf::rng::range(0, static_cast<int>(toBeDestroyed.size()));
        GamePiece* p = toBeDestroyed[static_cast<size_t>(i)].get();
        // An earlier blast may have removed a piece or changed its type. Such a piece is dropped
        // without a wait, so the queue has no idle gaps.
        const bool still = p->pd && (bombs ? is<BombPiece>(p->pd)
                                           : (is<HorizontalPiece>(p->pd) || is<VerticalPiece>(p->pd)));
        if (!still || !p->master) {
            toBeDestroyed.erase(toBeDestroyed.begin() + i);
            continue;
        }
        p->master->destroyBox();
        co_await pf::seconds(pf::rng::range(0.5f, 1.5f));
        toBeDestroyed.erase(toBeDestroyed.begin() + i);
    }
}

pf::Routine SpecialFive::doPowerMergeFiveVH(CellPos posA, CellPos posB, std::shared_ptr<GamePiece> thisGp,
                                            std::shared_ptr<GamePiece> otherGp, float delay) {
    powerchain::PendingRoutine pending;
    // The colour is read before the merge, so what happens to the partner during the wait cannot
    // change which colour is converted.
    const int slot = otherGp ? otherGp->slotNum : 0;
    if (!co_await powerchain::mergeThenWait(posA, posB, true)) co_return;
    co_await conversionSweep(kWithClearer, slot, thisGp, true, otherGp, delay);
}

pf::Routine SpecialFive::TovinPowerUp(CellPos posA, CellPos posB, std::shared_ptr<GamePiece> thisGp,
                                      std::shared_ptr<GamePiece> otherGp, float delay) {
    powerchain::PendingRoutine pending;
    const int slot = otherGp ? otherGp->slotNum : 0;
    if (!co_await powerchain::mergeThenWait(posA, posB, true)) co_return;
    co_await conversionSweep(kWithBomb, slot, thisGp, true, otherGp, delay);
}

pf::Routine SpecialFive::tappedSweep(ConversionSweep how, CellPos tappedCell, int slotNum, float delay) {
    powerchain::PendingRoutine pending;
    GameManager* g = powerchain::gm();
    if (!g) co_return;
    Board* tapped = cellAt(tappedCell);
    // The piece is taken before the wait, so the sweep is tied to the piece that was tapped even
    // if another one is in the cell by then.
    auto trigger = tapped && tapped->isFilled() ? tapped->piece : nullptr;
    co_await pf::seconds(g->gemSwitchSpeed);
    co_await conversionSweep(how, slotNum, trigger, false, nullptr, delay);
}

// Not a coroutine itself: it hands back the routine of tappedSweep, which does the work once
// started. The first position and the last flag are ignored.
pf::Routine SpecialFive::specialFiveColoredVH(CellPos, CellPos thisGp, int slotNum, float delay, bool) {
    return tappedSweep(kMagicOnClearer, thisGp, slotNum, delay);
}

pf::Routine SpecialFive::specialFiveColoredBomb(CellPos, CellPos thisGp, int slotNum, float delay, bool) {
    return tappedSweep(kMagicOnBomb, thisGp, slotNum, delay);
}

// No colour is involved, so neither piece is looked at: both cells go at once and the wave spreads
// from posB, where the pieces merged.
pf::Routine SpecialFive::doPowerMergeFiveFive(CellPos posA, CellPos posB, std::shared_ptr<GamePiece>,
                                              std::shared_ptr<GamePiece>) {
    powerchain::PendingRoutine pending;
    if (!co_await powerchain::mergeThenWait(posA, posB, false)) co_return;
    GameManager* g = powerchain::gm();
    powerchain::playSound("bombSoundFx");
    powerchain::effect(BOMB, posB);
    g->destroyInTimeMarked(posA, 0, scorePerCube);
    g->destroyInTimeMarked(posB, 0, scorePerCube);
    wave::layOut(posB, scorePerCube);
}

void SpecialFive::specialfive_powerup(CellPos arrayRef, CellPos thisBd, int slotNum, float delay,
                                      bool visuals) {
    startRoutine(specialFiveColored(arrayRef, thisBd, slotNum, delay, visuals));
}

void SpecialFive::specialfive_tov(CellPos arrayRef, CellPos thisBd, int slotNum, float delay, bool visuals) {
    startRoutine(specialFiveColoredVH(arrayRef, thisBd, slotNum, delay, visuals));
}

void SpecialFive::specialfive_tov_bomb(CellPos arrayRef, CellPos thisBd, int slotNum, float delay,
                                       bool visuals) {
    startRoutine(specialFiveColoredBomb(arrayRef, thisBd, slotNum, delay, visuals));
}

void SpecialFive::colorChange_tovin(CellPos, CellPos thisBd, int slotNum, float, bool visuals) {
    pf::log::debug("colour changer on " + std::to_string(thisBd[0]) + "," + std::to_string(thisBd[1]));
    Board* tapped = cellAt(thisBd);
    // Set before the routine starts, so that the sparks leave from where the tapped piece is seen
    // now.
    aa = visualPosition(tapped && tapped->isFilled() ? tapped->piece.get() : nullptr, tapped);
    startRoutine(Tov_ColorChange(thisBd, slotNum, visuals));
}

// The tapped piece is repainted on its own, whatever its colour. Then each match waits 0.2 s for
// its spark and is repainted 0.1 s later while the next spark already flies: with five matches the
// last one changes at about 0.2 + 5 x 0.2 + 0.1 = 1.3 s.
pf::Routine SpecialFive::Tov_ColorChange(CellPos thisBd, int slotNum, bool visuals) {
    powerchain::PendingRoutine pending;
    if (visuals) powerchain::playSound("matchFiveSoundFx");
    startRoutine(ChangeColorInTime(thisBd, 0.2f));
    if (Board* tapped = cellAt(thisBd)) tapped->isActive = true;
    co_await pf::seconds(0.2f);
    GameManager* g = powerchain::gm();
    if (!g) co_return;
    const int w = g->boardWidth, h = g->boardHeight;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (!(g = powerchain::gm())) co_return;
            Board* c = g->board(x, y);
            if (!qualifies(*c, slotNum)) continue;
            pf::Ref<pf::GameObject> spark = makeSpark(FivepowerAnim);
            moveSpark(spark, *c, 0.2f);
            co_await pf::seconds(0.2f);
            startRoutine(ChangeColorInTime(CellPos{x, y}, 0.1f));
            if (spark.alive()) pf::destroy(spark);
        }
}

pf::Routine SpecialFive::ChangeColorInTime(CellPos thisBd, float delay) {
    powerchain::PendingRoutine pending;
    co_await pf::seconds(delay);
    GameManager* g = powerchain::gm();
    Board* c = cellAt(thisBd);
    if (!g || !c) co_return;
    // The colour is read now: a draw made since the tap paints this piece already.
    const int slot = outbound::changerColour();
    PieceDefinition* normal = g->pieceType(0);
    const std::string look = normal ? normal->getSkin(slot) : std::string{};
    // Without a look neither the sprite nor slotNum changes, so a piece does not count as one
    // colour while showing another.
    if (c->isFilled() && !look.empty()) {
        if (pf::GameObject* v = c->piece->thisPiece.alive() ? c->piece->thisPiece.get() : nullptr) {
            // Must come before the sprite is replaced, while the renderer still holds the old
            // look.
            if (auto t = v->getComponent<PieceTracker>(); !t.isNull()) t->rememberOwnLook();
            // The skins are templates named after the sprite they carry.
            if (auto r = v->getComponent<pf::SpriteRenderer>(); !r.isNull()) r->sprite = look;
            v->setName(look + "(Clone)");
        }
        // Set even if the piece has no live visual, since matching goes by slotNum and not by the
        // sprite.
        c->piece->slotNum = slot;
    }
    co_await pf::seconds(3);
    // Looked up again because the board may be gone after 3 s. The cell is marked whether or not
    // the repaint took place.
    if ((c = cellAt(thisBd))) c->isActive = true;
}

void SpecialFive::resetStatics() { mee = {}; }
