// The board's feedback: the combo banner of a long chain, the lollipop figure's
// end, and the small effect scripts (animated effects, bursts, fliers, drifters).
#include <gtest/gtest.h>

#include <cmath>

#include "economy/BoosterStrip.h"
#include "engine/ComboPopUp.h"
#include "engine/CustomAnimations.h"
#include "engine/EffectScripts.h"
#include "engine/KRVRelay.h"
#include "engine/PieceTracker.h"
#include "platform/anim.h"
#include "platform/pool.h"
#include "platform/render.h"
#include "platform/rng.h"
#include "platform/tween.h"
#include "specials_fixture.h"

using namespace specials_test;

namespace {

// Steps a quiet board's clock and looks up scene objects, mostly by name, to check when feedback
// appears, moves and goes. Banner copies carry their template's name plus "(Clone)";
// KRVRelay::onBoardStabilize turns the board's currentCombo into a banner from ComboPopUp::obj,
// and the static IsColorBombUsed alters which one. The effect tests attach scripts to bare objects
// or to templates registered on the spot. Times are checked with a little slack, because the tests
// see changes only between frame steps.
pf::Ref<pf::GameObject> banner(const std::string& skin) { return pf::find(skin + "(Clone)"); }

int bannersOnScreen() {
    int n = 0;
    for (int k = 0; k < 5; ++k) n += banner("combo_banner_" + std::to_string(k)).alive();
    return n;
}

// The level scene's banner holder on a small board.
std::unique_ptr<EngineHarness> quietBoard() {
    // Lines are broken before the first frame, so no match of the board's own starts a chain and
    // puts up a banner the test did not ask for.
    auto h = std::make_unique<EngineHarness>(stamped(5, 5, {}), false);
    breakLines(*h, {});
    h->firstFrame();
    return h;
}

}  // namespace

// ---- The combo banner -----------------------------------------------------------

TEST(ComboBanner, AChainOfSixShowsTheSizeSixBannerForOnePointSixSeconds) {
    // Six lines of three in the top two rows; the refill is scripted to make none.
    std::vector<Stamp> st;
    // Each row holds three runs of three, and no column has the same colour in both rows, so the
    // six lines are all horizontal and none joins another.
    const int top[] = {3, 3, 3, 5, 5, 5, 3, 3, 3};
    const int below[] = {6, 6, 6, 3, 3, 3, 6, 6, 6};
    for (int x = 0; x < 9; ++x) {
        st.push_back({x, 5, std::to_string(top[x])});
        st.push_back({x, 4, std::to_string(below[x])});
    }
    BoardSetup s = stamped(9, 6, st);
    s.colours = 8;
    auto h = std::make_unique<EngineHarness>(s, false);
    breakLines(*h, cellsOf(st));
    std::vector<int> refill;
    // Eighteen pieces refill the two emptied rows. Neighbours in the sequence 5, 6, 7, 5 differ,
    // and the rows below are recoloured from 0, 1, 2 and 4, so no column can hold more than two
    // alike of the new colours.
    for (int i = 0; i < 18; ++i) refill.push_back(5 + (i % 3));
    h->scriptSpawns(refill);
    h->firstFrame();
    ASSERT_TRUE(h->runUntil([] { return banner("combo_banner_2").alive(); }, 10, "the banner"));
    const double shown = h->now();
    auto b = banner("combo_banner_2");
    EXPECT_EQ(bannersOnScreen(), 1);
    // The copy is caught within a frame of its start at -30 while already moving, hence the wide
    // tolerance; about half a second later it has risen to 0.
    EXPECT_NEAR(b->transform().position().y, -30, 0.5f);
    EXPECT_FLOAT_EQ(b->transform().position().z, -7);
    EXPECT_TRUE(h->logLines().contains("---------displayCombo:::6"));
    EXPECT_TRUE(h->logLines().contains("--- display combo ready to show"));
    EXPECT_TRUE(h->logLines().contains("--- display combo ready to show 222::2"));
    h->stepSeconds(0.55);
    EXPECT_NEAR(b->transform().position().y, 0, 0.05f);
    h->runUntil([&] { return !b.alive(); }, 3, "the banner's end");
    EXPECT_NEAR(h->now() - shown, 1.6, 2 * kFrame);
    EXPECT_TRUE(ComboPopUp::obj.alive());
    EXPECT_EQ(ComboPopUp::obj->transform().localScale(), (pf::Vec3{0, 0, 0}));
}

