/*
 * Tests the prize wheel in two settings: the spin components on bare objects, and the same wheel
 * inside an opened map. The Wheel tests call the components directly, while the MapWheel tests
 * press named buttons and look at scales, flags and the map's presGameState. Preferences carry
 * most results to the checks: coins, booster counts, SpinCount and the date keys of the cool-down.
 * A test steps the frames itself, and where it needs a given start speed or time it scripts the
 * random draw or fakes the clock.
 */
#include <cmath>
#include <string>

#include "economy/Dailynew.h"
#include "economy/SpinWheelAnim.h"
#include "economy/Spinit.h"
#include "level_map/Calc.h"
#include "level_map/Closeit.h"
#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionScript.h"
#include "map_fixture.h"
#include "platform/clock.h"
#include "platform/rng.h"

namespace {

// The wheel on its own: a disc and the component, no map around it.
class Wheel : public ::testing::Test {
  protected:
    // The store has to be open before initKEYS, which writes the first-run defaults into it. The
    // last step gives the new components a frame before a test touches them.
    void SetUp() override {
        pf::resetWorld();
        app::resetStatics();
        pf::headless::install();
        pf::prefs::open(":memory:");
        StoreManager::initKEYS();
        disc = pf::GameObject::create("spinpopup");
        auto g = pf::GameObject::create("SpinWheel");
        g->addComponent<Dailynew>();
        wheel = g->addComponent<Spinit>();
        pf::step();
    }
    // Draws left over in the script would otherwise feed the next test's spin.
    void TearDown() override {
        pf::rng::clearScript();
        pf::resetWorld();
        pf::prefs::close();
    }
    // Frames from the spin press until the disc rests.
    int spinFrames(double startDraw) {
        pf::rng::script({startDraw});
        wheel->runSpinWheel(1);
        int frames = 0;
        // The disc rests when rott is 2. The cap ends the loop for a disc that never rests, and
        // the 5000 it then returns fails the caller's upper bound of 703.
        while (wheel->rott != 2 && frames < 5000) {
            pf::step();
            ++frames;
        }
        return frames;
    }
    pf::Ref<pf::GameObject> disc;
    pf::Ref<Spinit> wheel;
};

// Both sides of each border are listed. Segment 6 wraps through zero: it holds 324 to 359 and 0 to
// 53. Halves round to the even neighbour, so 53.5 gives 54 but 102.5 gives 102, and 359.5 rounds
// to 360, which becomes 0. Negative angles are brought into 0 to 359: -306 + 360 = 54.
TEST_F(Wheel, RestingAnglesPickTheirSegmentAcrossEveryBorder) {
    struct Case {
        float raw;
        int angle, segment;
    } cases[] = {
        {0, 0, 6},        {53, 53, 6},    {54, 54, 0},    {102, 102, 0}, {103, 103, 1},  {122, 122, 1},
        {123, 123, 2},    {158, 158, 2},  {159, 159, 3},  {224, 224, 3}, {225, 225, 4},  {258, 258, 4},
        {259, 259, 5},    {323, 323, 5},  {324, 324, 6},  {359, 359, 6}, {53.5f, 54, 0}, {102.5f, 102, 0},
        {323.5f, 324, 6}, {359.5f, 0, 6}, {359.7f, 0, 6}, {-1, 359, 6},  {-306, 54, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Spinit::restingAngle(c.raw), c.angle) << c.raw;
        // Takes the expected angle, not the one just computed, so a rounding error does not show
        // up as a segment error too.
        EXPECT_EQ(Spinit::segmentOf(c.angle), c.segment) << c.angle;
    }
    EXPECT_EQ(wheel->getangle(3), 153);
    EXPECT_EQ(wheel->getangle2(6), 357);
}

TEST_F(Wheel, ASpinLastsBetween401And703FramesWhateverItsStartSpeed) {
    // Draws of the start speed: 3, 3.96 and 3.97 (the slowing starts in the first frame), 5, 7.
    for (double draw : {2.0, 2.96, 2.97, 4.0, 6.0}) {
        // The spin before this one left its result display open, and a press does nothing while
        // that is up. It may also have used up the spin, so the flag is set again by hand.
        wheel->closeSpinFinalDisplay();
        wheel->spinActive = true;
        const int frames = spinFrames(draw);
        EXPECT_GE(frames, 401) << draw;
        EXPECT_LE(frames, 703) << draw;
    }
    // The first spin of a fresh store starts the cool-down.
    EXPECT_EQ(pf::prefs::getInt("SpinCount", -1), 1);
    EXPECT_EQ(pf::prefs::getString("test"), "false");
}

// Segments 0, 2 and 5 add 5, 20 and 10 coins, so 7 becomes 12, 27 and 17. Segment 1 adds one to
// the first booster and segment 3 brings the third from 0 to 3; at 3 both stay put and the text
// says the stack is full. Segment 4 hands back a spin, and 6 pays nothing.
TEST_F(Wheel, EachSegmentPaysItsPrize) {
    struct Case {
        int segment, coins0, key1, key3;
        int coins, wantKey1, wantKey3;
        bool spinAgain;
        const char* line3;
    } cases[] = {
        {0, 7, 0, 0, 12, 0, 0, false, "You got free coins"},
        {2, 7, 0, 0, 27, 0, 0, false, "You got free coins"},
        {5, 7, 0, 0, 17, 0, 0, false, "You got free coins"},
        {1, 7, 2, 0, 7, 3, 0, false, "You got a Boombastic"},
        {1, 7, 3, 0, 7, 3, 0, false, "Your Boombastic stack is full"},
        {3, 7, 0, 0, 7, 0, 3, false, "You got a swap booster"},
        {3, 7, 0, 3, 7, 0, 3, false, "swap booster stack is full"},
        {4, 7, 0, 0, 7, 0, 0, true, "spin again"},
        {6, 7, 0, 0, 7, 0, 0, false, "in next spin"},
    };
    auto line = pf::GameObject::create("line3");
    line->addComponent<pf::TextLabel>();
    wheel->spinFinalTxt3 = line;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        pf::prefs::setInt("GAMEKEY4COINS", c.coins0);
        pf::prefs::setInt("myBoosterKey1", c.key1);
        pf::prefs::setInt("myBoosterKey3", c.key3);
        // Cleared for each case, so that a true flag afterwards can come only from this payout and
        // not from the segment 4 case before it.
        wheel->spinActive = false;
        wheel->showFinalSpin(c.segment);
        EXPECT_EQ(pf::prefs::getInt("GAMEKEY4COINS"), c.coins);
        EXPECT_EQ(pf::prefs::getInt("myBoosterKey1"), c.wantKey1);
        EXPECT_EQ(pf::prefs::getInt("myBoosterKey3"), c.wantKey3);
        EXPECT_EQ(wheel->spinActive, c.spinAgain);
        EXPECT_EQ(line->getComponent<pf::TextLabel>()->text, c.line3);
    }
}

