#include "tools/walk.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "economy/CountTimer.h"
#include "economy/Spinit.h"
#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "level_map/LController.h"
#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionScript.h"
#include "level_screens/PopUpNavigator.h"
#include "levels/NewUserHelp.h"
#include "levels/VeskLevelParserXML.h"
#include "levels/WinningConditions.h"
#include "platform/clock.h"
#include "platform/core.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/scenes.h"
#include "tools/autoplay.h"
#include "tools/screen_checks.h"

namespace walk {

using screencheck::Box;
using screencheck::Fault;
using Point = pf::Vec2;  // pixels from the top left

int checkNow(const std::string& screen, bool pressEveryButton);

namespace {

// The walk's wall clock starts here and moves with the game's own time.
constexpr std::int64_t kStartTime = 1772442000;  // 2026-03-02 09:00 UTC

class Walker {
  public:
    Walker(const Options& o, const app::StartOptions& start) : opt_(o), start_(start) {}

    int screens = 0, faults = 0, levelsWon = 0;

    // ---- time ----
    void frame() {
        pf::step();
        // The wall clock follows the game's clock, whole milliseconds kept exact.
        clockCarry_ += 1000.0 / 60.0;
        const auto ms = static_cast<std::int64_t>(clockCarry_);
        clockCarry_ -= static_cast<double>(ms);
        pf::clock::advanceFakeMillis(ms);
    }
    void seconds(double s) {
        const long n = std::lround(s * 60);
        for (long i = 0; i < n; ++i) frame();
    }
    // Plays frames until pred holds, looking every `every` frames (a look at the screen
    // is not free).
    bool until(const std::function<bool()>& pred, double maxSeconds, int every = 1) {
        const double end = pf::time() + maxSeconds;
        while (!pred()) {
            if (pf::time() >= end) return false;
            for (int i = 0; i < every; ++i) frame();
        }
        return true;
    }
    bool untilButton(const std::string& name, double maxSeconds) {
        return until([&] { return buttonPoint(name).has_value(); }, maxSeconds, 4);
    }
    // Waits for the screen to stop moving: every text and button where it was for a
    // quarter of a second (a looping pulse never stops: then at most `maxSeconds`).
    void settle(double maxSeconds = 3, double atLeast = 0) {
        if (atLeast > 0) seconds(atLeast);
        std::string last;
        double since = pf::time();
        const double end = pf::time() + maxSeconds;
        while (pf::time() < end) {
            std::string now = layout();
            if (now != last) {
                last = std::move(now);
                since = pf::time();
            } else if (pf::time() - since >= 0.25) {
                return;
            }
            for (int i = 0; i < 5; ++i) frame();
        }
    }

    // ---- presses, through the pointer as the mouse's ----
    static Point toPlatform(Point p) { return {p.x, static_cast<float>(pf::screenHeight()) - p.y}; }
    void tap(Point p) {
        pf::input::injectPointerDown(toPlatform(p));
        frame();
        pf::input::injectPointerUp(toPlatform(p));
        frame();
    }
    void drag(Point a, Point b, int steps = 4) {
        pf::input::injectPointerDown(toPlatform(a));
        frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            pf::input::injectPointerMove(toPlatform({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}));
            frame();
        }
        pf::input::injectPointerUp(toPlatform(b));
        frame();
    }
    // The middle of a button the player sees, by its object's name (or the end of its path).
    std::optional<Point> buttonPoint(const std::string& name) {
        for (const auto& b : screencheck::buttons(screencheck::look())) {
            if (b.covered) continue;
            const std::string path = screencheck::pathOf(*b.object);
            if (b.object->name() == name || path == name ||
                (path.size() > name.size() &&
                 path.compare(path.size() - name.size(), name.size(), name) == 0 &&
                 path[path.size() - name.size() - 1] == '/'))
                return reachable(b);
        }
        return std::nullopt;
    }
    // Where a press reaches the button: its middle, else (something lies over the middle,
    // a fault the checks report) the first spot of its face that does, as a player would tap.
    static Point reachable(const screencheck::Button& b) {
        auto reaches = [&](Point p) {
            auto h = pf::input::pick(toPlatform(p));
            return h && h->object.alive() && screencheck::within(*h->object, *b.object);
        };
        if (reaches(b.centre)) return b.centre;
        for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f})
            for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                const Point p{b.box.x0 + b.box.w() * fx, b.box.y0 + b.box.h() * fy};
                if (reaches(p)) return p;
            }
        return b.centre;
    }
    bool press(const std::string& name) {
        // An advertisement over the screen is waited out first, as a player must.
        if (pf::find("AdvertisementCard")) {
            afterAdvert();
            settle();
        }
        auto p = buttonPoint(name);
        if (!p) {
            if (std::getenv("TB_WALK_LOOK")) checkNow("(no " + name + ")", false);
            fault("walk", name, "no button \"" + name + "\" to press on " + pf::currentSceneName());
            return false;
        }
        tap(*p);
        return true;
    }
    bool pressWhenThere(const std::string& name, double maxSeconds) {
        if (!untilButton(name, maxSeconds)) {
            if (std::getenv("TB_WALK_LOOK")) checkNow("(no " + name + ")", false);
            fault("walk", name, "no button \"" + name + "\" came on " + pf::currentSceneName());
            return false;
        }
        return press(name);
    }

    // ---- screens ----
    void screen(const std::string& name, const std::string& kind = {},
                const std::vector<std::string>& skip = {}) {
        ++screens;
        std::vector<Fault> found = screencheck::checkScreen(false);
        if (opt_.pressEveryButton) {
            // Each button of a kind of screen is pressed once in the walk.
            const std::string k = kind.empty() ? name : kind;
            std::vector<std::string> pressed = skip;
            for (const auto& b : screencheck::buttons(screencheck::look()))
                if (!probed_.insert(k + "|" + screencheck::pathOf(*b.object)).second)
                    pressed.push_back(b.object->name());
            auto dead = screencheck::checkDeadButtons(screencheck::look(), pressed);
            found.insert(found.end(), dead.begin(), dead.end());
        }
        auto logged = screencheck::checkLog(capture_.lines(), allowedLog_);
        capture_.clear();
        found.insert(found.end(), logged.begin(), logged.end());
        for (const Fault& f : found) report(name, f);
        std::printf("screen %d %s: %s\n", screens, name.c_str(),
                    found.empty() ? "ok" : (std::to_string(found.size()) + " faults").c_str());
        std::fflush(stdout);
    }
    void fault(const std::string& check, const std::string& path, const std::string& what) {
        report(pf::currentSceneName(), {check, path, what});
    }
    void allowLog(std::vector<std::string> lines) { allowedLog_ = std::move(lines); }

    // ---- the roads ----
    enum class Outcome { Won, Lost, Stuck };
    bool coldStart();
    bool everyLevel();
    bool openLevel(int level);
    // From the goal intro, or (underway) from where the board stands.
    Outcome playLevel(int level, bool underway = false);
    bool backOnMap(int level, long long scoreBefore);
    bool livesBack();
    bool onMap(double maxSeconds = 10);
    void afterAdvert();
    // The other roads, once each.
    void otherRoads();
    bool page(const std::string& name, const std::string& open, const std::string& close,
              const std::function<void()>& inside = {});
    void switches(const std::string& where);
    void helpPages(const std::string& where);
    bool mapPages();
    bool prizeWheel();
    bool levelPages(int level);
    bool lostRoads();
    bool boosterRoad(int level);
    bool powerUpRoad(int level);
    bool homeRoads();
    bool segmentMap();
    bool secondLaunch();
    bool toMap();
    bool intoLevel(int level);
    // Plays the board badly (the weakest move) or not at all until the level is lost.
    Outcome loseLevel(int level, bool wait);

  private:
    void report(const std::string& screen, const Fault& f) {
        ++faults;
        std::printf("fault %s: %s\n", screen.c_str(), f.line().c_str());
    }
    std::string layout() {
        std::string s = pf::currentSceneName();
        for (const auto& d : screencheck::look()) {
            if (!d.text && !d.object->getComponent<pf::BoxCollider>()) continue;
            char buf[64];
            std::snprintf(buf, sizeof buf, " %.0f,%.0f,%.0f,%.0f", static_cast<double>(d.full.x0),
                          static_cast<double>(d.full.y0), static_cast<double>(d.full.x1),
                          static_cast<double>(d.full.y1));
            s += buf;
        }
        return s;
    }

    Options opt_;
    int played_ = 0;  // levels the walk has won and so opened
    int timed_ = 0;   // the first level played against the clock (0: none yet)
    app::StartOptions start_;
    double clockCarry_ = 0;
    std::set<std::string> probed_;
    pf::log::Capture capture_;
    std::vector<std::string> allowedLog_;
};

