/*
 * Builds a level's board from its record and keeps it running. awake goes in a fixed order:
 * boosters enter the copied cell lists, setAllXMLValues checks those lists and hands them to the
 * layout, initializeGame makes the cells, and preGameSetup adds panels, breaks up early matches
 * and lets the layout set its pieces. start then launches two loops, one for gravity and the move
 * search, one for matches; both end at GameOver. If the type lists are missing the board stays
 * empty, and the later steps return early on that.
 */
#include "engine/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/AudioPlayer.h"
#include "engine/BoardEvents.h"
#include "engine/CustomAnimations.h"
#include "engine/KRVRelay.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "engine/Outbound.h"
#include "engine/VisualManager.h"
#include "levels/BoardLayout.h"
#include "levels/LevelVO.h"
#include "levels/WinningConditions.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/rng.h"

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::onDestroy() {
    // Handles between the level's components would keep each other alive once
    // the scene is gone; the cells hold the scene's visuals.
    board.clear();
    scanCache_.clear();
    pieceTypes.clear();
    panelTypes.clear();
    audioScript.reset();
    animScript.reset();
    comboScript.reset();
    suggestedBoards.clear();
    suggestedPieces.clear();
    for (auto& d : _dummypieces) d.reset();
    pieceManager.reset();
    panelManager.reset();
    transparentBg.reset();
    NewUserHelpa.reset();
    selecetedcandyobj.reset();
}

// Compares addresses, so a definition that is not in this level's list gives -1.
int GameManager::typeIndex(const PieceDefinition* t) const {
    for (size_t i = 0; i < pieceTypes.size(); ++i)
        if (pieceTypes[i].get() == t) return static_cast<int>(i);
    return -1;
}

// ---- Set-up at creation ------------------------------------------------------

void GameManager::awake() {
    // Counting from 1 makes the first column run from 1 to the board height, which the skipping
    // step in BoardPanel::createPanels relies on.
    panelCount = 1;
    if (newPieceMode != NewPieceMethod::Appear && newPieceMode != NewPieceMethod::FallByGravity) {
        pf::log::warning("unknown refill mode; pieces fall by gravity");
        newPieceMode = NewPieceMethod::FallByGravity;
    }
    PreGameBoosters();
    setAllXMLValues();
    // Published before the board is built, because panel and effect code reaches the game and
    // visual managers through KRVUtils; without a visual manager there, no floor tile is chosen.
    KRVUtils::gm = selfAs<GameManager>();
    KRVUtils::wc = getComponent<WinningConditions>();
    KRVUtils::vm = getComponent<VisualManager>();
    initializeGame();
    preGameSetup();
}

void GameManager::PreGameBoosters() {
    // The lists are copied: placing boosters must not change the level's own
    // lists, which a replay builds from again.
    static const std::vector<std::vector<int>> none;
    const auto& chosen = services.chosenLists ? services.chosenLists() : none;
    // A list that was not supplied becomes empty here and is filled with zeros later by
    // setAllXMLValues.
    for (size_t i = 0; i < elementsAndGlass.size(); ++i)
        elementsAndGlass[i] = i < chosen.size() ? chosen[i] : std::vector<int>{};
    const int n = static_cast<int>(elementsAndGlass[0].size());
    // With 81 cells the start is drawn from 10 to 72; the last eight cells are no starting points,
    // but the search in place can still reach them.
    auto drawStart = [n] {
        // The start range [10, n - 8) is empty on boards of 18 cells or fewer;
        // those draw from the whole board.
        return n - 8 > 10 ? pf::rng::range(10, n - 8) : pf::rng::range(0, std::max(1, n));
    };
    // Writes the code into the first cell from randompiece onwards whose panel and special entries
    // are both 0: from 12, with 12 and 13 taken, it uses 14. It does not wrap round to earlier
    // cells, so it can return false although some of those are free.
    auto place = [&](int code, const char* text) -> bool {
        auto& panels = elementsAndGlass[0];
        auto& specials = elementsAndGlass[2];
        // The lists are brought to one length only later, in setAllXMLValues, yet both are read
        // with the same index here.
        if (specials.size() < panels.size()) specials.resize(panels.size(), 0);
        for (int i = 0; i < n; ++i) {
            if (panels[static_cast<size_t>(i)] == 0 && specials[static_cast<size_t>(i)] == 0 &&
                i >= randompiece) {
                pf::log::info(std::to_string(randompiece) + text + std::to_string(i));
                specials[static_cast<size_t>(i)] = code;
                // A booster makes a tutorial level an ordinary one for this play.
                if (levelRecord().showhelp != 0)
                    pf::log::info("a pre-level booster is placed: this play has no tutorial steps");
                levelRecord().showhelp = 0;
                return true;
            }
        }
        return false;
    };
    randompiece = drawStart();
    // A booster is spent only after place has found a cell for it, so one that finds no room is
    // not used up. The other two follow the same rule, each with a new starting point.
    if (outbound::boosterChosen(1) && place(4, " spl fivestar ")) outbound::spendChosenBooster(1);
    if (outbound::boosterChosen(2)) {
        randompiece = drawStart();
        if (place(2, "spl verticle ")) outbound::spendChosenBooster(2);
    }
    if (outbound::boosterChosen(3)) {
        randompiece = drawStart();
        if (place(1, "spl bomber ")) outbound::spendChosenBooster(3);
    }
}

