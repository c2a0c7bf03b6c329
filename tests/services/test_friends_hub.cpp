/*
 * Follows friends and requests from a fake service through the hub into pop-up tiles, tick lists,
 * the request counter and the messages sent back. A test usually fills the fake, builds the hub's
 * scene objects, delivers the service's answers, and only then opens a pop-up; changing the fake
 * after delivery would come too late. Ticked ids, handled requests, the active tab and the "pop-up
 * open" flag are statics of FBMainMenu, so they are shared by all hubs and can be set or read
 * directly. Tiles put their ids into those lists, and the send, accept and ask buttons act on
 * whatever the lists hold at that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/Buttonlives.h"
#include "economy/CountTimer.h"
#include "engine/GameManager.h"
#include "engine/LevelRecord.h"
#include "friends_fixture.h"
#include "front_end/menuScript.h"
#include "platform/backend/headless/headless.h"
#include "platform/core.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/friends_popups.h"
#include "scenes/scenes.h"
#include "screen_services/onMouseDownFun.h"
#include "services/FBMainMenu.h"
#include "services/FriendsLists.h"
#include "services/FriendsPopupButtons.h"
#include "services/FriendsServiceAdapter.h"
#include "support/fakes.h"

namespace {

using pf::GameObject;
using pf::Ref;

// An object marked for destruction can still be listed under its parent, so it is skipped here;
// otherwise a count taken right after a list was emptied would include the old tiles.
std::vector<Ref<GameObject>> tilesOf(const Ref<GameObject>& area) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < area->childCount(); ++i)
        if (!area->child(i)->destroyPending()) out.push_back(area->child(i));
    return out;
}

TEST_F(FriendsFixture, NobodySignedInShowsNoFriendsAndAnEmptyRequestsPopup) {
    // The fixture's fake has friends and requests by default, as the later tests show. Being
    // signed out is what leaves the hub with none.
    fake->isLoggedIn = false;
    buildHolder();
    deliver();
    int opened = 0;
    // Counts openings of the friends pop-up. Without friends, OpenPopup only logs: it raises no
    // event and leaves the open flag alone.
    FBMainMenu::PopupEvent.subscribe([&] { ++opened; });
    pf::log::Capture log;
    hub()->OpenPopup();
    EXPECT_TRUE(log.contains("No Friends found"));
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(FBMainMenu::IsFBPopupOpened);
    EXPECT_EQ(hub()->NoOfRequests(), 0);
    EXPECT_EQ(pf::find("FBMessageButton/FBMessageCount")->getComponent<pf::TextLabel>()->text, "0");

    ASSERT_TRUE(pf::input::clickObject("FBMessageButton"));
    pf::stepFrames(2);
    // Unlike the friends pop-up, the requests pop-up opens even with nothing to list. Both set the
    // same open flag.
    ASSERT_TRUE(hub()->RequestPopup);
    EXPECT_TRUE(FBMainMenu::IsFBPopupOpened);
    auto tabs = hub()->RequestPopup->getComponentInChildren<TabSelector>(true);
    EXPECT_EQ(tilesOf(tabs->ScrollAreas[0]).size(), 0u);
    EXPECT_EQ(tilesOf(tabs->ScrollAreas[1]).size(), 0u);
}

TEST_F(FriendsFixture, FriendTilesLieInTwoColumns) {
    buildHolder();
    deliver();
    hub()->OpenPopup();
    // Tab 0 lists everybody, five invitable friends and then the three who play; tab 1 lists only
    // those three.
    auto all = tilesOf(hub()->ScrollAreas[0]);
    auto playing = tilesOf(hub()->ScrollAreas[1]);
    ASSERT_EQ(all.size(), 8u);
    ASSERT_EQ(playing.size(), 3u);
    // Tile i goes into column i % 2 and row i / 2, with rows 0.8 apart. Tile 5, for example, lies
    // at x = -2.5 and y = -1.6.
    const float rows[] = {0, 0, -0.8f, -0.8f, -1.6f, -1.6f, -2.4f, -2.4f};
    for (size_t i = 0; i < all.size(); ++i) {
        auto p = all[i]->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, i % 2 == 0 ? 0.0f : -2.5f) << i;
        EXPECT_NEAR(p.y, rows[i], 1e-5) << i;
        EXPECT_FLOAT_EQ(p.z, 5) << i;
        auto entry = all[i]->getComponent<GetImage>();
        EXPECT_TRUE(entry->IsExistedInAll);
        EXPECT_EQ(entry->IsAnInvite, i < 5) << i;  // the invitable friends first, then those who play
    }
    EXPECT_NEAR(playing[2]->transform().localPosition().y, -0.8f, 1e-5);
    // IsExistedInAll tells a tile of tab 0 from one of tab 1, and so which list its tick belongs
    // to: InvitionIds for tab 0, AskLifeIds for tab 1.
    EXPECT_FALSE(playing[0]->getComponent<GetImage>()->IsExistedInAll);
    // Every tile starts ticked: all eight ids on tab 0, the three players on tab 1.
    pf::step();
    EXPECT_EQ(FBMainMenu::InvitionIds.size(), 8u);
    EXPECT_EQ(FBMainMenu::AskLifeIds.size(), 3u);
    EXPECT_TRUE(FBMainMenu::IsFBPopupOpened);
}

TEST_F(FriendsFixture, ReopeningBuildsNoTilesAndTicksThemAgain) {
    buildHolder();
    deliver();
    hub()->OpenPopup();
    pf::step();
    int opened = 0;
    // Subscribed after the first opening, so the count covers only the second one.
    FBMainMenu::PopupEvent.subscribe([&] { ++opened; });
    // A planted id that belongs to no tile. If reopening only added ticks and did not empty the
    // list first, it would still be there and the size would be 9.
    FBMainMenu::InvitionIds.push_back("stale");
    hub()->OpenPopup();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(tilesOf(hub()->ScrollAreas[0]).size(), 8u);
    EXPECT_EQ(FBMainMenu::InvitionIds.size(), 8u);  // emptied, then refilled once by the ticks
    EXPECT_EQ(std::count(FBMainMenu::InvitionIds.begin(), FBMainMenu::InvitionIds.end(), "stale"), 0);
}

TEST_F(FriendsFixture, RequestsGoToTheirTabs) {
    fake->requests.push_back({"r9", "f1", "Ann", "askLife", ""});
    buildHolder();
    deliver();
    // Marked as handled after delivery, so the hub already holds r9 and ShowRequests itself has to
    // leave it out. Without that, tab 0 would show two tiles instead of one.
    FBMainMenu::RemovedRequestIDS.push_back("r9");
    hub()->ShowRequests();
    auto tabs = hub()->RequestPopup->getComponentInChildren<TabSelector>(true);
    auto asked = tilesOf(tabs->ScrollAreas[0]);
    auto gave = tilesOf(tabs->ScrollAreas[1]);
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(gave.size(), 1u);
    auto a = asked[0]->getComponent<Request>();
    EXPECT_EQ(a->InfoText->text, "Asked for Life");
    EXPECT_EQ(a->RequestID, "r1");
    EXPECT_TRUE(a->IsExistedToSent);
    auto g = gave[0]->getComponent<Request>();
    EXPECT_EQ(g->InfoText->text, "Gave you a Life");
    EXPECT_EQ(g->RequestID, "r2");
    EXPECT_FALSE(g->IsExistedToSent);
    // A request for a life goes to the send list and a gift to the accept list. The tiles start
    // ticked, and the ids are present without a frame in between.
    EXPECT_EQ(FBMainMenu::SendRequestIds, std::vector<std::string>{"r1"});
    EXPECT_EQ(FBMainMenu::AcceptRequestIds, std::vector<std::string>{"r2"});
}

TEST_F(FriendsFixture, NamesAreCutByCharacters) {
    struct Case {
        std::string name, tile, request;
    };
    // A friend tile keeps 8 characters and a request tile 10, so the nine letters of "Alexandra"
    // are cut on the first and whole on the second. A multi-byte UTF-8 sequence counts as one
    // character: the name of nine three-byte characters keeps 24 bytes on the friend tile. Cutting
    // at 8 bytes would split its third character.
    const std::vector<Case> cases = {
        {"Bartholomew", "Bartholo", "Bartholome"},
        {"Alexandra", "Alexandr", "Alexandra"},
        {"Jan", "Jan", "Jan"},
        {"Zo\xC3\xAB-Fran\xC3\xA7oise", "Zo\xC3\xAB-Fran", "Zo\xC3\xAB-Fran\xC3\xA7o"},
        {"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE5\xB0\x8F"
         "\xE6\x98\x8E",
         "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE5\xB0\x8F",
         "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE5\xB0\x8F"
         "\xE6\x98\x8E"},
        {"Abcdefghij", "Abcdefgh", "Abcdefghij"},
    };
    // The fixture's own people are removed so that tile i matches case i on both lists.
    fake->friends.clear();
    fake->invitable.clear();
    fake->requests.clear();
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case is both a friend and the sender of a request, so one name is seen at both
        // lengths.
        std::string id = "n" + std::to_string(i);
        fake->friends.push_back({id, cases[i].name, ""});
        fake->requests.push_back({"q" + std::to_string(i), id, cases[i].name, "askLife", ""});
    }
    buildHolder();
    deliver();
    hub()->OpenPopup();
    hub()->ShowRequests();
    auto playing = tilesOf(hub()->ScrollAreas[1]);
    auto tabs = hub()->RequestPopup->getComponentInChildren<TabSelector>(true);
    auto asked = tilesOf(tabs->ScrollAreas[0]);
    ASSERT_EQ(playing.size(), cases.size());
    ASSERT_EQ(asked.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(playing[i]->getComponent<GetImage>()->NameText->text, cases[i].tile) << i;
        EXPECT_EQ(asked[i]->getComponent<Request>()->NameText->text, cases[i].request) << i;
    }
}

TEST_F(FriendsFixture, ThreeGiftsAtFourLivesGiveFiveAndClose) {
    // Three gifts and one request for a life. Only the gifts may be used up by accepting; "a1"
    // must remain and is the 1 on the counter at the end.
    fake->requests = {{"g1", "f1", "Ann", "life", ""},
                      {"g2", "f2", "Bo", "life", ""},
                      {"g3", "f3", "Cy", "life", ""},
                      {"a1", "f4", "Di", "askLife", ""}};
    pf::prefs::setInt(CountTimer::kLivesKey, 4);
    buildHolder();
    deliver();
    ASSERT_TRUE(pf::input::clickObject("FBMessageButton"));
    pf::stepSeconds(0.6);
    ASSERT_TRUE(hub()->RequestPopup);
    ASSERT_TRUE(pf::input::clickObject("RequestsTab1"));
    pf::stepFrames(2);
    EXPECT_EQ(FBMainMenu::ActiveRequestsList, 1);
    // A copy of the handle, so that the object can still be asked about once the hub has closed
    // it.
    auto popup = hub()->RequestPopup;
    hub()->SendOrAcceptLives();
    // Lives stop at 5: 4 + 3 gives 5 and not 7. All three gifts still count as handled and are
    // deleted at the service, including those that added nothing.
    EXPECT_EQ(pf::prefs::getInt(CountTimer::kLivesKey, 0), 5);
    EXPECT_EQ(FBMainMenu::RemovedRequestIDS, (std::vector<std::string>{"g1", "g2", "g3"}));
    EXPECT_EQ(fake->deleted, (std::vector<std::string>{"g1", "g2", "g3"}));
    // The pop-up is gone, and the open flag cleared, only after this frame.
    pf::step();
    EXPECT_FALSE(popup.alive());
    EXPECT_FALSE(FBMainMenu::IsFBPopupOpened);
    EXPECT_EQ(pf::find("FBMessageButton/FBMessageCount")->getComponent<pf::TextLabel>()->text, "1");
}

TEST_F(FriendsFixture, NothingAcceptedKeepsThePopupOpen) {
    fake->requests = {{"g1", "f1", "Ann", "life", ""}};
    buildHolder();
    deliver();
    hub()->ShowRequests();
    pf::step();
    // The active tab decides what SendOrAcceptLives does: 0 sends lives, 1 accepts them. Setting
    // it here replaces a click on the tab.
    FBMainMenu::ActiveRequestsList = 1;
    // Both lists are emptied as if every tile had been unticked, because tiles tick themselves
    // when they are built.
    FBMainMenu::AcceptLifeIds.clear();
    FBMainMenu::AcceptRequestIds.clear();
    hub()->SendOrAcceptLives();
    pf::step();
    EXPECT_TRUE(hub()->RequestPopup.alive());
    EXPECT_TRUE(FBMainMenu::IsFBPopupOpened);  // cleared only when the pop-up goes
}

TEST_F(FriendsFixture, LivesAreSentOnce) {
    fake->requests = {{"a1", "f1", "Ann", "askLife", ""}, {"a2", "f2", "Bo", "askLife", ""}};
    buildHolder();
    deliver();
    hub()->ShowRequests();
    pf::step();
    EXPECT_EQ(hub()->NoOfRequests(), 2);
    hub()->SendOrAcceptLives();
    // The second call finds no ids left, so it sends nothing. The first had put both friends into
    // a single message.
    hub()->SendOrAcceptLives();
    pf::step();
    ASSERT_EQ(fake->sent.size(), 1u);
    EXPECT_EQ(fake->sent[0].to, (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(fake->sent[0].kind, "life");
    EXPECT_TRUE(FBMainMenu::SendLifeIds.empty());
    auto tabs = hub()->RequestPopup->getComponentInChildren<TabSelector>(true);
    EXPECT_EQ(tilesOf(tabs->ScrollAreas[0]).size(), 0u);
    EXPECT_TRUE(hub()->RequestPopup.alive());  // sending leaves the pop-up open
    // Requests answered by sending a life count as handled at once, so the counter falls from 2 to
    // 0 without a new answer from the service.
    EXPECT_EQ(hub()->NoOfRequests(), 0);
}

TEST_F(FriendsFixture, TheCounterLeavesOutHandledRequestsOnceTheServiceAnswered) {
    buildHolder();
    // Written straight into the hub, so there are requests but no answer from the service is on
    // record. The fields are the sender's name, the sender's id, the kind and the request's id.
    hub()->requestsDetails =
        std::vector<RequestData>{{"Ann", "f1", "Life", "r1"}, {"Bo", "f2", "GiftLife", "r2"}};
    hub()->DeleteRequest(std::vector<std::string>{"r1"});
    EXPECT_EQ(hub()->NoOfRequests(), 2);  // no answer from the service yet
    hub()->recentFBRequestsResult = "requests 2";
    EXPECT_EQ(hub()->NoOfRequests(), 1);
    hub()->DeleteRequest(std::vector<std::string>{"r1"});
    // The repeated delete records "r1" a second time, yet the count stays at 1. The counter
    // therefore looks up each request in the handled list; subtracting the list's length would
    // give 2 - 2 = 0.
    EXPECT_EQ(FBMainMenu::RemovedRequestIDS.size(), 2u);
    EXPECT_EQ(hub()->NoOfRequests(), 1);
    EXPECT_EQ(pf::find("FBMessageButton/FBMessageCount")->getComponent<pf::TextLabel>()->text, "1");
}

TEST_F(FriendsFixture, ASecondHubKeepsTheHandledRequests) {
    fake->requests = {{"g1", "f1", "Ann", "life", ""}};
    pf::prefs::setInt(CountTimer::kLivesKey, 3);
    buildHolder();
    deliver();
    hub()->ShowRequests();
    FBMainMenu::ActiveRequestsList = 1;
    hub()->SendOrAcceptLives();
    EXPECT_EQ(pf::prefs::getInt(CountTimer::kLivesKey, 0), 4);
    pf::step();

    // A scene that holds a hub makes another one.
    auto second = GameObject::create("FBMainMenu2")->addComponent<FBMainMenu>();
    // This hub is made bare, without the fixture's set-up, so the names of its prefabs have to be
    // given before it can show anything.
    second->FriendRequestPrefab = "RequestTile";
    second->RequestListPopupPrefab = "RequestsPopup";
    // The handled list is static, and creating another hub must not empty it.
    EXPECT_EQ(FBMainMenu::RemovedRequestIDS, std::vector<std::string>{"g1"});
    // The same gift again, as if the service still listed it. It is left out as handled, so
    // nothing is ticked and accepting keeps the lives at 4 instead of raising them to 5.
    second->requestsDetails = std::vector<RequestData>{{"Ann", "f1", "GiftLife", "g1"}};
    second->ShowRequests();
    EXPECT_TRUE(FBMainMenu::AcceptLifeIds.empty());
    FBMainMenu::ActiveRequestsList = 1;
    second->SendOrAcceptLives();
    EXPECT_EQ(pf::prefs::getInt(CountTimer::kLivesKey, 0), 4);

    // Both hubs hear an ask-life press; the friends get one request.
    FBMainMenu::ActiveFriendsList = 1;
    FBMainMenu::AskLifeIds = {"p0"};
    AskLives::AskLifeEvent.raise();
    pf::step();
    ASSERT_EQ(fake->sent.size(), 1u);
    EXPECT_EQ(fake->sent[0].kind, "askLife");
}

TEST_F(FriendsFixture, ABareHubBuildsNothing) {
    auto hub = FBMainMenu::Instance();
    ASSERT_TRUE(hub);
    // Asking for the instance when there is none creates the hub on a nameless object that
    // survives scene loads; asking again returns the same hub.
    EXPECT_TRUE(hub->gameObject().name().empty());
    EXPECT_TRUE(hub->gameObject().keptAcrossLoads());
    EXPECT_EQ(FBMainMenu::Instance(), hub);
    // Friends are delivered first, so what stops both openings is the missing pop-up and not an
    // empty list.
    deliver();
    pf::log::Capture log;
    hub->OpenPopup();
    hub->ShowRequests();
    EXPECT_EQ(log.count("no pop-up"), 2);
    EXPECT_FALSE(FBMainMenu::IsInstantiatedFriendsListPopup);
    EXPECT_FALSE(hub->RequestPopup);
}

TEST_F(FriendsFixture, TheCounterOpensOnePopupAtATime) {
    fake->requests = {{"a1", "f1", "Ann", "askLife", ""}};
    buildHolder();
    deliver();
    ASSERT_TRUE(pf::input::clickObject("FBMessageButton"));
    pf::stepFrames(2);
    auto first = hub()->RequestPopup;
    pf::log::Capture log;
    // Called directly, so the press reaches the button whether or not the open pop-up lies over
    // it. The handler runs, as its log line shows, but keeps the existing pop-up.
    pf::find("FBMessageButton")->getComponent<FBMessageButton>()->onPointerDown();
    EXPECT_TRUE(log.contains("Fb messages clicked"));
    EXPECT_EQ(hub()->RequestPopup, first);
    // The accept look on tab 1, the send look back on tab 0.
    pf::stepSeconds(0.6);
    auto look = LivesHandler::CurrentObj.ref();
    ASSERT_TRUE(look);
    EXPECT_EQ(look->sprite, "button_green");
    ASSERT_TRUE(pf::input::clickObject("RequestsTab1"));
    pf::stepFrames(2);
    EXPECT_EQ(look->sprite, "button_orange");
    ASSERT_TRUE(pf::input::clickObject("RequestsTab0"));
    pf::stepFrames(2);
    EXPECT_EQ(look->sprite, "button_green");

    ASSERT_TRUE(pf::input::clickObject("RequestsClose"));
    pf::stepFrames(2);
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(FBMainMenu::IsFBPopupOpened);
    ASSERT_TRUE(pf::input::clickObject("FBMessageButton"));
    pf::stepFrames(2);
    EXPECT_TRUE(hub()->RequestPopup.alive());
    // Closing destroyed the first requests pop-up, so the next click builds a new object.
    EXPECT_FALSE(hub()->RequestPopup == first);
}

TEST_F(FriendsFixture, TheFriendsPopupClosesUpwardsAndKeepsItsTiles) {
    buildHolder();
    deliver();
    hub()->OpenPopup();
    // Within 0.6 s the pop-up has slid to its place at y = 0. Closing takes it to y = 30 in the
    // same time and, unlike the requests pop-up, does not destroy it.
    pf::stepSeconds(0.6);
    auto popup = pf::find("FriendsPopup");
    EXPECT_NEAR(popup->transform().position().y, 0, 1e-3);
    EXPECT_TRUE(pf::findIncludingInactive("FriendsPopup/FriendsContent/ScrollCamera")->activeSelf());
    ASSERT_TRUE(pf::input::clickObject("FriendsClose"));
    pf::stepSeconds(0.6);
    EXPECT_NEAR(popup->transform().position().y, 30, 1e-3);
    EXPECT_FALSE(FBMainMenu::IsFBPopupOpened);
    // The plain find is not enough here, since closing switches this camera off.
    EXPECT_FALSE(pf::findIncludingInactive("FriendsPopup/FriendsContent/ScrollCamera")->activeSelf());
    EXPECT_EQ(tilesOf(hub()->ScrollAreas[0]).size(), 8u);
}

TEST_F(FriendsFixture, AskingForLivesGoesToTheTickedFriends) {
    buildHolder();
    deliver();
    hub()->OpenPopup();
    pf::stepSeconds(0.6);
    // The ask button works on the active tab's ticks. Tab 1 holds the three friends who play, all
    // ticked from the start, hence three recipients.
    ASSERT_TRUE(pf::input::clickObject("FriendsTab1"));
    pf::stepFrames(2);
    ASSERT_TRUE(pf::input::clickObject("AskLivesBtn"));
    pf::stepFrames(2);
    ASSERT_EQ(fake->sent.size(), 1u);
    EXPECT_EQ(fake->sent[0].kind, "askLife");
    EXPECT_EQ(fake->sent[0].to.size(), 3u);
    // With nobody ticked the button only logs, and the number of messages sent stays at 1.
    FBMainMenu::AskLifeIds.clear();
    pf::log::Capture log;
    ASSERT_TRUE(pf::input::clickObject("AskLivesBtn"));
    pf::stepFrames(2);
    EXPECT_TRUE(log.contains("No Asklife ids"));
    EXPECT_EQ(fake->sent.size(), 1u);
}

TEST_F(FriendsFixture, TheMapsConnectButtonOpensThePopupOnlyWithFriends) {
    // The scenes have to be registered before one can be loaded by name.
    scenes::registerAll();
    for (bool signedIn : {false, true}) {
        fake->isLoggedIn = signedIn;
        ASSERT_TRUE(pf::loadSceneNow("levelSelection"));
        deliver();
        pf::stepSeconds(2);
        EXPECT_EQ(pf::find("fbmessagesCount")->getComponent<pf::TextLabel>()->text, signedIn ? "2" : "0");
        ASSERT_TRUE(pf::input::clickObject("livesStrip"));
        pf::stepSeconds(2);
        pf::log::Capture log;
        ASSERT_TRUE(pf::input::clickObject("getMoreLivesConnectBtn"));
        pf::stepSeconds(1);
        EXPECT_EQ(log.contains("No Friends found"), !signedIn);
        EXPECT_EQ(FBMainMenu::IsFBPopupOpened, signedIn);
        // 30 is the height at which the pop-up waits while closed, so signed out it must not have
        // moved.
        EXPECT_NEAR(pf::find("FriendsPopup")->transform().position().y, signedIn ? 0 : 30, 1e-3);
        // The level scene's dispatcher holds presses while a friends pop-up is open.
        ASSERT_TRUE(onMouseDownFun::services.friendsPopupOpen);
        EXPECT_EQ(onMouseDownFun::services.friendsPopupOpen(), signedIn);
    }
}

TEST_F(FriendsFixture, TheTitleAsksForRequestsAndTheLivesButtonRecounts) {
    buildHolder();
    auto count = pf::find("FBMessageButton/FBMessageCount")->getComponent<pf::TextLabel>();
    EXPECT_EQ(count->text, "0");
    ASSERT_TRUE(menuScript::services.refreshFriendRequests);
    menuScript::services.refreshFriendRequests();
    pf::step();
    EXPECT_EQ(hub()->NoOfRequests(), 2);  // the invitation is not a request the hub shows
    EXPECT_EQ(count->text, "2");
    // Written directly into the list, which does not touch the label. The label goes from 2 to 1
    // only when the hook recounts.
    FBMainMenu::RemovedRequestIDS.push_back("r1");
    ASSERT_TRUE(Buttonlives::services.refreshRequestCounter);
    Buttonlives::services.refreshRequestCounter();
    EXPECT_EQ(count->text, "1");
}

TEST_F(FriendsFixture, APopupAskedForBeforeTheFriendsArriveOpensOnceTheyDo) {
    buildHolder();
    // With this flag set, an opening that fails for lack of friends is remembered. It is carried
    // out once the friends are in, and the flag is then cleared.
    FBMainMenu::OpenPopupOnLoggedIn = true;
    pf::log::Capture log;
    hub()->OpenPopup();
    EXPECT_EQ(log.count("No Friends found"), 1);
    FriendsServiceAdapter::refresh();
    pf::stepSeconds(1.1);
    EXPECT_TRUE(FBMainMenu::IsInstantiatedFriendsListPopup);
    EXPECT_TRUE(FBMainMenu::IsFBPopupOpened);
    EXPECT_FALSE(FBMainMenu::OpenPopupOnLoggedIn);
    // Two more seconds show that no further attempt is made: the line is still logged just once.
    pf::stepSeconds(2);
    EXPECT_EQ(log.count("No Friends found"), 1);
}

TEST_F(FriendsFixture, RequestTilesShowTheSendersPicture) {
    buildHolder();
    deliver();
    hub()->OpenPopup();  // asks for the pictures of the friends who play
    pf::stepFrames(3);
    // Checked before the lookup below, because operator[] would insert an empty entry for a
    // missing id.
    ASSERT_EQ(FBMainMenu::friendImages.count("p0"), 1u);
    // Opened after the pictures have arrived, so the tile can take its sender's picture from the
    // hub's store, which is keyed by friend id.
    hub()->ShowRequests();
    auto req = hub()->RequestPopup->getComponentInChildren<Request>(true);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->ProfilePic->sprite, FBMainMenu::friendImages["p0"]);
}

}  // namespace
