// Cell input through the platform's pointer (ray picking on the visuals'
// colliders) and the board sound's cool-down and music.
#include <gtest/gtest.h>

#include <optional>

#include "engine/AudioPlayer.h"
#include "engine/PieceTracker.h"
#include "platform/audio.h"
#include "platform/backend/headless/headless.h"
#include "platform/input.h"
#include "platform/render.h"
#include "specials_fixture.h"

using namespace specials_test;

namespace {

// Counts logged move events with this exact text, such as "swap" or "combine".
int moveEvents(EngineHarness& h, const char* text) { return h.log().count(Kind::Move, text); }

// Projects a point of the z = 0 plane through the main camera, so the scene with "Main Camera"
// must already exist.
pf::Vec2 screenAt(float wx, float wy) {
    auto cam = pf::find("Main Camera")->getComponent<pf::Camera>();
    pf::Vec3 s = cam->worldToScreenPoint({wx, wy, 0});
    return {s.x, s.y};
}

// Screen point of cell (x, y); cells outside the board continue its spacing.
pf::Vec2 cellPoint(EngineHarness& h, int x, int y) {
    const pf::Vec3 o = h.cell(0, 0).position;
    // One step serves both axes, which holds for a square board. It is measured between the first
    // two columns, so the board needs at least two. An x of -1 then lands one cell width left of
    // the board.
    const float step = h.cell(1, 0).position.x - o.x;
    return screenAt(o.x + step * static_cast<float>(x), o.y + step * static_cast<float>(y));
}

// Advances a single frame. An injected pointer change takes effect only when a frame runs, so the
// tests call this after each injection.
void frame(EngineHarness& h) { h.stepSeconds(kFrame); }

// Gives each case its own 6 by 6 board at rest, with the pointer ready for injection. The lines
// are broken up before the first frame, so that the board does not start matching by itself and
// add events to the log.
std::unique_ptr<EngineHarness> settledBoard() {
    BoardSetup s = stamped(6, 6, {});
    s.beforeFirstFrame = [](GameManager& g) { g.noMoreMoveResetTime = 100; };
    auto h = std::make_unique<EngineHarness>(s, false);
    breakLines(*h, {});
    h->firstFrame();
    h->runUntil([&] { return h->settled(); }, 30, "settle");
    pf::headless::install();  // the backend applies the injected pointer each frame
    // Pointer state lives in pf::input, outside the harness, so it is cleared here and a press
    // from an earlier case cannot carry over.
    pf::input::reset();
    return h;
}

}  // namespace

