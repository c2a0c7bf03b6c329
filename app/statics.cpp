/*
 * Gathers the separate resets of the game's static data into one function that makes the calls in
 * a fixed order, one area of the game after another. Each class named here has its own
 * resetStatics, and this code holds no state of its own. Nothing registers itself: a class takes
 * part only because its header is included and its call stands in the list.
 */
#include "app/statics.h"

#include "economy/BoosterPanel.h"
#include "economy/BoosterStrip.h"
#include "economy/Buttonlives.h"
#include "economy/CountTimer.h"
#include "economy/ExtraPack.h"
#include "economy/Extrapack_btns.h"
#include "economy/GetMoreLifeAnim.h"
#include "economy/ListenerClass.h"
#include "economy/SelectedBoosterAnim.h"
#include "economy/SpinWheelAnim.h"
#include "economy/Spinit.h"
#include "economy/StoreManager.h"
#include "engine/Board.h"
#include "engine/ComboPopUp.h"
#include "engine/CustomAnimations.h"
#include "engine/GameManager.h"
#include "engine/KRVRelay.h"
#include "engine/KRVUtils.h"
#include "engine/PieceBomb.h"
#include "engine/PieceClearers.h"
#include "engine/PieceColorClearer.h"
#include "engine/PieceTracker.h"
#include "engine/PieceWave.h"
#include "engine/ShuffleAnimation.h"
#include "front_end/AfterAnimation.h"
#include "front_end/DecorationEffects.h"
#include "front_end/Loading.h"
#include "front_end/Menu.h"
#include "front_end/PibbocharAnim.h"
#include "front_end/Wait.h"
#include "front_end/XMLMenu.h"
#include "front_end/loadState.h"
#include "front_end/menuScript.h"
#include "level_map/AboutPage.h"
#include "level_map/Calc.h"
#include "level_map/LController.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/LsCam.h"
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
#include "screen_services/BGSoundManager.h"
#include "screen_services/EventManager.h"
#include "screen_services/FadeImage.h"
#include "screen_services/LoopSoundManager.h"
#include "screen_services/RPlayer.h"
#include "screen_services/SETTINGUTILS.h"
#include "screen_services/SoundManager.h"
#include "screen_services/UIResolutionSet.h"
#include "screen_services/buttonClickEvents.h"
#include "screen_services/onMouseDownFun.h"
#include "services/AdManager.h"
#include "services/AdNetworkController.h"
#include "services/FBMainMenu.h"
#include "services/FriendPictures.h"
#include "services/FriendsLists.h"
#include "services/FriendsPopupButtons.h"
#include "services/FriendsServiceAdapter.h"
#include "services/GSConfig.h"
#include "services/GameConfigs2015.h"
#include "services/InitializeParseUser.h"
#include "services/PlayerState.h"
#include "services/SliderControlHorizontal.h"
#include "services/Util.h"
#include "services/parseScoreLoaderScript.h"

namespace app {

// Makes each call unconditionally, top to bottom, with no result to check. A class that gains
// static members later needs a line here, or its values last into the next start in the same
// process; the autoplay benchmarks start the game again and again that way. While this runs the
// state is mixed: a reset that read another class's statics would find defaults for the classes
// above it and leftovers for those below.
void resetStatics() {
    // the board
    Board::resetStatics();
    // BombPiece has no header of its own name above, and neither do HorizontalPiece,
    // VerticalPiece, SpecialFive and SpecialSix, so search for the class name before removing an
    // include that looks unused.
    BombPiece::resetStatics();
    ComboPopUp::resetStatics();
    CustomAnimations::resetStatics();
    // Called on the class, not on an object, so no level has to be loaded. The benchmarks load the
    // InGame scene only after app::start has returned.
    GameManager::resetStatics();
    HorizontalPiece::resetStatics();
    KRVRelay::resetStatics();
    // The static KRVUtils::gm is how bench_support.h gets hold of the GameManager after it has
    // loaded a board.
    KRVUtils::resetStatics();
    PieceTracker::resetStatics();
    ShuffleAnimation::resetStatics();
    SpecialFive::resetStatics();
    SpecialSix::resetStatics();
    VerticalPiece::resetStatics();
    // levels, goals and tutorial
    ButtonsHandler::resetStatics();
    NewUserHelp::resetStatics();
    PetAnimation::resetStatics();
    VeskLevelParserXML::resetStatics();
    WinningConditions::resetStatics();
    // screen services
    BGSoundManager::resetStatics();
    EventManager::resetStatics();
    FadeImage::resetStatics();
    LoopSoundManager::resetStatics();
    RPlayer::resetStatics();
    SETTINGUTILS::resetStatics();
    SoundManager::resetStatics();
    UIResolutionSet::resetStatics();
    // A lower-case global class, like bar and loadState below. Inside namespace app a new
    // app::mute would hide it, and this line would then name the wrong thing.
    mute::resetStatics();
    onMouseDownFun::resetStatics();
    buttonClickEvents::resetStatics();
    // economy
    BoosterStrip::resetStatics();
    BoosterPanel::resetStatics();
    BoosterPannelCam::resetStatics();
    SelectedBoosterAnim::resetStatics();
    SpinWheelAnim::resetStatics();
    Spinit::resetStatics();
    Buttonlives::resetStatics();
    CountTimer::resetStatics();
    GetMoreLifeAnim::resetStatics();
    ExtraPack::resetStatics();
    Extrapack_btns::resetStatics();
    ListenerClass::resetStatics();
    StoreManager::resetStatics();
    // level screens
    PopUpNavigator::resetStatics();
    QuitBoard::resetStatics();
    bar::resetStatics();
    // map and level start
    AboutPage::resetStatics();
    Calc::resetStatics();
    // LController::totallevels is one of these statics. The map benchmark sets it after
    // app::start, because a count set earlier would not outlive the reset at start-up.
    LController::resetStatics();
    LsCam::resetStatics();
    Move_Lspointer::resetStatics();
    SettingPageAnim::resetStatics();
    LoadThisLevel::resetStatics();
    // TargetBoard::PregameValues holds the lists a board is built from in bench_support.h. They
    // are filled in just before the scene loads, so a reset must not come between the two steps.
    TargetBoard::resetStatics();
    levelSelectionScript::resetStatics();
    // front end
    AfterAnimation::resetStatics();
    LightsEffect::resetStatics();
    Loading::resetStatics();
    Menu::resetStatics();
    PibbocharAnim::resetStatics();
    Wait::resetStatics();
    XMLMenu::resetStatics();
    loadState::resetStatics();
    menuScript::resetStatics();
    // advertisements and device services
    AdManager::resetStatics();
    AdNetworkController::resetStatics();
    GameConfigs2015::resetStatics();
    GSConfig::resetStatics();
    InitializeParseUser::resetStatics();
    SliderControlHorizontal::resetStatics();
    parseScoreLoaderScript::resetStatics();
    // friends
    AskLives::resetStatics();
    FBMainMenu::resetStatics();
    FriendsServiceAdapter::resetStatics();
    // LivesHandler, AskLives, SelectAllFriends and TabSelector also come from headers with other
    // names.
    LivesHandler::resetStatics();
    PlayerState::resetStatics();
    SelectAllFriends::resetStatics();
    TabSelector::resetStatics();
    Util::resetStatics();
    // Spelt in lower case, unlike its header FriendPictures.h; C++ names are case-sensitive.
    friendpictures::resetStatics();
}

}  // namespace app
