#include "app/bootstrap.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "app/button_rows.h"
#include "app/statics.h"
#include "content/content.h"
#include "economy/BoosterPanel.h"
#include "economy/Buttonlives.h"
#include "economy/CountTimer.h"
#include "economy/ExtraPack.h"
#include "economy/ListenerClass.h"
#include "economy/Spinit.h"
#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "front_end/AfterAnimation.h"
#include "front_end/XMLMenu.h"
#include "front_end/menuScript.h"
#include "level_map/LController.h"
#include "level_map/LevelStart.h"
#include "level_map/LoadThisLevel.h"
#include "level_map/LsCam.h"
#include "level_map/TargetBoard.h"
#include "level_screens/PopUpNavigator.h"
#include "level_screens/bar.h"
#include "levels/BoardFrame.h"
#include "levels/NetLevelFileSource.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/audio.h"
#include "platform/core.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/rng.h"
#include "scenes/scenes.h"
#include "screen_services/buttonClickEvents.h"
#include "screen_services/onMouseDownFun.h"
#include "services/AdManager.h"
#include "services/FBMainMenu.h"
#include "services/FriendsPopupButtons.h"
#include "services/FriendsServiceAdapter.h"
#include "services/InitializeParseUser.h"
#include "services/SliderControlHorizontal.h"
#include "services/parseScoreLoaderScript.h"

namespace app {
namespace {

void seedStore(const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values) {
        int n = 0;
        const char* end = value.data() + value.size();
        auto [p, ec] = std::from_chars(value.data(), end, n);
        const bool ok = !value.empty() && ec == std::errc() && p == end ? pf::prefs::setInt(key, n)
                                                                        : pf::prefs::setString(key, value);
        if (!ok) pf::log::warning("could not store " + key);
    }
}

}  // namespace

bool parsePrefSetting(const std::string& text, std::pair<std::string, std::string>& out) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    out = {text.substr(0, eq), text.substr(eq + 1)};
    return true;
}