// The index is the chain length less 4, held to the last banner: 7 gives 3, while 9 with four
// banners gives 3 instead of 5. Chains under 5 and an empty skin list show nothing. With
// IsColorBombUsed set, a chain of 6 shows banner 1 rather than 2.
TEST(ComboBanner, SkinByChainLengthClampedToTheBannersThereAre) {
    auto h = quietBoard();
    ComboPopUp& c = *ComboPopUp::obj;
    struct Case {
        int chain;
        int skins;
        bool colourClearer;
        int shown;  // -1: nothing
    } cases[] = {
        {4, 5, false, -1}, {5, 5, false, 1}, {7, 5, false, 3}, {9, 4, false, 3},  {30, 5, false, 4},
        {5, 1, false, 0},  {6, 5, true, 1},  {6, 1, true, 0},  {8, 0, false, -1},
    };
    // A separate copy, because c.skin is cut short in each case and a later case may need more
    // banners than the one before.
    const std::vector<std::string> all = c.skin;
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.chain) + " with " + std::to_string(k.skins) + " banners");
        c.skin.assign(all.begin(), all.begin() + k.skins);
        ComboPopUp::IsColorBombUsed = k.colourClearer;
        c.stopRoutine("displayCombo");
        c.displayCombo(k.chain);
        EXPECT_EQ(bannersOnScreen(), k.shown >= 0 ? 1 : 0);
        if (k.shown >= 0) {
            EXPECT_TRUE(banner(all[static_cast<size_t>(k.shown)]).alive());
        }
        // A banner that shows uses up the flag.
        EXPECT_EQ(ComboPopUp::IsColorBombUsed, k.colourClearer && k.shown < 0);
        // Outlasts the banner's 1.6 s, so the next case starts with none on screen.
        h->stepSeconds(1.7);
    }
}

TEST(ComboBanner, ASecondBannerReplacesTheFirstAndTheFlagWaitsForALongChain) {
    auto h = quietBoard();
    ComboPopUp& c = *ComboPopUp::obj;
    c.displayCombo(5);
    h->stepSeconds(0.5);
    auto first = banner("combo_banner_1");
    c.stopRoutine("displayCombo");
    c.displayCombo(8);
    h->stepSeconds(kFrame);
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(bannersOnScreen(), 1);
    // A colour-clearer start followed by a chain of 3: nothing, and the flag stays.
    h->stepSeconds(2);
    ComboPopUp::IsColorBombUsed = true;
    h->gm().currentCombo = 3;
    KRVRelay::onBoardStabilize();
    EXPECT_EQ(bannersOnScreen(), 0);
    EXPECT_TRUE(ComboPopUp::IsColorBombUsed);
    h->gm().currentCombo = 6;
    KRVRelay::onBoardStabilize();
    EXPECT_TRUE(banner("combo_banner_1").alive());
    EXPECT_FALSE(ComboPopUp::IsColorBombUsed);
}

TEST(ComboBanner, TheCharacterWavesOutAndBackUp) {
    auto h = quietBoard();
    // Made directly rather than through displayCombo, so that banner's 1.6 s limit does not apply
    // and the swing can be followed to 3 s.
    auto b = pf::instantiate("combo_banner_0");
    auto joint = b->findChild("Joint");
    h->stepSeconds(1.0 + 0.5 + kFrame);
    // Angles are read in the range 0 to 360, so 350 is ten degrees below zero.
    EXPECT_NEAR(joint->transform().localEulerAngles().z, 350, 0.5f);
    h->stepSeconds(1.0 + 0.5);
    EXPECT_NEAR(joint->transform().localEulerAngles().z, 60, 0.5f);
}

// ---- The lollipop figure's end -----------------------------------------------------

