#include "screen_services/buttonClickEvents.h"

#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionScript.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"
#include "screen_services/UIResolutionSet.h"

namespace {

void click() { RPlayer::PlayClickIfAny(); }

// The pressed switch slides out and its partner in.
void slide(const pf::Ref<pf::GameObject>& out, const pf::Ref<pf::GameObject>& in) {
    if (out) pf::tween::moveTo(out).x(UIResolutionSet::newPosX(-20)).time(0.5f).ease(pf::Ease::EaseInBack);
    if (in)
        pf::tween::moveTo(in).x(UIResolutionSet::newPosX(-14)).delay(0.5f).time(0.5f).ease(pf::Ease::Spring);
}

pf::Ref<pf::GameObject> byName(const char* name) {
    auto g = pf::find(name);
    if (!g) pf::log::warning(std::string("map button: no object \"") + name + "\"");
    return g;
}

TargetBoard* board() {
    if (TargetBoard::obj.alive()) return TargetBoard::obj.get();
    pf::log::warning("map button: no target board in the scene");
    return nullptr;
}

}  // namespace

void buttonClickEvents::resetStatics() {
    lvl.reset();
    services = {};
}

void buttonClickEvents::awake() {
    lvl.reset();
    if (auto cam = pf::find("Main Camera")) lvl = cam->getComponent<levelSelectionScript>();
}

void buttonClickEvents::onPointerDown() { dispatch(gameObject().name()); }

void buttonClickEvents::dispatch(const std::string& n) {
    pf::log::info("map button pressed");
    if (!lvl.alive()) {
        pf::log::warning("map button: no map state machine");
        return;
    }
    levelSelectionScript& m = *lvl;
    auto go = [&m](int p, int q) {
        m.prevGameState = p;
        m.presGameState = q;
        m.gameState(p, q);
    };
    const bool bare = m.presGameState == 0;
    if (n == "settingsBtn" && bare) {
        click();
        pf::log::info("settingsBtnClicked");
        go(0, 1);
    } else if (n == "optionsBackBtn") {
        pf::log::info("closeBtnClicked");
        click();
        go(1, 0);
    } else if (n == "aboutBtn") {
        pf::log::info("about button clicked");
        click();
        go(1, 2);
    } else if (n == "aboutBackBtn") {
        click();
        go(2, 1);
    } else if (n == "soundOffBtn") {
        pf::log::info("soundOffBtn clicked");
        click();
        if (auto* b = board()) b->SoundOn();
        slide(m.sound_off, m.sound_on);
    } else if (n == "soundOnBtn") {
        pf::log::info("soundOnBtn clicked");
        click();
        if (auto* b = board()) b->SoundOff();
        slide(m.sound_on, m.sound_off);
    } else if (n == "musicOffBtn") {
        pf::log::info("musicOffBtn clicked");
        click();
        if (auto* b = board()) b->MusicOn();
        slide(m.music_off, m.music_on);
    } else if (n == "musicOnBtn") {
        pf::log::info("musicOnBtn clicked");
        click();
        if (auto* b = board()) b->MusicOff();
        slide(m.music_on, m.music_off);
    } else if (n == "notificationsOnBtn") {
        pf::log::info("notificationsOnBtn clicked");
        click();
        pf::prefs::setInt("notificationValue", 0);
        slide(byName("notificationsOnBtn"), byName("notificationsOffBtn"));
    } else if (n == "notificationsOffBtn") {
        pf::log::info("notificationsOffBtn clicked");
        click();
        pf::prefs::setInt("notificationValue", 1);
        slide(byName("notificationsOffBtn"), byName("notificationsOnBtn"));
    } else if (n == "hintsOffBtn") {
        pf::log::info("hintsOffBtn clicked");
        click();
        pf::prefs::setInt("hintsValue", 1);
        slide(byName("hintsOffBtn"), byName("hintsOnBtn"));
    } else if (n == "hintsOnBtn") {
        pf::log::info("hintsOnBtn clicked");
        click();
        pf::prefs::setInt("hintsValue", 0);
        slide(byName("hintsOnBtn"), byName("hintsOffBtn"));
    } else if (n == "helpBtn") {
        pf::log::info("helpBtn clicked");
        click();
        go(1, 7);
    } else if (n == "livesStrip" && bare) {
        click();
        go(0, 5);
    } else if (n == "freeLivesStrip" && bare) {
        click();
        go(0, 6);
    } else if (n == "getMoreLivesCloseBtn") {
        pf::log::info("getMoreLivesCloseBtn clicked");
        click();
        go(5, 0);
    } else if (n == "purchaseLivesStrip") {
        pf::log::info("purchaseLivesStrip clicked");
    } else if (n == "getMoreLivesConnectBtn") {
        pf::log::info("getMoreLivesConnectBtn clicked");
        click();
        if (services.openFriendsPopup)
            services.openFriendsPopup();
        else
            pf::log::warning("map button: no friends service");
    } else if (n == "freeLivesCloseBtn") {
        pf::log::info("freeLivesCloseBtn clicked");
        click();
        go(6, 0);
    } else if (n == "freeLivesConnectBtn") {
        pf::log::info("freeLivesConnectBtn clicked");
        click();
    } else if (n == "homeBtn" && bare) {
        pf::log::info("homeBtnClicked clicked");
        click();
        pf::loadScene("mainMenu");
    } else if (n == "helpNextBtn" && m.helpInstructionIndex <= 3) {
        pf::log::info("helpNextBtn clicked");
        click();
        m.helpNext();
    } else if (n == "helpCloseBtn") {
        pf::log::info("helpCloseBtn clicked");
        click();
        go(7, 1);
    }
}
