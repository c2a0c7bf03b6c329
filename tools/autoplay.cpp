#include "tools/autoplay.h"

#include <algorithm>
#include <cstdio>

#include "engine/Board.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/PieceBomb.h"
#include "engine/PieceClearers.h"
#include "engine/PieceColorClearer.h"
#include "engine/PieceDefinition.h"
#include "engine/PieceWave.h"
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

// ---- The planning player ----
// Looks one swap ahead on a copy of the board: the lines it makes, the specials it makes or
// sets off, what falls into the gaps and matches again (new pieces unknown), each cleared
// cell weighed by what the goals still want; then the best reply on the board left behind.
namespace plan {

enum Kind : std::int8_t { Plain, Row, Column, Bomb, Five, Six, Other };

struct Cell {
    bool live = false;        // a cell a piece can stand in
    bool piece = false;       // holds a piece
    std::int8_t colour = -1;  // -1: none, or not known yet
    Kind kind = Plain;
    bool switchable = false, matchable = false, falls = true;
    float under = 0;   // what clearing the piece here earns beyond the piece (glass, a lock)
    float splash = 0;  // what a match beside it earns (frost, rock)
};

struct Grid {
    int w = 0, h = 0;
    std::vector<Cell> c;
    std::array<float, 9> colourWorth{};  // each colour's worth per piece cleared
    float treasureCol[16]{};             // a treasure's height in a column (0: none), by x
    Cell& at(int x, int y) { return c[static_cast<size_t>(y * w + x)]; }
    const Cell& at(int x, int y) const { return c[static_cast<size_t>(y * w + x)]; }
    bool in(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

Kind kindOf(PieceDefinition* pd) {
    if (!pd) return Other;
    if (dynamic_cast<HorizontalPiece*>(pd)) return Row;
    if (dynamic_cast<VerticalPiece*>(pd)) return Column;
    if (dynamic_cast<BombPiece*>(pd)) return Bomb;
    if (dynamic_cast<SpecialFive*>(pd)) return Five;
    if (dynamic_cast<SpecialSix*>(pd)) return Six;
    if (!pd->isSpecial) return Plain;
    return Other;
}

Grid read(GameManager& gm, WinningConditions* wc) {
    Grid g;
    g.w = gm.board.width();
    g.h = gm.board.height();
    g.c.resize(static_cast<size_t>(g.w * g.h));
    const bool shaded = wc && wc->isClearShadedGame;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) {
            Board* b = gm.board(x, y);
            Cell& c = g.at(x, y);
            if (!b->panel || !b->panel->pnd) continue;
            BoardPanel& p = *b->panel;
            c.live = p.isFillable() || b->isFilled();
            c.falls = p.isStealable();
            c.switchable = p.isSwitchable();
            c.matchable = p.isMatchable();
            PanelDefinition* t = p.pnd;
            if (dynamic_cast<ShadedPanel*>(t) || dynamic_cast<bearRescue*>(t))
                c.under = shaded || dynamic_cast<bearRescue*>(t) ? 6.f : 0.5f;
            else if (dynamic_cast<LockedPanel*>(t))
                c.under = 5.f;
            else if (dynamic_cast<FrostPanel*>(t) || dynamic_cast<RockPanel*>(t))
                c.splash = 5.f + static_cast<float>(p.durability);
            if (b->isFilled()) {
                c.piece = true;
                c.kind = kindOf(b->piece->pd);
                if (c.kind != Five && c.kind != Other) c.colour = static_cast<std::int8_t>(b->piece->slotNum);
                if (!b->piece->pd->isDestructible) c.kind = Other;
            }
        }
    g.colourWorth.fill(1.f);
    if (wc && wc->isGetTypesGame)
        for (size_t k = 0; k < 9; ++k)
            if (gm.matchCount[k] < wc->numToGet[k]) g.colourWorth[k] = 4.f;
    if (wc)
        for (const auto& t : wc->treasureList)
            if (t && t->master && t->master->x() < 16)
                g.treasureCol[t->master->x()] = static_cast<float>(t->master->y() + 1);
    return g;
}

// Clears what is marked, sets off the specials among it, and returns its worth.
float clearMarked(Grid& g, std::vector<std::uint8_t>& mark) {
    float v = 0;
    std::vector<int> queue;
    for (int i = 0; i < g.w * g.h; ++i)
        if (mark[static_cast<size_t>(i)]) queue.push_back(i);
    auto add = [&](int x, int y) {
        if (!g.in(x, y)) return;
        const size_t i = static_cast<size_t>(y * g.w + x);
        if (mark[i] || !g.c[i].live) return;
        mark[i] = 1;
        queue.push_back(static_cast<int>(i));
    };
    for (size_t q = 0; q < queue.size(); ++q) {
        const int i = queue[q];
        const int x = i % g.w, y = i / g.w;
        Cell& c = g.c[static_cast<size_t>(i)];
        if (c.piece && c.kind != Other) {
            v += c.colour >= 0 ? g.colourWorth[static_cast<size_t>(c.colour)] : 1.f;
            v += c.under;
            if (g.treasureCol[x] > static_cast<float>(y)) v += 2.f;
        }
        if (c.splash > 0) v += c.splash * 0.5f;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (g.in(x + dx, y + dy) && g.at(x + dx, y + dy).splash > 0)
                v += g.at(x + dx, y + dy).splash * 0.3f;
        if (!c.piece) continue;
        switch (c.kind) {
            case Row:
                for (int k = 0; k < g.w; ++k) add(k, y);
                break;
            case Column:
                for (int k = 0; k < g.h; ++k) add(x, k);
                break;
            case Bomb:
            case Six:
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) add(x + dx, y + dy);
                break;
            default:
                break;
        }
    }
    for (int i = 0; i < g.w * g.h; ++i)
        if (mark[static_cast<size_t>(i)]) {
            Cell& c = g.c[static_cast<size_t>(i)];
            if (c.kind == Other && c.piece) continue;
            if (c.under > 0 && c.piece) c.under = c.under > 1 ? 0.5f : c.under;
            if (c.piece) {
                c.piece = false;
                c.colour = -1;
                c.kind = Plain;
            }
        }
    return v;
}

// Marks every line of three or more; the worth of the specials the lines make.
float findLines(const Grid& g, std::vector<std::uint8_t>& mark) {
    float made = 0;
    std::vector<std::uint8_t> inRow(mark.size(), 0), inCol(mark.size(), 0);
    auto colourOf = [&](int x, int y) -> int {
        const Cell& c = g.at(x, y);
        return c.piece && c.matchable && c.kind != Five && c.kind != Other ? c.colour : -1;
    };
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w;) {
            const int c = colourOf(x, y);
            int n = 1;
            while (c >= 0 && x + n < g.w && colourOf(x + n, y) == c) ++n;
            if (c >= 0 && n >= 3) {
                for (int k = 0; k < n; ++k)
                    mark[static_cast<size_t>(y * g.w + x + k)] = inRow[static_cast<size_t>(y * g.w + x + k)] =
                        1;
                made += n >= 5 ? 25.f : n == 4 ? 12.f : 0.f;
            }
            x += n;
        }
    for (int x = 0; x < g.w; ++x)
        for (int y = 0; y < g.h;) {
            const int c = colourOf(x, y);
            int n = 1;
            while (c >= 0 && y + n < g.h && colourOf(x, y + n) == c) ++n;
            if (c >= 0 && n >= 3) {
                for (int k = 0; k < n; ++k) {
                    const size_t i = static_cast<size_t>((y + k) * g.w + x);
                    if (inRow[i]) made += 14.f;  // a corner: a bomb
                    mark[i] = inCol[i] = 1;
                }
                made += n >= 5 ? 25.f : n == 4 ? 12.f : 0.f;
            }
            y += n;
        }
    return made;
}

