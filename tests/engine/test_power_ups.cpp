// In-level power-ups applied to a pressed piece (and the lollipop on a tapped
// panel): what each does to plain pieces, specials, blockers and treasures,
// what it costs, and the colour changer's timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "economy/BoosterStrip.h"
#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "economy/StoreManager.h"
#include "engine/CustomAnimations.h"
#include "engine/KRVRelay.h"
#include "engine/KRVUtils.h"
#include "engine/PieceTracker.h"
#include "levels/WinningConditions.h"
#include "platform/pool.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "specials_fixture.h"

using namespace specials_test;

namespace {

// Arms a power-up by name, presses a piece or panel as the pointer would, steps simulated time,
// then reads back the log of destroys, the owned counts in memory and in prefs, and the name still
// armed. board() builds a level with chosen counts and progress, tap() sends the press and returns
// its time, and the checks measure from that time, with half a second between press and effect for
// the tapped power-ups. The armed name, the counts, the enabled flags and the changer's colour are
// statics shared with the engine, so a test sets them after board() has built its level.
constexpr std::array<int, 8> kThreeEach{3, 3, 3, 3, 3, 3, 3, 3};

// A stamped board whose player has come far (every power-up the progress
// allows is enabled), with the counts stored before the level starts; the
// three power-ups no progress enables are switched on too when asked.
std::unique_ptr<EngineHarness> board(int w, int h, const std::vector<Stamp>& stamps,
                                     std::array<int, 8> counts = kThreeEach, bool everyPowerUp = true,
                                     int progress = 30) {
    BoardSetup s = stamped(w, h, stamps);
    // Counts and progress are captured by value, so the hook keeps its own copies whenever the
    // harness runs it.
    s.beforeBuild = [counts, progress] {
        pf::prefs::setInt("levelsUnlock_87", progress);
        StoreManager::saveBoosterArray(std::vector<int>(counts.begin(), counts.end()));
    };
    auto e = std::make_unique<EngineHarness>(s, false);
    // Chance lines are broken before the first frame is run by hand below; a line left over would
    // match at once and put destroys into the log that no power-up caused.
    breakLines(*e, cellsOf(stamps));
    EXPECT_EQ(e->linesOfThree(), 0) << e->colours();
    e->firstFrame();
    // Set last, after the level has started. With everyPowerUp false nothing is written here, so
    // the flags stay as they were, which the test of disabled power-ups relies on.
    if (everyPowerUp) BoosterStrip::RocketHEnabled = BoosterStrip::RocketVEnabled = true;
    if (everyPowerUp) BoosterStrip::ColorChangerEnabled = true;
    return e;
}

// Gives an empty reference for an empty cell or a piece whose visual is gone, so callers test
// isNull first. The tracker sits on the visual, not on the cell: a reference taken before a move
// goes along with the piece.
pf::Ref<PieceTracker> trackerAt(EngineHarness& h, int x, int y) {
    Board& b = h.cell(x, y);
    if (!b.isFilled() || !b.piece->thisPiece.alive()) return {};
    return b.piece->thisPiece->getComponent<PieceTracker>();
}

// Arms `id` and taps the piece at (x, y) as the pointer does: press, release, click.
// Returns the time of the press.
double tap(EngineHarness& h, int x, int y, const std::string& id) {
    // The name must be armed before the press, because the press is what reads it.
    Extrapack_btns::selectedPowerIs = id;
    auto t = trackerAt(h, x, y);
    EXPECT_FALSE(t.isNull()) << "no piece at " << x << "," << y;
    const double t0 = h.now();
    // A failed EXPECT does not stop the test, so this return keeps the null tracker from being
    // used below.
    if (t.isNull()) return t0;
    // No time is stepped between the three calls, so t0 is the time of all of them.
    t->onPointerDown();
    t->onPointerUp();
    t->onPointerClick();
    return t0;
}

// Reads the counts back from prefs, so a spend that changed the array in memory but was not saved
// shows up as a difference from count().
std::vector<int> storedCounts() { return pf::prefs::getIntArray(StoreManager::inboosterkey); }

// Indices follow the stored array: 0 lollipop, 1 magic ball, 2 row rocket, 3 column rocket, 4
// cross, 5 free switch, 6 grid, 7 colour changer.
int count(int index) { return ExtraPack::powerPacks[static_cast<size_t>(index)]; }

// "None" is the name that stands for nothing armed.
bool armed(const std::string& id) { return Extrapack_btns::selectedPowerIs == id; }

// Counts events, not cells: a cell that is refilled and cleared again counts twice. That is why
// checks over long windows ask for at least a number, while exact counts use short windows. Both
// ends are included, with a tiny tolerance for rounding.
int destroysIn(const harness::EventLog& log, double from, double to,
               const std::function<bool(int, int)>& where) {
    int n = 0;
    for (const auto& e : log.events)
        n += e.kind == Kind::Destroy && e.t >= from - 1e-9 && e.t <= to + 1e-9 && where(e.x, e.y);
    return n;
}

}  // namespace