bool Walker::coldStart() {
    if (!pf::loadSceneNow(scenes::firstScene())) return false;
    settle(2);
    screen(pf::currentSceneName());
    if (!until([] { return pf::currentSceneName() == "mainMenu"; }, 20)) {
        fault("walk", "mainMenu", "the title never came");
        return false;
    }
    settle(4, 2.5);
    screen("mainMenu");
    if (!pressWhenThere("playBtn", 3)) return false;
    if (!until([] { return pf::currentSceneName() == "levelSelection"; }, 10)) {
        fault("walk", "levelSelection", "Play on the title did not lead to the map");
        return false;
    }
    settle();
    screen("levelSelection");
    return true;
}

bool Walker::onMap(double maxSeconds) {
    if (!until([] { return pf::currentSceneName() == "levelSelection"; }, maxSeconds)) {
        fault("walk", "levelSelection", "the map never came (on " + pf::currentSceneName() + ")");
        return false;
    }
    afterAdvert();
    settle();
    return true;
}

// An advertisement card over the screen: checked once, then waited out (it closes itself).
void Walker::afterAdvert() {
    frame();
    if (!pf::find("AdvertisementCard")) return;
    settle(1);
    screen("advertisement", "advertisement");
    if (!until([] { return !pf::find("AdvertisementCard"); }, 15))
        fault("walk", "AdvertisementCard", "the advertisement never closed");
}

bool Walker::openLevel(int level) {
    const std::string node = "lvl" + std::to_string(level) + "/node";
    // Scroll the map until the node stands clear of the head-up rows, as a player drags it.
    auto nodeObj = pf::find(node);
    if (!nodeObj) {
        fault("walk", node, "no node for level " + std::to_string(level) + " on the map");
        return false;
    }
    for (int tries = 0; tries < 40; ++tries) {
        auto p = screencheck::screenPoint(*nodeObj);
        if (!p) {
            fault("walk", node, "no camera shows the node of level " + std::to_string(level));
            return false;
        }
        const Point at = *p;
        if (std::getenv("TB_WALK_LOOK"))
            std::printf("debug node %d at %.0f state %d\n", level, static_cast<double>(at.y),
                        levelSelectionScript::presentState());
        if (at.y > 200 && at.y < 760) break;
        // The map moves against the finger (a drag down brings a lower node up) and glides on
        // after the release, some five times the drag's length: aim at the middle.
        const float d = std::clamp((at.y - 480.f) / 6.f, -160.f, 160.f);
        drag({270, 480}, {270, 480 + d}, 6);
        settle(2);
    }
    const int livesBefore = pf::prefs::getInt(CountTimer::kLivesKey, 5);
    auto p = screencheck::screenPoint(*nodeObj);
    if (!p) return false;
    tap(*p);
    if (livesBefore < 1) {
        // The lives page answers instead.
        if (!until([] { return levelSelectionScript::presentState() == 5; }, 3)) {
            fault("walk", node,
                  "a press on the node of level " + std::to_string(level) + " at (" +
                      std::to_string(static_cast<int>(p->x)) + ", " + std::to_string(static_cast<int>(p->y)) +
                      ") with no life left opened no lives page (map state " +
                      std::to_string(levelSelectionScript::presentState()) + ")");
            return false;
        }
        return true;
    }
    if (!until([] { return levelSelectionScript::presentState() == 8; }, 3)) {
        fault("walk", node,
              "a press on the node of level " + std::to_string(level) + " at (" +
                  std::to_string(static_cast<int>(p->x)) + ", " + std::to_string(static_cast<int>(p->y)) +
                  ") opened no target board");
        return false;
    }
    settle();
    screen("level " + std::to_string(level) + " target board", "target board");
    return true;
}