// Deals the collect targets out to random colours. With targets {10, 20} and 4 colours the list
// becomes {10, 20, 0, 0}, is shuffled to, say, {0, 20, 0, 10} and then filled up to 9 entries.
// Shuffling before the second filling keeps those targets on colours in play. NumOfActiveType must
// already be clamped, so the call has to stay after that step in setAllXMLValues.
std::vector<int> GameManager::pushToAry(const std::vector<int>& targets) {
    std::vector<int> list = targets;
    while (static_cast<int>(list.size()) < NumOfActiveType) list.push_back(0);
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        // The range includes i itself, so an entry may stay where it is.
        int r = pf::rng::range(i, count);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(r)]);
    }
    while (list.size() < 9) list.push_back(0);
    return list;
}

namespace {

// Reads the components directly because pieceTypes is not filled until initializeGame, which runs
// later. 0 means the number is unknown.
int normalSkinCount(const pf::Ref<pf::GameObject>& pieceManager) {
    if (!pieceManager.alive()) return 0;
    auto types = pieceManager->getComponents<PieceDefinition>();
    return types.empty() ? 0 : static_cast<int>(types[0]->skin.size());
}

}  // namespace

// Works without winning conditions or a layout: their parts are skipped, while board size, list
// lengths and colour count are still settled for the steps that follow.
void GameManager::setAllXMLValues() {
    LevelVO& rec = levelRecord();
    WinningConditions* wc = getComponent<WinningConditions>().get();
    BoardLayout* layout = getComponent<BoardLayout>().get();

    // A level must give a board of at least one cell and one entry per cell in
    // every list.
    const int w = std::max(1, rec.bwidth), h = std::max(1, rec.bheight);
    if (w != rec.bwidth || h != rec.bheight)
        pf::log::error("level board size is not positive; using 1 x 1 at least");
    const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (auto& list : elementsAndGlass)
        if (list.size() != cells) {
            pf::log::error("level cell list holds " + std::to_string(list.size()) + " entries for " +
                           std::to_string(cells) + " cells; padded with zeros");
            list.resize(cells, 0);
        }

    if (wc) wc->allowedMoves = rec.moves;
    pf::log::info("moves got from xml=" + std::to_string(rec.moves));
    if (layout) {
        layout->panelArray = elementsAndGlass[0];
        layout->pStrength = elementsAndGlass[1];
        layout->pieceArray = elementsAndGlass[2];
        // PreGameBoosters has set showhelp to 0 if it placed a booster, so the tutorial's colours
        // are not handed over in such a play.
        if (rec.showhelp == 1) layout->colorArray = elementsAndGlass[3];
    }
    // Colour counts outside what the skins and the per-colour counts can hold
    // would index past them.
    NumOfActiveType = rec.activeCandyNums;
    const int skins = normalSkinCount(pieceManager);
    // With 6 skins a level asking for 8 colours gets 6; with no skin count known the limit is 9.
    // The limit does not drop below 3, which keeps the clamp range valid; with fewer skins than
    // that, ranType narrows the draw itself.
    const int hi = std::max(3, std::min(9, skins > 0 ? skins : 9));
    if (NumOfActiveType < 3 || NumOfActiveType > hi) {
        pf::log::warning("level colour count " + std::to_string(NumOfActiveType) + " clamped into [3, " +
                         std::to_string(hi) + "]");
        NumOfActiveType = std::clamp(NumOfActiveType, 3, hi);
    }
    boardWidth = w;
    boardHeight = h;
    if (wc) {
        if (rec.score > 0) {
            wc->isScoreGame = true;
            wc->scoreToReach = rec.score;
        } else {
            wc->isScoreGame = false;
        }
        if (rec.isGlassToBreak) {
            wc->isClearShadedGame = true;
            pf::log::info("Target::: Break all Glasses to Complete level");
        }
        if (rec.timebase > 0) {
            wc->isTimerGame = true;
            wc->TimeGiven = static_cast<float>(rec.timebase);
        } else {
            wc->isTimerGame = false;
        }
        pf::log::info("---- Game manager treasureCOunt:::" + std::to_string(rec.treasuresCount));
        if (rec.treasuresCount > 0) {
            wc->isTreasureGame = true;
            wc->numOfTreasures = rec.treasuresCount;
            wc->maxOnScreen = rec.treasuresonStage;
        } else {
            wc->isTreasureGame = false;
        }
        if (!rec.collectTargets.empty()) {
            wc->isGetTypesGame = true;
            wc->numToGet = pushToAry(rec.collectTargets);
        } else {
            wc->isGetTypesGame = false;
        }
        pf::log::info("xml scoretoReach=" + std::to_string(wc->scoreToReach) + " " +
                      std::to_string(wc->TimeGiven));
    }
}