// Pieces fall into the gaps below them; new ones come in unknown.
void fall(Grid& g) {
    for (int x = 0; x < g.w; ++x)
        for (int y = 0; y < g.h; ++y) {
            Cell& c = g.at(x, y);
            if (!c.live || c.piece || c.splash > 0) continue;
            int k = y + 1;
            while (k < g.h && !(g.at(x, k).piece && g.at(x, k).falls) && !(g.at(x, k).splash > 0)) ++k;
            if (k < g.h && g.at(x, k).piece && g.at(x, k).falls) {
                Cell& from = g.at(x, k);
                c.piece = true;
                c.colour = from.colour;
                c.kind = from.kind;
                from.piece = false;
                from.colour = -1;
                from.kind = Plain;
            } else {
                c.piece = true;  // a new piece, its colour not known
                c.colour = -1;
                c.kind = Other;
            }
        }
    for (auto& c : g.c)
        if (c.piece && c.kind == Other && c.colour < 0) c.kind = Plain;
}

// The worth of a swap on g (g is left as the board would stand after it).
float trySwap(Grid& g, int ax, int ay, int bx, int by) {
    Cell& a = g.at(ax, ay);
    Cell& b = g.at(bx, by);
    std::vector<std::uint8_t> mark(g.c.size(), 0);
    float v = 0;
    const bool sa = a.kind != Plain && a.kind != Other, sb = b.kind != Plain && b.kind != Other;
    if (a.kind == Five || b.kind == Five) {
        // The colour clearer takes every piece of the other's colour (two of them: the board).
        const Cell& other = a.kind == Five ? b : a;
        mark[static_cast<size_t>(ay * g.w + ax)] = mark[static_cast<size_t>(by * g.w + bx)] = 1;
        for (int i = 0; i < g.w * g.h; ++i) {
            const Cell& c = g.c[static_cast<size_t>(i)];
            if (c.piece && (other.kind == Five || (c.colour == other.colour && c.colour >= 0)))
                mark[static_cast<size_t>(i)] = 1;
        }
        v += sa && sb ? 20.f : 6.f;
    } else if (sa && sb) {
        // Two specials together: a wide blast.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -g.w; dx <= g.w; ++dx) {
                if (g.in(ax + dx, ay + dy)) mark[static_cast<size_t>((ay + dy) * g.w + ax + dx)] = 1;
                if (g.in(ax + dy, ay + dx)) mark[static_cast<size_t>((ay + dx) * g.w + ax + dy)] = 1;
            }
        v += 15.f;
    } else {
        std::swap(a.colour, b.colour);
        std::swap(a.kind, b.kind);
        v += findLines(g, mark);
    }
    float weight = 1.f;
    for (int round = 0; round < 5; ++round) {
        bool any = false;
        for (auto m : mark) any = any || m;
        if (!any) break;
        v += weight * clearMarked(g, mark);
        fall(g);
        std::fill(mark.begin(), mark.end(), 0);
        weight *= 0.6f;
        v += weight * findLines(g, mark);
    }
    return v;
}