Walker::Outcome Walker::playLevel(int level, bool underway) {
    const std::string L = "level " + std::to_string(level);
    if (!until([] { return pf::currentSceneName() == "InGame" && KRVUtils::gm.alive(); }, 10)) {
        fault("walk", "InGame", "the level scene never came for " + L);
        return Outcome::Stuck;
    }
    if (!underway) {
        if (!untilButton("targetOkBtn", 5)) {
            fault("walk", "targetOkBtn", "no goal intro on " + L);
            return Outcome::Stuck;
        }
        seconds(0.2);
        afterAdvert();
        settle();
        screen(L + " goal intro", "goal intro");
        press("targetOkBtn");
    }
    int shownStep = -1;
    int movesBefore = -1;
    double triedAt = -1e9;
    const double end = pf::time() + 1200;
    while (pf::time() < end) {
        frame();
        PopUpNavigator* pn = PopUpNavigator::obj.alive() ? PopUpNavigator::obj.get() : nullptr;
        GameManager* gm = KRVUtils::gm.alive() ? KRVUtils::gm.get() : nullptr;
        WinningConditions* wc = KRVUtils::wc.alive() ? KRVUtils::wc.get() : nullptr;
        if (!pn || !gm || !wc) break;
        if (wc->isTimerGame && timed_ == 0) timed_ = level;
        if (pn->levelEndState == 1) {
            // The page plays in: its buttons come last.
            untilButton("NextButton", 10);
            settle(5);
            screen(L + " complete", "level complete");
            return Outcome::Won;
        }
        if (pn->levelEndState == 2) {
            untilButton("LF_Replay", 10);
            settle(5);
            screen(L + " failed", "level failed");
            return Outcome::Lost;
        }
        // A continue offer: refused, as the walk plays on only with what it has.
        if (wc->isGameOver && gm->gameState == GameState::GameActive && !WinningConditions::islevelfinish) {
            if (pf::frameCount() % 6 != 0 || !buttonPoint("endgame")) continue;
            settle();
            screen(L + (wc->isTimerGame ? " out of time" : " out of moves"), "continue offer");
            press("endgame");
            seconds(0.5);
            continue;
        }
        // A tutorial step: its answer is the move it shows, or its OK.
        const int step = NewUserHelp::CurrenthelpNumber;
        // Past the table (an OK-ended tutorial counts on) is no step.
        const NewUserHelp::Step* s = step != 100 ? NewUserHelp::stepFor(step) : nullptr;
        if (s && step != shownStep) {
            // The step's layer comes back a moment after the last answer.
            if (!until([&] { return gm->NewUserHelpa.alive() && gm->NewUserHelpa->activeInHierarchy(); }, 3))
                continue;
            // Its box comes a moment later; an OK step is shown once its OK is there.
            const bool okStep = s->okMove != NewUserHelp::Step::Ok::None;
            if (okStep)
                untilButton("okBtn", 4);
            else
                seconds(1);
            settle(2);
            if (NewUserHelp::CurrenthelpNumber != step) continue;
            shownStep = step;
            screen(L + " tutorial step " + std::to_string(step), "tutorial step");
            if (okStep) {
                press("okBtn");
            } else {
                // The move it shows: both cells lit; when the refills left none such, a move
                // from a lit cell, else any (as a player would once the shown one fails).
                auto lit = [&](int x, int y) {
                    return std::any_of(s->lifted.begin(), s->lifted.end(),
                                       [&](const NewUserHelp::Lift& c) { return c.x == x && c.y == y; });
                };
                std::optional<autoplay::Move> shown;
                int bestFit = -1;
                for (const auto& m : gm->possibleMoves()) {
                    const int fit = (lit(m.from[0], m.from[1]) ? 1 : 0) + (lit(m.to[0], m.to[1]) ? 1 : 0);
                    if (fit > bestFit) {
                        bestFit = fit;
                        shown = autoplay::Move{m.from[0], m.from[1], m.to[0], m.to[1]};
                    }
                }
                if (!shown) {
                    fault("walk", "NewUserHelp",
                          "tutorial step " + std::to_string(step) + ": the board has no move");
                    return Outcome::Stuck;
                }
                if (bestFit < 2)
                    std::printf("note %s tutorial step %d: the refills left no move between its lit cells\n",
                                L.c_str(), step);
                until([&] { return gm->canMove && !GameManager::gamePaused; }, 3);
                auto a = autoplay::cellOnScreen(shown->fromX, shown->fromY);
                auto b = autoplay::cellOnScreen(shown->toX, shown->toY);
                if (a && b) drag({a->first, a->second}, {b->first, b->second});
            }
            until([&] { return NewUserHelp::CurrenthelpNumber != step; }, 5);
            seconds(0.6);
            continue;
        }
        if (s) continue;
        // The board: the automated player's move, made with the pointer.
        if (gm->moves == movesBefore && pf::time() - triedAt < 1.0) continue;
        const auto m = autoplay::nextMove(autoplay::Mode::Plan);
        if (!m) continue;
        auto a = autoplay::cellOnScreen(m->fromX, m->fromY);
        auto b = autoplay::cellOnScreen(m->toX, m->toY);
        if (!a || !b) continue;
        movesBefore = gm->moves;
        triedAt = pf::time();
        drag({a->first, a->second}, {b->first, b->second});
    }
    if (std::getenv("TB_WALK_LOOK") && KRVUtils::gm.alive()) {
        auto& h = KRVUtils::gm->NewUserHelpa;
        std::printf("debug NewUserHelpa alive %d active %d layer %d; levelEnd %d\n", h.alive(),
                    h.alive() && h->activeInHierarchy(), h.alive() ? h->layer() : -1,
                    PopUpNavigator::obj ? PopUpNavigator::obj->levelEndState : -9);
        if (PopUpNavigator::obj) {
            auto& pn = *PopUpNavigator::obj;
            std::printf(
                "debug blackbg %d pauseBG %d tutorialLayer %zu\n", pn.blackbg && pn.blackbg->activeSelf(),
                pn.pauseTransparentBG && pn.pauseTransparentBG->activeSelf(), pn.tutorialLayer.size());
            for (auto& t : pn.tutorialLayer)
                if (t)
                    std::printf("debug  %s layer %d active %d\n", t->name().c_str(), t->layer(),
                                t->activeInHierarchy());
        }
    }
    if (KRVUtils::gm.alive())
        fault("walk", "InGame",
              L + " reached no result (tutorial step " + std::to_string(NewUserHelp::CurrenthelpNumber) +
                  ", paused " + std::to_string(GameManager::gamePaused) + ", moves " +
                  std::to_string(KRVUtils::gm->moves) + ")");
    else
        fault("walk", "InGame", L + " reached no result");
    return Outcome::Stuck;
}