// Draws a colour that is both in play and has a skin. The lower bound of 1 keeps the range from
// being empty, so without skins the result is 0.
int GameManager::ranType() {
    int skins = pieceTypes.empty() ? 0 : static_cast<int>(pieceTypes[0]->skin.size());
    return pf::rng::range(0, std::max(1, std::min(NumOfActiveType, skins)));
}

void GameManager::initializeGame() {
    boxPadding = 1 - paddingPercentage / 100;
    pieceTypes.clear();
    panelTypes.clear();
    if (pieceManager.alive()) pieceTypes = pieceManager->getComponents<PieceDefinition>();
    if (panelManager.alive()) panelTypes = panelManager->getComponents<PanelDefinition>();
    audioScript = getComponent<AudioPlayer>();
    animScript = getComponent<CustomAnimations>();
    if (pieceTypes.empty() || panelTypes.empty()) {
        pf::log::error("the level scene has no piece or panel types; the board is not built");
        // The empty cell list is what preGameSetup and start test before they do anything.
        board.clear();
        return;
    }
    if (panelTypes.size() < 9) pf::log::warning("fewer than nine panel types; blocker goals may not count");
    board.build(boardWidth, boardHeight);
    const float W = static_cast<float>(boardWidth), H = static_cast<float>(boardHeight);
    for (int x = 0; x < boardWidth; ++x)
        for (int y = 0; y < boardHeight; ++y) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            pf::Vec3 local;
            if (boardType == BoardType::Hexagon) {
                // Even columns sit half a cell higher than odd ones: with 8 rows and size 1, row 0
                // lies at -3.25 in an even column and at -3.75 in an odd one.
                const float r = (x % 2 == 0) ? 0.75f : 0.25f;
                local = {(fx - W / 2 + 0.5f) * 0.865f * size, (fy - H / 2 + r) * size, 0};
            } else {
                // Centres the board on the local origin: 8 columns of size 1 run from -3.5 to 3.5.
                local = {(fx - W / 2 + 0.5f) * size, (fy - H / 2 + 0.5f) * size, 0};
            }
            board.slot(x, y) = std::make_unique<Board>(*this, CellPos{x, y}, local);
            board(x, y)->createObject(pieceTypes[0].get(), ranType());
        }
    // A separate pass, because a cell's neighbours exist only after all slots have been filled.
    for (auto& c : board.cells()) c->initNeighbourReferences();
    // Pieces that fall in from outside show only once they are over the board.
    if (auto clip = getComponent<pf::ClipRect>(); !clip.isNull()) clip->area = boardArea();
}

