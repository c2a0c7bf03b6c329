/*
 * Turns a level's digit lists into a playable board and lets the layout editor change those lists.
 * The four lists share one index that runs from the top row down, left to right, while board cells
 * count y from the bottom. setupGamePanels gives the cells their panels and schedules the frames;
 * setupGamePieces places special pieces and colours, marks those cells in isManual, and then has
 * ready-made matches broken up around them. The editing methods go through editable first, which
 * makes the lists long enough to index.
 */
#include "levels/BoardLayout.h"

#include <algorithm>

#include "engine/GameManager.h"
#include "engine/LevelRecord.h"
#include "levels/LevelVO.h"
#include "platform/log.h"
#include "platform/rng.h"

// Found on first use and kept. The GameManager must sit on the same object, since the result is
// dereferenced at once.
GameManager& BoardLayout::manager() {
    if (gm.isNull()) gm = getComponent<GameManager>();
    return *gm;
}

void BoardLayout::onDestroy() {
    gm.reset();
    panelScripts.clear();
    pieceScripts.clear();
}

void BoardLayout::setupGamePanels() {
    GameManager& g = manager();
    // Has to come before the loop, because it overwrites the panel digits and strengths that the
    // loop reads.
    if (randomOnStart) randomize();
    const int W = g.boardWidth, H = g.boardHeight;
    int i = 0;
    // On a board 3 wide and 2 high, index 0 is cell (0, 1) and index 3 is cell (0, 0). Every loop
    // that walks i beside x and y must keep this order.
    for (int y = H - 1; y >= 0; --y)
        for (int x = 0; x < W; ++x, ++i) {
            const int digit = at(panelArray, static_cast<size_t>(i));
            // The layout's own panelScripts take precedence, then the manager's types; a digit
            // unknown to both is logged and becomes type 0, so the cell still gets a panel.
            PanelDefinition* type = nullptr;
            if (digit >= 0 && digit < static_cast<int>(panelScripts.size()))
                type = panelScripts[static_cast<size_t>(digit)].get();
            if (!type) type = g.panelType(digit);
            if (!type) {
                pf::log::error("panel digit " + std::to_string(digit) +
                               " names no panel type; plain floor used");
                type = g.panelType(0);
            }
            // The panel receives one less than the listed strength, so a 3 in the list is passed
            // on as 2.
            g.board(x, y)->panel =
                std::make_unique<BoardPanel>(type, at(pStrength, static_cast<size_t>(i)) - 1, g.board(x, y));
        }
    // Delayed because BoxBorder skips each cell whose defaultPanel object is not yet alive.
    invoke("BoxBorder", 0.02f);
}

void BoardLayout::BoxBorder() {
    if (!pf::templateExists("BorderPanal")) return;
    GameManager& g = manager();
    const int W = g.boardWidth, H = g.boardHeight;
    int i = 0;
    for (int y = H - 1; y >= 0; --y)
        for (int x = 0; x < W; ++x, ++i) {
            // Digit 1 is the empty panel, which gets no box.
            if (at(panelArray, static_cast<size_t>(i)) == 1) continue;
            BoardPanel* p = g.board(x, y)->panel.get();
            if (!p || !p->defaultPanel.alive()) continue;
            auto frame = pf::instantiate("BorderPanal", p->defaultPanel->transform().position());
            if (frame.isNull()) continue;
            frame->transform().setPositionZ(26);
            pf::Vec3 s = p->defaultPanel->transform().localScale();
            // A tenth larger than the panel, so the frame shows around its edge.
            frame->transform().setLocalScale(s * 1.1f);
            frame->sendMessage("ShowBox");
        }
}