// After a win: the next node open, the stars and best score stored and shown.
bool Walker::backOnMap(int level, long long score) {
    if (!onMap()) return false;
    const std::string L = "level " + std::to_string(level);
    screen("levelSelection after " + L, "levelSelection");
    const std::string stars = pf::prefs::getString(StoreManager::levelstarsStr);
    const int stored =
        level - 1 < static_cast<int>(stars.size()) ? stars[static_cast<size_t>(level - 1)] - '0' : 0;
    if (stored < 1) fault("walk", StoreManager::levelstarsStr, L + " won but no star stored");
    const auto best = pf::prefs::getIntArray(StoreManager::BEST_SCORES);
    if (level - 1 >= static_cast<int>(best.size()) || best[static_cast<size_t>(level - 1)] < score)
        fault("walk", StoreManager::BEST_SCORES,
              L + " won with " + std::to_string(score) + " but the best score stored is lower");
    if (pf::prefs::getInt(StoreManager::levelsUnlockedStr, 1) < level + 1 && level < LController::totallevels)
        fault("walk", StoreManager::levelsUnlockedStr, L + " won but the next level is not open");
    // Shown: the node's lit stars, and the next node without its padlock.
    if (auto g = pf::find("lvl" + std::to_string(level))) {
        int lit = 0;
        for (const char* n : {"star1", "star2", "star3"})
            if (auto st = g->findChild(n))
                if (auto r = st->getComponent<pf::SpriteRenderer>(); r && r->color.a > 0.65f) ++lit;
        if (lit != stored)
            fault("walk", screencheck::pathOf(*g),
                  "shows " + std::to_string(lit) + " stars, the store holds " + std::to_string(stored));
    }
    if (level < LController::totallevels)
        if (auto lock = pf::findIncludingInactive("lvl" + std::to_string(level + 1) + "/lock");
            lock && lock->activeInHierarchy())
            fault("walk", screencheck::pathOf(*lock), "the next level still shows its padlock");
    return true;
}

// No lives left: a refill bought with coins on the lives page, else the lives clock waited out.
bool Walker::livesBack() {
    if (pf::prefs::getInt(CountTimer::kLivesKey, 5) > 0) return true;
    settle();
    screen("levelSelection get more lives", "get more lives");
    if (pf::prefs::getInt(StoreManager::KEY_COINS, 0) >= StoreManager::life_amt) {
        const int coins = pf::prefs::getInt(StoreManager::KEY_COINS, 0);
        if (!press("purchaseLivesStrip")) return false;
        seconds(1);
        if (pf::prefs::getInt(CountTimer::kLivesKey, 0) != CountTimer::MAX_NO_OF_LIVES ||
            pf::prefs::getInt(StoreManager::KEY_COINS, 0) != coins - StoreManager::life_amt)
            fault("walk", "purchaseLivesStrip", "the refill did not give five lives for its coins");
        settle();
        screen("levelSelection lives refilled", "get more lives");
    } else {
        // One life back per 900 s of the wall clock: the player puts the game down (no frames
        // run meanwhile) until every life is back, then looks again.
        pf::clock::advanceFake(
            static_cast<std::int64_t>(CountTimer::TimeToGetLife) * CountTimer::MAX_NO_OF_LIVES + 1);
        until([] { return pf::prefs::getInt(CountTimer::kLivesKey, 0) > 0; }, 5, 15);
        if (pf::prefs::getInt(CountTimer::kLivesKey, 0) < 1) {
            fault("walk", CountTimer::kLivesKey, "no life came back after the lives clock ran out");
            return false;
        }
        settle();
        screen("levelSelection a life back", "get more lives");
    }
    // Back to the bare map: the page's own way out.
    press("getMoreLivesCloseBtn");
    settle();
    return true;
}

bool Walker::everyLevel() {
    const int count =
        opt_.levels > 0 ? std::min(opt_.levels, LController::totallevels) : LController::totallevels;
    played_ = count;
    for (int level = 1; level <= count; ++level) {
        bool won = false;
        for (int attempt = 0; attempt < 60 && !won; ++attempt) {
            if (pf::currentSceneName() != "InGame") {
                if (!onMap()) return false;
                if (pf::prefs::getInt(CountTimer::kLivesKey, 5) < 1) {
                    // A press on the node opens the lives page when none is left.
                    openLevel(level);
                    if (!livesBack()) return false;
                }
                if (!openLevel(level)) return false;
                if (!pressWhenThere("TR_Play", 3)) return false;
            }
            const int lives = pf::prefs::getInt(CountTimer::kLivesKey, 5);
            const std::int64_t startedAt = pf::clock::nowUnix();
            const Outcome o = playLevel(level);
            if (o == Outcome::Stuck) return false;
            std::printf("play level %d attempt %d: %s, score %lld, moves %d\n", level, attempt + 1,
                        o == Outcome::Won ? "won" : "lost",
                        KRVUtils::gm.alive() ? static_cast<long long>(KRVUtils::gm->score) : 0LL,
                        KRVUtils::gm.alive() ? KRVUtils::gm->moves : 0);
            if (o == Outcome::Won) {
                const long long score = KRVUtils::gm.alive() ? KRVUtils::gm->score : 0;
                ++levelsWon;
                if (!press("NextButton")) return false;
                if (!backOnMap(level, score)) return false;
                won = true;
                continue;
            }
            // Lost: the attempt's life is gone; replay while one is left, else the map.
            // The lives clock may have given one back meanwhile (one every 900 s).
            const int back = static_cast<int>((pf::clock::nowUnix() - startedAt) / 900) + 1;
            const int now = pf::prefs::getInt(CountTimer::kLivesKey, 5);
            if (now > lives - 1 + back || now < lives - 1 || (lives == 5 && now == 5))
                fault("walk", CountTimer::kLivesKey,
                      "the lost attempt took " +
                          std::to_string(lives - pf::prefs::getInt(CountTimer::kLivesKey, 5)) + " lives");
            if (!press(pf::prefs::getInt(CountTimer::kLivesKey, 0) > 0 ? "LF_Replay" : "LF_Close"))
                return false;
            seconds(0.5);
        }
        if (!won) {
            fault("walk", "level " + std::to_string(level), "not won in sixty attempts");
            return false;
        }
    }
    return true;
}