// The balance starts at exactly the price, so a charge made while a spin is waiting would show at
// once as 0. The third purchase meets an empty balance and must leave the flag false.
TEST_F(Wheel, ABoughtSpinCostsTwentyOnlyWhenNoneIsWaiting) {
    pf::prefs::setInt("GAMEKEY4COINS", 20);
    wheel->spinActive = true;
    wheel->purchaseSpin();
    EXPECT_EQ(pf::prefs::getInt("GAMEKEY4COINS"), 20);
    wheel->spinActive = false;
    wheel->purchaseSpin();
    EXPECT_EQ(pf::prefs::getInt("GAMEKEY4COINS"), 0);
    EXPECT_TRUE(wheel->spinActive);
    wheel->spinActive = false;
    wheel->purchaseSpin();
    EXPECT_FALSE(wheel->spinActive) << "coins never go below 0";
}

TEST_F(Wheel, WheelGeometryFindsThePointNearestThePointer) {
    auto g = pf::GameObject::create("calc");
    auto calc = g->addComponent<Calc>();
    calc->centerpoint = {0, 0, 0};
    calc->Targetpoint = {-1, 0, 0};  // angle 0 from the centre
    // Puts a point on the unit circle, the given degrees round from the pointer: at(0) is (-1, 0),
    // the same place as Targetpoint.
    auto at = [](float deg) {
        const float r = deg * 3.14159265f / 180;
        return pf::Vec3{-std::cos(r), -std::sin(r), 0};
    };
    // The angle is measured one way round, so the point at 350 counts as 350 and not as 10 degrees
    // off. Indexes 0 and 2 tie at 10, and the later one wins, which makes the value 3.
    calc->refpoints = {at(10), at(350), at(10)};
    calc->refValues = {1, 2, 3};
    pf::step();
    EXPECT_NEAR(calc->getDiff(1), 350, 1e-3f);
    EXPECT_EQ(calc->getLeftIndex(), 2);
    EXPECT_EQ(calc->getvalues(), 3);
    // The nearest index is still 2, but with no value stored for it the answer is 0.
    calc->refValues.clear();
    EXPECT_EQ(calc->getvalues(), 0);
}

