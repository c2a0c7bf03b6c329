// The result pages and the pause page laid out on real levels of our file: once
// their entrances are over, no label, button, star or goal entry meets another,
// and nothing of the page sits on part of the head-up row behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "level_screens/bar.h"
#include "levels/WinningConditions.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/render.h"

namespace {

// A box in world units. The defaults are inside out, with the low edges at 1e9 and the high ones
// at -1e9, so a new Rect is empty and the first add() replaces it entirely.
struct Rect {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // Grows this box to the union of both. A clipped box that came out empty may still have
    // ordinary numbers in it and would stretch the union, so callers check empty() first.
    void add(const Rect& o) {
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
    static Rect of(const pf::Bounds& b) { return {b.min().x, b.min().y, b.max().x, b.max().y}; }
    // Touching edges and hairline overlaps are not overlaps.
    bool meets(const Rect& o) const {
        constexpr float e = 0.02f;
        // The boxes must overlap by more than 0.02 on both axes. With 0..1 against 0.97..2 the
        // overlap is 0.03 and counts, while against 0.99..2 it is 0.01 and doesn't.
        return x0 < o.x1 - e && o.x0 < x1 - e && y0 < o.y1 - e && o.y0 < y1 - e;
    }
    // Shared edges count as inside, and there is no margin here, unlike in meets().
    bool inside(const Rect& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
    // Boxes that don't overlap give one with its edges crossed: 0..1 clipped to 2..3 becomes 2..1,
    // which empty() reports as empty.
    Rect clippedTo(const Rect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
};

// Whether a renderer puts anything on screen at all: switched on, active up through its parents,
// not transparent, and with a sprite or text to show. Other kinds of renderer count as not drawn.
bool drawn(const pf::Renderer& r) {
    if (!r.enabled() || !r.gameObject().activeInHierarchy()) return false;
    if (auto* s = dynamic_cast<const pf::SpriteRenderer*>(&r))
        return s->color.a > 0.01f && !s->sprite.empty();
    if (auto* t = dynamic_cast<const pf::TextLabel*>(&r)) return t->color.a > 0.01f && !t->text.empty();
    return false;
}

// The part of a renderer that a camera shows: nothing when no camera sees its layer.
Rect onScreen(const pf::Renderer& r) {
    Rect out;
    if (!drawn(r)) return out;
    const Rect b = Rect::of(r.bounds());
    // Each camera that sees the layer adds the part in its own view, and the result is the union
    // of those parts.
    for (auto& cam : pf::Camera::all()) {
        if (!cam->seesLayer(r.gameObject().layer())) continue;
        const pf::Vec3 c = cam->transform().position();
        // orthographicSize is half the height of the view, so a size of 5 at an aspect of 0.5
        // shows 10 by 5 units around the camera.
        const float h = cam->orthographicSize, w = h * cam->aspect();
        Rect seen = b.clippedTo({c.x - w, c.y - h, c.x + w, c.y + h});
        if (!seen.empty()) out.add(seen);
    }
    return out;
}

// What an object shows: its own renderer, or when it has none all that its children draw.
Rect shown(pf::GameObject& g) {
    // A renderer that exists but draws nothing, such as an empty label, also falls through to the
    // children. One that is drawn settles the answer alone, even if it is off screen, and its
    // children are left out.
    auto own = g.getComponent<pf::Renderer>();
    if (own && drawn(*own)) return onScreen(*own);
    Rect r;
    for (auto& c : g.getComponentsInChildren<pf::Renderer>(false))
        if (Rect one = onScreen(*c); !one.empty()) r.add(one);
    return r;
}

// A named box, so that a failed check can say which two things met.
struct Item {
    std::string name;
    Rect at;
};

// Names that are not found, not active or not visible are left out without a word. A caller that
// needs them all must compare the result with its list, as the layout test does.
std::vector<Item> items(const std::vector<std::string>& names) {
    std::vector<Item> out;
    for (const auto& n : names)
        if (auto g = pf::find(n); g && g->activeInHierarchy())
            if (Rect r = shown(*g); !r.empty()) out.push_back({n, r});
    return out;
}

// The two halves of a broken heart are one picture: one item, their union.
void joinHalves(std::vector<Item>& page, const std::string& first, const std::string& second) {
    auto a = std::find_if(page.begin(), page.end(), [&](const Item& it) { return it.name == first; });
    auto b = std::find_if(page.begin(), page.end(), [&](const Item& it) { return it.name == second; });
    // With one half missing the list stays as it is, and the half that is there is checked on its
    // own.
    if (a == page.end() || b == page.end()) return;
    // The union and the new name are written before the erase, because erasing moves the later
    // elements and makes iterators to them invalid.
    a->at.add(b->at);
    a->name += "+" + second;
    page.erase(b);
}

// Each entry of the goal list: its icon, its count and its tick.
std::vector<Item> goalEntries() {
    // Stays empty when the page has no goal list, and the layout test treats that as a failure on
    // the pages that need one.
    std::vector<Item> out;
    auto holder = pf::find("levelEndTargetHolder");
    if (!holder) return out;
    auto& t = holder->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        auto& g = t.child(i)->gameObject();
        // The dashes under a score are a rule between two numbers, not a label.
        if (g.name() == "targetScoreDash" || !g.activeInHierarchy()) continue;
        // The child index goes into the name because entries may share one: the third child is
        // reported with #2 at its end.
        if (Rect r = shown(g); !r.empty()) out.push_back({g.name() + "#" + std::to_string(i), r});
    }
    return out;
}

// Gives the low corner and then the high corner. snprintf cuts an overlong name instead of running
// past the buffer.
std::string describe(const Item& a) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s [%.2f %.2f .. %.2f %.2f]", a.name.c_str(), a.at.x0, a.at.y0, a.at.x1,
                  a.at.y1);
    return buf;
}

// The parts of the head-up row. Not each level shows all of them, and items() drops those that are
// absent.
const std::vector<std::string> kHud = {"scoreBox",   "ScoreCaption", "Scoretxt", "movesBox",
                                       "MovesLabel", "MovesText",    "TimeText", "GoalStripBack",
                                       "BarBack",    "Slot1",        "Slot8"};

enum class Page { Complete, Failed, Pause, QuitConfirm, Options };

// One run of the layout test. The text in what is only for the failure messages, to tell the
// levels apart.
struct Case {
    int level;
    Page page;
    const char* what;
};

// A level of our file in play: its goal intro closed, the tutorial (if any) under way.
void play(int level) {
    // Shared by both fixtures below. The assertions leave only this function, and each step relies
    // on the one before: backend, app, scene, then the click that closes the intro.
    pf::headless::install();
    app::StartOptions o;
    o.level = level;
    ASSERT_TRUE(app::start(o));
    ASSERT_TRUE(pf::loadSceneNow("InGame"));
    pf::stepSeconds(1.0);
    ASSERT_TRUE(pf::input::clickObject("targetOkBtn"));
    pf::stepSeconds(2.0);
}

class PageLayout : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override { play(GetParam().level); }
    void TearDown() override { app::stop(); }

