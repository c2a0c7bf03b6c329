/*
 * Checks that a full-screen cover survives scene changes, so that it can stay up during a load
 * until a component of the next scene takes it down. Small registered scenes provide a cover,
 * objects that keep themselves alive, a hider, or nothing of interest. FadeImage::Instance names
 * the current cover, and SetFadeIfAny goes through it and copes with there being none.
 */
#include <gtest/gtest.h>

#include "platform/core.h"
#include "screen_services/DontDestroy.h"
#include "screen_services/FadeImage.h"

namespace {

// A component of a new scene that uncovers the screen once it exists.
class Uncover : public pf::Component {
  public:
    // Runs while the new scene is being set up, so loading that scene is enough to hide the cover.
    void awake() override { FadeImage::SetFadeIfAny(false); }
};

class SceneCover : public ::testing::Test {
  protected:
    // Registered once for the whole suite; the registrations outlast the resetWorld around each
    // test.
    static void SetUpTestSuite() {
        pf::registerScene("coverHome", 900, [] {
            pf::GameObject::create("Cover")->addComponent<FadeImage>();
            pf::GameObject::create("Keeper")->addComponent<DontDestroy>();
            pf::GameObject::create("Keeper2")->addComponent<DontDestroyOnLoad>();
            pf::GameObject::create("Plain");
        });
        pf::registerScene("coverHider", 901,
                          [] { pf::GameObject::create("Hider")->addComponent<Uncover>(); });
        pf::registerScene("coverBare", 902, [] { pf::GameObject::create("Nothing"); });
    }
    void SetUp() override { pf::resetWorld(); }
    void TearDown() override { pf::resetWorld(); }
};

TEST_F(SceneCover, StaysUpAcrossALoadUntilTheNextSceneHidesIt) {
    ASSERT_TRUE(pf::loadSceneNow("coverHome"));
    ASSERT_TRUE(FadeImage::Instance);
    // A reference to this one object, which stays with it whatever Instance later names.
    auto cover = FadeImage::Instance.ref();
    EXPECT_FALSE(cover->gameObject().activeSelf());  // starts hidden

    cover->SetFade(true);
    // The load is only requested here and is carried out during the steps that follow.
    pf::loadScene("coverBare");
    pf::step();
    pf::step();
    ASSERT_EQ(pf::currentSceneName(), "coverBare");
    EXPECT_TRUE(cover.alive());
    EXPECT_TRUE(cover->gameObject().activeSelf());  // no hider: still covered
    EXPECT_TRUE(pf::find("Keeper"));
    EXPECT_TRUE(pf::find("Keeper2"));
    // Plain has neither keeping component, so its loss shows that the two Keepers survive because
    // of theirs.
    EXPECT_FALSE(pf::find("Plain"));

    pf::loadScene("coverHider");
    pf::step();
    EXPECT_TRUE(cover.alive());
    EXPECT_FALSE(cover->gameObject().activeSelf());
}

TEST_F(SceneCover, ANewCoverBecomesInstanceAndTheOldOneLivesOnHidden) {
    ASSERT_TRUE(pf::loadSceneNow("coverHome"));
    auto first = FadeImage::Instance.ref();
    first->SetFade(true);
    pf::loadScene("coverHome");
    pf::step();
    auto second = FadeImage::Instance.ref();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second == first);
    EXPECT_TRUE(first.alive());
    // The second cover hides itself during its own set-up, while the first, shown before the load,
    // remains active.
    EXPECT_FALSE(second->gameObject().activeSelf());
    // The old one is not touched by the new one's set-up.
    EXPECT_TRUE(first->gameObject().activeSelf());
}

TEST_F(SceneCover, ScenesWithoutACoverStillWork) {
    ASSERT_TRUE(pf::loadSceneNow("coverBare"));
    // False reports that there was no cover to change.
    EXPECT_FALSE(FadeImage::SetFadeIfAny(true));
    ASSERT_TRUE(pf::loadSceneNow("coverHider"));  // its hider finds no cover
    EXPECT_FALSE(FadeImage::Instance);
}

}  // namespace