TEST_F(Wheel, CelebrationMakesFourCopiesHalfASecondApartAndEachGoes) {
    pf::registerTemplate("spark", [] { return pf::GameObject::create("spark"); });
    auto g = pf::GameObject::create("party");
    // Switched off while the component gets its fields, so that the run starts at the
    // setActive(true) below with the effects and lifetime in place.
    g->setActive(false);
    auto party = g->addComponent<EffectInstanceSpinwheel>();
    party->Effects = {"spark", "spark"};
    party->copyLifetime = 1.2f;
    auto count = [] {
        int n = 0;
        // Copies are told from the template's own name by the "(Clone)" suffix, and only root
        // objects are looked at.
        for (auto& r : pf::rootObjects()) n += r->name() == "spark(Clone)";
        return n;
    };
    g->setActive(true);
    pf::step();
    EXPECT_EQ(count(), 1);
    pf::stepSeconds(0.55);
    EXPECT_EQ(count(), 2);
    // Copies start at about 0, 0.5, 1.0 and 1.5 s and live 1.2 s. At about 1.55 s all four have
    // been made and the first went at 1.2 s, which leaves three; the last goes at about 2.7 s.
    pf::stepSeconds(1.0);
    EXPECT_EQ(count(), 3) << "the first has gone after its lifetime";
    pf::stepSeconds(2);
    EXPECT_EQ(count(), 0);
    // Each enabling starts a fresh run of four.
    g->setActive(false);
    g->setActive(true);
    pf::stepSeconds(1.6);
    EXPECT_EQ(party->Num, 0);
}

