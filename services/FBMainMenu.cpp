/*
 * Builds the friends and requests pop-ups and acts on the ticks made in them, passing network work
 * to the function slots in services. ShowRequests fills the static send and accept id lists, and
 * SendLives and AcceptLives use them up. Answered ids go into RemovedRequestIDS, which filters
 * later counts and pop-ups. The friends pop-up can only be built once both friends and
 * invitableFriends hold a value, and a static flag then keeps it from being built twice. Since
 * these lists are static, all hubs share them.
 */
#include "services/FBMainMenu.h"

#include <algorithm>
#include <set>

#include "economy/CountTimer.h"
#include "economy/StoreManager.h"
#include "engine/GameManager.h"
#include "engine/LevelRecord.h"
#include "level_map/LController.h"
#include "levels/VeskLevelParserXML.h"
#include "levels/WinningConditions.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "screen_services/DontDestroy.h"
#include "services/FriendPictures.h"
#include "services/FriendsLists.h"
#include "services/FriendsPopupButtons.h"
#include "services/InitializeParseUser.h"
#include "services/PlayerState.h"
#include "services/Util.h"
#include "services/parseScoreLoaderScript.h"

namespace {
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

// Unlike setDefaults, this also forgets the handled requests, the cached names and pictures and
// the service slots. Clearing the events drops their listeners, which must subscribe again to hear
// anything.
void FBMainMenu::resetStatics() {
    _instance.reset();
    services = {};
    friends.reset();
    invitableFriends.reset();
    PlayingFriends.clear();
    InvitableFriends.clear();
    AppFriendIds.clear();
    InvitionIds.clear();
    AskLifeIds.clear();
    SendLifeIds.clear();
    SendRequestIds.clear();
    AcceptLifeIds.clear();
    AcceptRequestIds.clear();
    RemovedRequestIDS.clear();
    PlayerNames.clear();
    friendImages.clear();
    IsInstantiatedFriendsListPopup = false;
    ActiveFriendsList = 0;
    ActiveRequestsList = 0;
    IsFBPopupOpened = false;
    OpenPopupOnLoggedIn = false;
    IsShareOnLoggedIn = false;
    PopupEvent.clear();
    RequestPopupEvent.clear();
    ClosePopupEvent.clear();
    CloseRequestPopupEvent.clear();
    SelectFriendEvent.clear();
    LoggedInEvent.clear();
}

pf::Ref<FBMainMenu> FBMainMenu::Instance() {
    if (_instance) return _instance;
    _instance = pf::findObjectOfType<FBMainMenu>();
    if (!_instance) {
        auto g = pf::GameObject::create("");
        auto hub = g->addComponent<FBMainMenu>();
        g->addComponent<DontDestroy>();
        _instance = hub;
    }
    return _instance;
}

// setDefaults empties static lists, so a second hub waking up also clears the ids and friends the
// first one was using. PlayerNames and friendImages survive.
void FBMainMenu::awake() {
    Util::Log("FBMainMenu created");
    setDefaults();
    pf::dontDestroyOnLoad(gameObject());
}

void FBMainMenu::setDefaults() {
    InvitableFriends.clear();
    PlayingFriends.clear();
    AppFriendIds.clear();
    InvitionIds.clear();
    AskLifeIds.clear();
    SendLifeIds.clear();
    AcceptLifeIds.clear();
    SendRequestIds.clear();
    AcceptRequestIds.clear();
    // The handled requests stay for the whole run: a hub made by a later scene
    // must not show (and accept) a gift again.
    requestsDetails = std::vector<RequestData>{};
}

void FBMainMenu::onEnable() {
    // The flag keeps one subscription per hub; a second one would overwrite the token of the
    // first, which could then no longer be removed.
    if (askLifeSubscribed_) return;
    // The listener holds a reference to the hub and tests it on each event, so an event raised
    // after the hub is gone does nothing.
    askLifeToken_ = AskLives::AskLifeEvent.subscribe([self = selfAs<FBMainMenu>()] {
        if (self.alive()) self->AskLifeEventHandler();
    });
    askLifeSubscribed_ = true;
}

void FBMainMenu::onDisable() {
    // onDestroy calls this too; after a normal disable the flag is already false and the token is
    // not given back twice.
    if (!askLifeSubscribed_) return;
    AskLives::AskLifeEvent.unsubscribe(askLifeToken_);
    askLifeSubscribed_ = false;
}

void FBMainMenu::onDestroy() { onDisable(); }

void FBMainMenu::onApplicationFocus(bool) { Util::Log("FBMainMenu focus changed"); }

// ---- the counter ----

int FBMainMenu::NoOfRequests() {
    if (!requestsDetails) requestsDetails = std::vector<RequestData>{};
    // With no recent result text, handled requests are still counted: five requests, two of them
    // handled, give 5 here but 3 through RemoveIDsCount.
    if (recentFBRequestsResult.empty()) return static_cast<int>(requestsDetails->size());
    return RemoveIDsCount();
}

// Counts what is left and removes nothing. The loop runs over the requests, so an id that repeats
// in RemovedRequestIDS still takes off only its own request.
int FBMainMenu::RemoveIDsCount() const {
    if (!requestsDetails) return 0;
    int n = 0;
    for (const auto& r : *requestsDetails)
        if (!contains(RemovedRequestIDS, r.RequestID)) ++n;
    return n;
}

// ---- the friends pop-up ----

bool FBMainMenu::canBuildFriendTiles() const {
    // A bare hub made by Instance fails here because its template names are empty. Both areas are
    // required even when only one list is to be filled.
    return !FriendPrefab.empty() && pf::templateExists(FriendPrefab) && ScrollAreas[0].alive() &&
           ScrollAreas[1].alive();
}

bool FBMainMenu::canBuildRequests() const {
    return !RequestListPopupPrefab.empty() && pf::templateExists(RequestListPopupPrefab) &&
           !FriendRequestPrefab.empty() && pf::templateExists(FriendRequestPrefab);
}

// Prepares the data and the flags; the tiles themselves come from InstantiateFriendList
// afterwards. Both optionals are dereferenced without a test, so callers must check them first.
void FBMainMenu::buildFriendTiles() {
    OpenPopupOnLoggedIn = false;
    IsInstantiatedFriendsListPopup = true;
    Util::GetFriendList(*friends, false);
    Util::GetFriendList(*invitableFriends, true);
    // Counts only: names and ids stay out of the log.
    pf::log::info("name friends count : " + std::to_string(PlayingFriends.size()) + " : " +
                  std::to_string(InvitableFriends.size()));
    // The loop runs over a copy because each step calls out through a service slot, and a change
    // to the static list in there would break the iteration.
    auto playing = PlayingFriends;
    for (size_t i = 0; i < playing.size(); ++i) AddProfilePic(playing[i].ID);
}

// The first successful call builds the tiles; later calls keep them, drop the ticked ids and only
// raise PopupEvent.
void FBMainMenu::OpenPopup() {
    if (IsInstantiatedFriendsListPopup) {
        OpenPopupOnLoggedIn = false;
        InvitionIds.clear();
        AskLifeIds.clear();
    } else {
        if (!friends || !invitableFriends) {
            pf::log::info("No Friends found");
            // While a login is still expected to open the pop-up, the call repeats itself until
            // both friend lists have been delivered. Without the flag it gives up at once.
            if (OpenPopupOnLoggedIn) invoke("OpenPopup", 1.0f);
            return;
        }
        if (!canBuildFriendTiles()) {
            pf::log::error("The friends hub has no friend tile or list areas; no pop-up");
            return;
        }
        buildFriendTiles();
        InstantiateFriendList(InvitableFriends, true);
        InstantiateFriendList(PlayingFriends, false);
    }
    if (PopupEvent.hasSubscribers()) PopupEvent.raise();
}

// Builds the tiles ahead of time without raising PopupEvent. The argument is not used, and missing
// friend lists end the call with no retry.
void FBMainMenu::OpenPopup(bool) {
    if (IsInstantiatedFriendsListPopup || !friends || !invitableFriends) return;
    if (!canBuildFriendTiles()) {
        pf::log::error("The friends hub has no friend tile or list areas; no pop-up");
        return;
    }
    // buildFriendTiles clears OpenPopupOnLoggedIn, so the value is saved and put back; otherwise
    // building early would cancel an opening that is still pending.
    bool retry = OpenPopupOnLoggedIn;
    buildFriendTiles();
    OpenPopupOnLoggedIn = retry;
    parseScoreLoaderScript::GetPlayersIDWithLevel();
    InstantiateFriendList(InvitableFriends, true);
    InstantiateFriendList(PlayingFriends, false);
}

void FBMainMenu::InstantiateFriendList(const std::vector<FriendsDetails>& list, bool isInvitable) {
    if (!canBuildFriendTiles()) return;
    auto& area = ScrollAreas[isInvitable ? 0 : 1];
    // A reference to the hub's own field, so the row reached here is still known after the call
    // ends.
    float& rowY = isInvitable ? currentInviteY : currentNormalY;
    auto& tiles = isInvitable ? invitationsBackup : asklifeIdsBackup;
    int position = 0;
    auto place = [&](const FriendsDetails& f, bool invite, bool inAll) {
        auto tile = pf::instantiate(FriendPrefab, {}, {}, &area->transform());
        // Returning before position moves means a tile that could not be made leaves no gap in the
        // grid.
        if (!tile) return;
        // Two tiles share a row, and the row drops only after the second. Starting from rowY 0,
        // three tiles land at (0, 0), (-2.5, 0) and (0, -0.8).
        float x = position % 2 == 0 ? 0.0f : -2.5f;
        tile->transform().setLocalPosition({x, rowY, 5});
        if (position % 2 == 1) rowY -= 0.8f;
        ++position;
        auto entry = tile->getComponentInChildren<GetImage>(true);
        if (entry) {
            entry->Name = f.FirstName;
            entry->ImageURL = f.ImageURL;
            entry->IsAnInvite = invite;
            entry->ID = f.ID;
            entry->IsSelected = true;
            entry->IsExistedInAll = inAll;
            startRoutine(entry->LoadPictureEnumerator());
        }
        tiles.push_back(tile);
    };
    if (isInvitable) {
        for (const auto& f : list) place(f, true, true);
        // Playing friends continue the same grid, since position is shared: after three invitable
        // friends the first playing one has position 3 and takes x -2.5 in the second row.
        auto playing = PlayingFriends;
        for (const auto& f : playing) place(f, false, true);
    } else {
        for (const auto& f : list) place(f, false, false);
    }
}

void FBMainMenu::MakeListSelected() {
    if (SelectFriendEvent.hasSubscribers()) SelectFriendEvent.raise(true);
}

void FBMainMenu::SelectDeselectFriends(bool select) {
    // Cleared before the event goes out, so ids that listeners add in response are kept.
    InvitionIds.clear();
    AskLifeIds.clear();
    if (SelectFriendEvent.hasSubscribers()) SelectFriendEvent.raise(select);
}

// ---- the requests pop-up ----

void FBMainMenu::ShowRequests() {
    if (!canBuildRequests()) {
        pf::log::error("The friends hub has no requests pop-up or request tile; no pop-up");
        return;
    }
    // The loop below adds an id for every tile it fills; without clearing, opening the pop-up
    // twice would list each request twice.
    SendLifeIds.clear();
    SendRequestIds.clear();
    AcceptLifeIds.clear();
    AcceptRequestIds.clear();
    RequestPopup = pf::instantiate(RequestListPopupPrefab, {0, 30, 0});
    if (!RequestPopup) return;
    std::array<pf::Ref<pf::GameObject>, 2> areas;
    if (auto tabs = RequestPopup->getComponentInChildren<TabSelector>(true)) areas = tabs->ScrollAreas;
    // The pop-up is already on screen at this point; it stays there without tiles, and
    // RequestPopupEvent is not raised.
    if (!requestsDetails) {
        pf::log::info("Reading Requests..");
        return;
    }
    auto requests = *requestsDetails;
    auto build = [&](int tab) {
        // A pop-up without a TabSelector leaves both areas empty, so no tiles or ids are made, yet
        // the event below is still raised.
        if (!areas[tab]) return;
        float y = 0;
        for (const auto& r : requests) {
            if (contains(RemovedRequestIDS, r.RequestID)) continue;
            // The match is case-sensitive: "Life" goes to tab 0, "Gave Life" to tab 1, and "life"
            // or "Coin" to neither.
            bool asked = r.AskingFor == "Life";
            bool gave = !asked && r.AskingFor.find("Life") != std::string::npos;
            if ((tab == 0 && !asked) || (tab == 1 && !gave)) continue;
            auto tile = pf::instantiate(FriendRequestPrefab, {}, {}, &areas[tab]->transform());
            if (!tile) continue;
            tile->transform().setLocalPosition({0, y, 5});
            // Moves down for each tile made, giving 0, -1.05, -2.1. A tile without a Request
            // component still takes its row but adds no ids.
            y -= 1.05f;
            auto req = tile->getComponentInChildren<Request>(true);
            if (!req) continue;
            if (req->NameText) req->NameText->text = Util::CutToCharacters(r.SenderName, 10);
            if (req->InfoText) req->InfoText->text = (tab == 0 ? "Asked for " : "Gave you a ") + ObjectName;
            // Tiles start ticked and their ids are listed below, so pressing the button straight
            // away handles the whole tab.
            req->IsSelected = true;
            req->IsExistedToSent = tab == 0;
            req->UserID = r.SenderID;
            req->RequestID = r.RequestID;
            (tab == 0 ? SendLifeIds : AcceptLifeIds).push_back(req->UserID);
            (tab == 0 ? SendRequestIds : AcceptRequestIds).push_back(req->RequestID);
            // Only pictures that have already arrived are used; none is requested here.
            auto pic = friendImages.find(r.SenderID);
            if (pic != friendImages.end() && req->ProfilePic) req->ProfilePic->sprite = pic->second;
        }
    };
    build(0);
    build(1);
    if (RequestPopupEvent.hasSubscribers()) RequestPopupEvent.raise();
}

void FBMainMenu::SendOrAcceptLives() {
    if (ActiveRequestsList != 0)
        AcceptLives();
    else
        SendLives();
}

// ShowRequests adds one user id per request, so a friend with two open requests is named twice in
// the call to sendLife.
void FBMainMenu::SendLives() {
    auto to = SendLifeIds;
    auto requestIds = SendRequestIds;
    if (!to.empty()) sendLife(to);
    DeleteRequest(requestIds);
    // Answered requests leave the list, so a second press sends nothing.
    if (RequestPopup) {
        // Inactive tiles are searched as well. IsExistedToSent limits the removal to tab 0, so the
        // gifts on the other tab stay.
        for (auto& req : RequestPopup->getComponentsInChildren<Request>(true))
            if (req->IsExistedToSent && contains(requestIds, req->RequestID)) pf::destroy(req->object());
    }
    SendLifeIds.clear();
    SendRequestIds.clear();
}

void FBMainMenu::AcceptLives() {
    // The pop-up flag is cleared when the pop-up goes, not before.
    auto requestIds = AcceptRequestIds;
    // One life per listed id, so three gifts add three lives. This call may close the pop-up,
    // which is why the request ids were copied beforehand.
    acceptLife(static_cast<int>(AcceptLifeIds.size()));
    DeleteRequest(requestIds);
}

void FBMainMenu::acceptLife(int n) {
    Util::Log("acceptLife");
    // With nothing ticked the pop-up stays open, because closing comes only after lives have been
    // added.
    if (n <= 0) return;
    CountTimer::Instance()->AddLives(n);
    if (!RequestPopup) return;
    if (auto close = RequestPopup->getComponentInChildren<ClosePopup>(true)) close->DestroyThis();
}

// Each id is marked as handled before the service hears of it, so the request stays hidden even if
// the deleteRequest slot is empty. The counter is refreshed once, after the whole batch.
void FBMainMenu::DeleteRequest(const std::vector<std::string>& requestIDs) {
    for (const auto& id : requestIDs) {
        RemovedRequestIDS.push_back(id);
        DeleteRequest(id);
    }
    updateFBMessagesText();
}

void FBMainMenu::updateFBMessagesText() {
    if (auto counter = pf::findObjectOfType<FBMessageButton>()) counter->GotMessages();
}

void FBMainMenu::AskLifeEventHandler() {
    bool lives = ActiveFriendsList != 0;
    const auto& ids = lives ? AskLifeIds : InvitionIds;
    if (ids.empty()) {
        pf::log::info(lives ? "No Asklife ids" : "No invitation ids");
        return;
    }
    // Every hub hears the press; only the kept one asks, so friends get one request.
    if (services.askFriends && Instance().get() == this) services.askFriends(ids, !lives);
}

// ---- friends-service hooks ----

void FBMainMenu::RefreshRequests() {
    if (services.refreshRequests) services.refreshRequests();
}

void FBMainMenu::LoadPictureAPI(const std::string& path, LoadPictureCallback completion) {
    // With an empty slot the completion is dropped and never runs, so callers must not wait for
    // it.
    if (services.loadPictureAPI) services.loadPictureAPI(path, std::move(completion));
}

void FBMainMenu::QueryScores() {
    if (services.queryScores) services.queryScores();
}

void FBMainMenu::sendLife(const std::vector<std::string>& to) {
    if (services.sendLife) services.sendLife(to);
}

void FBMainMenu::DeleteRequest(const std::string& requestID) {
    if (services.deleteRequest) services.deleteRequest(requestID);
}

void FBMainMenu::askedForLife() {
    if (services.askedForLife) services.askedForLife();
}

void FBMainMenu::FindNameAndSetToParse(const std::string& id) {
    if (services.findNameAndSetToParse) services.findNameAndSetToParse(id);
}

void FBMainMenu::LoginEventHandler() {
    if (services.loginEventHandler) services.loginEventHandler();
}

// ---- pictures and names ----

void FBMainMenu::requestPicture(const std::string& id) {
    // The cache is checked here and again on arrival, because two requests for one id can be under
    // way together; the first picture wins. An empty picture is not stored, so a later call tries
    // again. The callback touches only static data and needs no living hub.
    if (friendImages.count(id)) return;
    LoadPictureAPI(Util::GetPictureURL(id, 128, 128), [id](const FriendPicture& pic) {
        if (!pic.empty() && !friendImages.count(id)) friendImages[id] = pic;
    });
}

void FBMainMenu::AddProfilePic(const std::string& id) {
    pf::log::info("Adding player names....");
    requestPicture(id);
}

void FBMainMenu::GetFriendImage(const std::string& senderID) { requestPicture(senderID); }

void FBMainMenu::LoadPictureURL(const std::string& url, LoadPictureCallback completion) {
    startRoutine(LoadPictureEnumerator(url, std::move(completion)));
}

// Both arguments are taken by value because the routine can outlive the caller's variables.
pf::Routine FBMainMenu::LoadPictureEnumerator(std::string url, LoadPictureCallback completion) {
    auto fetch = friendpictures::fetch(std::move(url), std::move(completion));
    co_await std::move(fetch);
}

void FBMainMenu::MyPictureCallback(const FriendPicture& picture) {
    Util::Log("MyPictureCallback");
    if (picture.empty()) return;
    PlayerState::userPicture = picture;
    haveUserPicture = true;
    checkIfUserDataReady();
}

void FBMainMenu::FriendPictureCallback(const FriendPicture& picture) { PlayerState::friendPicture = picture; }

// Only WAITING_FOR_INITIAL_PLAYER_DATA can become DONE; in WAITING_FOR_INIT the call changes
// nothing, even with picture and name present.
void FBMainMenu::checkIfUserDataReady() {
    Util::Log("checkIfUserDataReady");
    if (loadingState == LoadingState::WAITING_FOR_INITIAL_PLAYER_DATA && haveUserPicture &&
        !PlayerState::userName.empty())
        loadingState = LoadingState::DONE;
}

std::string FBMainMenu::GetPlayerName(const std::string& id) {
    auto it = PlayerNames.find(id);
    if (it != PlayerNames.end()) return it->second;
    // The fallback is not stored, so a name that arrives later is found by the next call.
    pf::log::info("No player name found with this UserId");
    return "Player";
}

// Whole numbers are clamped, so 3000000000 becomes 2147483647. Text goes through stoi, which reads
// "42abc" as 42 and throws for "abc" or a value too large for int; both then give 0, as does a
// missing score.
int FBMainMenu::getScoreFromEntry(const RawEntry& entry) {
    if (auto n = entry.number("score"))
        return static_cast<int>(std::clamp<long long>(*n, INT32_MIN, INT32_MAX));
    if (auto t = entry.text("score")) {
        try {
            return std::stoi(*t);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

// ---- service entries ----

void FBMainMenu::SetInit() {
    Util::Log("SetInit");
    setEnabled(true);
}

void FBMainMenu::OnLoggedIn() {
    if (InitializeParseUser::mee) startRoutine(InitializeParseUser::LinkFacebookUser(0));
    if (IsShareOnLoggedIn) {
        // Cleared first, so one request to share leads to one Share and the next login does not
        // repeat it.
        IsShareOnLoggedIn = false;
        Share();
    }
    auto self = selfAs<FBMainMenu>();
    // The picture may arrive after the hub is destroyed, hence the alive test before the member
    // call.
    LoadPictureAPI(Util::GetPictureURL("me", 128, 128), [self](const FriendPicture& pic) {
        if (self.alive()) self->MyPictureCallback(pic);
    });
}

void FBMainMenu::OnHideGame(bool isGameShown) {
    Util::Log("OnHideGame");
    pf::setTimeScale(isGameShown ? 1.0f : 0.0f);
}

void FBMainMenu::Share() {
    int levels = LController::totallevels;
    auto best = pf::prefs::getIntArray(StoreManager::BEST_SCORES, levels, 0);
    int level = VeskLevelParserXML::currentLevel;
    // Levels count from 1 and the array from 0, so level 3 reads best[2]. A level outside the
    // array leaves the previous sharedText in place.
    if (level >= 1 && level <= static_cast<int>(best.size()))
        sharedText = "My Score is " + std::to_string(best[static_cast<size_t>(level - 1)]);
}

// ---- pause and tournament area ----

void FBMainMenu::makeGamePause() { startRoutine(makeGamePause(1.0f)); }

pf::Routine FBMainMenu::makeGamePause(float f) {
    pf::log::info("game pause true : ");
    GameManager::gamePaused = true;
    co_await pf::seconds(f);
    pf::log::info("game pause false : ");
    GameManager::gamePaused = false;
    if (levelRecord().showhelp != 0) {
        // Looked up after the wait, so the timer started belongs to whatever level object exists
        // by then, if there is one.
        if (auto wc = pf::findObjectOfType<WinningConditions>()) wc->StartTimer();
    }
}

bool FBMainMenu::IsInTournamentArea(pf::Vec2 p) const {
    // On a screen 1920 wide with the default width of 512, the area starts just right of x 1408.
    return p.x > static_cast<float>(pf::screenWidth() - tournamentWidth);
}

void FBMainMenu::ScrollTournament(float delta) {
    scrollPosition.y += delta;
    // A length of 1000 on a screen 720 high allows scrolling up to 280. A length of 500 gives
    // -220, and since the check against 0 comes last, the position still ends at 0.
    float top = tournamentLength - static_cast<float>(pf::screenHeight());
    if (scrollPosition.y > top) scrollPosition.y = top;
    if (scrollPosition.y < 0) scrollPosition.y = 0;
}
