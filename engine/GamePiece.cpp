/*
 * Ties a piece's logical state, its type and colour slot, to the visual object that shows it.
 * Dressing gives up the old visual, takes a new one from the pool or creates it, then fits and
 * tracks it, so a change of type or slot is followed by dressing again. Removal comes in two
 * forms: one announces and counts the destruction, the other is silent. Both clear the type, which
 * marks the piece as gone, and then release the visual.
 */
#include "engine/GamePiece.h"

#include "engine/Board.h"
#include "engine/BoardEvents.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/PieceDefinition.h"
#include "engine/PieceTracker.h"
#include "engine/SpecialPieces.h"
#include "platform/log.h"
#include "platform/pool.h"
#include "platform/render.h"

GamePiece::GamePiece(PieceDefinition* type, Board* owner, int slot, pf::Vec3 pos)
    : slotNum(slot), master(owner), pd(type), position(pos) {}

GamePiece::~GamePiece() = default;

void GamePiece::dressMe() {
    // The old visual goes first, so a piece never shows two; if the type or the skin is missing,
    // the piece is left with none.
    destroyCall();
    if (!pd) return;
    GameManager& gm = *KRVUtils::gm;
    const bool pooling = KRVUtils::isPooling();
    // With pooling on, a treasure's slot is capped at 2, and the lower value stays in slotNum.
    if (pooling && dynamic_cast<TreasurePiece*>(pd) && slotNum >= 3) slotNum = 2;
    const std::string skin = pd->getSkin(slotNum);
    if (skin.empty()) {
        pf::log::error("piece type has no skin for colour slot " + std::to_string(slotNum));
        return;
    }
    thisPiece =
        pooling ? pf::pool::spawn(KRVUtils::piecePoolName, skin, position) : pf::instantiate(skin, position);
    if (thisPiece.isNull()) return;
    pd->onPieceCreated(*this);
    pf::GameObject& v = *thisPiece;
    v.transform().setParent(&gm.transform(), false);
    v.transform().setPosition(position);
    if (v.getComponent<pf::BoxCollider>().isNull()) v.addComponent<pf::BoxCollider>();
    KRVUtils::autoScalePadded(v);
    pd->extraPiecePositioning(v);
    // Taken after the padding and the type's own positioning, so the resting size includes both.
    restScale = v.transform().localScale();
    auto tracker = v.getComponent<PieceTracker>();
    if (tracker.isNull()) tracker = v.addComponent<PieceTracker>();
    // A visual from the pool can bring a tracker that still names its former cell.
    if (master) tracker->arrayRef = master->arrayRef;
}

void GamePiece::destroyCall() {
    if (thisPiece.isNull()) return;
    pf::Ref<pf::GameObject> v = std::move(thisPiece);
    // The member is emptied before the release, so a repeated call returns at once and cannot
    // despawn the same object twice.
    thisPiece.reset();
    if (!v.alive()) return;
    if (KRVUtils::isPooling()) {
        if (auto t = v->getComponent<PieceTracker>(); !t.isNull()) {
            // destroyInTimeMarkedRoutine may have switched the tracker off; left that way, the
            // next piece to get this visual could not be dragged.
            t->setEnabled(true);
            // A repainted copy goes back to the pool with its template's look.
            t->restoreOwnLook();
        }
        // Tweens end before the scale is reset, or a running one could change it again in the
        // pool.
        pf::handletween::cancelAll(*v);
        v->transform().setLocalScale({1, 1, 1});
        pf::pool::despawn(*v);
    } else {
        pf::destroy(v);
    }
}

void GamePiece::destroy() {
    // A null type means the piece has already been destroyed or removed, so a second call neither
    // announces nor counts it again.
    if (pd) {
        GameManager& gm = *KRVUtils::gm;
        const int x = master ? master->x() : -1, y = master ? master->y() : -1;
        boardevents::emit(boardevents::Kind::Destroy, x, y, gm.typeIndex(pd), slotNum);
        // Specials and slots outside matchCount are left out; a slot of -1 would otherwise index
        // before the array.
        if (!pd->isSpecial && slotNum >= 0 && slotNum < static_cast<int>(gm.matchCount.size()))
            ++gm.matchCount[static_cast<size_t>(slotNum)];
        pd->onPieceDestroyed(*this);
        pd = nullptr;
        if (CustomAnimations* a = gm.animScript.get(); a && master) a->doAnim(GLOBALDESTROY, x, y);
    }
    destroyCall();
}

// Takes the piece away without event, count, type callback or animation.
void GamePiece::removePiece() {
    pd = nullptr;
    destroyCall();
}

void GamePiece::resetMe(PieceDefinition* type, int slot) {
    // A type with ignoreReset keeps its slot and visual; specialMe has no such test and replaces
    // any type, keeping the slot.
    if (pd && pd->ignoreReset) return;
    pd = type;
    slotNum = slot;
    dressMe();
}

void GamePiece::specialMe(PieceDefinition* type) {
    pd = type;
    dressMe();
}