TEST(LollipopFigure, ItsLastFrameBurstsShakesTheCameraAndPutsTheFigureAway) {
    auto h = quietBoard();
    auto figure = BoosterStrip::obj->lolipopanim;
    auto camera = pf::find("Main Camera");
    const pf::Vec3 camAt = camera->transform().position();
    for (int use = 0; use < 2; ++use) {  // the animation plays again on each use
        SCOPED_TRACE(use);
        PieceTracker::showLollipopAt(h->cell(2, 2).position);
        const double t0 = h->now();
        EXPECT_TRUE(figure->activeSelf());
        h->stepSeconds(0.5);
        EXPECT_NEAR(figure->transform().localScale().x, 2, 0.01f);
        h->runUntil([] { return pf::find("LollipopBurst(Clone)").alive(); }, 2, "the burst");
        EXPECT_NEAR(h->now() - t0, 0.7, 2 * kFrame);
        auto burst = pf::find("LollipopBurst(Clone)");
        EXPECT_EQ(burst->transform().position(), figure->transform().position());
        // From the burst on, the camera is off its place at 0.1 s, the figure is hidden by 0.25 s,
        // the camera is back exactly by 0.55 s and the burst is gone by 4.05 s. The last wait also
        // matters to the second pass, whose search by name would find a burst still standing.
        h->stepSeconds(0.1);
        EXPECT_NE(camera->transform().position(), camAt);
        h->stepSeconds(0.15);
        EXPECT_FALSE(figure->activeSelf());
        h->stepSeconds(0.3);
        EXPECT_EQ(camera->transform().position(), camAt);
        h->stepSeconds(3.5);
        EXPECT_FALSE(burst.alive());  // 4 s after it came
        EXPECT_NEAR(figure->transform().localScale().x, 1, 0.01f);
    }
}

TEST(LollipopFigure, WithoutTheStripTheEndOnlyHidesItsParent) {
    auto h = quietBoard();
    pf::destroy(BoosterStrip::obj->gameObject());
    h->stepSeconds(kFrame);
    auto parent = pf::GameObject::create("Parent");
    auto child = pf::GameObject::create("Child", parent.get());
    child->addComponent<AnimFalse>()->CheckLastFrame();
    h->stepSeconds(0.25);
    EXPECT_FALSE(parent->activeSelf());
}

// ---- Effect scripts -------------------------------------------------------------

namespace {

// An animated effect: "StartEffect" plays "Play", whose event clears it and
// which ends in "Complete".
void registerAnimatedEffect() {
    pf::registerTemplate("TestAnimatedEffect", [] {
        auto g = pf::GameObject::create("TestAnimatedEffect");
        auto a = g->addComponent<pf::Animator>();
        pf::AnimClip idle, play, done;
        play.length = 0.5f;
        play.loop = false;
        // Fires 0.1 s into the half-second clip and clears StartEffect, so the condition that
        // started Play no longer holds when the clip ends.
        play.events.push_back({0.1f, "stopAnim"});
        a->addState("Idle", idle);
        a->addState("Play", play);
        a->addState("Complete", done);
        a->addTransition({"", "Play", {{"StartEffect", pf::AnimCondition::Op::True}}, -1});
        // Needs no condition: Play gives way to Complete once the clip has run through, at 0.5 s,
        // and SR_LifeSpan lets the effect go after that.
        a->addTransition({"Play", "Complete", {}, 1.0f});
        g->addComponent<SR_LifeSpan>();
        return g;
    });
}

}  // namespace

TEST(EffectScripts, AnimatedEffectGoesWhenItsAnimationCompletesAndComesBackFromThePool) {
    auto h = quietBoard();
    registerAnimatedEffect();
    auto e = pf::pool::spawn("Particles", "TestAnimatedEffect", {});
    h->stepSeconds(0.3);
    EXPECT_TRUE(pf::pool::isSpawned(*e));
    EXPECT_FALSE(e->getComponent<pf::Animator>()->getBool("StartEffect"));  // cleared by its event
    h->stepSeconds(0.4);
    EXPECT_FALSE(pf::pool::isSpawned(*e));
    EXPECT_TRUE(e.alive());  // back in its pool, not destroyed
    auto again = pf::pool::spawn("Particles", "TestAnimatedEffect", {});
    // The pool hands out the same object, so the second round proves that the animation and
    // SR_LifeSpan start afresh on reuse.
    EXPECT_EQ(again.get(), e.get());
    h->stepSeconds(0.3);
    EXPECT_TRUE(pf::pool::isSpawned(*again));
    h->stepSeconds(0.4);
    EXPECT_FALSE(pf::pool::isSpawned(*again));
    // Without an animation to wait for: gone after a second.
    auto bare = pf::GameObject::create("Bare");
    bare->addComponent<SR_LifeSpan>();
    h->stepSeconds(0.95);
    EXPECT_TRUE(bare.alive());
    h->stepSeconds(0.1);
    EXPECT_FALSE(bare.alive());
}

