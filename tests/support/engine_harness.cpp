/*
 * Builds an in-game board from a text grid, runs it under a simulated clock and records the
 * board's events for tests to query. The constructor resets the shared state, parses the rows,
 * fills the level record and TargetBoard::PregameValues, loads the scene, and last puts the wanted
 * colours over the pieces before the first frame. Tests then step time or wait on a predicate, and
 * can read the board back as text. World, statics and event sink are shared by the whole process,
 * so only one harness should live at a time; the destructor resets or restores them.
 */
#include "support/engine_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "app/bootstrap.h"
#include "app/statics.h"
#include "economy/StoreManager.h"
#include "engine/ComboPopUp.h"
#include "engine/CustomAnimations.h"
#include "engine/InGameOptions.h"
#include "engine/KRVUtils.h"
#include "engine/LevelRecord.h"
#include "engine/PieceTracker.h"
#include "engine/SpecialPieces.h"
#include "level_map/TargetBoard.h"
#include "level_screens/bar.h"
#include "levels/LevelVO.h"
#include "levels/WinningConditions.h"
#include "platform/core.h"
#include "platform/pool.h"
#include "platform/prefs.h"
#include "platform/rng.h"
#include "scenes/ingame_scene.h"

namespace harness {

// Gives time, kind, then "x,y" unless both are negative, then a, b and any text: an event at 1.5 s
// on cell 2,3 with a 1 and b 0 reads "1.500 kind 2,3 1 0", with the kind's name in its place.
std::string LoggedEvent::str() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f ", t);
    std::string s = buf;
    s += boardevents::kindName(kind);
    if (x >= 0 || y >= 0) s += " " + std::to_string(x) + "," + std::to_string(y);
    s += " " + std::to_string(a) + " " + std::to_string(b);
    if (!text.empty()) s += " " + text;
    return s;
}

std::vector<LoggedEvent> EventLog::of(boardevents::Kind k) const {
    std::vector<LoggedEvent> out;
    for (const auto& e : events)
        if (e.kind == k) out.push_back(e);
    return out;
}

int EventLog::count(boardevents::Kind k) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == k;
    return n;
}

int EventLog::count(boardevents::Kind k, std::string_view text) const {
    int n = 0;
    for (const auto& e : events) n += e.kind == k && e.text == text;
    return n;
}

std::string EventLog::dump() const {
    std::string s;
    for (const auto& e : events) s += e.str() + "\n";
    return s;
}

void resetStatics() {
    app::resetStatics();
    app::wireHooks();  // as the game starts: the reset empties the hooks
    pf::rng::clearScript();
}

namespace {

struct Cell {
    int colour = -1;  // -1 any, -2 no piece
    int special = 0;
    int panel = 0;
    int strength = 1;
};

// Reads an optional colour, an optional special letter, then an optional colon with a panel letter
// and a strength digit. "3h" is colour 3 with special 1, ".:f2" any colour on panel 2 at strength
// 2, "-:e" no piece on panel 1. Case matters: b is a special, B a panel. A bad letter fails the
// test, but parsing goes on with the default.
Cell parse(const std::string& tok) {
    Cell c;
    size_t i = 0;
    if (i < tok.size()) {
        char ch = tok[i];
        if (ch >= '0' && ch <= '8') {
            c.colour = ch - '0';
            ++i;
        } else if (ch == '.') {
            ++i;
        } else if (ch == '-') {
            c.colour = -2;
            ++i;
        }
    }
    if (i < tok.size() && tok[i] != ':') {
        switch (tok[i]) {
            case 'h':
                c.special = 1;
                break;
            case 'v':
                c.special = 2;
                break;
            case 'b':
                c.special = 3;
                break;
            case 'c':
                c.special = 4;
                break;
            case 'w':
                c.special = 5;
                break;
            case 't':
                c.special = 6;
                break;
            default:
                ADD_FAILURE() << "bad special in cell token \"" << tok << "\"";
        }
        ++i;
    }
    if (i < tok.size() && tok[i] == ':') {
        ++i;
        if (i < tok.size()) {
            switch (tok[i]) {
                case '_':
                    c.panel = 0;
                    break;
                case 'e':
                    c.panel = 1;
                    break;
                case 'f':
                    c.panel = 2;
                    break;
                case 'l':
                    c.panel = 3;
                    break;
                case 'r':
                    c.panel = 4;
                    break;
                case 'g':
                    c.panel = 5;
                    break;
                case 'p':
                    c.panel = 6;
                    break;
                case 'q':
                    c.panel = 7;
                    break;
                case 'B':
                    c.panel = 8;
                    break;
                default:
                    ADD_FAILURE() << "bad panel in cell token \"" << tok << "\"";
            }
            ++i;
        }
        if (i < tok.size() && tok[i] >= '0' && tok[i] <= '9') c.strength = tok[i] - '0';
    }
    return c;
}

// Tokens are split on any run of white space, so rows may be padded to line up.
std::vector<std::vector<Cell>> parseGrid(const std::vector<std::string>& rows) {
    std::vector<std::vector<Cell>> grid;
    for (const auto& r : rows) {
        std::istringstream in(r);
        std::vector<Cell> line;
        for (std::string tok; in >> tok;) line.push_back(parse(tok));
        grid.push_back(std::move(line));
    }
    return grid;
}

// Kept across harnesses so that the in-game scene is registered once per process.
bool registered = false;

}  // namespace