// Unlike BoxBorder, this outlines the board's shape: each frame shows only the sides that face an
// unframed cell or the outside.
void BoardLayout::RamScript() {
    if (!pf::templateExists("BorderPanal")) return;
    GameManager& g = manager();
    const int W = g.boardWidth, H = g.boardHeight;
    // A cell is framed when its digit is not the empty panel; list order runs
    // from the top row down.
    auto framed = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= W || y >= H) return false;
        // Turns a cell into its list index by flipping the row. With W = 3 and H = 2, cell (1, 0)
        // gives (2 - 1 - 0) * 3 + 1 = 4.
        return at(panelArray, static_cast<size_t>((H - 1 - y) * W + x)) != 1;
    };
    for (int y = H - 1; y >= 0; --y)
        for (int x = 0; x < W; ++x) {
            if (!framed(x, y)) continue;
            BoardPanel* p = g.board(x, y)->panel.get();
            if (!p || !p->defaultPanel.alive()) continue;
            auto frame = pf::instantiate("BorderPanal", p->defaultPanel->transform().position());
            if (frame.isNull()) continue;
            frame->transform().setPositionZ(26);
            frame->transform().setLocalScale(p->defaultPanel->transform().localScale() * 1.1f);
            const bool up = !framed(x, y + 1), down = !framed(x, y - 1);
            const bool left = !framed(x - 1, y), right = !framed(x + 1, y);
            if (up) frame->sendMessage("ShowTop");
            if (down) frame->sendMessage("ShowDown");
            if (left) frame->sendMessage("ShowLeft");
            if (right) frame->sendMessage("ShowRight");
            // A curve appears only where both sides meeting at that corner are open. A cell with
            // framed neighbours to the right and below shows top, left and the top left curve.
            if (up && left) frame->sendMessage("showTopLeftCurve");
            if (up && right) frame->sendMessage("showTopRightCurve");
            if (down && left) frame->sendMessage("showBottomLeftCurve");
            if (down && right) frame->sendMessage("showBottomRightCurve");
        }
}