void GameManager::update() {
    // A piece coming in from above the board is not shown yet: it takes no press,
    // and what lies under it there takes them.
    auto clip = getComponent<pf::ClipRect>();
    if (clip.isNull() || !clip->enabled()) return;
    const pf::Rect& a = clip->area;
    // The clip area is in the board's local space while pieces report scene positions, so each
    // position is converted before the test.
    const pf::Mat4 toLocal = transform().worldToLocal();
    for (const auto& c : board.cells()) {
        if (!c || !c->piece || !c->piece->thisPiece.alive()) continue;
        auto col = c->piece->thisPiece->getComponent<pf::BoxCollider>();
        if (col.isNull()) continue;
        const pf::Vec3 p = toLocal.transformPoint(c->piece->thisPiece->transform().position());
        // The piece's position decides, not its outline, and the edges count as inside: a piece
        // halfway over the rim already takes presses.
        const bool inside = p.x >= a.x && p.x <= a.x + a.w && p.y >= a.y && p.y <= a.y + a.h;
        col->setEnabled(inside);
    }
}

// Spans the cell centres and adds half a cell on each side: an 8 by 8 square board of size 1 gives
// x -4, y -4, width 8, height 8. Going through all the cells also covers the staggered columns of
// a hexagon board. The empty case returns early, or the huge start values would end up in the
// result.
pf::Rect GameManager::boardArea() const {
    if (board.cells().empty()) return {0, 0, 0, 0};
    const float h = size / 2;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& c : board.cells()) {
        x0 = std::min(x0, c->localPos.x - h);
        y0 = std::min(y0, c->localPos.y - h);
        x1 = std::max(x1, c->localPos.x + h);
        y1 = std::max(y1, c->localPos.y + h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void GameManager::buildPanelsFromLists() {
    for (auto& c : board.cells()) {
        const int i = listIndex(c->x(), c->y());
        const int code = elementsAndGlass[0][static_cast<size_t>(i)];
        PanelDefinition* t = panelType(code);
        // A code without a panel type falls back to type 0.
        if (!t) t = panelType(0);
        // The level counts strength from one and the panel from zero, so a strength of 3 becomes
        // durability 2.
        c->panel = std::make_unique<BoardPanel>(t, elementsAndGlass[1][static_cast<size_t>(i)] - 1, c.get());
    }
}

void GameManager::preGameSetup() {
    if (board.cells().empty()) return;
    BoardLayout* layout = getComponent<BoardLayout>().get();
    if (layout) {
        layout->setupGamePanels();
    } else {
        pf::log::error("no board layout on the level object; panels taken from the level's lists");
        buildPanelsFromLists();
    }
    // Fills the cells the layout left without a panel; panels must be in place before the match
    // search, which reads their types.
    for (auto& c : board.cells())
        if (!c->panel) c->panel = std::make_unique<BoardPanel>(panelType(0), 0, c.get());
    // With a single colour a new draw could not break up a run, so the search is skipped.
    if (eliminatePreStartMatch && NumOfActiveType >= 2) eliminatePreStartMatches();
    // Comes after the match search, so what the layout sets up here is not redrawn by it.
    if (layout) layout->setupGamePieces();
    const std::string dummy = pieceTypes[0]->getSkin(0);
    // Parked 20 units below the origin; with no skin name the handles stay empty.
    for (auto& d : _dummypieces)
        d = dummy.empty() ? pf::Ref<pf::GameObject>{} : pf::instantiate(dummy, {0, -20, 0});
}

// Walks the cells column by column and goes back to the first one after each redraw, since the new
// colour can complete a run with cells already passed. A board of 81 cells needs 81 probes without
// a change to finish. The 10000th probe gives up, because redraws could go on without end;
// preGameSetup carries on either way, with runs possibly left.
bool GameManager::eliminatePreStartMatches() {
    int probes = 0;
    int x = 0, y = 0;
    while (x < boardWidth) {
        const bool changed = findPrematches(x, y);
        if (++probes > 9999) {
            pf::log::error("failed to eliminate pre-start match...");
            return false;
        }
        if (changed) {
            x = 0;
            y = 0;
            continue;
        }
        if (++y >= boardHeight) {
            y = 0;
            ++x;
        }
    }
    return true;
}

// Looks for two more cells of the same colour, upwards first, then to the right, or along both
// upper diagonals on a hexagon board. One sense per axis is enough, because the caller visits
// every cell and so meets a run at its lower or left end.
bool GameManager::findPrematches(int x, int y) {
    Board* cell = board(x, y);
    if (!cell->isFilled() || !cell->canBeMatched()) return false;
    auto count = [cell](BoardDirection d) { return cell->sameColourRun(d); };
    BoardDirection run;
    if (count(BoardDirection::Top) >= 2) {
        run = BoardDirection::Top;
    } else if (boardType == BoardType::Hexagon) {
        if (count(BoardDirection::TopLeft) >= 2)
            run = BoardDirection::TopLeft;
        else if (count(BoardDirection::TopRight) >= 2)
            run = BoardDirection::TopRight;
        else
            return false;
    } else if (boardType == BoardType::Square) {
        if (x + 1 >= boardWidth || count(BoardDirection::Right) < 2) return false;
        run = BoardDirection::Right;
    } else {
        return false;
    }
    // One cell of the run is redrawn: the farthest if its panel type has hasStartingPiece, else
    // the middle one under the same test, else the scanned cell. The draw may give the same colour
    // again; returning true makes the caller search anew.
    Board* target = cell;
    Board* far = cell->getBoardFromDirection(run, 2);
    Board* near = cell->getBoardFromDirection(run, 1);
    if (far && far->panel && far->panel->pnd->hasStartingPiece)
        target = far;
    else if (near && near->panel && near->panel->pnd->hasStartingPiece)
        target = near;
    target->createObject(pieceTypes[0].get(), ranType());
    return true;
}

// ---- First frame and the two loops -----------------------------------------------

void GameManager::start() {
    if (board.cells().empty()) return;
    startRoutine("updater", updater());
    startRoutine("boardCheckLooper", boardCheckLooper());
    KRVRelay::onGameStart();
    if (NewUserHelpa.alive()) NewUserHelpa->setActive(false);
    if (selecetedcandyobj.alive()) selecetedcandyobj->setActive(false);
    starOne = starTwo = starThree = true;
}

pf::Routine GameManager::updater() {
    while (true) {
        if (gameState == GameState::GameOver) co_return;
        // Gravity goes first, so the search for moves works on the board as gravity left it.
        gravityCheck();
        detectPossibleMoves();
        co_await pf::seconds(gameUpdateSpeed);
    }
}

pf::Routine GameManager::boardCheckLooper() {
    if (gameState == GameState::GameOver) co_return;
    co_await pf::seconds(matchCheckSpeed);
    while (true) {
        boardChecker();
        // Tested right after the check, so a game that ends in it does not wait another round. An
        // end that comes during the wait is noticed after one more check.
        if (gameState == GameState::GameOver) co_return;
        co_await pf::seconds(matchCheckSpeed);
    }
}

// One pass over the cells marked active, asking each piece type in turn from the last to type 0.
// Checks leave their findings in scanCache_, so a cell found to have no line need not be offered
// to the remaining types.
void GameManager::boardChecker() {
    const auto& cells = board.cells();
    if (scanCache_.size() != cells.size()) scanCache_.assign(cells.size(), ScanLists{});
    if (noLineStamp_.size() != cells.size()) noLineStamp_.assign(cells.size(), 0);
    // Raising the number makes all earlier stamps stale at once, without clearing the lists.
    ++scanEpoch_;
    scanPassActive_ = true;
    // Lowers the flag on every way out, the early return below included.
    struct PassEnd {
        bool& flag;
        ~PassEnd() { flag = false; }
    } passEnd{scanPassActive_};
    // Every type's rule needs a line, so on a board without one no type is asked.
    if (!boardHasLine()) {
        for (const auto& c : cells) c->isActive = false;
        return;
    }
    for (int t = static_cast<int>(pieceTypes.size()) - 1; t >= 0; --t) {
        PieceDefinition* type = pieceTypes[static_cast<size_t>(t)].get();
        for (size_t i = 0; i < cells.size(); ++i) {
            Board* b = cells[i].get();
            // A cell already scanned without a line is skipped until a match changes the board.
            if (noLineStamp_[i] != scanEpoch_ && b->isFilled() && !b->isFalling && b->isActive) {
                const int x = b->x(), y = b->y();
                type->checkPattern(x, y, t);
                const ScanLists& seen = scanCache_[static_cast<size_t>(x) * static_cast<size_t>(boardHeight) +
                                                   static_cast<size_t>(y)];
                // An entry with another stamp comes from an earlier state and says nothing about
                // this one, so it does not count as "no line".
                if (seen.stamp == scanEpoch_ && !seen.hasLine) noLineStamp_[i] = scanEpoch_;
            }
            // Cleared with the last type asked, and for skipped cells too: cleared sooner, it
            // would hide the cell from the types still to come.
            if (t == 0) b->isActive = false;
        }
    }
}

// Whether a line, as PieceDefinition::scanLines finds them, starts at a cell the
// pass looks at. Each cell's colour is read once; the lines are then followed on
// those colours alone.
bool GameManager::boardHasLine() {
    const auto& cells = board.cells();
    lineColour_.resize(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const Board& b = *cells[i];
        // Empty cells and those that cannot match get a mark of their own, which ends any run that
        // reaches them.
        lineColour_[i] = b.isFilled() && b.canBeMatched() ? b.piece->slotNum : kNoLineColour;
    }
    const size_t h = static_cast<size_t>(board.height());
    // Counts matching neighbours in one direction, without the starting cell, up to the board's
    // edge or the first other colour.
    const auto reach = [&](const Board& from, BoardDirection d, int c) {
        int n = 0;
        for (const Board* b = from.boardEnumToReference(d);
             b && lineColour_[static_cast<size_t>(b->x()) * h + static_cast<size_t>(b->y())] == c;
             b = b->boardEnumToReference(d))
            ++n;
        return n;
    };
    const auto lineAlong = [&](const Board& b, BoardDirection one, BoardDirection other, int c) {
        // Two others plus the cell itself make three: the middle of three equal pieces gets 1 + 1,
        // an end gets 2 + 0.
        return reach(b, one, c) + reach(b, other, c) >= 2;
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        const Board& b = *cells[i];
        const int c = lineColour_[i];
        // A special piece starts no line here, but its colour can still lengthen the line of
        // another cell.
        if (c == kNoLineColour || !b.isActive || b.piece->pd->isSpecial) continue;
        if (lineAlong(b, BoardDirection::Top, BoardDirection::Bottom, c)) return true;
        if (boardType == BoardType::Square && lineAlong(b, BoardDirection::Left, BoardDirection::Right, c))
            return true;
        if (boardType == BoardType::Hexagon &&
            (lineAlong(b, BoardDirection::TopLeft, BoardDirection::BottomRight, c) ||
             lineAlong(b, BoardDirection::TopRight, BoardDirection::BottomLeft, c)))
            return true;
    }
    return false;
}

void GameManager::checkTheboard() {
    // Indexed by the value of gameState, so the order must follow the GameState enumeration.
    static const char* names[] = {"GameActive", "GameFinalizing", "GameOver"};
    pf::log::info(std::string(names[static_cast<int>(gameState)]) + " :: " + "GameOver");
    // Started without a name, unlike the loop in start, and ends at once if the game is already
    // over.
    startRoutine(boardCheckLooper());
}

// Called by BoardPanel::initPanels after a layer changes: the result of an earlier move search no
// longer holds, and a running hint could point at a move that is gone.
void GameManager::notifyBoardHasChanged() {
    checkedPossibleMove = false;
    stopRoutine("suggestPiece");
}

// The settle test, the search for moves and the hint are in GameManagerHints.cpp.

void GameManager::resetStatics() {
    // With the services emptied, PreGameBoosters finds no chosenLists and starts from empty cell
    // lists.
    services = {};
    gamePaused = false;
    outstandingPowerRoutines = 0;
}
