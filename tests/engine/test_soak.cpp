// Random boards with preset specials and blockers, played by random legal
// swaps: nothing crashes, nothing runs away, and every board comes to rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/PieceTracker.h"
#include "specials_fixture.h"

using namespace specials_test;

namespace {

std::string randomToken(std::mt19937& r) {
    const int roll = static_cast<int>(r() % 100);
    const char* specials[] = {"h", "v", "b", "c", "w"};
    const char* blockers[] = {"f", "l", "r", "g", "B", "e"};
    if (roll < 6) return std::string(".") + specials[r() % 5];
    if (roll < 16) {
        const char* b = blockers[r() % 6];
        const int strength = 1 + static_cast<int>(r() % 3);
        if (*b == 'r' || *b == 'e') return std::string("-:") + b + std::to_string(strength);
        return std::string(".:") + b + std::to_string(strength);
    }
    return ".";
}

bool inLine(Board& b) {
    if (!b.isFilled() || !b.canBeMatched()) return false;
    const int c = b.piece->slotNum;
    auto walk = [&](BoardDirection d) {
        int n = 0;
        for (Board* x = b.boardEnumToReference(d); x && x->isFilled() && x->canBeMatched() && x->piece->slotNum == c;
             x = x->boardEnumToReference(d))
            ++n;
        return n;
    };
    return walk(BoardDirection::Top) + walk(BoardDirection::Bottom) >= 2 ||
           walk(BoardDirection::Left) + walk(BoardDirection::Right) >= 2;
}

bool movable(Board& b) {
    if (!b.isFilled() || b.isFalling || !b.panel->isSwitchable() || b.piece->markedForDestroy) return false;
    auto v = b.piece->thisPiece;
    if (!v.alive()) return false;
    auto t = v->getComponent<PieceTracker>();
    return t.isNull() || t->enabled();
}

void exchange(Board& a, Board& b) {
    auto pa = std::move(a.piece);
    auto pb = std::move(b.piece);
    a.setPiece(std::move(pb));
    b.setPiece(std::move(pa));
    for (Board* c : {&a, &b}) {
        pf::GameObject& v = *c->piece->thisPiece;
        v.transform().setPosition({c->position.x, c->position.y, v.transform().position().z});
        if (auto t = v.getComponent<PieceTracker>(); !t.isNull()) t->arrayRef = c->arrayRef;
        c->piece->position = c->position;
    }
}

// One random legal move: a combination of two specials, or a swap that makes a line.
bool randomMove(EngineHarness& h, std::mt19937& r) {
    GameManager& g = h.gm();
    for (int tries = 0; tries < 200; ++tries) {
        const int x = static_cast<int>(r() % static_cast<unsigned>(g.boardWidth));
        const int y = static_cast<int>(r() % static_cast<unsigned>(g.boardHeight));
        const int dir = static_cast<int>(r() % 4);
        const int nx = x + (dir == 0) - (dir == 1), ny = y + (dir == 2) - (dir == 3);
        if (!g.board.inside(nx, ny)) continue;
        Board& a = h.cell(x, y);
        Board& b = h.cell(nx, ny);
        if (!movable(a) || !movable(b)) continue;
        if (combine(h, {x, y}, {nx, ny})) return true;
        exchange(a, b);
        if (inLine(a) || inLine(b)) {
            a.isActive = b.isActive = true;
            g.notifyBoardHasChanged();
            return true;
        }
        exchange(a, b);
    }
    return false;
}

}  // namespace

TEST(Soak, RandomBoardsWithSpecialsAndBlockersAlwaysComeToRest) {
    const int boards = std::getenv("TB_SOAK_BOARDS") ? std::atoi(std::getenv("TB_SOAK_BOARDS")) : 200;
    for (int n = 0; n < boards; ++n) {
        SCOPED_TRACE("board " + std::to_string(n));
        std::mt19937 r(static_cast<unsigned>(1000 + n));
        std::vector<Stamp> st;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if (auto t = randomToken(r); t != ".") st.push_back({x, y, t});
        BoardSpec level = stamped(9, 9, st);
        level.colours = 4 + static_cast<int>(r() % 3);
        level.seed = 77 + static_cast<unsigned>(n);
        EngineHarness h(level);
        double next = 0.5;
        for (double t = 0; t < 60; t += 0.1) {
            h.stepSeconds(0.1);
            if (t >= next) {
                randomMove(h, r);
                next = t + 0.3 + static_cast<double>(r() % 100) / 100.0;
            }
        }
        ASSERT_TRUE(h.runUntilQuiet(30)) << h.colours();
        EXPECT_EQ(GameManager::outstandingPowerRoutines, 0);
    }
}