TEST(CellInput, DragsThroughThePointerHooks) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>>
            path;  // press at the first, move through the rest, release at the last
        // Says whether the drag must be accepted as a move. The cells a and b are read only when
        // it is true.
        bool swap;
        CellPos a{0, 0}, b{0, 0};
    } cases[] = {
        {"onto the right neighbour", {{2, 2}, {3, 2}}, true, {2, 2}, {3, 2}},
        {"onto the neighbour below", {{2, 2}, {2, 1}}, true, {2, 2}, {2, 1}},
        {"onto a diagonal neighbour", {{2, 2}, {3, 3}}, false},
        {"over two pieces", {{0, 2}, {2, 2}}, false},
        {"a corner piece dragged off the board", {{5, 5}, {6, 6}}, false},
        {"a corner piece onto its diagonal neighbour", {{5, 5}, {4, 4}}, false},
        // Leaving the board does not end a drag; the next piece entered does.
        {"out past the corner and back onto a neighbour", {{5, 4}, {6, 5}, {5, 5}}, true, {5, 4}, {5, 5}},
        {"an edge column dragged outwards", {{0, 3}, {-1, 3}}, false},
        {"an edge row dragged outwards", {{3, 0}, {3, -1}}, false},
        {"a press outside the board", {{-2, 2}, {0, 2}}, false},
        {"press and release on one piece", {{4, 4}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = settledBoard();
        // Press, every move and release each get a frame of their own. Injected together they
        // would not be seen as a drag through successive cells.
        pf::input::injectPointerDown(cellPoint(*h, c.path[0].first, c.path[0].second));
        frame(*h);
        for (size_t i = 1; i < c.path.size(); ++i) {
            pf::input::injectPointerMove(cellPoint(*h, c.path[i].first, c.path[i].second));
            frame(*h);
        }
        // The release happens at the last point of the path, which for a path of one point is the
        // place of the press.
        pf::input::injectPointerUp(cellPoint(*h, c.path.back().first, c.path.back().second));
        frame(*h);
        // The drag flag is static and outlives the harness, so a release must clear it even when
        // no swap came of the drag.
        EXPECT_FALSE(PieceTracker::isBeingDragged);
        // Either event means the drag was accepted. This is an assertion because the code below
        // would otherwise read a default event that matches no move.
        ASSERT_EQ(moveEvents(*h, "swap") + moveEvents(*h, "combine"), c.swap ? 1 : 0);
        if (c.swap) {
            harness::LoggedEvent e;
            for (const auto& m : h->log().of(Kind::Move))
                if (m.text == "swap" || m.text == "combine") e = m;
            // The event holds the dragged piece's cell in x and y, and the other cell in a and b,
            // which are converted back to whole numbers for the comparison.
            EXPECT_EQ((CellPos{e.x, e.y}), c.a);
            EXPECT_EQ((CellPos{static_cast<int>(e.a), static_cast<int>(e.b)}), c.b);
        }
        // Accepted or not, the drag must leave a board that comes to rest again.
        EXPECT_TRUE(h->runUntilQuiet(30));
    }
}

TEST(CellInput, PausedBoardTakesNoDragAndPressSoundsTheSwitch) {
    auto h = settledBoard();
    // The flag is static, so it is cleared again further down before the second half of the test.
    GameManager::gamePaused = true;
    pf::input::injectPointerDown(cellPoint(*h, 2, 2));
    frame(*h);
    pf::input::injectPointerMove(cellPoint(*h, 3, 2));
    frame(*h);
    pf::input::injectPointerUp(cellPoint(*h, 3, 2));
    frame(*h);
    // A whole drag onto a neighbour, accepted when the board is running, leaves neither a move nor
    // a press sound while it is paused.
    EXPECT_EQ(moveEvents(*h, "swap"), 0);
    EXPECT_EQ(h->log().count(Kind::Sound, "switchSoundFx"), 0);
    GameManager::gamePaused = false;
    pf::input::injectPointerDown(cellPoint(*h, 2, 2));
    frame(*h);
    // The same press now sounds once, before any movement or release.
    EXPECT_EQ(h->log().count(Kind::Sound, "switchSoundFx"), 1);
    // The object is checked for life first, since the second test goes through the reference.
    EXPECT_TRUE(h->gm().selecetedcandyobj.alive() && h->gm().selecetedcandyobj->activeSelf());
    pf::input::injectPointerUp(cellPoint(*h, 2, 2));
    frame(*h);
    // Release hides the selection object but does not destroy it: it is still read here.
    EXPECT_FALSE(h->gm().selecetedcandyobj->activeSelf());
}

// ---- Board sound -------------------------------------------------------------------

TEST(BoardSound, EachEntryCoolsDownForATenthOfASecond) {
    struct Case {
        // Times are in seconds after the first request's base time, and must not decrease, as the
        // clock only runs forward.
        std::vector<double> at;  // request times
        int sounded;
    } cases[] = {
        {{0, 0}, 1},           // the same frame
        {{0, 0.05}, 1},        // during the cool-down: dropped
        {{0, 0.15}, 2},        // after it
        {{0, 0.05, 0.15}, 2},  // the dropped request does not restart the cool-down
    };
    for (const auto& c : cases) {
        auto h = settledBoard();
        AudioPlayer& a = *h->gm().audioScript;
        // Drops whatever was logged while the board settled, so only the requests below are
        // counted.
        h->log().clear();
        const double t0 = h->now();
        for (double t : c.at) {
            // The small tolerance absorbs rounding in the summed frame times. Without it a request
            // due at 0.05 could slip by a whole frame.
            h->runUntil([&] { return h->now() - t0 >= t - 1e-9; }, 1, "request time");
            a.matchSoundFx.play();
        }
        EXPECT_EQ(h->log().count(Kind::Sound, "matchSoundFx"), c.sounded);
    }
}

TEST(BoardSound, EntriesAreIndependentAndOffMeansNoCoolDown) {
    auto h = settledBoard();
    AudioPlayer& a = *h->gm().audioScript;
    h->log().clear();
    // The harness log and the platform's audio events are separate records, so both are emptied
    // before the counts.
    pf::audio::clearEvents();
    a.matchSoundFx.play();
    a.bombSoundFx.play();
    // Two different entries in the same frame both sound, so the cool-down belongs to the entry
    // and not to the player.
    EXPECT_EQ(h->log().count(Kind::Sound), 2);
    EXPECT_EQ(pf::audio::countEvents("playOnce", "match_1"), 1);
    EXPECT_EQ(pf::audio::countEvents("playOnce", "bomb"), 1);
    h->stepSeconds(0.2);
    a.enableSoundFX = false;
    a.arrowSoundFx.play();
    // A request made while effects are off leaves canPlay set. The next request comes in the same
    // frame with effects on and must sound; had the first one started a cool-down, the count would
    // be 0.
    EXPECT_TRUE(a.arrowSoundFx.canPlay);
    a.enableSoundFX = true;
    a.arrowSoundFx.play();
    EXPECT_EQ(h->log().count(Kind::Sound, "arrowSoundFx"), 1);
}

TEST(BoardSound, MusicFallsBackToTheEffectSourceAndTogglesAtTheLevelEnd) {
    // This test builds its player without the harness, so it clears the world itself, both before
    // and after.
    pf::resetWorld();
    auto g = pf::GameObject::create("Player");
    auto src = g->addComponent<pf::AudioSource>();
    auto a = g->addComponent<AudioPlayer>();
    // Only the effect source is assigned. With bgmPlayer left unset, awake() must take this same
    // source for the music.
    a->player = src;
    a->useDefaultClips();
    a->awake();
    EXPECT_EQ(a->bgmPlayer.get(), src.get());
    EXPECT_EQ(src->clip, "music_level");
    EXPECT_TRUE(src->isPlaying());
    a->toggleBGM();
    // Toggling a playing track pauses it instead of stopping it, which is what lets the next
    // toggle resume it.
    EXPECT_TRUE(src->isPaused());
    a->enableMusic = false;
    a->toggleBGM();  // a paused track resumes, and music is wanted again
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(a->enableMusic);
    pf::resetWorld();
}