// ---- the other roads ---------------------------------------------------------------

// Opens a page with one button, checks it, does what is asked inside, closes it with another.
bool Walker::page(const std::string& name, const std::string& open, const std::string& close,
                  const std::function<void()>& inside) {
    if (!pressWhenThere(open, 3)) return false;
    seconds(0.3);
    settle();
    screen(name);
    if (inside) inside();
    if (!pressWhenThere(close, 3)) return false;
    seconds(0.3);
    settle();
    return true;
}

// Each switch of an options page pressed once, its partner coming in, then pressed back.
void Walker::switches(const std::string& where) {
    const std::pair<const char*, const char*> pairs[] = {{"soundOnBtn", "soundOffBtn"},
                                                         {"musicOnBtn", "musicOffBtn"},
                                                         {"hintsOnBtn", "hintsOffBtn"},
                                                         {"notificationsOnBtn", "notificationsOffBtn"}};
    for (auto [on, off] : pairs) {
        const std::string first = buttonPoint(on) ? on : off, second = first == on ? off : on;
        if (!press(first)) continue;
        seconds(1.2);
        settle();
        screen(where + " " + second, where + " switch");
        if (!pressWhenThere(second, 2)) continue;
        seconds(1.2);
        settle();
    }
}

void Walker::helpPages(const std::string& where) {
    for (int k = 0; k < 6 && buttonPoint("helpNextBtn"); ++k) {
        press("helpNextBtn");
        seconds(0.6);
        settle();
        screen(where + " help page " + std::to_string(k + 2), where + " help page");
    }
}

bool Walker::toMap() {
    if (pf::currentSceneName() == "levelSelection" && levelSelectionScript::presentState() == 0) return true;
    return onMap();
}

bool Walker::intoLevel(int level) {
    if (!toMap()) return false;
    if (pf::prefs::getInt(CountTimer::kLivesKey, 5) < 1) {
        // No life left: the node opens the lives page; a life comes back first.
        openLevel(level);
        if (!livesBack()) return false;
    }
    if (!openLevel(level)) return false;
    if (!pressWhenThere("TR_Play", 3)) return false;
    if (!until([] { return pf::currentSceneName() == "InGame" && KRVUtils::gm.alive(); }, 10)) return false;
    seconds(0.2);
    afterAdvert();
    if (!untilButton("targetOkBtn", 5)) return false;
    settle();
    press("targetOkBtn");
    seconds(1);
    return true;
}

bool Walker::mapPages() {
    if (!toMap()) return false;
    bool ok = page("levelSelection options", "settingsBtn", "optionsBackBtn", [this] {
        switches("levelSelection options");
        page("levelSelection about", "aboutBtn", "aboutBackBtn");
        page("levelSelection help", "helpBtn", "helpCloseBtn", [this] { helpPages("levelSelection"); });
    });
    // The options page leads back to the map when its back button is pressed.
    ok = toMap() && ok;
    ok = page("levelSelection free lives", "freeLivesStrip", "freeLivesCloseBtn") && ok;
    ok = page("levelSelection get more lives", "livesStrip", "getMoreLivesCloseBtn") && ok;
    return ok;
}

bool Walker::prizeWheel() {
    if (!toMap()) return false;
    if (!pressWhenThere("SpinWheelBtn", 3)) return false;
    seconds(0.5);
    settle();
    screen("prize wheel");
    auto spin = [this](const std::string& button, const std::string& what) {
        const int coins = pf::prefs::getInt(StoreManager::KEY_COINS, 0);
        if (!press(button)) return false;
        if (!untilButton("spinFinalCloseBtn", 20)) {
            fault("walk", button, what + " gave no prize");
            return false;
        }
        settle();
        screen("prize wheel " + what + " prize", "prize wheel prize");
        (void)coins;
        press("spinFinalCloseBtn");
        seconds(0.5);
        settle();
        return true;
    };
    bool ok = spin("spinbtn", "free spin");
    screen("prize wheel after the free spin", "prize wheel");
    // A free spin won on the wheel is taken first: none is sold while one is there.
    for (int k = 0; k < 3 && Spinit::mee && Spinit::mee->spinActive; ++k)
        ok = spin("spinbtn", "won spin") && ok;
    if (pf::prefs::getInt(StoreManager::KEY_COINS, 0) >= 20 && buttonPoint("spinAgainBuy")) {
        // The coins buy the spin; the spin button turns the wheel.
        const int coins = pf::prefs::getInt(StoreManager::KEY_COINS, 0);
        press("spinAgainBuy");
        seconds(0.5);
        if (pf::prefs::getInt(StoreManager::KEY_COINS, 0) != coins - 20)
            fault("walk", "spinAgainBuy", "the spin did not cost 20 coins");
        settle();
        screen("prize wheel a spin bought", "prize wheel");
        ok = spin("spinbtn", "bought spin") && ok;
    } else
        fault("walk", "spinAgainBuy", "no spin to buy after the free one");
    ok = pressWhenThere("btnclose", 3) && ok;
    seconds(0.5);
    settle();
    return ok;
}