    static PopUpNavigator& pn() { return *PopUpNavigator::obj; }
};

// Opens one page, waits for its entrance and then makes three checks: each named part is visible,
// no two parts overlap, and the head-up row is either covered or clear.
TEST_P(PageLayout, NothingMeetsAnythingElse) {
    const Case c = GetParam();
    ASSERT_TRUE(PopUpNavigator::obj);
    // names holds the parts that must be visible and apart from each other. backdrop is the panel
    // behind them, which they are meant to overlap, so it is kept out of that check.
    std::vector<std::string> names;
    std::string backdrop;
    switch (c.page) {
        case Page::Complete:
            // A long score: six digits.
            KRVUtils::gm->score = 987654;
            // The bar and the marks are set for three stars, so all three star objects must be on
            // the page and take part in the overlap check.
            bar::barDisplay = 65;
            bar::StarCount = 3;
            KRVUtils::wc->targetCollectedCount();
            pn().ShowLeveComplete();
            names = {"LEVEL_NO",
                     "passedTxt",
                     "star1",
                     "star2",
                     "star3",
                     "awesome",
                     "Yours_score_tittle",
                     "Yours_score",
                     "Best_score_tittle",
                     "Best_score",
                     "NextButton",
                     "FB_Share",
                     "LC_Home",
                     "LC_FB_BuddiesTxt",
                     "FB_BT"};
            backdrop = "LevelCompleteBg";
            break;
        case Page::Failed:
            pn().ShowLevelFail();
            names = {"LEVELNO",       "levelFailedStr", "oooops",   "heartBreak1",      "heartBreak2",
                     "LF_LivesHeart", "LF_Replay",      "LF_Close", "LF_FB_BuddiesTxt", "LF_FB"};
            backdrop = "LevelFailBg";
            break;
        case Page::Pause:
            // The page is opened directly and not by its button, so the test sets the pause flag
            // itself.
            GameManager::gamePaused = true;
            pn().showPauseScreen();
            names = {"pauseTitle",   "pauseQuitBtn",    "pauseOptionsBtn", "pauseRestartBtn",
                     "challengeTxt", "pauseCollectTxt", "pauseCloseBtn"};
            backdrop = "pauseBG";
            break;
        case Page::QuitConfirm:
            GameManager::gamePaused = true;
            pn().showPauseScreen();
            // The confirmation opens on top of the pause page, so the pause page is first given
            // time to come in. The options page below is opened in the same way.
            pf::stepSeconds(1.5);
            pn().showQuitScreen(1);
            names = {"lvlNumber",
                     "youPressdQuitTxt",
                     "youFailedTxt",
                     "quitFinalScreenEndBtn",
                     "quitFinalScreenHeartBreak1",
                     "quitFinalScreenHeartBreak2",
                     "quitLivesHeart",
                     "minusOneTxt",
                     "quitFinalScreenCloseBtn"};
            backdrop = "quitFinalScreenBG";
            break;
        case Page::Options:
            GameManager::gamePaused = true;
            pn().showPauseScreen();
            pf::stepSeconds(1.5);
            pn().showSettingsScreen(1);
            names = {"optionsTitle",     "aboutBtn",         "soundOnBtn",
                     "musicOnBtn",       "hintsOnBtn",       "notificationsOnBtn",
                     "helpBtn",          "fConnectBtn",      "fbConnectStr",
                     "earnStr",          "optionsBackBtn",   "optionsRow_Sound",
                     "optionsRow_Music", "optionsRow_Hints", "optionsRow_Alerts"};
            backdrop = "optionsBG";
            break;
    }
    // Positions are compared only at rest, since parts still moving in may cross each other.
    pf::stepSeconds(4.0);
    std::vector<Item> page = items(names);
    // items() leaves out what isn't visible, and a part that is missing can't overlap anything.
    // Without this check a page that failed to open would pass.
    for (const auto& n : names)
        EXPECT_TRUE(std::any_of(page.begin(), page.end(), [&](const Item& it) { return it.name == n; }))
            << c.what << ": " << n << " is not shown";
    // Comes after the check by name, because joining changes the name of the first half and
    // removes the second. Unjoined, the two halves would be reported as meeting each other.
    joinHalves(page, "heartBreak1", "heartBreak2");
    joinHalves(page, "quitFinalScreenHeartBreak1", "quitFinalScreenHeartBreak2");
    // The quit confirmation and the options page have no goal list, so none is looked for there.
    const bool listed = c.page != Page::QuitConfirm && c.page != Page::Options;
    const std::vector<Item> goals = listed ? goalEntries() : std::vector<Item>{};
    EXPECT_TRUE(!listed || !goals.empty()) << c.what;
    // From here the goal entries are compared with the labels and buttons as well as with one
    // another.
    page.insert(page.end(), goals.begin(), goals.end());
    // Starting j after i compares each pair once and never a part with itself.
    for (size_t i = 0; i < page.size(); ++i)
        for (size_t j = i + 1; j < page.size(); ++j)
            EXPECT_FALSE(page[i].at.meets(page[j].at))
                << c.what << ": " << describe(page[i]) << " meets " << describe(page[j]);

    // The head-up row is either wholly under the page's backdrop or clear of all the page shows.
    auto bg = pf::find(backdrop);
    ASSERT_TRUE(bg);
    const Rect back = shown(*bg);
    // Ribbons, strips and boxes lie under the labels by design, so they are left out of the pair
    // check above. They do count here, where they could cover part of the head-up row.
    std::vector<Item> all = page;
    // The list covers the plates of all five pages, and items() keeps just those on the open one.
    for (const char* plate :
         {"LEVEL_NO_ribbon", "LEVELNO_ribbon", "pauseTitle_ribbon", "awesomeBox", "highScoreStrip",
          "LCtargetCollectionStrip", "LFtargetCollectionStrip", "targetDesplayStrip", "lvlNumber_ribbon",
          "optionsTitle_ribbon", "fbBox", "LC_FBBox", "LF_FBBox"})
        for (auto& it : items({plate})) all.push_back(it);
    all.push_back({backdrop, back});
    const std::vector<Item> hud = items(kHud);
    // The pause and quit pages leave the row in sight; the others put it away.
    const bool paused = c.page == Page::Pause || c.page == Page::QuitConfirm;
    // With the row in sight at least two of its parts must be found. On the other pages at most
    // one may be left.
    EXPECT_EQ(hud.size() > 1, paused) << c.what;
    for (const Item& h : hud) {
        // A part wholly behind the backdrop is hidden cleanly. One that sticks out must not touch
        // the backdrop or anything else on the page, or it would look cut off.
        if (h.at.inside(back)) continue;
        for (const Item& p : all)
            EXPECT_FALSE(h.at.meets(p.at)) << c.what << ": " << describe(p) << " sits on " << describe(h);
    }
}

