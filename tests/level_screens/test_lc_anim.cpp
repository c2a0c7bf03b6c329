/*
 * Checks the board shown after a level, built from plain objects instead of a scene. The fixture
 * wires an LcAnim while its object is inactive, activates it and lets simulated time run through
 * the score, the stars and the unlock banner. Level number and level count come from replaced
 * PopUpNavigator services, the star count from a static, and saved flags from prefs, so these are
 * set before the step that reads them.
 */
#include <gtest/gtest.h>

#include "app/statics.h"
#include "economy/StoreManager.h"
#include "level_screens/LcAnim.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/bar.h"
#include "platform/core.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace {

using pf::GameObject;
using pf::Ref;

// The board on a small fixture of plain objects, with no level loop in the scene.
class LcAnimBoard : public ::testing::Test {
  protected:
    Ref<LcAnim> board;
    // Goes up by one each time the star effect template is instantiated, so a test can compare it
    // with the number of lit stars.
    int effects = 0;

    void SetUp() override {
        pf::resetWorld();
        app::resetStatics();
        ASSERT_TRUE(pf::prefs::open(":memory:"));
        // Level 14 of 20: it gives the board its title and is the level that unlocks the colour
        // cake.
        PopUpNavigator::services.chosenLevel = [] { return 14; };
        PopUpNavigator::services.levelCount = [] { return 20; };
        pf::registerTemplate("starFx", [this] {
            ++effects;
            return GameObject::create("starFx");
        });
    }
    void TearDown() override {
        pf::resetWorld();
        pf::prefs::close();
        app::resetStatics();
    }
    // Makes a stand-alone object with just the component the board will look for: a sprite to fade
    // or a label to write to.
    static Ref<GameObject> part(const std::string& name, bool sprite = false, bool label = false) {
        auto g = GameObject::create(name);
        if (sprite) g->addComponent<pf::SpriteRenderer>()->sprite = "star";
        if (label) g->addComponent<pf::TextLabel>();
        return g;
    }
    void build() {
        auto g = GameObject::create("LcAnim");
        // Inactive while the fields are filled, so that LcAnim does not start with empty
        // references. Activating it at the end and stepping once runs its start.
        g->setActive(false);
        auto b = g->addComponent<LcAnim>();
        b->Board1 = part("Board1");
        b->Board2 = part("Board2");
        b->NextBtn = part("NextBtn", true);
        b->ShareBtn = part("ShareBtn", true);
        b->CloseBtn = part("CloseBtn", true);
        b->Star1 = part("Star1", true);
        b->Star2 = part("Star2", true);
        b->Star3 = part("Star3", true);
        b->Score = part("Score", false, true);
        b->BestScore = part("BestScore", false, true);
        b->Welldone_Char = part("Welldone_Char", true);
        b->Level_no = part("Level_no", false, true);
        b->Booster_Popup = part("Booster_Popup");
        b->Booster_text = part("Booster_text", false, true);
        b->boosterunlock = part("boosterunlock");
        b->boostername = part("boostername", false, true);
        b->magic_pwr = part("magic_pwr", true);
        // The name of a template and not an object: the board makes a new effect from it for a
        // star.
        b->Effect = "starFx";
        b->StarEff_1_posi = part("StarEff_1_posi");
        b->StarEff_2_posi = part("StarEff_2_posi");
        b->StarEff_3_posi = part("StarEff_3_posi");
        board = b;
        g->setActive(true);
        pf::step();
    }
    static pf::Color colour(const Ref<GameObject>& o) { return o->getComponent<pf::SpriteRenderer>()->color; }
};

TEST_F(LcAnimBoard, TwoStarsLightWhiteWithTheirEffectsAndTheBannerLeavesHigh) {
    // Set before build(), as the board takes the number of stars from here. With 2, the third star
    // stays transparent and two effects are made.
    bar::StarCount = 2;
    build();
    EXPECT_EQ(board->Level_no->getComponent<pf::TextLabel>()->text, "Level 14");
    EXPECT_FLOAT_EQ(colour(board->Star1).a, 0);  // transparent until lit
    pf::stepSeconds(4.0);
    EXPECT_FALSE(board->Score->activeSelf());
    pf::stepSeconds(1.5);  // the score at about 4.2 s, the stars 0.3 s apart
    EXPECT_TRUE(board->Score->activeSelf());
    EXPECT_EQ(board->Score->getComponent<pf::TextLabel>()->text, "0");  // no level loop: score 0
    EXPECT_FLOAT_EQ(colour(board->Star1).a, 1);
    EXPECT_FLOAT_EQ(colour(board->Star2).a, 1);
    EXPECT_FLOAT_EQ(colour(board->Star3).a, 0);
    EXPECT_FLOAT_EQ(board->Star2->transform().localScale().x, 1);
    EXPECT_EQ(effects, 2);
    // Level 14 unlocks the colour cake: the flag when the buttons came in, the
    // banner 5 s later, and it leaves to 40.
    EXPECT_EQ(pf::prefs::getInt(StoreManager::MAGIC_UNLOCK_LVL_STR, 0), 1);
    EXPECT_TRUE(board->magic_pwr->activeSelf());
    // About 17.5 s in all, enough for the banner to come, stay and leave.
    pf::stepSeconds(12);
    EXPECT_FLOAT_EQ(board->boosterunlock->transform().localPosition().y, 40);
    // Without a won level and a level loop no best score is written.
    EXPECT_FALSE(pf::prefs::hasKey(StoreManager::BEST_SCORES) &&
                 pf::prefs::getIntArray(StoreManager::BEST_SCORES)[13] != 0);
}

TEST_F(LcAnimBoard, BoosterSlotNoticeShowsOnceAtItsLevel) {
    build();
    // The order matters: 5 comes first, while the key is still unset, so it fails by level alone.
    // The second 4 then fails because the first one saved the key.
    struct Case {
        int unlocked;
        const char* key;
        bool shows;
    } cases[] = {{5, LcAnim::booster1_unlock, false},
                 {4, LcAnim::booster1_unlock, true},
                 {4, LcAnim::booster1_unlock, false},
                 {12, LcAnim::booster3_unlock, true}};
    for (const auto& c : cases) {
        // Hidden again before each call, so a popup left from the case before is not taken for a
        // new one.
        board->Booster_Popup->setActive(false);
        pf::prefs::setInt(StoreManager::levelsUnlockedStr, c.unlocked);
        board->BoosterUnlockPopup();
        EXPECT_EQ(board->Booster_Popup->activeSelf(), c.shows) << c.unlocked;
        if (c.shows) {
            EXPECT_EQ(pf::prefs::getString(c.key), "boosterunlocked");
        }
    }
    // The label still holds the text of the last case, level 12.
    EXPECT_EQ(board->Booster_text->getComponent<pf::TextLabel>()->text, "You have unlocked\nVerticle Power");
}

}  // namespace