bool Walker::levelPages(int level) {
    if (!intoLevel(level)) return false;
    const std::string L = "level " + std::to_string(level);
    bool ok = page(L + " pause", "pauseBtn", "pauseCloseBtn", [&] {
        page(L + " options", "pauseOptionsBtn", "optionsBackBtn", [&] {
            switches(L + " options");
            page(L + " about", "aboutBtn", "aboutBackBtn");
            page(L + " help", "helpBtn", "helpCloseBtn", [&] { helpPages(L); });
        });
        settle();
        screen(L + " pause after the options", "pause");
        page(L + " restart confirmation", "pauseRestartBtn", "quitFinalScreenCloseBtn");
        settle();
        screen(L + " pause after the restart confirmation", "pause");
    });
    seconds(1);
    // Quit from the pause page: the confirmation, then the map with the attempt's life gone.
    const int lives = pf::prefs::getInt(CountTimer::kLivesKey, 5);
    ok = pressWhenThere("pauseBtn", 3) && ok;
    seconds(0.5);
    ok = pressWhenThere("pauseQuitBtn", 3) && ok;
    seconds(0.5);
    settle();
    screen(L + " quit confirmation");
    ok = pressWhenThere("quitFinalScreenEndBtn", 3) && ok;
    // The attempt given up: the failed page, then the map.
    if (untilButton("LF_Close", 10)) {
        settle(5);
        screen(L + " failed after quitting", "level failed");
        press("LF_Close");
    }
    ok = onMap() && ok;
    if (pf::prefs::getInt(CountTimer::kLivesKey, 5) != lives - 1)
        fault("walk", CountTimer::kLivesKey, "quitting " + L + " did not take one life");
    screen("levelSelection after quitting " + L, "levelSelection");
    return ok;
}

Walker::Outcome Walker::loseLevel(int level, bool wait) {
    const std::string L = "level " + std::to_string(level);
    double triedAt = -1e9;
    int movesBefore = -1;
    const double end = pf::time() + 600;
    while (pf::time() < end) {
        frame();
        PopUpNavigator* pn = PopUpNavigator::obj.alive() ? PopUpNavigator::obj.get() : nullptr;
        GameManager* gm = KRVUtils::gm.alive() ? KRVUtils::gm.get() : nullptr;
        WinningConditions* wc = KRVUtils::wc.alive() ? KRVUtils::wc.get() : nullptr;
        if (!pn || !gm || !wc) break;
        if (pn->levelEndState == 2) {
            untilButton("LF_Replay", 10);
            settle(5);
            screen(L + " failed", "level failed");
            return Outcome::Lost;
        }
        if (pn->levelEndState == 1) return Outcome::Won;
        if (wc->isGameOver && gm->gameState == GameState::GameActive && !WinningConditions::islevelfinish) {
            if (pf::frameCount() % 6 != 0 || !buttonPoint("endgame")) continue;
            settle();
            screen(L + (wc->isTimerGame ? " out of time" : " out of moves"), "continue offer");
            press("endgame");
            seconds(0.5);
            continue;
        }
        if (wait || (gm->moves == movesBefore && pf::time() - triedAt < 1.0)) continue;
        if (!gm->canMove || GameManager::gamePaused || gm->gameState != GameState::GameActive) continue;
        auto moves = gm->possibleMoves();
        if (moves.empty()) continue;
        // The weakest move: the one highest on the board, far from what the goals need.
        auto m = *std::max_element(moves.begin(), moves.end(), [](const auto& a, const auto& b) {
            return std::min(a.from[1], a.to[1]) < std::min(b.from[1], b.to[1]);
        });
        auto a = autoplay::cellOnScreen(m.from[0], m.from[1]);
        auto b = autoplay::cellOnScreen(m.to[0], m.to[1]);
        if (!a || !b) continue;
        movesBefore = gm->moves;
        triedAt = pf::time();
        drag({a->first, a->second}, {b->first, b->second});
    }
    fault("walk", "InGame", L + " was not lost");
    return Outcome::Stuck;
}

// Levels lost on moves and on time (the offer refused, the failed page, a life gone), then
// the last life lost, the get-more-lives page and a refill bought with coins.
bool Walker::lostRoads() {
    // A level lost on time is the first timed level played; a walk of fewer levels may have
    // played none, and then loses on moves only.
    const int moved = std::min(63, played_);
    const bool anyTimed = timed_ > 0 && timed_ <= played_;
    const int timed = anyTimed ? timed_ : moved;
    if (!anyTimed) std::printf("note: no timed level among the %d played, none is lost on time\n", played_);
    // Coins for the refill first: the wheel's free spin, once a day, as a player who comes back
    // the next day (the lives clock runs meanwhile).
    for (int day = 0; day < 60 && pf::prefs::getInt(StoreManager::KEY_COINS, 0) < StoreManager::life_amt;
         ++day) {
        pf::clock::advanceFake(24 * 3600);
        // Back in the game: the title, Play, the map (whose wheel sees the day's spin).
        if (!toMap() || !pressWhenThere("homeBtn", 3)) return false;
        if (!until([] { return pf::currentSceneName() == "mainMenu"; }, 10)) return false;
        settle(4, 2.5);
        if (!pressWhenThere("playBtn", 3) || !onMap() || !pressWhenThere("SpinWheelBtn", 3)) return false;
        seconds(0.5);
        settle(1);
        for (int k = 0; k < 4 && buttonPoint("spinbtn"); ++k) {
            press("spinbtn");
            if (!untilButton("spinFinalCloseBtn", 20)) break;  // no spin left today
            press("spinFinalCloseBtn");
            seconds(0.5);
            settle(1);
            if (!Spinit::mee || !Spinit::mee->spinActive) break;  // a spin won is taken too
        }
        if (!pressWhenThere("btnclose", 3)) return false;
        seconds(0.5);
        settle(1);
    }
    auto lose = [this](int level, bool wait) {
        if (!intoLevel(level)) return false;
        const int lives = pf::prefs::getInt(CountTimer::kLivesKey, 5);
        const std::int64_t startedAt = pf::clock::nowUnix();
        if (loseLevel(level, wait) != Outcome::Lost) return false;
        // The lives clock may give one back meanwhile (one every 900 s).
        const int back = static_cast<int>((pf::clock::nowUnix() - startedAt) / 900) + 1;
        const int now = pf::prefs::getInt(CountTimer::kLivesKey, 5);
        if (now < lives - 1 || now > lives - 1 + back || (lives == 5 && now == 5))
            fault("walk", CountTimer::kLivesKey,
                  "losing level " + std::to_string(level) + " did not take one life");
        if (!press("LF_Close")) return false;
        return onMap();
    };
    if ((anyTimed && !lose(timed, true)) || !lose(moved, false)) return false;
    while (pf::prefs::getInt(CountTimer::kLivesKey, 5) > 0)
        if (!lose(timed, anyTimed)) return false;
    // No life left: the node opens the lives page, where coins buy a refill.
    const int coins = pf::prefs::getInt(StoreManager::KEY_COINS, 0);
    if (coins < StoreManager::life_amt)
        fault("walk", StoreManager::KEY_COINS, "only " + std::to_string(coins) + " coins for the refill");
    openLevel(timed);
    seconds(0.5);
    return livesBack();
}