EngineHarness::EngineHarness(const BoardSetup& setup, bool startFrame) {
    pf::resetWorld();
    resetStatics();
    // A store that is already open is kept, so a test can fill one beforehand and turn clearPrefs
    // off.
    if (!pf::prefs::isOpen()) pf::prefs::open(":memory:");
    if (setup.clearPrefs) pf::prefs::deleteAll();
    if (!registered) {
        scenes::registerInGame();
        registered = true;
    }
    // Seeded before the scene is built, so that the random fill repeats for a given seed.
    pf::rng::seed(setup.seed);
    // The sink holds this, so the old one is kept for the destructor to put back. The text is
    // copied so that the log owns it.
    previousSink_ = boardevents::setSink([this](const boardevents::Event& e) {
        log_.events.push_back(LoggedEvent{pf::time(), e.kind, e.x, e.y, e.a, e.b, std::string(e.text)});
    });

    auto grid = parseGrid(setup.rows);
    const int h = static_cast<int>(grid.size());
    const int w = h > 0 ? static_cast<int>(grid[0].size()) : 0;
    for (const auto& line : grid)
        if (static_cast<int>(line.size()) != w) ADD_FAILURE() << "grid rows differ in length";
    LevelVO& rec = levelRecord();
    rec.bwidth = w;
    rec.bheight = h;
    rec.activeCandyNums = setup.colours;
    rec.starsScoreNumber = setup.starsScoreNumber;
    rec.moves = 30;
    // Flat lists, top row first: in a grid 3 wide, row 1 column 2 is entry 5. Colours go in as 0
    // because the pieces get theirs after the build.
    std::vector<int> panels, strength, specials, colours;
    for (const auto& line : grid)
        for (const auto& c : line) {
            panels.push_back(c.panel);
            strength.push_back(c.strength);
            specials.push_back(c.special);
            colours.push_back(0);
            if (c.panel == 4) ++rec.rockCount;
            if (c.panel == 2) ++rec.FrozenCount;
            if (c.panel == 3) ++rec.lockCount;
            if (c.panel == 5) ++rec.ShaddedpanelCount;
            if (c.panel == 8) ++rec.BearCount;
        }
    // Set before the scene is loaded, so that the build finds the panels and specials here;
    // beforeBuild can still change them.
    TargetBoard::PregameValues = {panels, strength, specials, colours};
    if (setup.beforeBuild) setup.beforeBuild();

    InGameOptions opts;
    opts.boardType = setup.boardType;
    opts.pooling = setup.pooling;
    opts.eliminatePreStartMatch = setup.preStartRemoval;
    opts.gravity = setup.gravity;
    opts.newPieceMode = setup.mode;
    pf::registerScene("EngineTest", 90, [opts] { scenes::buildInGame(opts); });
    pf::loadSceneNow("EngineTest");
    gm_ = KRVUtils::gm.get();
    if (!gm_) {
        ADD_FAILURE() << "the level object was not built";
        return;
    }
    gm_->pieceTypes[0]->scorePerCube = setup.normalScore;
    if (!setup.effects)
        if (auto a = gm_->animScript; a.alive())
            for (std::string* t :
                 {&a->PieceDestroyEffect, &a->noMoreMoves, &a->horizontalAnim, &a->verticalAnim, &a->TRBLAnim,
                  &a->TLBRAnim, &a->starAnim, &a->rainbowAnim, &a->bombAnim, &a->rockAnim, &a->lockAnim,
                  &a->iceAnim, &a->shadedAnim, &a->convertingAnim, &a->treasureCollectedAnim})
                t->clear();
    // The grid's colours go in before the first frame, over the random fill.
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const Cell& c = grid[static_cast<size_t>(row)][static_cast<size_t>(x)];
            // The text has its top row first while y counts up from the bottom: with h 8, row 0 is
            // y 7.
            Board* b = gm_->board(x, h - 1 - row);
            if (c.colour == -2) {
                if (b->piece) b->piece->removePiece();
            } else if (c.colour >= 0 && b->piece) {
                // Only slotNum is changed for the colour, so a special piece keeps its type; a
                // piece with no type gets type 0.
                if (!b->piece->pd) b->piece->pd = gm_->pieceTypes[0].get();
                b->piece->slotNum = c.colour;
            }
        }
    if (setup.beforeFirstFrame) setup.beforeFirstFrame(*gm_);
    if (startFrame) firstFrame();
}

