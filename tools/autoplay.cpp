#include "tools/autoplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/PieceDefinition.h"
#include "level_map/LevelStart.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/bar.h"
#include "levels/NewUserHelp.h"
#include "levels/VeskLevelParserXML.h"
#include "levels/WinningConditions.h"
#include "platform/core.h"
#include "platform/render.h"
#include "platform/routines.h"

namespace autoplay {

std::string Result::line() const {
    char buf[224];
    std::snprintf(
        buf, sizeof buf,
        "result %s score %lld stars %d moves %d seconds %.1f treasures %d end %.1f limit %d used %.1f",
        !ended ? "unfinished"
        : won  ? "won"
               : "lost",
        static_cast<long long>(score), stars, movesUsed, seconds, treasures, endSeconds, limit, used);
    return buf;
}

namespace {

int colourAt(GameManager& gm, int x, int y) {
    if (!gm.board.inside(x, y)) return -1;
    Board* b = gm.board(x, y);
    if (!b->isFilled() || !b->panel || !b->panel->isMatchable() || b->piece->pd->isSpecial) return -1;
    return b->piece->slotNum;
}

// Length of the longest line colour c would stand in at (x, y), with the cell
// (sx, sy) it leaves not counted.
int lineAt(GameManager& gm, int x, int y, int c, int sx, int sy) {
    auto run = [&](int dx, int dy) {
        int n = 0;
        for (int i = 1; i < 6; ++i) {
            const int px = x + dx * i, py = y + dy * i;
            if ((px == sx && py == sy) || colourAt(gm, px, py) != c) break;
            ++n;
        }
        return n;
    };
    return std::max(1 + run(1, 0) + run(-1, 0), 1 + run(0, 1) + run(0, -1));
}

int obstacleNear(GameManager& gm, int x, int y) {
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            if (!gm.board.inside(x + dx, y + dy)) continue;
            Board* b = gm.board(x + dx, y + dy);
            if (b->panel && b->panel->pnd && b->panel->pnd != gm.panelType(0) &&
                b->panel->pnd != gm.panelType(1))
                ++n;
        }
    return n;
}

int value(GameManager& gm, WinningConditions* wc, const GameManager::PossibleMove& m) {
    Board* a = gm.board(m.from[0], m.from[1]);
    Board* b = gm.board(m.to[0], m.to[1]);
    int v = 0;
    for (Board* c : {a, b})
        if (c->isFilled() && c->piece->pd->isSpecial && c->piece->pd->isDestructible) v += 12;
    auto side = [&](Board* mover, CellPos dest, CellPos leave) {
        if (!mover->isFilled() || mover->piece->pd->isSpecial) return 0;
        const int c = mover->piece->slotNum;
        const int len = lineAt(gm, dest[0], dest[1], c, leave[0], leave[1]);
        if (len < 3) return 0;
        int s = len * 3;
        if (wc && wc->isGetTypesGame && c < 9 &&
            gm.matchCount[static_cast<size_t>(c)] < wc->numToGet[static_cast<size_t>(c)])
            s += 4;
        s += 2 * obstacleNear(gm, dest[0], dest[1]);
        return s;
    };
    v += side(a, m.to, m.from) + side(b, m.from, m.to);
    // Lower moves shake more of the board loose, and bring treasures down.
    v += std::max(0, 4 - std::min(m.from[1], m.to[1]));
    if (wc)
        for (const auto& t : wc->treasureList)
            if (t && t->master && (t->master->x() == m.from[0] || t->master->x() == m.to[0]) &&
                std::min(m.from[1], m.to[1]) < t->master->y())
                v += 6;
    return v;
}

}  // namespace

namespace {

// The player's state between frames of one level.
struct Player {
    Mode mode = Mode::Greedy;
    std::mt19937_64 pick{1};  // the random player's draws
    Result r;
    double start = pf::time();
    double offerSince = -1;
    int movesBeforeTry = -1;  // the count when the last move was tried
    double triedAt = -1;
    bool introClosed = false;
    bool gaveUp = false;
    int lastMoves = 0;
    double finishedAt = -1;  // when the goals were met