// A booster bought on the target board, chosen, and used on the board.
bool Walker::boosterRoad(int level) {
    if (!toMap()) return false;
    if (pf::prefs::getInt(CountTimer::kLivesKey, 5) < 1) {
        // No life left (the level pages' quit took the last): the node opens the lives page.
        openLevel(level);
        if (!livesBack()) return false;
    }
    if (!openLevel(level)) return false;
    // A booster none of is owned (the prize wheel may have given some): only then is one sold.
    const StoreManager::Booster* pick = nullptr;
    for (const auto& b : StoreManager::boosters())
        if (!pick && StoreManager::getBoosterSaved(b.number) < 1) pick = &b;
    const std::string L = "level " + std::to_string(level);
    const StoreManager::Booster& b = pick ? *pick : StoreManager::boosters()[0];
    const std::string plus = std::string(b.slot) + "/Plus";
    if (pick) {
        if (!pressWhenThere(plus, 3)) return false;
        seconds(1);
        settle();
        screen(L + " booster offer", "booster offer");
        if (!pressWhenThere("BOOSTER_BUY", 3)) return false;
        seconds(1);
        settle();
        if (StoreManager::getBoosterSaved(b.number) < 1)
            fault("walk", "BOOSTER_BUY",
                  std::string(b.slot) + " was not bought (" +
                      std::to_string(pf::prefs::getInt(StoreManager::KEY_COINS, 0)) + " coins)");
        screen(L + " booster bought", "target board");
        // The dimmer's OK ends the purchase.
        if (buttonPoint("SPClose")) press("SPClose");
        seconds(1);
        settle();
    } else {
        std::printf("note %s: every booster is owned already, none is sold; one is chosen\n", L.c_str());
    }
    // One owned: the slot's press chooses it, the dimmer's OK ends the choice.
    const int owned = StoreManager::getBoosterSaved(b.number);
    if (!pressWhenThere(plus, 3)) return false;
    seconds(1);
    settle();
    if (*b.selected != 1)
        fault("walk", plus, std::string(b.slot) + " owned was not chosen by a press on its slot");
    if (buttonPoint("SPClose")) press("SPClose");
    settle();
    screen(L + " booster chosen", "target board");
    if (!pressWhenThere("TR_Play", 3)) return false;
    const Outcome o = playLevel(level);
    if (o == Outcome::Stuck) return false;
    if (StoreManager::getBoosterSaved(b.number) != owned - 1)
        fault("walk", b.slot, std::string("the chosen ") + b.slot + " was not used up by playing");
    if (o == Outcome::Won) return press("NextButton") && onMap();
    return press("LF_Close") && onMap();
}

// Each power-up of the strip: used while some are left, then three bought and one used.
bool Walker::powerUpRoad(int level) {
    if (!intoLevel(level)) return false;
    const std::string L = "level " + std::to_string(level);
    const char* strip[] = {"loly_pwr", "chocoplus_pwr", "chocogrid_pwr", "magic_pwr", "freeSwitch_pwr"};
    bool ok = true;
    for (const char* name : strip) {
        auto use = [&](const std::string& what) {
            until([] { return KRVUtils::gm.alive() && KRVUtils::gm->canMove && !GameManager::gamePaused; },
                  5);
            if (!press(name)) return false;
            seconds(0.5);
            settle(1.5);
            screen(L + " " + name + " " + what, "power-up armed");
            // The free swap takes a swap; the others a tap on a piece in the board's middle.
            GameManager* gm = KRVUtils::gm.get();
            const int cx = gm->board.width() / 2, cy = gm->board.height() / 2;
            auto at = autoplay::cellOnScreen(cx, cy);
            if (std::string(name) == "freeSwitch_pwr") {
                auto next = autoplay::cellOnScreen(cx + 1, cy);
                if (at && next) drag({at->first, at->second}, {next->first, next->second});
            } else if (at) {
                tap({at->first, at->second});
            }
            seconds(2.5);
            settle(2);
            return true;
        };
        for (int k = 0; k < 4 && buttonPoint(name); ++k) {
            // None left: the tap offers three for coins.
            if (pf::find("BuyConfirmBox")) break;
            if (!use("used")) {
                ok = false;
                break;
            }
            if (pf::find("BuyConfirmBox")) break;
        }
        if (pf::find("BuyConfirmBox")) {
            settle();
            screen(L + " " + name + " offer", "power-up offer");
            press("Boo_Conf_Yes");
            seconds(1);
            settle();
            ok = use("bought and used") && ok;
        }
        if (pf::find("BuyConfirmBox")) press("Boo_Conf_No");
    }
    if (pf::currentSceneName() == "InGame") {
        // The rest of the level played out.
        const Outcome o = playLevel(level, true);
        if (o == Outcome::Won)
            ok = press("NextButton") && onMap() && ok;
        else if (o == Outcome::Lost)
            ok = press("LF_Close") && onMap() && ok;
    }
    return ok;
}