void BoardLayout::setupGamePieces() {
    GameManager& g = manager();
    const int W = g.boardWidth, H = g.boardHeight;
    // Drawn once for the whole board, so cells with equal colour digits still match each other
    // after the shift.
    const int a = pf::rng::range(0, 9);
    // Indexed by x and then y, unlike the digit lists. A true entry protects the cell from being
    // chosen for recolouring while another cell of the run is free.
    isManual.assign(static_cast<size_t>(W), std::vector<bool>(static_cast<size_t>(H), false));
    const bool tutorial = levelRecord().showhelp == 1;
    int i = 0;
    for (int y = H - 1; y >= 0; --y)
        for (int x = 0; x < W; ++x, ++i) {
            Board* cell = g.board(x, y);
            const int d = at(pieceArray, static_cast<size_t>(i));
            if (d != 0) {
                PieceDefinition* type = nullptr;
                if (d > 0 && d < static_cast<int>(pieceScripts.size()))
                    type = pieceScripts[static_cast<size_t>(d)].get();
                if (!type) type = g.pieceType(d);
                if (type)
                    cell->setSpecialPiece(type);
                else
                    pf::log::error("special digit " + std::to_string(d) + " names no piece type");
                isManual[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
            }
            // Colour digits outside the colours in play count as none.
            int c = at(colorArray, static_cast<size_t>(i));
            if (c < 1 || c >= g.NumOfActiveType) c = 0;
            if (c != 0 && cell->isFilled() && !cell->piece->pd->isSpecial) {
                // A tutorial keeps the written colours. Otherwise they are rotated: with a = 4 and
                // five colours, digits 1, 2, 3 and 4 become slots 0, 1, 2 and 3, so different
                // digits stay different.
                cell->piece->slotNum = tutorial ? c : (a + c) % std::max(1, g.NumOfActiveType);
                isManual[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
            }
        }
    // Runs last because it needs both the placed pieces and the finished isManual marks.
    postPrestartMatch();
}

void BoardLayout::postPrestartMatch() {
    GameManager& g = manager();
    // With fewer than two colours a redraw could never break a run.
    if (!g.eliminatePreStartMatch || g.NumOfActiveType < 2 || g.boardWidth < 1) return;
    int probes = 0, x = 0, y = 0;
    while (x < g.boardWidth) {
        const bool changed = findPrematches(x, y);
        // Redraws are random and pinned cells may force a match, so the search gives up on probe
        // 10000 instead of looping forever. A clean 8 by 8 board needs only 64.
        if (++probes > 9999) {
            pf::log::error("failed to eliminate pre-start match...");
            return;
        }
        if (changed) {
            // A new colour can complete a run with cells already passed, so the scan starts again
            // from the first cell.
            x = y = 0;
            continue;
        }
        if (++y >= g.boardHeight) {
            y = 0;
            ++x;
        }
    }
}

// Looks for a run starting at this cell and redraws one piece of it; true tells postPrestartMatch
// that the board changed.
bool BoardLayout::findPrematches(int xPos, int yPos) {
    GameManager& g = manager();
    Board* cell = g.board(xPos, yPos);
    const bool manual = !isManual.empty() && isManual[static_cast<size_t>(xPos)][static_cast<size_t>(yPos)];
    if (!((cell->isFilled() && cell->canBeMatched()) || manual)) return false;
    if (!cell->piece) return false;
    auto count = [cell](BoardDirection d) { return cell->sameColourRun(d); };
    BoardDirection run;
    // Two matching neighbours plus the cell itself make three. Looking only upwards and to the
    // right is enough on a square board, because each run is met from its lower or left end.
    if (count(BoardDirection::Top) >= 2) {
        run = BoardDirection::Top;
    } else if (g.boardType == BoardType::Square) {
        if (count(BoardDirection::Right) < 2) return false;
        run = BoardDirection::Right;
    } else if (g.boardType == BoardType::Hexagon) {
        if (count(BoardDirection::TopLeft) >= 2)
            run = BoardDirection::TopLeft;
        else if (count(BoardDirection::TopRight) >= 2)
            run = BoardDirection::TopRight;
        else
            return false;
    } else {
        return false;
    }
    // A cell may be redrawn if its panel allows a starting piece and the level did not fix its
    // contents.
    auto free = [&](Board* b) {
        return b && b->panel && b->panel->pnd->hasStartingPiece &&
               !(isManual.size() > static_cast<size_t>(b->x()) &&
                 isManual[static_cast<size_t>(b->x())][static_cast<size_t>(b->y())]);
    };
    Board* far = cell->getBoardFromDirection(run, 2);
    Board* near = cell->getBoardFromDirection(run, 1);
    // The far end is preferred, then the middle; if neither is free, the starting cell is redrawn
    // even when it is pinned.
    Board* target = free(far) ? far : (free(near) ? near : cell);
    PieceDefinition* normal = g.pieceType(0);
    const int skins = normal ? static_cast<int>(normal->skin.size()) : 0;
    // The draw is limited to colours that are in play and have a skin. It may repeat the old
    // colour, in which case the rescan finds the run again.
    target->createObject(normal, pf::rng::range(0, std::max(1, std::min(g.NumOfActiveType, skins))));
    return true;
}

void BoardLayout::randomize() {
    GameManager& g = manager();
    const size_t types = panelScripts.empty() ? g.panelTypes.size() : panelScripts.size();
    randomPanelCount.assign(types, 0);
    const int n = g.boardWidth * g.boardHeight;
    // Both lists must cover the board before the loop, as setDefaultStrength writes only to
    // entries that exist.
    panelArray.resize(static_cast<size_t>(n), 0);
    pStrength.resize(static_cast<size_t>(n), 0);
    for (int p = 0; p < n; ++p) {
        panelArray[static_cast<size_t>(p)] = generateNumber();
        setDefaultStrength(p);
    }
}

int BoardLayout::generateNumber() {
    GameManager& g = manager();
    const int types = static_cast<int>(panelScripts.empty() ? g.panelTypes.size() : panelScripts.size());
    const int t = pf::rng::range(0, std::max(1, types));
    // Type 0 is kept as drawn, and any other type survives only half the time. With four types,
    // about three cells in eight get a special panel before the limits apply.
    if (t == 0 || pf::rng::range(0, 2) != 0) return 0;
    // A type without an entry in randomPanelLimit has limit 0 and is never placed; a type that has
    // used up its limit turns into plain 0.
    const int limit = t < static_cast<int>(randomPanelLimit.size())
                          ? randomPanelLimit[static_cast<size_t>(t)].randomLimit
                          : 0;
    if (static_cast<size_t>(t) >= randomPanelCount.size())
        randomPanelCount.resize(static_cast<size_t>(t) + 1, 0);
    if (randomPanelCount[static_cast<size_t>(t)] >= limit) return 0;
    ++randomPanelCount[static_cast<size_t>(t)];
    return t;
}

void BoardLayout::setDefaultStrength(int position) {
    GameManager& g = manager();
    const int digit = at(panelArray, static_cast<size_t>(position));
    PanelDefinition* type = digit >= 0 && digit < static_cast<int>(panelScripts.size())
                                ? panelScripts[static_cast<size_t>(digit)].get()
                                : g.panelType(digit);
    // A digit with no type leaves the strength as it was.
    if (type && static_cast<size_t>(position) < pStrength.size())
        pStrength[static_cast<size_t>(position)] = type->defaultStrength;
}

// ---- Layout editor ----

int BoardLayout::cells() {
    GameManager& g = manager();
    return std::max(0, g.boardWidth * g.boardHeight);
}

int BoardLayout::panelTypeCount() {
    return static_cast<int>(panelScripts.empty() ? manager().panelTypes.size() : panelScripts.size());
}

// Pads all four lists with zeros up to the board's size, even when the position is then refused.
// Lists are never shortened, so digits beyond a reduced board are kept.
bool BoardLayout::editable(int position) {
    const size_t n = static_cast<size_t>(cells());
    for (auto* list : {&panelArray, &pStrength, &pieceArray, &colorArray})
        if (list->size() < n) list->resize(n, 0);
    return position >= 0 && static_cast<size_t>(position) < n;
}

namespace {
// (value + step) wrapped into 0 .. count - 1; nothing to wrap into leaves 0.
int stepped(int value, int step, int count) {
    if (count <= 0) return 0;
    const int r = (value + step) % count;
    // Stepping 0 by -1 among five entries gives -1 and so 4, the last one; stepping 4 by 1 gives
    // 0.
    return r < 0 ? count - 1 : r;
}
}  // namespace

void BoardLayout::togglePanel(int position, int val) {
    if (!editable(position)) return;
    auto& d = panelArray[static_cast<size_t>(position)];
    d = stepped(d, val, panelTypeCount());
    // The old strength belonged to the previous type, so a changed panel takes its new type's
    // default.
    setDefaultStrength(position);
}

void BoardLayout::setPanel(int position, int val) {
    if (!editable(position)) return;
    // Stored as given, without wrapping; a digit that names no type is dealt with when
    // setupGamePanels builds the board.
    panelArray[static_cast<size_t>(position)] = val;
    setDefaultStrength(position);
}

void BoardLayout::togglePiece(int position, int val) {
    if (!editable(position)) return;
    const int types =
        static_cast<int>(pieceScripts.empty() ? manager().pieceTypes.size() : pieceScripts.size());
    auto& d = pieceArray[static_cast<size_t>(position)];
    d = stepped(d, val, types);
}

void BoardLayout::setPiece(int position, int val) {
    if (!editable(position)) return;
    pieceArray[static_cast<size_t>(position)] = val;
}

void BoardLayout::toggleColor(int position, int val) {
    if (!editable(position)) return;
    auto& d = colorArray[static_cast<size_t>(position)];
    d = stepped(d, val, manager().NumOfActiveType + 1);
}

void BoardLayout::resetMe() {
    resetPanelOnly();
    resetPieceOnly();
    resetColorOnly();
}

void BoardLayout::resetPieceOnly() {
    // Called for its padding alone, here and in the two resets below, so that the fill covers the
    // whole board.
    editable(0);
    std::fill(pieceArray.begin(), pieceArray.end(), 0);
}

void BoardLayout::resetColorOnly() {
    editable(0);
    std::fill(colorArray.begin(), colorArray.end(), 0);
}

void BoardLayout::resetPanelOnly() {
    editable(0);
    std::fill(panelArray.begin(), panelArray.end(), 0);
    // Strengths follow the digits, so they are set again only after every panel has become type 0.
    for (int p = 0; p < cells(); ++p) setDefaultStrength(p);
}

// Each cell steps from its own digit, so a mixed board stays mixed: with val 1 and enough types, 0
// and 2 become 1 and 3.
void BoardLayout::clickAll(int val) {
    for (int p = 0; p < cells(); ++p) togglePanel(p, val);
}