// Hiding ends with the panel switched off, so showing it again has to switch it on as well as
// bring the panel and its button back. The button's scale, 0 before the hiding and 1 at the end,
// shows that the second part ran.
TEST_F(Wheel, PanelHiddenThenShownAgainComesBackIntoView) {
    auto panel = pf::GameObject::create("panel");
    panel->setActive(false);
    auto spinBtn = pf::GameObject::create("panelSpin", &panel->transform());
    spinBtn->addComponent<pf::SpriteRenderer>()->sprite = "white";
    auto anim = panel->addComponent<SpinWheelAnim>();
    anim->SpinBtn = spinBtn;
    panel->setActive(true);
    pf::stepSeconds(1);
    EXPECT_NEAR(spinBtn->transform().localScale().x, 0, 1e-4f);
    anim->HideSpinWheel();
    pf::stepSeconds(1.15);
    EXPECT_FALSE(panel->activeSelf());
    anim->ShowSpinWheel();
    pf::stepSeconds(1.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(panel->transform().localPosition().y, -2.94f, 1e-3f);
    EXPECT_NEAR(spinBtn->transform().localScale().x, 1, 1e-3f);
}

// ---- On the map ----

class MapWheel : public MapEconomy {
  protected:
    // The fake clock and the scripted draws are global, so they are undone here before the base
    // class clears up.
    void TearDown() override {
        pf::clock::useReal();
        pf::rng::clearScript();
        MapEconomy::TearDown();
    }
    // Fetched anew on each call, because some tests open the map more than once and a kept
    // reference could point at the earlier wheel.
    static Spinit& wheel() { return *Spinit::mee; }
    static levelSelectionScript& map() { return *levelSelectionScript::lvlScrpt; }
    void openWheel() {
        press("SpinWheelBtn");
        pf::stepSeconds(1.5);
    }
    // Unlike spinFrames this does not press anything; the spin must already be running. The cap of
    // 1000 lies above the longest spin of 703 frames.
    static int spinToRest() {
        int frames = 0;
        while (wheel().rott != 2 && frames < 1000) {
            pf::step();
            ++frames;
        }
        return frames;
    }
    static float displayScale() { return obj("spinFianlObj")->transform().localScale().x; }
};

TEST_F(MapWheel, AFreeSpinStartsTheCoolDownAndPaysItsSegment) {
    pf::clock::setFake(1'800'000'000);
    openMap();
    openWheel();
    // State 7 means the wheel is open over the map; closing it brings back 0.
    EXPECT_EQ(map().presGameState, 7);
    EXPECT_TRUE(map().transparentBG->activeSelf());
    EXPECT_NEAR(obj("spinpopup")->transform().localScale().x, 3, 1e-3f);
    EXPECT_TRUE(wheel().spinActive);
    pf::prefs::setInt("GAMEKEY4COINS", 50);
    pf::rng::script({3.1});
    press("spinbtn");
    EXPECT_EQ(pf::prefs::getInt("SpinCount"), 1);
    // The keys hold local time, so the expected values go through the same conversion and do not
    // depend on the machine's time zone.
    const auto local = pf::clock::toLocal(1'800'000'000);
    EXPECT_EQ(pf::prefs::getInt("Hour", -1), local.hour);
    EXPECT_EQ(pf::prefs::getInt("Year", -1), local.year);
    // The faked start falls on a whole minute, as 1,800,000,000 is 30,000,000 times 60. The
    // default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(pf::prefs::getInt("newsec", -1), 0);
    EXPECT_EQ(pf::prefs::getString("test"), "false");
    const int frames = spinToRest();
    EXPECT_GE(frames, 401);
    // Worked out from the angle where the disc stopped, so the test does not fix which segment
    // this draw leads to. The table below then gives the coins: segment 2 would end at 50 + 20 =
    // 70.
    const int segment = Spinit::segmentOf(wheel().spinAngle);
    EXPECT_EQ(wheel().partnum, segment);
    const int coinPrize[7] = {5, 0, 20, 0, 0, 10, 0};
    EXPECT_EQ(pf::prefs::getInt("GAMEKEY4COINS"), 50 + coinPrize[segment]) << segment;
    pf::stepSeconds(0.4);
    EXPECT_NEAR(displayScale(), 1, 1e-3f);
    // A second press while the display is open does nothing.
    press("spinbtn");
    EXPECT_EQ(wheel().rott, 2);
    press("spinFinalCloseBtn");
    pf::stepSeconds(0.4);
    EXPECT_NEAR(displayScale(), 0, 1e-3f);
    EXPECT_FALSE(obj("spinTransBG")->activeSelf());
}

// Closing must not lose the prize: it is paid in the next frame, while its display waits for the
// wheel to be opened again. Coins and the third booster start at 0, so the stored values are the
// prize itself. The 300 frames stay under the 401 of the shortest spin, so the disc cannot have
// come to rest on its own.
TEST_F(MapWheel, ClosedMidSpinThePrizeIsStillPaidAndShownAtTheNextOpening) {
    openMap();
    openWheel();
    pf::prefs::setInt("GAMEKEY4COINS", 0);
    pf::prefs::setInt("myBoosterKey3", 0);
    pf::rng::script({2.0});
    press("spinbtn");
    pf::stepFrames(300);  // slowing down by now
    obj("btnclose")->getComponent<Closeit>()->onPointerDown();
    EXPECT_EQ(map().presGameState, 0);
    EXPECT_FALSE(map().transparentBG->activeSelf());
    pf::step();
    EXPECT_EQ(wheel().rott, 2) << "the close stops a slowing disc at once";
    const int segment = wheel().partnum;
    const int coinPrize[7] = {5, 0, 20, 0, 0, 10, 0};
    EXPECT_EQ(pf::prefs::getInt("GAMEKEY4COINS"), coinPrize[segment]);
    if (segment == 3) {
        EXPECT_EQ(pf::prefs::getInt("myBoosterKey3"), 3);
    }
    // Longer than the 0.4 s the display needs to open, so a scale of 0 means it was held back and
    // not merely late.
    pf::stepSeconds(1);
    EXPECT_NEAR(displayScale(), 0, 1e-3f);
    press("SpinWheelBtn");
    pf::stepSeconds(0.5);
    EXPECT_NEAR(displayScale(), 1, 1e-3f);
    press("spinFinalCloseBtn");
    EXPECT_TRUE(wheel().wheelIdlePos);
}

// A spinCount of 0 means the free spin is still there, 1 that it is used. When bought is true the
// press takes 20 coins and makes a spin active.
struct ExtraSpinNeedsAUsedFreeSpinAndTwentyCoinsCase {
    const char* what;
    int spinCount, coins;
    bool bought;
};
const ExtraSpinNeedsAUsedFreeSpinAndTwentyCoinsCase kExtraSpinNeedsAUsedFreeSpinAndTwentyCoins[] = {
    {"exactly twenty", 1, 20, true},
    {"nineteen: not taken, the wheel stays open", 1, 19, false},
    {"the free spin still there", 0, 100, false},
};

class ExtraSpinNeedsAUsedFreeSpinAndTwentyCoins
    : public MapWheel,
      public ::testing::WithParamInterface<ExtraSpinNeedsAUsedFreeSpinAndTwentyCoinsCase> {};

TEST_P(ExtraSpinNeedsAUsedFreeSpinAndTwentyCoins, EachCase) {
    const ExtraSpinNeedsAUsedFreeSpinAndTwentyCoinsCase& c = GetParam();
    SCOPED_TRACE(c.what);
    pf::prefs::setInt("SpinCount", c.spinCount);
    pf::prefs::setInt("GAMEKEY4COINS", c.coins);
    openMap();
    openWheel();
    EXPECT_EQ(wheel().spinActive, c.spinCount == 0);
    press("spinAgainBuy");
    EXPECT_EQ(coins(), c.bought ? c.coins - 20 : c.coins);
    // Active either because it was just bought or because the free one was never used; in the
    // latter case the 100 coins stay untouched.
    EXPECT_EQ(wheel().spinActive, c.bought || c.spinCount == 0);
    EXPECT_EQ(map().presGameState, 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtraSpinNeedsAUsedFreeSpinAndTwentyCoins,
                         ::testing::ValuesIn(kExtraSpinNeedsAUsedFreeSpinAndTwentyCoins));

TEST_F(MapWheel, ACoolDownThatRanOutWhileClosedGivesTheSpinBackTwoMapsLater) {
    const int64_t t0 = 1'800'000'000;
    pf::clock::setFake(t0);
    openMap();
    openWheel();
    press("spinbtn");
    spinToRest();
    // A day and a minute later, the game started again.
    pf::clock::advanceFake(24 * 3600 + 75);
    pf::clock::advanceFakeMillis(300);
    // Stands for the restart: the static count would otherwise live on in this process.
    Spinit::spincount = 0;
    openMap();
    EXPECT_FALSE(wheel().spinActive) << "the spin still shows as used";
    pf::stepSeconds(0.5);
    EXPECT_EQ(pf::prefs::getInt("SpinCount"), 0) << "about a second in";
    // The wheel takes its state from SpinCount when the map opens, so the 0 written during the map
    // before shows only now.
    openMap();
    EXPECT_TRUE(wheel().spinActive);
}

TEST_F(MapWheel, TheDeadlineCheckFiresOnceTheSecondsPartReachesOne) {
    // A cool-down started at t0; the map opens 24 h 0 min 0.5 s after it.
    const int64_t t0 = 1'800'000'000;
    pf::clock::setFake(t0);
    // Writes the start date of a cool-down without a spin, so SpinCount has to be set by hand. The
    // clock must be faked first, as the date is taken from it.
    auto start = pf::GameObject::create("starter")->addComponent<Dailynew>();
    start->NewAcheivement();
    pf::prefs::setInt("SpinCount", 1);
    pf::clock::setFake(t0 + 24 * 3600);
    pf::clock::advanceFakeMillis(500);
    openMap();
    pf::stepFrames(2);
    pf::clock::advanceFakeMillis(300);
    pf::step();
    EXPECT_EQ(pf::prefs::getInt("SpinCount"), 1);
    // The offset past 24 hours goes from 0.5 s to 0.8 s, where the spin is still used, and then to
    // 1.1 s, where the seconds part is 1 and the count drops to 0.
    pf::clock::advanceFakeMillis(300);
    pf::step();
    EXPECT_EQ(pf::prefs::getInt("SpinCount"), 0);
}

// The cool-down's date keys, damaged one way each.
class ADamagedCoolDown : public MapWheel, public ::testing::WithParamInterface<const char*> {};

// The clock stays at the start, so an intact cool-down would have a whole day to run. The count
// can reach 0 this early only because a month of 13 or a missing "test" key is taken as a finished
// cool-down.
TEST_P(ADamagedCoolDown, CountsAsOver) {
    const std::string bad = GetParam();
    pf::clock::setFake(1'800'000'000);
    auto start = pf::GameObject::create("starter")->addComponent<Dailynew>();
    start->NewAcheivement();
    if (bad == "Month")
        pf::prefs::setInt("Month", 13);
    else
        pf::prefs::deleteKey("test");
    pf::prefs::setInt("SpinCount", 1);
    openMap();
    pf::stepFrames(2);
    EXPECT_EQ(pf::prefs::getInt("SpinCount"), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ADamagedCoolDown, ::testing::Values("Month", "test"));

TEST_F(MapWheel, TheWheelOpensOnlyOverTheBareMap) {
    openMap();
    // Any state but the bare map's 0 would do here. The press must leave both the state and the
    // popup's scale of 0 alone.
    map().presGameState = 8;
    press("SpinWheelBtn");
    EXPECT_EQ(map().presGameState, 8);
    EXPECT_NEAR(obj("spinpopup")->transform().localScale().x, 0, 1e-6f);
}

}  // namespace