// Home on the map leads to the title; Home on the exit board to the older title, whose
// Play fills the progress bar (the first time back to the older title, then the map).
bool Walker::homeRoads() {
    if (!toMap()) return false;
    if (!pressWhenThere("homeBtn", 3)) return false;
    if (!until([] { return pf::currentSceneName() == "mainMenu"; }, 10)) {
        fault("walk", "homeBtn", "the map's home button did not lead to the title");
        return false;
    }
    settle(4, 2.5);
    screen("mainMenu from the map", "mainMenu");
    if (!pressWhenThere("playBtn", 3) || !onMap()) return false;
    if (!page("levelSelection exit board", "Exit", "Quit_No")) return false;
    if (!pressWhenThere("Exit", 3)) return false;
    seconds(0.5);
    if (!pressWhenThere("HomeBT", 3)) return false;
    if (!until([] { return pf::currentSceneName() == "Menu"; }, 10)) {
        fault("walk", "HomeBT", "Home on the exit board did not open the older title");
        return false;
    }
    for (int round = 0; round < 2; ++round) {
        settle(7);
        screen(round == 0 ? "Menu" : "Menu again", "Menu");
        if (!pressWhenThere("Menu_Play", 3)) return false;
        if (!until([] { return pf::currentSceneName() == "Loading"; }, 5)) {
            fault("walk", "Menu_Play", "Play on the older title did not fill the progress bar");
            return false;
        }
        seconds(2);
        screen("Loading", "Loading");
        if (!until([] { return pf::currentSceneName() != "Loading"; }, 30)) {
            fault("walk", "Loading", "the progress bar never ended");
            return false;
        }
        if (pf::currentSceneName() == "levelSelection") break;
    }
    return onMap();
}

// The segment map, loaded by name (no button leads there): a minute of play with its pages.
bool Walker::segmentMap() {
    if (!pf::loadSceneNow("levelSelectionSegments")) return false;
    // Its entrance: the clouds part under the intro camera until the map camera takes over.
    until([] { return !pf::find("Intro Camera").alive(); }, 5, 5);
    settle(3);
    screen("levelSelectionSegments");
    bool ok = page("levelSelectionSegments settings", "Setting_Btn", "Setting_Close");
    ok = pressWhenThere("Setting_Btn", 3) && ok;
    seconds(0.5);
    ok = page("levelSelectionSegments about", "About_Btn", "About_Close") && ok;
    if (buttonPoint("Setting_Close")) press("Setting_Close");
    settle();
    ok = page("levelSelectionSegments lives", "LivesBtn", "GetMoreLifes_Close") && ok;
    // The rest of the minute: the map dragged up and down.
    const double until60 = pf::time() + 40;
    while (pf::time() < until60) {
        drag({270, 600}, {270, 300}, 10);
        seconds(2);
        drag({270, 300}, {270, 600}, 10);
        seconds(2);
    }
    settle();
    screen("levelSelectionSegments after a minute", "levelSelectionSegments");
    return ok;
}

// A second launch on the same store: the splash shows the app-open card.
bool Walker::secondLaunch() {
    app::stop();
    app::StartOptions again = start_;
    again.prefsSet.clear();
    if (!app::start(again)) {
        fault("walk", "start", "the second launch did not start");
        return false;
    }
    if (!pf::loadSceneNow(scenes::firstScene())) return false;
    if (!until([] { return pf::find("AdvertisementCard").alive(); }, 8)) {
        fault("walk", "AdvertisementCard", "no app-open card on the second launch");
        return false;
    }
    settle(1);
    screen("second launch app-open advertisement", "advertisement");
    if (!until([] { return pf::currentSceneName() == "mainMenu"; }, 25)) {
        fault("walk", "mainMenu", "the second launch never reached the title");
        return false;
    }
    settle(4, 2.5);
    screen("mainMenu on the second launch", "mainMenu");
    return true;
}

void Walker::otherRoads() {
    const int last = played_;
    mapPages();
    prizeWheel();
    levelPages(std::min(12, last));
    boosterRoad(std::min(25, last));
    powerUpRoad(std::min(25, last));
    lostRoads();
    homeRoads();
    segmentMap();
    secondLaunch();
}

}  // namespace

int checkNow(const std::string& screen, bool pressEveryButton) {
    if (std::getenv("TB_WALK_LOOK"))
        for (const auto& d : screencheck::look())
            std::printf("look %ld %s %s %s glyph %.1f seen %s\n", d.rank,
                        screencheck::pathOf(*d.object).c_str(),
                        d.text ? ("\"" + d.words + "\"").c_str() : d.sprite.c_str(), d.full.text().c_str(),
                        static_cast<double>(d.glyphPx), d.seen.text().c_str());
    const auto faults = screencheck::checkScreen(pressEveryButton);
    for (const auto& f : faults) std::printf("fault %s: %s\n", screen.c_str(), f.line().c_str());
    std::printf("screen %s: %zu faults\n", screen.c_str(), faults.size());
    return static_cast<int>(faults.size());
}

namespace {
std::string g_tempDir;
}  // namespace

std::string prepare(const std::string& prefsPath) {
    pf::clock::setFake(kStartTime);
    if (prefsPath != ":memory:") return prefsPath;
    char dir[] = "/tmp/tilebloom-walk-XXXXXX";
    if (!mkdtemp(dir)) return prefsPath;
    g_tempDir = dir;
    return g_tempDir + "/prefs.db";
}

int run(const Options& options, const app::StartOptions& start) {
    Walker w(options, start);
    if (w.coldStart() && w.everyLevel()) w.otherRoads();
    std::printf("walk: %d levels won, %d screens checked, %d faults\n", w.levelsWon, w.screens, w.faults);
    if (!g_tempDir.empty()) {
        for (const char* f : {"/prefs.db", "/prefs.db-wal", "/prefs.db-shm", "/prefs.db.lock"})
            std::remove((g_tempDir + f).c_str());
        rmdir(g_tempDir.c_str());
    }
    return w.faults == 0 ? 0 : 1;
}

}  // namespace walk
