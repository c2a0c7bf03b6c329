/*
 * Loads ten of the game's scenes one after another, swaps each for an empty scene, and checks that
 * no listed static instance pointer still refers to an object destroyed with the scene. The table
 * is built once and shared by the rounds, but each entry reads its static afresh when called, so
 * it reports the state at that moment. Order matters within a round: the scene has to run a few
 * frames to fill its statics, and the empty scene has to replace it before the check. The map's
 * state machine is left out of the table and checked separately, because it has to outlast its
 * scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "economy/BoosterPanel.h"
#include "economy/BoosterStrip.h"
#include "economy/Buttonlives.h"
#include "economy/CountTimer.h"
#include "economy/ExtraPack.h"
#include "economy/GetMoreLifeAnim.h"
#include "economy/ListenerClass.h"
#include "economy/SelectedBoosterAnim.h"
#include "economy/SpinWheelAnim.h"
#include "economy/Spinit.h"
#include "engine/ComboPopUp.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "engine/PieceBomb.h"
#include "engine/PieceClearers.h"
#include "engine/PieceColorClearer.h"
#include "engine/PieceWave.h"
#include "engine/ShuffleAnimation.h"
#include "engine/VisualManager.h"
#include "front_end/DecorationEffects.h"
#include "front_end/Menu.h"
#include "front_end/PibbocharAnim.h"
#include "level_map/AboutPage.h"
#include "level_map/Calc.h"
#include "level_map/LController.h"
#include "level_map/Move_Lspointer.h"
#include "level_map/SettingPageAnim.h"
#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionScript.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/QuitBoard.h"
#include "level_screens/bar.h"
#include "levels/BoardFrame.h"
#include "levels/ButtonsHandler.h"
#include "levels/NewUserHelp.h"
#include "levels/VeskLevelParserXML.h"
#include "levels/WinningConditions.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "screen_services/BGSoundManager.h"
#include "screen_services/EventManager.h"
#include "screen_services/FadeImage.h"
#include "screen_services/LoopSoundManager.h"
#include "screen_services/RPlayer.h"
#include "screen_services/SoundManager.h"
#include "screen_services/buttonClickEvents.h"
#include "services/AdManager.h"
#include "services/AdNetworkController.h"
#include "services/FBMainMenu.h"
#include "services/FriendsPopupButtons.h"
#include "services/GameConfigs2015.h"
#include "services/InitializeParseUser.h"
#include "services/SliderControlHorizontal.h"
#include "services/parseScoreLoaderScript.h"

namespace {

// A slot is dangling when it still holds an instance that has been destroyed.
struct Slot {
    // The macro's stringized argument, a string literal, so the pointer stays valid for the whole
    // run.
    const char* name;
    // Evaluated on each call, not when the table is built; a stored result would describe the
    // statics as they were before the first scene was left.
    std::function<bool()> dangling;
};
// The lambda needs no capture because the argument names a static member. A null slot passes,
// whether it was cleared or never filled; only one that is set while its object is no longer alive
// counts as dangling.
#define SLOT(s)                                      \
    Slot {                                           \
#s, [] { return !s.isNull() && !s.alive(); } \
    }

// A class with a new static instance pointer is covered only once it gets a line here; nothing
// collects the pointers by itself.
const std::vector<Slot>& slots() {
    static const std::vector<Slot> all = {
        SLOT(HorizontalPiece::mee),
        SLOT(VerticalPiece::mee),
        SLOT(SpecialSix::mee),
        SLOT(ShuffleAnimation::_instance),
        SLOT(BombPiece::mee),
        SLOT(CustomAnimations::_instance),
        SLOT(SpecialFive::mee),
        SLOT(KRVUtils::gm),
        SLOT(KRVUtils::wc),
        SLOT(KRVUtils::vm),
        SLOT(ComboPopUp::obj),
        SLOT(WinningConditions::obj),
        SLOT(VeskLevelParserXML::mee),
        SLOT(ButtonsHandler::mee),
        SLOT(PetAnimation::obj),
        SLOT(NewUserHelp::mee),
        SLOT(BGSoundManager::_instance),
        SLOT(LoopSoundManager::_instance),
        SLOT(FadeImage::Instance),
        SLOT(EventManager::instance),
        SLOT(buttonClickEvents::lvl),
        SLOT(RPlayer::obj),
        SLOT(SoundManager::_instance),
        SLOT(GetMoreLifeAnim::obj),
        SLOT(BoosterStrip::obj),
        SLOT(Buttonlives::obj),
        SLOT(BoosterPanel::obj),
        SLOT(BoosterPannelCam::obj),
        SLOT(ExtraPack::mee),
        SLOT(SpinWheelAnim::obj),
        SLOT(ListenerClass::mygobj),
        SLOT(Spinit::mee),
        SLOT(SelectedBoosterAnim::obj),
        SLOT(QuitBoard::obj),
        SLOT(bar::bars),
        SLOT(bar::obj),
        SLOT(PopUpNavigator::obj),
        SLOT(TargetBoard::obj),
        SLOT(TargetBoard::lvlSelection),
        SLOT(Move_Lspointer::obj),
        SLOT(Calc::obj),
        SLOT(SettingPageAnim::obj),
        SLOT(LController::obj),
        SLOT(AboutPage::obj),
        SLOT(PibbocharAnim::obj),
        SLOT(LightsEffect::obj),
        SLOT(Menu::obj),
        SLOT(parseScoreLoaderScript::obj),
        SLOT(GameConfigs2015::mee),
        SLOT(InitializeParseUser::mee),
        SLOT(AdManager::_instance),
        SLOT(LivesHandler::CurrentObj),
        SLOT(SliderControlHorizontal::mee),
        SLOT(AdNetworkController::_instance),
    };
    return all;
}

// Each scene the game registers, loaded and left: no current-instance slot holds anything of
// it. The map's state machine is the one slot kept on purpose: the level scene reads the
// state the map left.
TEST(CurrentSlots, ASceneLeftBehindLeavesNoSlotHoldingIt) {
    pf::headless::install();
    app::StartOptions o;
    o.level = 1;  // the level scene needs a chosen level
    ASSERT_TRUE(app::start(o));
    // The builder is empty, so loading this scene removes the previous one without creating
    // objects that could refill the slots and hide a leftover.
    pf::registerScene("Nothing", 900, [] {});
    const std::vector<std::string> scenes = {"Splash",           "Logo",
                                             "mainMenu",         "Menu",
                                             "Loading",          "levelSelection",
                                             "showLoadingScene", "InGame",
                                             "friendsHolder",    "levelSelectionSegments"};
    for (const auto& scene : scenes) {
        ASSERT_TRUE(pf::loadSceneNow(scene)) << scene;
        // A few frames let slots that are filled during updates, and not only while loading, be
        // set before the scene is left.
        pf::stepFrames(3);
        ASSERT_TRUE(pf::loadSceneNow("Nothing"));
        // The whole table is checked after every scene, not just the slots that scene fills. The
        // expectations are non-fatal, so one run names each dangling slot together with the scene
        // that was just left.
        for (const auto& s : slots())
            EXPECT_FALSE(s.dangling()) << s.name << " still holds what " << scene << " left";
        if (scene == "levelSelection") {
            // This asks only that the pointer is still set, unlike the table's check, which also
            // looks at whether the object is alive.
            EXPECT_FALSE(levelSelectionScript::lvlScrpt.isNull()) << "the map's state machine is kept";
            // Read while the empty scene is current, so the state has to be readable without the
            // map loaded.
            EXPECT_EQ(levelSelectionScript::presentState(), 0);
        }
    }
    app::stop();
}

}  // namespace