// ---- Each power-up on a plain piece, a special, a lock and a treasure ------------

TEST(PowerUps, EachEffectOnPlainPiecesSpecialsLocksAndTreasures) {
    // One press and its outcome. The id and the index must mean the same power-up, since the id is
    // armed and the index is used to read the counts.
    struct Case {
        const char* name;
        std::vector<Stamp> stamps;
        int x, y;
        const char* id;
        int index;
        bool spent;  // one fewer owned, stored, and nothing armed afterwards
        // Runs once the half second and two frames have passed and is given the time of the press;
        // it may step further before it looks.
        std::function<void(EngineHarness&, double)> check;
    };
    // In a stamp the part before the colon is the piece: a colour or a dot, then h or v for a row
    // or column clearer, b for a bomb, c for a colour clearer, t for a treasure. The part after it
    // is the panel and its strength, so "3:l1" is a plain piece of colour 3 on a lock of strength
    // 1.
    const std::vector<Case> cases = {
        {"lollipop, plain piece",
         {{3, 3, "3"}},
         3,
         3,
         "loly_pwr",
         0,
         true,
         [](EngineHarness& h, double t0) {
             EXPECT_NEAR(firstDestroy(h.log(), 3, 3, t0) - t0, 0.5, 2 * kFrame);
         }},
        {"lollipop, piece on a lock",
         {{3, 3, "3:l1"}},
         3,
         3,
         "loly_pwr",
         0,
         true,
         [](EngineHarness& h, double t0) {
             // firstDestroy gives a negative number when the cell has no destroy since t0, so
             // "less than 0" reads as "still there".
             EXPECT_LT(firstDestroy(h.log(), 3, 3, t0), 0);  // the lock took the hit
             EXPECT_EQ(typeAt(h, 3, 3), 0);
             // One hit uses up a lock of strength 1, so the panel is no longer a LockedPanel.
             EXPECT_FALSE(dynamic_cast<LockedPanel*>(h.cell(3, 3).panel->pnd));
         }},
        {"lollipop, treasure",
         {{3, 3, ".t"}},
         3,
         3,
         "loly_pwr",
         0,
         true,
         [](EngineHarness& h, double t0) {
             EXPECT_GT(firstDestroy(h.log(), 3, 3, t0), 0);
             EXPECT_EQ(KRVUtils::wc->treasuresCollected, 1);
             EXPECT_TRUE(KRVUtils::wc->treasureList.empty());  // the rest of the treasures still come
         }},
        {"lollipop, treasure on a lock: the lock takes the hit, the treasure stays uncounted",
         {{3, 3, ".t:l1"}},
         3,
         3,
         "loly_pwr",
         0,
         true,
         [](EngineHarness& h, double t0) {
             EXPECT_LT(firstDestroy(h.log(), 3, 3, t0), 0);
             EXPECT_EQ(KRVUtils::wc->treasuresCollected, 0);  // it is counted when it is brought down
             EXPECT_EQ(KRVUtils::wc->treasureList.size(), 1u);
         }},
        {"lollipop, row clearer fires",
         {{3, 3, "3h"}},
         3,
         3,
         "loly_pwr",
         0,
         true,
         [](EngineHarness& h, double t0) {
             h.stepSeconds(1);
             // The board is 7 wide, so the whole row is 7 destroys; refills that match in the same
             // second may add more.
             EXPECT_GE(destroysIn(h.log(), t0, h.now(), [](int, int y) { return y == 3; }), 7);
         }},
        {"magic ball, plain piece clears its colour",
         {{1, 1, "3"}, {4, 4, "3"}, {6, 0, "3"}},
         1,
         1,
         "magic_pwr",
         1,
         true,
         [](EngineHarness& h, double t0) {
             h.stepSeconds(3);
             for (auto [x, y] : {std::pair{4, 4}, {6, 0}, {1, 1}})
                 EXPECT_GT(firstDestroy(h.log(), x, y, t0), 0);
         }},
        {"magic ball, row clearer turns its colour into clearers",
         {{1, 1, "3h"}, {4, 4, "3"}, {6, 0, "3"}},
         1,
         1,
         "magic_pwr",
         1,
         true,
         [](EngineHarness& h, double) {
             // This is about 1.2 s after the press: late enough for the conversion, early enough
             // that the new clearers still stand and their type can be read. Type 1 or 2 will do,
             // as a converted piece may clear in either direction.
             h.stepSeconds(0.7);
             for (auto [x, y] : {std::pair{4, 4}, {6, 0}})
                 EXPECT_TRUE(typeAt(h, x, y) == 1 || typeAt(h, x, y) == 2);
         }},
        {"magic ball, bomb turns its colour into bombs",
         {{1, 1, "3b"}, {4, 4, "3"}, {6, 0, "3"}},
         1,
         1,
         "magic_pwr",
         1,
         true,
         [](EngineHarness& h, double) {
             h.stepSeconds(0.7);
             for (auto [x, y] : {std::pair{4, 4}, {6, 0}}) EXPECT_EQ(typeAt(h, x, y), 3);
         }},
        {"row rocket, vertical clearer: row and column",
         {{3, 3, "3v"}},
         3,
         3,
         "rocketH_pwr",
         2,
         true,
         [](EngineHarness& h, double t0) {
             h.stepSeconds(1.5);
             // The tapped cell is left out, so 7 columns leave 6 cells; the next check does the
             // same for the column, which shows that the clearer fired as well as the rocket.
             EXPECT_GE(destroysIn(h.log(), t0, h.now(), [](int x, int y) { return y == 3 && x != 3; }), 6);
             EXPECT_GE(destroysIn(h.log(), t0, h.now(), [](int x, int y) { return x == 3 && y != 3; }), 6);
         }},
        {"row rocket, colour clearer stays",
         {{3, 3, "3c"}},
         3,
         3,
         "rocketH_pwr",
         2,
         true,
         [](EngineHarness& h, double t0) {
             h.stepSeconds(1);
             // Type 4 is the colour clearer: the rocket clears the six cells around it in the row
             // but leaves it in place.
             EXPECT_EQ(typeAt(h, 3, 3), 4);
             EXPECT_GE(destroysIn(h.log(), t0, h.now(), [](int x, int y) { return y == 3 && x != 3; }), 6);
         }},
        {"column rocket, plain piece",
         {{3, 3, "3"}},
         3,
         3,
         "rocketV_pwr",
         3,
         true,
         [](EngineHarness& h, double t0) {
             h.stepSeconds(1);
             EXPECT_GE(destroysIn(h.log(), t0, t0 + 1.3, [](int x, int) { return x == 3; }), 7);
             // Zero is asked over a shorter window than the column's, since pieces that fall into
             // the emptied column can later match in this row.
             EXPECT_EQ(destroysIn(h.log(), t0, t0 + 0.9, [](int x, int y) { return y == 3 && x != 3; }), 0);
         }},
        {"cross, treasure",
         {{3, 3, ".t"}},
         3,
         3,
         "chocoplus_pwr",
         4,
         true,
         [](EngineHarness& h, double t0) {
             h.stepSeconds(1);
             EXPECT_EQ(KRVUtils::wc->treasuresCollected, 1);
             // True when exactly one of the two holds, so the centre is left out: 6 cells of the
             // row plus 6 of the column make 12.
             EXPECT_GE(destroysIn(h.log(), t0, h.now(), [](int x, int y) { return (x == 3) != (y == 3); }),
                       12);
         }},
        {"cross, piece on a lock: refused",
         {{3, 3, "3:l1"}},
         3,
         3,
         "chocoplus_pwr",
         4,
         false,
         [](EngineHarness& h, double) { EXPECT_TRUE(dynamic_cast<LockedPanel*>(h.cell(3, 3).panel->pnd)); }},
        {"grid, piece on frost: refused",
         {{3, 3, "3:f1"}},
         3,
         3,
         "chocogrid_pwr",
         6,
         false,
         [](EngineHarness& h, double t0) { EXPECT_LT(firstDestroy(h.log(), 3, 3, t0), 0); }},
        {"grid, corner clears its 2 x 2",
         {{0, 0, "3"}},
         0,
         0,
         "chocogrid_pwr",
         6,
         true,
         [](EngineHarness& h, double t0) {
             h.stepSeconds(0.12);
             const double t = t0 + 0.65;  // before any refill lands
             // Four destroys inside and none outside, taken together, pin the area down exactly.
             EXPECT_EQ(destroysIn(h.log(), t0, t, [](int x, int y) { return x <= 1 && y <= 1; }), 4);
             EXPECT_EQ(destroysIn(h.log(), t0, t, [](int x, int y) { return x > 1 || y > 1; }), 0);
         }},
        {"grid, treasure is only removed",
         {{3, 3, ".t"}},
         3,
         3,
         "chocogrid_pwr",
         6,
         true,
         [](EngineHarness&, double) {
             // Unlike the lollipop and the cross, the grid takes the treasure off the list without
             // adding it to the collected ones.
             EXPECT_EQ(KRVUtils::wc->treasuresCollected, 0);
             EXPECT_TRUE(KRVUtils::wc->treasureList.empty());
         }},
        {"colour changer, piece on a lock: refused",
         {{3, 3, "3:l1"}},
         3,
         3,
         "colorchanger_pwr",
         7,
         false,
         [](EngineHarness&, double) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = board(7, 7, c.stamps);
        const double t0 = tap(*h, c.x, c.y, c.id);
        EXPECT_EQ(count(c.index), 3);  // nothing happens before the half second
        // The two extra frames allow for the effect landing on a frame slightly after the half
        // second.
        h->stepSeconds(0.5 + 2 * kFrame);
        EXPECT_EQ(count(c.index), c.spent ? 2 : 3);
        EXPECT_EQ(storedCounts()[static_cast<size_t>(c.index)], c.spent ? 2 : 3);
        // A refused power-up stays armed and unspent, so it can still be used on another piece.
        EXPECT_EQ(armed(c.spent ? "None" : c.id), true) << Extrapack_btns::selectedPowerIs;
        c.check(*h, t0);
        EXPECT_TRUE(h->runUntilQuiet(30));
    }
}

TEST(PowerUps, DisabledOrUsedUpPowerUpsOnlyDisarm) {
    // Progress 10 enables the lollipop only; none of the cross is owned.
    auto h = board(6, 6, {{2, 2, "3"}}, {3, 3, 3, 3, 0, 3, 3, 3}, false, 10);
    // The magic ball is beyond progress 10, the cross is not owned, and the row rocket's flag was
    // left alone by board(). The three presses share one piece, which has to survive each of them.
    for (const char* id : {"magic_pwr", "chocoplus_pwr", "rocketH_pwr"}) {
        SCOPED_TRACE(id);
        const double t0 = tap(*h, 2, 2, id);
        h->stepSeconds(0.6);
        EXPECT_TRUE(armed("None"));
        EXPECT_LT(firstDestroy(h->log(), 2, 2, t0), 0);
    }
    EXPECT_EQ(storedCounts(), (std::vector<int>{3, 3, 3, 3, 0, 3, 3, 3}));
}

TEST(PowerUps, SpendingTheLastShowsPlusAndANoneLeftPressOnlyDisarms) {
    auto h = board(6, 6, {{2, 2, "3"}, {4, 4, "3"}}, {1, 3, 3, 3, 3, 3, 3, 3});
    tap(*h, 2, 2, "loly_pwr");
    h->stepSeconds(0.6);
    EXPECT_EQ(ExtraPack::mee->specialPacks_txt[0]->text, "+");
    EXPECT_EQ(storedCounts()[0], 0);
    // The lollipop is armed by hand although none is left, and pressed on a piece that has not
    // been touched yet.
    const double t1 = tap(*h, 4, 4, "loly_pwr");
    h->stepSeconds(0.6);
    EXPECT_LT(firstDestroy(h->log(), 4, 4, t1), 0);
    // The count stops at 0 and does not go below it.
    EXPECT_EQ(storedCounts()[0], 0);
    EXPECT_TRUE(armed("None"));
}

TEST(PowerUps, AppliedToThePressedPieceOnlyWhileItIsStillOnTheBoard) {
    auto h = board(6, 6, {{2, 2, "3"}, {3, 3, "3"}});
    // Moved one cell down meanwhile, as a fall moves it: applied where the piece now is.
    const double t0 = tap(*h, 3, 3, "loly_pwr");
    Board& from = h->cell(3, 3);
    Board& to = h->cell(3, 2);
    // Both pieces are taken out before either is put back; setting one directly would overwrite
    // the piece still held by the other cell.
    auto upper = std::move(from.piece);
    auto lower = std::move(to.piece);
    from.setPiece(std::move(lower));
    to.setPiece(std::move(upper));
    from.applyTweening(0.1f);
    to.applyTweening(0.1f);
    h->stepSeconds(0.5 + kFrame);
    EXPECT_NEAR(firstDestroy(h->log(), 3, 2, t0) - t0, 0.5, 2 * kFrame);
    EXPECT_LT(firstDestroy(h->log(), 3, 3, t0), 0);
    EXPECT_EQ(count(0), 2);
    // Gone before the half second: nothing applied, nothing spent, and put
    // away, so the next press on a piece is an ordinary one.
    ASSERT_TRUE(h->runUntilQuiet(30));
    const double t1 = tap(*h, 2, 2, "loly_pwr");
    // The cell is emptied from outside the normal play, so the manager is told that the board has
    // changed.
    h->cell(2, 2).forceDestroyBox();
    h->gm().notifyBoardHasChanged();
    h->stepSeconds(0.6);
    EXPECT_EQ(count(0), 2);
    EXPECT_TRUE(armed("None"));
    // The window opens 0.1 s after the press to leave out the forced destroy itself. A destroy
    // after that would mean the lollipop had hit the piece that refilled the cell.
    EXPECT_EQ(destroysIn(h->log(), t1 + 0.1, h->now(), [](int x, int y) { return x == 2 && y == 2; }), 0);
    ASSERT_TRUE(h->runUntilQuiet(30));
    // A press with nothing armed: if the lollipop had only been hidden rather than put away, this
    // piece would go and the count would drop.
    auto next = trackerAt(*h, 4, 4);
    ASSERT_FALSE(next.isNull());
    const double t2 = h->now();
    next->onPointerDown();
    next->onPointerUp();
    h->stepSeconds(0.6);
    EXPECT_EQ(count(0), 2);
    EXPECT_EQ(destroysIn(h->log(), t2, h->now(), [](int x, int y) { return x == 4 && y == 4; }), 0);

    // Still on the board but already marked to go: put away the same way.
    ASSERT_TRUE(h->runUntilQuiet(30));
    tap(*h, 3, 3, "rocketH_pwr");
    // Marked after the tap, within the half second, so it is the delayed application that meets
    // the mark and not the press.
    h->cell(3, 3).piece->markedForDestroy = true;
    h->stepSeconds(0.6);
    EXPECT_EQ(count(2), 3);
    EXPECT_TRUE(armed("None"));
}

TEST(PowerUps, FreeSwitchStartsADragAtOnceAndTheSwapStaysWithTheHand) {
    auto h = board(6, 6, {{1, 1, "3"}, {2, 1, "5"}});
    auto hand = h->gm().animScript->HandPower;
    ASSERT_TRUE(hand.alive());
    // Kept from before the press, to compare with where the hand ends up.
    const pf::Vec3 rest = hand->transform().position();
    auto a = trackerAt(*h, 1, 1);
    auto b = trackerAt(*h, 2, 1);
    Extrapack_btns::selectedPowerIs = "freeSwitch_pwr";
    // The free switch acts on the press itself: the flag, the drag and the spent count are checked
    // with no time stepped, before a neighbour has even been entered.
    a->onPointerDown();
    EXPECT_TRUE(ExtraPack::Switchfreely);
    EXPECT_TRUE(PieceTracker::isBeingDragged);
    EXPECT_EQ(count(5), 2);
    EXPECT_TRUE(armed("None"));
    b->onPointerEnter();
    a->onPointerUp();
    // The swap stays after its time, and the hand sets off from the dragged piece.
    h->runUntil([&] { return h->gm().moves == 1; }, 1, "the swap");
    // Colour 3 has moved from (1, 1) to (2, 1) and stayed there, where an ordinary swap that makes
    // no line may be played back.
    EXPECT_EQ(h->cell(2, 1).piece->slotNum, 3);
    EXPECT_FALSE(ExtraPack::Switchfreely);
    EXPECT_NEAR(hand->transform().position().x, h->cell(1, 1).position.x, 1e-4f);
    // The hand needs half a second to cross one cell, and within the next 0.06 s it is back at its
    // resting place. That last comparison is exact, so the saved position itself must be restored.
    h->stepSeconds(0.5);
    EXPECT_NEAR(hand->transform().position().x, h->cell(2, 1).position.x, 1e-3f);
    h->stepSeconds(0.06);
    EXPECT_EQ(hand->transform().position(), rest);
}

// ---- The lollipop on a tapped panel ---------------------------------------------

TEST(PowerUps, LollipopOnAPanelHitsItOnlyWhenUsableAndOwned) {
    struct Case {
        const char* name;
        std::array<int, 8> counts;
        bool paused;
        bool hit;
    } cases[] = {
        {"owned", kThreeEach, false, true},
        {"none owned", {0, 3, 3, 3, 3, 3, 3, 3}, false, false},
        {"board paused", kThreeEach, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A rock of strength 2 with no piece on it: one hit lowers its durability and still leaves
        // a panel to look at.
        auto h = board(6, 6, {{2, 2, "-:r2"}}, c.counts);
        Extrapack_btns::selectedPowerIs = "loly_pwr";
        GameManager::gamePaused = c.paused;
        BoardPanel& rock = *h->cell(2, 2).panel;
        const int before = rock.durability;
        KRVRelay::onPanelClick(2, 2);
        // The pause flag is static, so it is cleared straight after the click; left set, it would
        // hold up the cases that follow.
        GameManager::gamePaused = false;
        EXPECT_EQ(rock.durability, c.hit ? before - 1 : before);
        // A panel click that does nothing leaves the lollipop armed, even with none owned, whereas
        // pressing a piece with none left disarms it.
        EXPECT_EQ(armed(c.hit ? "None" : "loly_pwr"), true);
        EXPECT_EQ(count(0), c.hit ? 2 : c.counts[0]);
        if (c.hit) {
            EXPECT_TRUE(BoosterStrip::obj->lolipopanim->activeSelf());
        }
    }
    // A panel that takes no splash (a lock) keeps the lollipop armed and unspent.
    auto h = board(6, 6, {{2, 2, "3:l1"}});
    Extrapack_btns::selectedPowerIs = "loly_pwr";
    KRVRelay::onPanelClick(2, 2);
    EXPECT_TRUE(armed("loly_pwr"));
    EXPECT_EQ(count(0), 3);
}

// ---- The colour changer ---------------------------------------------------------

TEST(ColourChanger, RepaintsTheTappedPieceThenEachOfItsColourOneAfterAnother) {
    // Colour 3 at the tapped cell and three more, visited column by column.
    auto h = board(7, 7, {{3, 3, "3"}, {0, 5, "3"}, {2, 1, "3"}, {5, 6, "3"}});
    ExtraPack::ColorPowerNumber = 5;  // a colour no other piece has: no line forms
    const double t0 = tap(*h, 3, 3, "colorchanger_pwr");
    h->runUntil([&] { return h->now() >= t0 + 0.5 - 1e-9; }, 1, "the application");
    // The frame on which the effect really began becomes the zero for later times, so the rounding
    // of the first wait does not carry over.
    const double applied = h->now();
    auto slotAt = [&](int x, int y) { return h->cell(x, y).piece->slotNum; };
    // Steps forward to a time counted from the application. Time does not run back, so calls must
    // come in rising order. The checks use it in pairs, one frame before and one frame after an
    // expected change.
    auto waitTo = [&](double t) { h->runUntil([&] { return h->now() >= applied + t - 1e-9; }, 10, "time"); };
    waitTo(0.2 - kFrame);
    EXPECT_EQ(slotAt(3, 3), 3);
    waitTo(0.2 + kFrame);
    EXPECT_EQ(slotAt(3, 3), 5);
    // Columns 0, 2 and 5 from left to right; the tapped piece in column 3 was painted first and is
    // not visited again.
    const std::pair<int, int> order[] = {{0, 5}, {2, 1}, {5, 6}};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const auto [x, y] = order[k - 1];
        // The three repaints fall 0.5, 0.7 and 0.9 s after the application, for k of 1, 2 and 3.
        waitTo(0.3 + 0.2 * k - kFrame);
        EXPECT_EQ(slotAt(x, y), 3);
        waitTo(0.3 + 0.2 * k + kFrame);
        EXPECT_EQ(slotAt(x, y), 5);
        auto sprite = h->cell(x, y).piece->thisPiece->getComponent<pf::SpriteRenderer>();
        EXPECT_EQ(sprite->sprite, "piece_5");
        EXPECT_EQ(h->cell(x, y).piece->thisPiece->name(), "piece_5(Clone)");
    }
    // Flagged for the match check 3 s after its repaint.
    h->cell(5, 6).isActive = false;
    waitTo(0.3 + 0.6 + 3 - kFrame);
    EXPECT_FALSE(h->cell(5, 6).isActive);
    waitTo(0.3 + 0.6 + 3 + kFrame);
    EXPECT_TRUE(h->cell(5, 6).isActive);
    EXPECT_TRUE(h->runUntilQuiet(30));
}

TEST(ColourChanger, TheNextColourIsDrawnOnTheStripOnceEvenWhenThePieceGoes) {
    auto h = board(7, 7, {{3, 3, "3"}, {5, 5, "3"}});
    ExtraPack::ColorPowerNumber = 5;
    const double t0 = tap(*h, 3, 3, "colorchanger_pwr");
    h->stepSeconds(0.5 + kFrame);
    // The tapped piece is matched away before the draw: the draw still comes, once.
    h->cell(3, 3).forceDestroyBox();
    h->gm().notifyBoardHasChanged();
    // The draw is due 3 s after the application, which itself came 0.5 s after the press.
    h->runUntil([&] { return h->now() >= t0 + 3.5 - kFrame; }, 5, "just before the draw");
    // Scripted only now, so that the random numbers used by the refill cannot take the value meant
    // for the draw.
    pf::rng::script({2});
    EXPECT_EQ(ExtraPack::ColorPowerNumber, 5);
    h->stepSeconds(2 * kFrame);
    EXPECT_EQ(ExtraPack::ColorPowerNumber, 2);
    EXPECT_EQ(ExtraPack::mee->colorchangerPwr->getComponent<pf::SpriteRenderer>()->sprite, "piece_2");
    // An empty script shows that the draw took its number, and the next check that no further draw
    // is waiting.
    EXPECT_EQ(pf::rng::scriptRemaining(), 0u);
    EXPECT_FALSE(ExtraPack::mee->isInvoking("colorbomb"));
}

TEST(ColourChanger, TheDrawStaysAmongTheColoursInPlay) {
    auto h = board(6, 6, {});
    // The result is held to the smaller of the last colour in play and 8. With 4 colours a draw of
    // 4 gives 3, and with 12 colours a draw of 11 gives 8.
    struct Case {
        int colours;
        double draw;
        int painted;
    } cases[] = {{4, 0, 0}, {4, 3, 3}, {4, 4, 3}, {12, 11, 8}};  // never past the colours, nor the skins
    for (const auto& c : cases) {
        h->gm().NumOfActiveType = c.colours;
        pf::rng::script({c.draw});
        ExtraPack::mee->colorbomb();
        EXPECT_EQ(ExtraPack::ColorPowerNumber, c.painted) << c.colours << " " << c.draw;
    }
}

TEST(ColourChanger, ARepaintedPieceGoesBackToThePoolWithItsOwnLook) {
    auto h = board(7, 7, {{3, 3, "3"}});
    ExtraPack::ColorPowerNumber = 5;
    tap(*h, 3, 3, "colorchanger_pwr");
    // The repaint comes 0.2 s after the application, so about 0.7 s after the press; 0.8 s is just
    // past it.
    h->stepSeconds(0.8);
    // Held separately because the cell gives up its piece when it is destroyed, while the visual
    // lives on in the pool.
    pf::Ref<pf::GameObject> visual = h->cell(3, 3).piece->thisPiece;
    ASSERT_EQ(visual->getComponent<pf::SpriteRenderer>()->sprite, "piece_5");
    h->cell(3, 3).forceDestroyBox();
    EXPECT_FALSE(pf::pool::isSpawned(*visual));
    // The look must be restored on return, or the next piece of colour 3 taken from the pool would
    // appear as colour 5.
    EXPECT_EQ(visual->getComponent<pf::SpriteRenderer>()->sprite, "piece_3");
    // "piece_3(Clone)" is 14 characters long; comparing only that much allows for a suffix after
    // it.
    EXPECT_EQ(visual->name().substr(0, 14), "piece_3(Clone)");
}