TEST(EffectScripts, FiftyBurstsHalfASecondApartAmongTheEffectsThereAre) {
    auto h = quietBoard();
    pf::registerTemplate("TestBurst", [] { return pf::GameObject::create("TestBurst"); });
    auto holder = pf::GameObject::create("Bursts");
    auto bursts = holder->addComponent<EffectInstance>();
    auto a = pf::instantiate("TestBurst", {1, 2, 0});
    // Takes off the suffix that instantiate adds, so the original is not mistaken for one of its
    // copies below.
    a->setName("TestBurst");
    bursts->Effects = {a};  // one effect where the scene would have four
    int copies = 0;
    double last = 0;
    // Fifty bursts at half-second steps end at 49 x 0.5 = 24.5 s; running on to 26 s would show a
    // fifty-first.
    for (double t = 0; t < 26; t += kFrame) {
        h->stepSeconds(kFrame);
        for (auto& c : pf::findAllWithTag("Untagged"))
            if (c->name() == "TestBurst(Clone)") {
                EXPECT_EQ(c->transform().position(), (pf::Vec3{1, 2, 0}));
                c->setName("counted");
                ++copies;
                last = h->now();
            }
    }
    EXPECT_EQ(copies, 50);
    EXPECT_EQ(bursts->Num, 0);
    EXPECT_NEAR(last, 24.5 + kFrame, 0.1);
}

TEST(EffectScripts, FlierReachesThePlayerAndGoesAfterTwoSeconds) {
    auto h = quietBoard();
    auto player = pf::GameObject::create("Marker");
    player->setTag("Player");
    player->transform().setPosition({4, 2, 0});
    auto flier = pf::GameObject::create("Flier");
    flier->addComponent<MOveObj>();
    auto lone = pf::GameObject::create("Lone");
    lone->transform().setPosition({1, 1, 0});
    h->stepSeconds(0.25);
    // Half of the 4 units in 0.25 s: the flight takes half a second.
    EXPECT_NEAR(flier->transform().position().x, 2, 0.15f);
    h->stepSeconds(0.3);
    EXPECT_EQ(flier->transform().position(), (pf::Vec3{4, 2, 0}));
    h->stepSeconds(1.5);
    EXPECT_FALSE(flier.alive());
    // With nobody tagged "Player" it stays put, and still goes.
    player->setTag("Untagged");
    // Added only now, so its two seconds start here and not with the object, at a time when
    // nothing is tagged "Player".
    lone->addComponent<MOveObj>();
    h->stepSeconds(1);
    EXPECT_EQ(lone->transform().position(), (pf::Vec3{1, 1, 0}));
    h->stepSeconds(1.1);
    EXPECT_FALSE(lone.alive());
}

TEST(EffectScripts, DrifterMovesForItsTimeAndTakesItsParentAfterFiveSeconds) {
    auto h = quietBoard();
    auto parent = pf::GameObject::create("Cloud");
    auto drift = pf::GameObject::create("Drift", parent.get());
    auto a = drift->addComponent<Anims>();
    a->Speed = 0.1f;
    a->TimetoTravel = 0.5f;
    a->IsVertical = true;
    // Twice the travel time, so a drifter that did not stop would show about 2.5 instead of 1.25.
    h->stepSeconds(1);
    // 0.5 s of 0.02 s steps, each 0.1 x 0.5.
    EXPECT_NEAR(drift->transform().localPosition().y, 25 * 0.05f, 0.06f);
    EXPECT_FLOAT_EQ(drift->transform().localPosition().x, 0);
    h->stepSeconds(4.1);
    EXPECT_FALSE(parent.alive());
}
