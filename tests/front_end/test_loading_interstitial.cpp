/*
 * Plays the interstitial scene and checks when it leaves, where it goes and what its title
 * animation shows on the way. The destination travels in the static loadState::loadSceneValue,
 * which a test writes before loading the scene; without a write the scene leads to the title.
 * Three small scenes are registered once for the suite: a plain destination, the animation without
 * the script that leads on, and that script without any title objects. World and statics are reset
 * around each test, so no destination carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/statics.h"
#include "front_end/loadState.h"
#include "front_end/loadingScript.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "scenes/scenes.h"

namespace {

// Opacity of a named object, from its sprite if it has one and otherwise from its text. A missing
// object or one with neither gives -1, which cannot pass for the 0 or 1 the tests expect.
float alphaOf(const char* name) {
    auto g = pf::find(name);
    if (!g) return -1;
    if (auto s = g->getComponent<pf::SpriteRenderer>()) return s->color.a;
    if (auto t = g->getComponent<pf::TextLabel>()) return t->color.a;
    return -1;
}

// The text on the dots label, or "?" when the script or its label is absent, so that a broken
// scene fails the comparison instead of crashing.
std::string dotsText() {
    auto s = pf::findObjectOfType<initialLoadingScript>();
    return s && s->colorigTxt ? s->colorigTxt->text : "?";
}

class LoadingInterstitial : public ::testing::Test {
  protected:
    // Registration is needed only once: the tests go on loading these scenes by name after the
    // world has been reset.
    static void SetUpTestSuite() {
        scenes::registerAll();
        pf::registerScene("frontEndTarget", 910, [] { pf::GameObject::create("Arrived"); });
        // The animation alone, as the splash holds it.
        pf::registerScene("frontEndTitleOnly", 911, [] {
            for (const char* n :
                 {"titleC", "titleO1", "titleL", "titleO2", "titleR", "titleZwirl", "titleVorta"})
                pf::GameObject::create(n)->addComponent<pf::SpriteRenderer>()->sprite = "white";
            auto label = pf::GameObject::create("Dots")->addComponent<pf::TextLabel>();
            // The label is handed to the script while the scene is being built, so it is in place
            // before the first frame.
            pf::GameObject::create("Script")->addComponent<initialLoadingScript>()->colorigTxt = label;
        });
        // Holds the script that leads on and nothing else, for the case where no title object can
        // be found.
        pf::registerScene("frontEndBare", 912,
                          [] { pf::GameObject::create("Script")->addComponent<loadingScript>(); });
    }
    void SetUp() override {
        pf::resetWorld();
        app::resetStatics();
    }
    void TearDown() override {
        pf::resetWorld();
        app::resetStatics();
    }
    // Frames until the scene changes away from the interstitial; -1 if it never does.
    static int framesUntilLeft(int maxFrames) {
        // Counts from 1, so the result is the number of steps taken, including the one in which
        // the scene changed.
        for (int f = 1; f <= maxFrames; ++f) {
            pf::step();
            if (pf::currentSceneName() != "showLoadingScene") return f;
        }
        return -1;
    }
};

TEST_F(LoadingInterstitial, FirstPassOpensTheTitleAfterOneAndAHalfSeconds) {
    // Created before the scene is loaded, so it catches everything logged from the load onwards.
    pf::log::Capture logs;
    ASSERT_TRUE(pf::loadSceneNow("showLoadingScene"));
    // 90 frames of 1/60 s make 1.5 s, and one more is expected. An exact count catches a shift of
    // a single frame that a tolerance in seconds could hide.
    EXPECT_EQ(framesUntilLeft(200), 91);  // the call at 1.5 s, the load at the end of that frame
    EXPECT_EQ(pf::currentSceneName(), "mainMenu");
    EXPECT_TRUE(logs.contains("--------- call to MainMenu--------------mainMenu"));
}

TEST_F(LoadingInterstitial, TheLastWriteBeforeTheLoadWins) {
    loadState::loadSceneValue = "InGame";
    loadState::loadSceneValue = "frontEndTarget";
    ASSERT_TRUE(pf::loadSceneNow("showLoadingScene"));
    // The frame count is not needed here: if the scene never left, the name compared next would
    // still be the interstitial's.
    framesUntilLeft(200);
    EXPECT_EQ(pf::currentSceneName(), "frontEndTarget");
    EXPECT_EQ(loadState::loadSceneValue, "frontEndTarget");  // never cleared
}

TEST_F(LoadingInterstitial, TitleStartsHiddenAndFadesInLetterByLetter) {
    loadState::loadSceneValue = "frontEndTarget";
    ASSERT_TRUE(pf::loadSceneNow("showLoadingScene"));
    pf::stepFrames(2);
    // "titleC" is left out because its fade begins at once and may already be under way after two
    // frames.
    for (const char* n : {"titleO1", "titleL", "titleO2", "titleR", "titleZwirl", "titleVorta"})
        EXPECT_FLOAT_EQ(alphaOf(n), 0.0f) << n;
    pf::stepSeconds(0.12);  // "titleC" starts at once: full by 0.1 s
    EXPECT_FLOAT_EQ(alphaOf("titleC"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf("titleO1"), 0.0f);
    pf::stepSeconds(1.0);  // about 1.15 s: "titleVorta" not yet started, the rest in
    EXPECT_FLOAT_EQ(alphaOf("titleZwirl"), 1.0f);
    EXPECT_FLOAT_EQ(alphaOf("titleVorta"), 0.0f);
    // About 1.35 s in total. This has to stay below 1.5 s, when the scene changes and its title
    // objects go with it.
    pf::stepSeconds(0.2);
    EXPECT_FLOAT_EQ(alphaOf("titleVorta"), 1.0f);
    auto booster = pf::find("boosterImg");
    ASSERT_TRUE(booster);
    EXPECT_TRUE(pf::tween::isTweening(*booster));
}

// Steps by exact frame numbers and checks both sides of each change. A full cycle takes 201
// frames: the text is bare at 201 and again at 402, and the dot returning at 252 is 51 frames
// after the reset. Frame 51 of the first cycle shows no change because the start frame has already
// put one dot there.
TEST_F(LoadingInterstitial, DotsFollowTheFrameCountNotTheClock) {
    ASSERT_TRUE(pf::loadSceneNow("frontEndTitleOnly"));
    // The start frame shows one dot; two at 101, three at 151, none at 201;
    // after the reset the one dot comes back 51 frames later.
    struct Row {
        int frame;
        const char* text;
    };
    const Row rows[] = {{1, "Coloring."},    {50, "Coloring."},   {51, "Coloring."},    {100, "Coloring."},
                        {101, "Coloring.."}, {150, "Coloring.."}, {151, "Coloring..."}, {200, "Coloring..."},
                        {201, "Coloring"},   {251, "Coloring"},   {252, "Coloring."},   {401, "Coloring..."},
                        {402, "Coloring"}};
    // Frames stepped so far. Rows give absolute frame numbers, so each one steps only the
    // difference: from 1 to 50 is 49 frames. The rows must therefore stay in ascending order.
    int at = 0;
    for (const auto& r : rows) {
        pf::stepFrames(r.frame - at);
        at = r.frame;
        EXPECT_EQ(dotsText(), r.text) << "frame " << r.frame;
    }
}

TEST_F(LoadingInterstitial, TheAnimationOnlyVariantNeverChangesTheScene) {
    pf::log::Capture logs;
    ASSERT_TRUE(pf::loadSceneNow("frontEndTitleOnly"));
    // Well past the 1.5 s after which the full interstitial would have left.
    pf::stepSeconds(5);
    EXPECT_EQ(pf::currentSceneName(), "frontEndTitleOnly");
    EXPECT_FALSE(logs.contains("call to MainMenu"));
    // The last letter is fully visible, which shows that the animation ran to its end even though
    // nothing led on.
    EXPECT_FLOAT_EQ(alphaOf("titleVorta"), 1.0f);
}

TEST_F(LoadingInterstitial, MissingTitleObjectsStillLeadOn) {
    loadState::loadSceneValue = "frontEndTarget";
    ASSERT_TRUE(pf::loadSceneNow("frontEndBare"));
    // Just over the usual 1.5 s: the missing letters must neither stop the change nor delay it.
    pf::stepSeconds(1.6);
    EXPECT_EQ(pf::currentSceneName(), "frontEndTarget");
}

}  // namespace