// Score, collect, blocker and treasure goals; boards 5 to 9 cells wide.
INSTANTIATE_TEST_SUITE_P(
    GoalsAndBoards, PageLayout,
    ::testing::Values(
        Case{44, Page::Complete, "score, 5 wide"}, Case{16, Page::Complete, "score, 8 wide"},
        Case{7, Page::Complete, "collect, 7 wide"}, Case{13, Page::Complete, "blockers, 7 wide"},
        Case{15, Page::Complete, "treasure, 7 wide"}, Case{24, Page::Complete, "blockers, 9 wide"},
        Case{35, Page::Complete, "four colours, 9 wide"}, Case{44, Page::Failed, "score, 5 wide"},
        Case{7, Page::Failed, "collect, 7 wide"}, Case{24, Page::Failed, "blockers, 9 wide"},
        Case{15, Page::Failed, "treasure, 7 wide"}, Case{16, Page::Pause, "score, 8 wide"},
        Case{35, Page::Pause, "four colours, 9 wide"}, Case{2, Page::Pause, "score, 6 wide"},
        Case{44, Page::QuitConfirm, "score, 5 wide"}, Case{24, Page::QuitConfirm, "blockers, 9 wide"},
        Case{7, Page::Options, "collect, 7 wide"}));

}  // namespace