EngineHarness::~EngineHarness() {
    // The sink goes first: it points into this object, and clearing the world could still raise
    // events.
    boardevents::setSink(std::move(previousSink_));
    pf::resetWorld();
    resetStatics();
}

void EngineHarness::firstFrame() { pf::step(); }

// Call it once the harness is built or from a setup hook, since the constructor clears earlier
// scripts.
void EngineHarness::scriptSpawns(const std::vector<int>& colours) {
    std::vector<double> d(colours.begin(), colours.end());
    pf::rng::script(std::move(d));
}

void EngineHarness::stepSeconds(double s) { pf::stepSeconds(s); }

double EngineHarness::now() const { return pf::time(); }

bool EngineHarness::runUntil(const std::function<bool()>& pred, double maxSeconds, const std::string& what) {
    if (pf::runUntil(pred, maxSeconds)) return true;
    ADD_FAILURE() << "timed out after " << maxSeconds << " s waiting for " << what << "\nboard:\n"
                  << colours() << "last events:\n"
                  << [&] {
                         std::string s;
                         // At most the last 40: of 100 events it starts at 60. The size is
                         // compared first because an unsigned subtraction would wrap.
                         size_t from = log_.events.size() > 40 ? log_.events.size() - 40 : 0;
                         for (size_t i = from; i < log_.events.size(); ++i) s += log_.events[i].str() + "\n";
                         return s;
                     }();
    return false;
}

bool EngineHarness::settled() const { return gm_ && gm_->checkedPossibleMove && gm_->boardIsSettled(); }

// Stricter than settled(): a power routine can still be outstanding while the board itself is at
// rest.
bool EngineHarness::quiet() const { return settled() && GameManager::outstandingPowerRoutines == 0; }

// Uses the notation of the setup rows without the panels, top row first, so "3h" is again colour 3
// with special 1.
std::string EngineHarness::colours() const {
    std::string s;
    if (!gm_) return s;
    // Indexed by piece type; the blank fills slot 0, and types outside 1 to 6 get no letter.
    static const char* letters = " hvbcwt";
    for (int y = gm_->boardHeight - 1; y >= 0; --y) {
        for (int x = 0; x < gm_->boardWidth; ++x) {
            Board* b = gm_->board(x, y);
            if (x) s += ' ';
            if (!b->isFilled()) {
                s += '-';
                continue;
            }
            s += static_cast<char>('0' + b->piece->slotNum);
            int t = gm_->typeIndex(b->piece->pd);
            if (t > 0 && t < 7) s += letters[t];
        }
        s += '\n';
    }
    return s;
}

// Counts starting cells, so a run of four counts as 2 and a run of five as 3. Only one direction
// per axis is followed, which keeps a line from being counted from both ends.
int EngineHarness::linesOfThree() const {
    int n = 0;
    if (!gm_) return 0;
    auto same = [](Board* a, Board* b) {
        return a && b && a->isFilled() && b->isFilled() && a->piece->slotNum == b->piece->slotNum &&
               a->panel->isMatchable() && b->panel->isMatchable();
    };
    const bool hex = gm_->boardType == BoardType::Hexagon;
    for (auto& c : gm_->board.cells()) {
        Board* b = c.get();
        std::vector<BoardDirection> dirs = {BoardDirection::Top};
        if (hex) {
            dirs.push_back(BoardDirection::TopLeft);
            dirs.push_back(BoardDirection::TopRight);
        } else {
            dirs.push_back(BoardDirection::Right);
        }
        for (auto d : dirs) {
            Board* b1 = b->boardEnumToReference(d);
            Board* b2 = b1 ? b1->boardEnumToReference(d) : nullptr;
            if (same(b, b1) && same(b, b2)) ++n;
        }
    }
    return n;
}

}  // namespace harness
