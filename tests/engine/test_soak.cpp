// Random boards with preset specials and blockers, played by random legal
// drags and power-ups used at random moments: nothing crashes, nothing runs
// away, and every board comes to rest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "economy/BoosterStrip.h"
#include "economy/Extrapack_btns.h"
#include "economy/StoreManager.h"
#include "engine/KRVRelay.h"
#include "engine/PieceTracker.h"
#include "platform/prefs.h"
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

pf::Ref<PieceTracker> trackerOf(Board& b) {
    if (!b.isFilled() || !b.piece->thisPiece.alive()) return {};
    return b.piece->thisPiece->getComponent<PieceTracker>();
}

// One drag through the pieces' pointer hooks: mostly a move the settle search
// offers, sometimes any neighbour (which may be played back).
bool randomMove(EngineHarness& h, std::mt19937& r) {
    GameManager& g = h.gm();
    CellPos from, to;
    auto moves = g.possibleMoves();
    if (!moves.empty() && r() % 4 != 0) {
        const auto& m = moves[r() % moves.size()];
        from = m.from;
        to = m.to;
    } else {
        from = {static_cast<int>(r() % static_cast<unsigned>(g.boardWidth)),
                static_cast<int>(r() % static_cast<unsigned>(g.boardHeight))};
        const int dir = static_cast<int>(r() % 4);
        to = {from[0] + (dir == 0) - (dir == 1), from[1] + (dir == 2) - (dir == 3)};
        if (!g.board.inside(to[0], to[1])) return false;
    }
    auto a = trackerOf(h.cell(from[0], from[1]));
    auto b = trackerOf(h.cell(to[0], to[1]));
    if (a.isNull() || b.isNull() || !a->enabled()) return false;
    a->onPointerDown();
    if (b->enabled()) b->onPointerEnter();
    a->onPointerUp();
    return true;
}

// A random power-up pressed on a random piece, or the lollipop tapped on a
// random panel; the free switch's drag goes on to a neighbour.
void randomPowerUp(EngineHarness& h, std::mt19937& r) {
    GameManager& g = h.gm();
    const int x = static_cast<int>(r() % static_cast<unsigned>(g.boardWidth));
    const int y = static_cast<int>(r() % static_cast<unsigned>(g.boardHeight));
    Extrapack_btns::selectedPowerIs = StoreManager::powerUpId(static_cast<int>(r() % 8));
    if (r() % 5 == 0) {
        Extrapack_btns::selectedPowerIs = StoreManager::LOLYPOP;
        KRVRelay::onPanelClick(x, y);
        return;
    }
    auto a = trackerOf(h.cell(x, y));
    if (a.isNull() || !a->enabled()) return;
    a->onPointerDown();
    if (g.board.inside(x + 1, y))
        if (auto b = trackerOf(h.cell(x + 1, y)); !b.isNull() && b->enabled()) b->onPointerEnter();
    a->onPointerUp();
    a->onPointerClick();
}

}  // namespace

// The boards are played in eight blocks, each its own test, so they run side by side.
constexpr int kSoakBlocks = 8;

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomBoardsWithSpecialsAndBlockersAlwaysComeToRest) {
    const int boards = std::getenv("TB_SOAK_BOARDS") ? std::atoi(std::getenv("TB_SOAK_BOARDS")) : 200;
    const int block = GetParam();
    for (int n = boards * block / kSoakBlocks; n < boards * (block + 1) / kSoakBlocks; ++n) {
        SCOPED_TRACE("board " + std::to_string(n));
        std::mt19937 r(static_cast<unsigned>(1000 + n));
        std::vector<Stamp> st;
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                if (auto t = randomToken(r); t != ".") st.push_back({x, y, t});
        BoardSetup level = stamped(9, 9, st);
        level.colours = 4 + static_cast<int>(r() % 3);
        level.seed = 77 + static_cast<unsigned>(n);
        level.beforeBuild = [] {
            pf::prefs::setInt(StoreManager::levelsUnlockedStr, 30);
            StoreManager::saveBoosterArray(std::vector<int>(8, 99));
        };
        EngineHarness h(level);
        // The three that no progress enables join in too.
        BoosterStrip::RocketHEnabled = BoosterStrip::RocketVEnabled = BoosterStrip::ColorChangerEnabled =
            true;
        double next = 0.5;
        for (double t = 0; t < 60; t += 0.1) {
            h.stepSeconds(0.1);
            if (t >= next) {
                if (r() % 4 == 0)
                    randomPowerUp(h, r);
                else
                    randomMove(h, r);
                next = t + 0.3 + static_cast<double>(r() % 100) / 100.0;
            }
        }
        ASSERT_TRUE(h.runUntilQuiet(30)) << h.colours();
        EXPECT_EQ(GameManager::outstandingPowerRoutines, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, Soak, ::testing::Range(0, kSoakBlocks));
