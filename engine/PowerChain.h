#pragma once
// Shared ground of the special pieces' powers: the chain guard, the count of
// power routines still pending, and small lookups by class.
#include <memory>

#include "engine/EngineTypes.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "platform/routines.h"

class GamePiece;
class PieceDefinition;

namespace powerchain {

// A piece whose power is being laid out right now. Lines that fire specials at
// once skip such a piece, so a loop of clearers that strike each other (four at
// the corners of a rectangle) ends instead of firing forever.
bool inProgress(const GamePiece* gp);

class InProgress {
  public:
    explicit InProgress(const GamePiece* gp);
    ~InProgress();
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;

  private:
    const GamePiece* gp_;
};

// Held by every power routine for as long as it runs: the end of a level waits
// until no power is pending.
class PendingRoutine {
  public:
    PendingRoutine() { ++GameManager::outstandingPowerRoutines; }
    ~PendingRoutine() { --GameManager::outstandingPowerRoutines; }
    PendingRoutine(const PendingRoutine&) = delete;
    PendingRoutine& operator=(const PendingRoutine&) = delete;
};

inline GameManager* gm() { return KRVUtils::gm.alive() ? KRVUtils::gm.get() : nullptr; }

// The opening of every swap combination: the two pieces slide into one cell and
// the power waits for the slide. Awaited, it gives false when there is no board
// at the start or none is left after the slide, and the power then ends:
//   if (!co_await powerchain::mergeThenWait(posA, posB, false)) co_return;
struct MergeThenWait {
    CellPos a, b;
    bool both = false;
    double slide = 0;
    bool await_ready() {
        GameManager* g = gm();
        if (!g) return true;
        g->mergePieces(a, b, both);
        slide = g->gemSwitchSpeed;
        return false;
    }
    void await_suspend(pf::Routine::Handle h) const { pf::seconds(slide).await_suspend(h); }
    bool await_resume() const { return gm() != nullptr; }
};
inline MergeThenWait mergeThenWait(CellPos a, CellPos b, bool both) { return {a, b, both}; }

// The piece object of a cell, shared so that a routine can follow it.
std::shared_ptr<GamePiece> share(const GamePiece* gp);

template <class T>
bool is(const PieceDefinition* t) {
    return t && dynamic_cast<const T*>(t) != nullptr;
}

// The type's one instance: its `mee` while that lives, else the first type of
// that class on the level's piece manager.
template <class T>
T* instance() {
    if constexpr (requires { T::mee; })
        if (T::mee.alive()) return T::mee.get();
    if (GameManager* g = gm())
        for (auto& t : g->pieceTypes)
            if (T* p = dynamic_cast<T*>(t.get())) return p;
    return nullptr;
}

void playSound(const char* entry);
void effect(int kind, CellPos cell);

}  // namespace powerchain
