/*
 * Keeps the stack of pieces whose powers are being laid out, and passes power sounds and effects
 * on to the level's players. An InProgress scope pushes its piece when built and removes it when
 * destroyed, and inProgress searches that same list. The sound and effect calls do nothing without
 * a live game manager and player.
 */
#include "engine/PowerChain.h"

#include <algorithm>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/Board.h"
#include "engine/CustomAnimations.h"
#include "engine/GamePiece.h"

namespace powerchain {

namespace {
// The pieces whose powers are on the call stack, innermost last.
std::vector<const GamePiece*>& laying() {
    static std::vector<const GamePiece*> v;
    return v;
}
}  // namespace

bool inProgress(const GamePiece* gp) {
    if (!gp) return false;
    const auto& v = laying();
    return std::find(v.begin(), v.end(), gp) != v.end();
}

InProgress::InProgress(const GamePiece* gp) : gp_(gp) {
    if (gp_) laying().push_back(gp_);
}

InProgress::~InProgress() {
    if (!gp_) return;
    auto& v = laying();
    // Scopes nest, so this one is the last entry.
    auto it = std::find(v.rbegin(), v.rend(), gp_);
    // A reverse iterator's base lies one past its element, so next(it).base() is the entry found.
    // From A, B, A only the last A goes, and the outer scope stays guarded.
    if (it != v.rend()) v.erase(std::next(it).base());
}

// Hands out the piece only while its own cell still holds it; a piece replaced there gives an
// empty pointer.
std::shared_ptr<GamePiece> share(const GamePiece* gp) {
    if (!gp || !gp->master) return {};
    if (gp->master->piece.get() == gp) return gp->master->piece;
    return {};
}

void playSound(const char* entry) {
    if (GameManager* g = gm())
        if (AudioPlayer* a = g->audioScript.get(); a && g->audioScript.alive()) a->play(entry);
}

void effect(int kind, CellPos cell) {
    if (GameManager* g = gm())
        if (CustomAnimations* a = g->animScript.get(); a && g->animScript.alive()) a->doAnim(kind, cell);
}

}  // namespace powerchain
