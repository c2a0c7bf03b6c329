#include <gtest/gtest.h>

#include "app/bootstrap.h"
#include "app/statics.h"
#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "level_map/LevelStart.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/TargetBoard.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/scenes.h"
#include "screen_services/onMouseDownFun.h"
#include "services/SliderControlHorizontal.h"
#include "services/parseScoreLoaderScript.h"
#include "support/map_store.h"

namespace {

// The map scene with its target board, the hooks wired as the game wires them.
class StripUnderTheBoard : public FreshMapStore {
  protected:
    void SetUp() override {
        FreshMapStore::SetUp();
        ASSERT_TRUE(levelstart::ensureLevelData());
        ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
        pf::step();
    }
    void TearDown() override {
        FreshMapStore::TearDown();
        app::resetStatics();
    }
};

TEST_F(StripUnderTheBoard, OpeningTheBoardPreparesTheStripAndItsButtonsHideIt) {
    ASSERT_TRUE(SliderControlHorizontal::mee);
    ASSERT_TRUE(parseScoreLoaderScript::obj);
    SliderControlHorizontal::IsForcedHide = true;  // hidden by the last level's pages
    SliderControlHorizontal::ScoreScrollerY = -1.6f;
    LoadThisLevel::lvlnum = 1;  // as the level node's tap chooses it
    ASSERT_TRUE(TargetBoard::obj->ShowElements(1));
    EXPECT_FALSE(SliderControlHorizontal::IsForcedHide);
    EXPECT_FLOAT_EQ(SliderControlHorizontal::ScoreScrollerY, 0.1f);
    EXPECT_EQ(parseScoreLoaderScript::obj->LevelNo, 1);
    EXPECT_FALSE(SliderControlHorizontal::mee->itemsCreated);  // no friends' scores on this desktop

    onMouseDownFun buttons;
    buttons.dispatch("TR_Close");
    EXPECT_TRUE(SliderControlHorizontal::IsForcedHide);
}

}  // namespace