namespace {

// The tutorial's skip button under a page over the board: out of sight and out of
// reach while the page is open, back once the page has gone.
struct Cover {
    // Names the page in failure messages. The lambdas that open and close it capture nothing, so
    // they convert to plain function pointers.
    const char* page;
    void (*open)();
    void (*close)();
};

class TutorialCover : public ::testing::TestWithParam<Cover> {
  protected:
    // Level 1 has the tutorial running, and the test first makes sure that its skip button is
    // there.
    void SetUp() override { play(1); }
    void TearDown() override { app::stop(); }
};

TEST_P(TutorialCover, TheTutorialWaitsUnseenBehindThePage) {
    auto skip = pf::find("skip");
    ASSERT_TRUE(skip);
    // The button must be visible to begin with, or finding it unseen behind the page would prove
    // nothing.
    ASSERT_FALSE(shown(*skip).empty());
    GetParam().open();
    pf::stepSeconds(1.5);
    EXPECT_TRUE(shown(*skip).empty()) << GetParam().page;
    // A press where the button is goes to the page's dimmer.
    auto cam = pf::Camera::main();
    ASSERT_TRUE(cam);
    // The place comes from the collider because the button draws nothing now, so shown() has no
    // box to offer.
    const pf::Vec3 at = cam->worldToScreenPoint(skip->getComponent<pf::BoxCollider>()->bounds().center);
    // Being out of sight is not enough, as a collider could still catch the press. This goes
    // through picking, so what lies on top receives it.
    pf::input::injectPointerDown({at.x, at.y});
    pf::step();
    pf::input::injectPointerUp({at.x, at.y});
    pf::stepSeconds(0.5);
    // The help object is still active, so the press didn't reach the skip button.
    EXPECT_TRUE(KRVUtils::gm->NewUserHelpa->activeSelf())
        << GetParam().page << ": the press skipped the tutorial";
    // Closing the page must bring the button back by itself, within the wait that follows.
    GetParam().close();
    pf::stepSeconds(1.5);
    EXPECT_FALSE(shown(*skip).empty()) << GetParam().page;
}

INSTANTIATE_TEST_SUITE_P(Pages, TutorialCover,
                         ::testing::Values(Cover{"pause",
                                                 [] {
                                                     // Only the pause page needs the flag set by hand
                                                     // here. The other two are opened with a single call.
                                                     GameManager::gamePaused = true;
                                                     PopUpNavigator::obj->showPauseScreen();
                                                 },
                                                 [] { PopUpNavigator::obj->hidePauseScreen(); }},
                                           Cover{"exit board", [] { QuitBoard::obj->ShowQuitBoard(); },
                                                 [] { QuitBoard::obj->HideQuitBoard(); }},
                                           Cover{"out of moves",
                                                 [] { PopUpNavigator::obj->showNoMovesPop(); },
                                                 [] { PopUpNavigator::obj->hideNoMovesPop(); }}));

}  // namespace