    // Looks at the level after a frame and makes a move when a player could; false once
    // the level has ended or is gone.
    bool tick() {
        GameManager* gm = KRVUtils::gm.alive() ? KRVUtils::gm.get() : nullptr;
        WinningConditions* wc = KRVUtils::wc.alive() ? KRVUtils::wc.get() : nullptr;
        PopUpNavigator* pn = PopUpNavigator::obj.alive() ? PopUpNavigator::obj.get() : nullptr;
        if (!gm || !wc) return false;
        lastMoves = std::max(lastMoves, gm->moves);
        if (finishedAt < 0 && introClosed)
            r.used = std::max(r.used, wc->isTimerGame ? static_cast<double>(wc->timeKeeper)
                                                      : static_cast<double>(gm->moves));
        if (!introClosed && pf::time() - start > 0.3) {
            wc->callHideHintTarget();
            introClosed = true;
            // The limit as the level starts: the end counts the leftover moves off it.
            r.limit = wc->isTimerGame ? static_cast<int>(wc->TimeGiven) : wc->allowedMoves;
        }
        if (finishedAt < 0 && WinningConditions::islevelfinish) finishedAt = pf::time();
        if (gm->gameState == GameState::GameOver) {
            // The result page has had its frame; its star count is the bar's.
            r.ended = true;
            if (finishedAt >= 0) r.endSeconds = pf::time() - finishedAt;
            r.won = WinningConditions::islevelfinish && !gaveUp;
            return false;
        }
        // An offer open (or due with no page to show it): give up.
        if (wc->isGameOver && gm->gameState == GameState::GameActive && !WinningConditions::islevelfinish) {
            if (offerSince < 0) offerSince = pf::time();
            if (pf::time() - offerSince > 1.5) {
                gaveUp = true;
                if (pn)
                    pn->OkClicked();
                else
                    wc->GAMEOVER();
                offerSince = 1e30;
            }
            return true;
        }
        // Once the goals are met a player waits for the result: a move now would
        // only lengthen the end and could go past the move limit.
        if (WinningConditions::islevelfinish) return true;
        if (NewUserHelp::CurrenthelpNumber != 100) return true;  // the goal intro is still closing
        // One move at a time, as a player makes them: a swap takes a moment to count.
        if (gm->moves == movesBeforeTry && pf::time() - triedAt < 1.0) return true;
        const auto m = nextMove(mode, &pick);
        if (!m) return true;
        movesBeforeTry = gm->moves;
        triedAt = pf::time();
        gm->draggedFromHere({m->fromX, m->fromY}, {m->toX, m->toY});
        return true;
    }

    Result result() {
        if (GameManager* gm = KRVUtils::gm.get(); gm && KRVUtils::gm.alive()) r.score = gm->score;
        r.movesUsed = lastMoves;
        if (KRVUtils::wc.alive()) r.treasures = KRVUtils::wc->treasuresCollected;
        r.stars = r.won ? PopUpNavigator::starsForBar(bar::barDisplay) : 0;
        r.seconds = pf::time() - start;
        return r;
    }
};

// Level after level in the frames the game runs anyway: the loaded level played to its end,
// its result page shown a moment, then the level scene loaded again.
pf::Routine playOn() {
    while (true) {
        Player p;
        while (true) {
            co_await pf::nextFrame();
            if (!p.tick()) break;
        }
        co_await pf::seconds(3);
        if (!levelstart::openChosenLevel()) co_return;
        pf::loadScene("InGame");
        co_await pf::nextFrame();
    }
}

}  // namespace

Result play(Mode mode, std::uint64_t seed, double maxSeconds) {
    // The autoplayer has skipped the tutorials, as a player may: it plays a
    // tutorial level as an ordinary one, from the moment its goal intro has gone.
    VeskLevelParserXML::Dummies_ShowHelp = false;
    Player p;
    p.mode = mode;
    p.pick.seed(seed);
    while (pf::time() - p.start < maxSeconds) {
        pf::step();
        if (!p.tick()) break;
    }
    return p.result();
}

void playInFrames() {
    VeskLevelParserXML::Dummies_ShowHelp = false;
    pf::startGlobalRoutine(playOn());
}

std::optional<Move> nextMove(Mode mode, std::mt19937_64* draw) {
    GameManager* gm = KRVUtils::gm.alive() ? KRVUtils::gm.get() : nullptr;
    WinningConditions* wc = KRVUtils::wc.alive() ? KRVUtils::wc.get() : nullptr;
    if (!gm || !wc || WinningConditions::islevelfinish || wc->isGameOver) return std::nullopt;
    // The level counts moves only once a second, so it would let a move past the limit through.
    if (wc->isMaxMovesGame && !wc->isTimerGame && gm->moves >= wc->allowedMoves) return std::nullopt;
    if (gm->gameState != GameState::GameActive || GameManager::gamePaused || !gm->canMove)
        return std::nullopt;
    if (!gm->checkedPossibleMove || GameManager::outstandingPowerRoutines > 0 || gm->currentCombo != 0)
        return std::nullopt;
    auto moves = gm->possibleMoves();
    if (moves.empty()) return std::nullopt;
    size_t best = 0;
    int bestValue = -1;
    if (mode == Mode::Random && draw) best = static_cast<size_t>((*draw)() % moves.size());
    for (size_t i = 0; (mode == Mode::Greedy || !draw) && i < moves.size(); ++i) {
        const int v = value(*gm, wc, moves[i]);
        if (v > bestValue) {
            bestValue = v;
            best = i;
        }
    }
    return Move{moves[best].from[0], moves[best].from[1], moves[best].to[0], moves[best].to[1]};
}

std::optional<std::pair<float, float>> cellOnScreen(int x, int y) {
    GameManager* g = KRVUtils::gm.alive() ? KRVUtils::gm.get() : nullptr;
    auto camObj = pf::find("Main Camera");
    if (!g || !g->board.inside(x, y) || !camObj.alive()) return std::nullopt;
    auto cam = camObj->getComponent<pf::Camera>();
    if (cam.isNull()) return std::nullopt;
    const pf::Vec3 s = cam->worldToScreenPoint(g->board(x, y)->position);
    return std::make_pair(s.x, static_cast<float>(pf::screenHeight()) - s.y);
}

}  // namespace autoplay