// The swaps worth trying on g: neighbours that both move.
std::vector<Move> swaps(const Grid& g) {
    std::vector<Move> out;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}}) {
                const int nx = x + dx, ny = y + dy;
                if (!g.in(nx, ny)) continue;
                const Cell &a = g.at(x, y), &b = g.at(nx, ny);
                if (!a.piece || !b.piece || !a.switchable || !b.switchable) continue;
                if (a.kind == Other || b.kind == Other) continue;
                out.push_back({x, y, nx, ny});
            }
    return out;
}

float bestReply(const Grid& after) {
    float best = 0;
    for (const Move& m : swaps(after)) {
        Grid g = after;
        best = std::max(best, trySwap(g, m.fromX, m.fromY, m.toX, m.toY));
    }
    return best;
}

}  // namespace plan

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
    if (mode == Mode::Plan) {
        const plan::Grid now = plan::read(*gm, wc);
        float bestPlan = -1;
        for (size_t i = 0; i < moves.size(); ++i) {
            plan::Grid g = now;
            float v = plan::trySwap(g, moves[i].from[0], moves[i].from[1], moves[i].to[0], moves[i].to[1]);
            v += 0.8f * plan::bestReply(g);
            // Lower moves shake more of the board loose.
            v += 1.f * static_cast<float>(std::max(0, 4 - std::min(moves[i].from[1], moves[i].to[1])));
            if (v > bestPlan) {
                bestPlan = v;
                best = i;
            }
        }
        return Move{moves[best].from[0], moves[best].from[1], moves[best].to[0], moves[best].to[1]};
    }
    if (mode == Mode::Random && draw) best = static_cast<size_t>((*draw)() % moves.size());
    for (size_t i = 0; (mode != Mode::Random || !draw) && i < moves.size(); ++i) {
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