void wireHooks() {
    addButtonRows();
    // The level reader reads the level chosen on the map and tells the map how many levels there are.
    VeskLevelParserXML::services.levelNumberSource = [] { return LoadThisLevel::lvlnum; };
    VeskLevelParserXML::services.levelCountReady = [](int count) {
        LController::totallevels = count;
        LController::StarsStringSet();
    };
    // First-run best scores are sized by the map's level count.
    StoreManager::services.levelCount = [] { return LController::totallevels; };
    // The map that opens after "next level" walks the avatar on from the finished level.
    onMouseDownFun::services.nextClicked = [] { LController::isnextClicked = true; };
    // The segment map hides the friends' score strip when it opens.
    LController::services.hideFriendsStrip = [] {
        if (SliderControlHorizontal::mee.alive()) SliderControlHorizontal::mee->HideMe();
    };
    // The segment map's lives button hides and locks the map under its page.
    Buttonlives::services.hideMapPieces = [] {
        if (LController::obj.alive())
            LController::obj->HidePieces();
        else
            pf::log::warning("no segment map to hide under the lives page");
    };
    Buttonlives::services.showMapPieces = [] {
        if (LController::obj.alive())
            LController::obj->ShowPieces();
        else
            pf::log::warning("no segment map to show again");
    };
    Buttonlives::services.setMapDragEnabled = [](bool on) { LController::isEnabled = on; };
    // The level-end buttons ask for an interstitial and hide the friends' score strip.
    onMouseDownFun::services.showInterstitial = [] {
        if (auto ads = AdManager::Instance()) ads->ShowInterstitial();
    };
    onMouseDownFun::services.hideFriendsStrip = [] {
        if (SliderControlHorizontal::mee) SliderControlHorizontal::mee->HideMe();
    };
    // The level-end pages ask for the friends' scores of the level under them.
    PopUpNavigator::services.loadFriendsScores = [](int level) {
        if (parseScoreLoaderScript::obj) parseScoreLoaderScript::obj->getAllScoresFromParse(level);
    };
    PopUpNavigator::services.setFriendsStripY = [](float y) { SliderControlHorizontal::ScoreScrollerY = y; };
    // The target board does the same for the level it opens.
    TargetBoard::services.loadFriendsScores = PopUpNavigator::services.loadFriendsScores;
    TargetBoard::services.setFriendsStripY = PopUpNavigator::services.setFriendsStripY;
    PopUpNavigator::services.setFriendsStripScrolling = [](bool on) {
        if (SliderControlHorizontal::mee) SliderControlHorizontal::mee->IsScrollCameraActive(on);
    };
    // The segment map's friends' markers stand on the levels of the friends playing elsewhere.
    LsCam::services.playingFriendsLevels = [] {
        std::vector<int> levels;
        if (auto friends = parseScoreLoaderScript::CurrentPlayingFriends())
            for (const auto& f : *friends) levels.push_back(f.CurrentLevel);
        return levels;
    };
    // A spin that ends while the wheel's frame is closed shows its prize at the next opening.
    Spinit::services.frameClosed = [] {
        return TargetBoard::obj.alive() && TargetBoard::obj->spinCloseBtnClicked;
    };
    Spinit::services.clearFrameClosed = [] {
        if (TargetBoard::obj.alive())
            TargetBoard::obj->spinCloseBtnClicked = false;
        else
            pf::log::warning("prize wheel: no target board");
    };
    // The booster panel stops the strip's scrolling while it is open.
    BoosterPanel::services.setStripScrolling = PopUpNavigator::services.setFriendsStripScrolling;
    // Progress reports go to the game server's entry point (it only logs).
    auto saveUserData = [](const std::string& key, int value) {
        if (InitializeParseUser::mee) InitializeParseUser::mee->saveUserDataToParse(key, value);
    };
    VeskLevelParserXML::services.saveUserData = saveUserData;
    PopUpNavigator::services.saveUserData = saveUserData;
    // The splash shows the app-open advertisement through the facade when there is one.
    XMLMenu::services.showAppOpenAd = [] {
        if (auto ads = AdManager::Instance()) ads->ShowAppOpenad();
    };
    // The friends hub is served by the platform's friends service; the dispatcher ignores
    // presses while a friends pop-up is open; the score strip reads the friends who play.
    FBMainMenu::services = FriendsServiceAdapter::hubServices();
    onMouseDownFun::services.friendsPopupOpen = [] { return FBMainMenu::IsFBPopupOpened; };
    // The map's get-more-lives page opens the friends pop-up.
    buttonClickEvents::services.openFriendsPopup = [] { FBMainMenu::Instance()->OpenPopup(); };
    // The title's play button asks the friends service for new requests; the segment map's
    // lives button refreshes the request counter when the scene holds one.
    menuScript::services.refreshFriendRequests = [] { FBMainMenu::Instance()->RefreshRequests(); };
    Buttonlives::services.refreshRequestCounter = [] {
        if (auto counter = pf::findObjectOfType<FBMessageButton>()) counter->GotMessages();
    };
    // A bought pack shows its new count on the level's power-up strip.
    ListenerClass::services.refreshPowerUpLabel = [](int index) {
        if (ExtraPack::mee) ExtraPack::mee->showCount(index);
    };
    // The board starts from the lists the target board handed over and moves the level scene's star bar.
    GameManager::services.chosenLists = []() -> const std::vector<std::vector<int>>& {
        return TargetBoard::PregameValues;
    };
    GameManager::services.starBarGain = [](int points, int starScore) {
        return bar::gain(points, starScore);
    };
    GameManager::services.showStar = [](int star) {
        bar* b = bar::obj.get();
        if (!b) return;
        if (star == 1) b->ShowOneStar();
        if (star == 2) b->ShowTwoStar();
        if (star == 3) b->ShowThreeStar();
    };
    // The colour changer paints with one of the board's colours, as a normal piece of it looks.
    ExtraPack::services.coloursInPlay = [] {
        GameManager* g = KRVUtils::gm.alive() ? KRVUtils::gm.get() : nullptr;
        if (!g) return -1;
        PieceDefinition* normal = g->pieceType(0);
        return normal ? std::min(g->NumOfActiveType, static_cast<int>(normal->skin.size()))
                      : g->NumOfActiveType;
    };
    ExtraPack::services.pieceSkin = [](int colour) {
        GameManager* g = KRVUtils::gm.alive() ? KRVUtils::gm.get() : nullptr;
        PieceDefinition* normal = g ? g->pieceType(0) : nullptr;
        return normal ? normal->getSkin(colour) : std::string{};
    };
    // The pet's idle animation hands the turn over through the pet controller beside the board.
    AfterAnimation::services.hidePets = [] {
        if (!PetAnimation::obj.alive()) return false;
        PetAnimation::obj->HidePet();
        return true;
    };
    if (!VeskLevelParserXML::fileSource)
        VeskLevelParserXML::fileSource = std::make_shared<NetLevelFileSource>();
}

bool start(const StartOptions& options) {
    resetStatics();
    content::registerAll();
    pf::rng::seed(options.seed);
    if (!pf::prefs::open(options.prefsPath))
        pf::log::warning("preferences unavailable; progress is not kept");
    seedStore(options.prefsSet);
    StoreManager::initKEYS();
    CountTimer::WriteFirstRunDefaults();
    wireHooks();
    // Lives refilled while the game was closed are credited before any scene shows them.
    CountTimer::Instance()->SetDefaults();
    FriendsServiceAdapter::refresh();  // a signed-in user's friends and requests, as they arrive
    scenes::registerAll();
    if (options.level != 0 || !options.levelsFile.empty()) {
        LoadThisLevel::lvlnum = options.level != 0 ? options.level : 1;
        VeskLevelParserXML::localLevelFile = options.levelsFile;
        if (!levelstart::openChosenLevel()) return false;
    }
    return true;
}

void stop() {
    pf::resetWorld();
    // The sound log is kept for the run that made it: the next run counts its frames from 0 again.
    pf::audio::clearEvents();
    pf::prefs::close();
}

}  // namespace app
