/*
 * Drives the two title screens, the loading bar scene, the level map and a draggable sign, and
 * checks what the player would see and where a press leads. The newer title goes to the map
 * through the interstitial, using loadState::loadSceneValue; the older one goes through the bar
 * scene, using Loading::LoadScene. Presses are sent either by object name through the input layer
 * or straight to the component. Times reported by run include what was stepped before it was
 * called, so they can be compared with the age of the scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/bootstrap.h"
#include "front_end/Decorations.h"
#include "front_end/Loading.h"
#include "front_end/Menu.h"
#include "front_end/PibbocharAnim.h"
#include "front_end/Quilla.h"
#include "front_end/loadState.h"
#include "front_end/menuScript.h"
#include "front_end_fixture.h"
#include "platform/anim.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "screen_services/FadeImage.h"
#include "screen_services/UIResolutionSet.h"

namespace {

using frontend_test::FrontEnd;

class TitleScreens : public FrontEnd {};

TEST_F(TitleScreens, TitleBuildsUpInTwoAndAHalfSeconds) {
    struct Case {
        int skey;
        float multiplier;
        int clicks, jingles;
        float moreX;
    };
    // Sound on, sound off, and a wider layout. The multiplier scales the resting x of the "more"
    // button: 4 x 1.25 = 5.
    for (const Case c : {Case{1, 1.0f, 5, 1, 4.0f}, Case{0, 1.0f, 0, 0, 4.0f}, Case{1, 1.25f, 5, 1, 5.0f}}) {
        pf::resetWorld();
        app::resetStatics();
        pf::audio::clearEvents();
        // Set after the statics are reset, so the reset cannot undo it, and before the load, so
        // the scene is built with it.
        UIResolutionSet::Multiplier = c.multiplier;
        pf::prefs::setInt("skey", c.skey);
        pf::log::Capture logs;
        ASSERT_TRUE(pf::loadSceneNow("mainMenu"));
        pf::step();
        // The last part of the title has to be invisible after the first frame; otherwise the full
        // opacity checked later would prove no fade.
        EXPECT_FLOAT_EQ(pf::find("titleVorta")->getComponent<pf::TextLabel>()->color.a, 0.0f);
        // A little over the 2.5 s build-up, so that the positions and scales below are resting
        // values.
        pf::stepSeconds(2.6);
        for (const char* n : {"titleC", "titleO1", "titleL", "titleO2", "titleR"}) {
            auto g = pf::find(n);
            EXPECT_NEAR(g->transform().position().y, 4.15f, 0.01f) << n;
            EXPECT_NEAR(g->transform().localScale().x, 1, 0.01f) << n;
        }
        EXPECT_NEAR(pf::find("titleZwirl")->transform().position().y, 3.07f, 0.01f);
        EXPECT_FLOAT_EQ(pf::find("titleVorta")->getComponent<pf::TextLabel>()->color.a, 1.0f);
        EXPECT_NEAR(pf::find("playBtn")->transform().position().x, 0, 0.01f);
        EXPECT_NEAR(pf::find("more")->transform().position().x, c.moreX, 0.01f);
        EXPECT_TRUE(
            logs.contains(c.multiplier == 1 ? "morePos::(4.0, 5.7, 0.0)" : "morePos::(5.0, 5.7, 0.0)"));
        EXPECT_TRUE(pf::tween::isTweening(*pf::find("boosterImg")));  // turning from 2 s
        // With skey 0 both counts must be zero. The events are cleared for each case, so the
        // counts do not add up across cases.
        EXPECT_EQ(pf::audio::countEvents("play", "click"), c.clicks) << "skey " << c.skey;
        EXPECT_EQ(pf::audio::countEvents("play", "unlock"), c.jingles) << "skey " << c.skey;
    }
}

TEST_F(TitleScreens, PlayLeavesAtOnceEvenDuringTheBuildUp) {
    ASSERT_TRUE(pf::loadSceneNow("mainMenu"));
    pf::stepSeconds(0.5);
    auto play = pf::find("playBtn")->getComponent<menuScript>();
    // Calls the handler directly, so the result does not depend on where the button is while it is
    // still moving in.
    play->onPointerDown();
    // Ends at about 2.1 s. The press leaves at about 0.52 and the interstitial takes 1.5 s more,
    // so the second change falls at about 2.02, just inside.
    const auto changes = run(1.6);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].scene, "showLoadingScene");
    EXPECT_NEAR(changes[0].at, 0.52, 0.02);
    EXPECT_EQ(changes[1].scene, "levelSelection");
    EXPECT_EQ(loadState::loadSceneValue, "levelSelection");
}

TEST_F(TitleScreens, PlayByMouseAfterTheBuildUp) {
    int refreshed = 0;
    menuScript::services.refreshFriendRequests = [&] { ++refreshed; };
    ASSERT_TRUE(pf::loadSceneNow("mainMenu"));
    pf::stepSeconds(2.6);
    ASSERT_TRUE(pf::input::pressObject("playBtn"));
    // Long enough for the change to the interstitial, far too short for the 1.5 s it lasts, hence
    // exactly one change.
    const auto changes = run(0.1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].scene, "showLoadingScene");
    EXPECT_EQ(refreshed, 1);
}

// The friends button answers as the lives page's does: on the desktop, with no
// friends service signed in, a click and "No Friends found".
TEST_F(TitleScreens, TheFriendsButtonClicksAndLooksForFriends) {
    // Connects the application's own hooks, which the button's answer depends on in this test.
    app::wireHooks();
    ASSERT_TRUE(pf::loadSceneNow("mainMenu"));
    pf::stepSeconds(2.6);
    // Starts after the build-up, so only messages from the click onwards are counted.
    pf::log::Capture log;
    ASSERT_TRUE(pf::input::clickObject("more"));
    pf::stepSeconds(0.1);
    EXPECT_EQ(log.count("No Friends found"), 1);
    EXPECT_EQ(loadState::loadSceneValue, "mainMenu");  // the title stays
}

TEST_F(TitleScreens, AnotherObjectWithTheTitleComponentIgnoresPresses) {
    ASSERT_TRUE(pf::loadSceneNow("mainMenu"));
    pf::step();
    // The same component on an object with another name: a press here must not act as the play
    // button does.
    auto other = pf::GameObject::create("notPlay")->addComponent<menuScript>();
    pf::step();
    pf::audio::clearEvents();
    other->onPointerDown();
    // A requested scene change takes effect within a step, so the check would prove nothing
    // without one.
    pf::step();
    EXPECT_EQ(pf::currentSceneName(), "mainMenu");
    EXPECT_EQ(loadState::loadSceneValue, "mainMenu");
}

// The first pass through the bar scene returns to the older title but leaves "levelSelection" as
// the next destination. Pressing play again therefore reaches the map. The destination is static
// and survives the scene changes in between.
TEST_F(TitleScreens, OlderTitlePathLoopsOnceThenReachesTheMap) {
    ASSERT_TRUE(pf::loadSceneNow("Menu"));
    pf::stepSeconds(1.0);
    ASSERT_TRUE(pf::input::pressObject("Menu_Play"));
    // A pass takes about 1 s from the press to the bar scene and 201 x 0.02 = 4.02 s there, so 6 s
    // cover both changes.
    auto changes = run(6);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].scene, "Loading");
    EXPECT_NEAR(changes[0].at, 2.0, 0.04);
    EXPECT_EQ(changes[1].scene, "Menu");
    EXPECT_NEAR(changes[1].at - changes[0].at, 201 * 0.02, 0.04);  // the 201st fixed step
    EXPECT_EQ(Loading::LoadScene, "levelSelection");

    pf::stepSeconds(0.5);
    ASSERT_TRUE(pf::input::pressObject("Menu_Play"));
    changes = run(6);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].scene, "Loading");
    EXPECT_EQ(changes[1].scene, "levelSelection");
}

TEST_F(TitleScreens, BarFillsInFixedStepsAndTipsComeFromTheList) {
    ASSERT_TRUE(pf::loadSceneNow("Loading"));
    auto loading = pf::findObjectOfType<Loading>();
    ASSERT_TRUE(loading);
    pf::step();
    // Copied, so the comparison below uses the first tip even if the label changes later.
    const std::string first = loading->Loadingtxt->text;
    // Which tip appears is not fixed, so membership of the list is all that can be checked.
    EXPECT_NE(std::find(loading->Loadtext.begin(), loading->Loadtext.end(), first), loading->Loadtext.end());
    EXPECT_FLOAT_EQ(loading->LoadingBar->transform().localScale().y, 1.268882f);
    // 2 s hold 100 fixed steps of 0.02 s, and 100 x 0.005 = 0.5. At that rate the bar is full
    // after 200 steps, which agrees with the scene leaving on the 201st.
    pf::stepSeconds(2.0);
    EXPECT_NEAR(loading->barwidth, 0.5f, 0.01f);  // 100 steps of 0.005
    EXPECT_NEAR(loading->LoadingBar->transform().localScale().x, loading->barwidth, 1e-6f);
}

TEST_F(TitleScreens, EmptyTipListLeavesTheLineEmpty) {
    pf::registerScene("bareLoading", 930, [] {
        auto l = pf::GameObject::create("L")->addComponent<Loading>();
        // Emptied while the scene is built, before the first frame could pick a tip. The bar is
        // not set in this scene either.
        l->Loadtext.clear();
        l->Loadingtxt = pf::GameObject::create("T")->addComponent<pf::TextLabel>();
    });
    ASSERT_TRUE(pf::loadSceneNow("bareLoading"));
    // Below the 4.02 s at which the scene would leave, so the component can still be found
    // afterwards.
    pf::stepSeconds(3.5);
    EXPECT_EQ(pf::findObjectOfType<Loading>()->Loadingtxt->text, "");
}

TEST_F(TitleScreens, OlderTitleMascotDancesFromFiveSecondsAndThePaperShowsOnce) {
    ASSERT_TRUE(pf::loadSceneNow("Menu"));
    auto menu = Menu::obj.ref();
    pf::step();
    ASSERT_TRUE(Menu::obj);
    EXPECT_FALSE(Menu::obj->PaperParticle->activeSelf());
    auto dance = Menu::obj->CharAnimation;
    // Stops just short of 5 s and the next step goes just past it, so the start of the dance is
    // pinned to within 0.2 s.
    pf::stepSeconds(4.9);
    EXPECT_FALSE(dance->getBool("CharAnim"));
    pf::stepSeconds(0.2);
    EXPECT_TRUE(dance->getBool("CharAnim"));
    EXPECT_TRUE(Menu::obj->PaperParticle->activeSelf());
    EXPECT_EQ(Menu::obj->count, 2);
    pf::stepSeconds(2.2);  // 7.3 s
    EXPECT_FALSE(dance->getBool("CharAnim"));
    // Hidden by hand, so that a second showing would be noticed when the mascot dances again.
    Menu::obj->PaperParticle->setActive(false);
    pf::stepSeconds(2.0);  // 9.3 s: the second play, without paper
    EXPECT_TRUE(dance->getBool("CharAnim"));
    EXPECT_FALSE(Menu::obj->PaperParticle->activeSelf());
    // The title's own animation waits for its scale-in (2.5 s + 3 s).
    EXPECT_TRUE(Menu::obj->Tittle->getComponent<pf::Animator>()->enabled());
}

// The cover is made by the splash and kept across scenes, so a scene loaded while it is up has to
// take it down itself.
TEST_F(TitleScreens, OlderTitleHidesTheCoverItWasLoadedUnder) {
    ASSERT_TRUE(pf::loadSceneNow("Splash"));
    pf::step();
    ASSERT_TRUE(FadeImage::Instance);
    FadeImage::Instance->SetFade(true);
    // Only a request: the change happens during the step that follows, as it would in play.
    pf::loadScene("Menu");
    pf::step();
    EXPECT_EQ(pf::currentSceneName(), "Menu");
    EXPECT_FALSE(FadeImage::Instance->gameObject().activeSelf());
}

// The limit is applied one frame late: the frame of the drag may overshoot, and the next one
// brings the sign back.
TEST_F(TitleScreens, DraggedSignStaysBetweenSevenAndElevenAfterOneFrame) {
    pf::input::setMultiTouch(true);
    auto sign = pf::GameObject::create("sign");
    sign->transform().setPosition({0, 10.5f, 0});
    sign->addComponent<Quilla>();
    pf::step();
    pf::input::injectTouch(0, pf::input::TouchPhase::Began, {100, 100});
    pf::step();
    // 60 px upwards at 0.05 is 3 units, which would carry the sign from 10.5 to 13.5, well over
    // the limit of 11.
    pf::input::injectTouch(0, pf::input::TouchPhase::Moved, {100, 160});
    pf::step();
    const float overshoot = sign->transform().position().y;
    EXPECT_GT(overshoot, 11.0f);  // 60 px at 0.05
    // The finger stays down without moving, so this frame adds no travel and shows the limit
    // alone.
    pf::input::injectTouch(0, pf::input::TouchPhase::Stationary, {100, 160});
    pf::step();
    EXPECT_FLOAT_EQ(sign->transform().position().y, 11.0f);
}

}  // namespace

namespace {

// Watches the mascot for 30 s of frames and records each change of animation state. Distinct acts
// go into a set, so repeats do not count, while every return to "Rest" is counted. The checks are
// lower bounds because the order and number of acts are not fixed.
TEST_F(TitleScreens, MascotOnTheTitlePicksActsAndReturnsToRest) {
    ASSERT_TRUE(pf::loadSceneNow("mainMenu"));
    pf::step();
    ASSERT_TRUE(PibbocharAnim::obj);
    auto anim = PibbocharAnim::obj->anim;
    ASSERT_TRUE(anim);
    std::set<std::string> acts;
    int rests = 0;
    // A copy of the state name, not a reference, so it keeps the previous value while the animator
    // moves on.
    std::string last = anim->currentState();
    for (int f = 0; f < 60 * 30; ++f) {
        pf::step();
        const std::string& now = anim->currentState();
        if (now != last) {
            if (now == "Rest")
                ++rests;
            else
                acts.insert(now);
            last = now;
        }
    }
    EXPECT_GE(acts.size(), 2u);
    EXPECT_GE(rests, 3);
}

}  // namespace

namespace {

TEST_F(TitleScreens, MapDecorationsMove) {
    ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
    pf::stepSeconds(0.5);
    // Adds up several kinds of decoration, so the test does not depend on which of them the map
    // holds.
    const size_t moving =
        pf::findObjectsOfType<planetScript>().size() + pf::findObjectsOfType<birdScript>().size() +
        pf::findObjectsOfType<targetBaloonScript>().size() +
        pf::findObjectsOfType<cloudType2Script>().size() + pf::findObjectsOfType<starScript2>().size();
    EXPECT_GT(moving, 0u);
    // With no planet on the map this loop checks nothing; the count above still demands at least
    // one decoration.
    for (auto& sun : pf::findObjectsOfType<planetScript>())
        EXPECT_TRUE(pf::tween::isTweening(sun->gameObject()));
}

}  // namespace
