/*
 * Covers the lists inside the friends and requests pop-ups, then the helpers behind them: picture
 * loading, reading raw entries, building picture paths, sharing and pausing. The pop-up tests fill
 * the fake service, build the hub, deliver and open, and then act through clicks or pointer events
 * with frames stepped in between. Scroll bounds depend on how many tiles the active tab has, and
 * switching tabs swaps the scrolled area along with its bounds. The FriendsUtil tests need no
 * scene and call the static helpers directly, though some of these write to FBMainMenu's shared
 * lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "friends_fixture.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/log.h"

namespace {

using pf::GameObject;
using pf::Ref;

// Replaces both of the fake's lists, so tab 0 gets exactly total tiles and tab 1 none. It must run
// before the service's answers are delivered.
void addInvitable(pf::device::FakeFriendsService& fake, int total) {
    fake.invitable.clear();
    fake.friends.clear();
    for (int i = 0; i < total; ++i)
        fake.invitable.push_back(
            {"f" + std::to_string(i), "F" + std::to_string(i), "https://pics.example/f.png"});
}

// Tile count -> the list's upper scroll bound.
class FriendListBounds : public FriendsFixture,
                         public ::testing::WithParamInterface<std::pair<int, float>> {};

// Twelve tiles fit without scrolling, and each further one adds 0.5 to the upper bound: 13 tiles
// give 0.5, and 20 give 8 * 0.5 = 4.
TEST_P(FriendListBounds, FollowTheTileCount) {
    const auto [n, upper] = GetParam();
    addInvitable(*fake, n);
    buildHolder();
    deliver();
    hub()->OpenPopup();
    auto scroll = pf::find("FriendsPopup")->getComponent<Scroll>();
    EXPECT_FLOAT_EQ(scroll->BoundsInY.x, 0) << n;
    EXPECT_FLOAT_EQ(scroll->BoundsInY.y, upper) << n;
    EXPECT_EQ(scroll->ScrollArea, hub()->ScrollAreas[0]);
    // The pop-up opens on tab 0, so the other list has to be switched off.
    EXPECT_FALSE(hub()->ScrollAreas[1]->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Tiles, FriendListBounds,
                         ::testing::Values(std::pair{12, 0.0f}, std::pair{13, 0.5f}, std::pair{20, 4.0f}));

// Asking requests -> the list's upper bound when it opens.
class RequestBounds : public FriendsFixture, public ::testing::WithParamInterface<std::pair<int, float>> {};

// The bound is worked out once at opening and again at a tab switch, with different results: six
// requests open with 1.05 and get 1.5 on coming back to tab 0. Five requests need no scrolling in
// either case.
TEST_P(RequestBounds, AtOpeningAndAfterATabSwitch) {
    const auto [n, opening] = GetParam();
    fake->requests.clear();
    for (int i = 0; i < n; ++i)
        fake->requests.push_back({"a" + std::to_string(i), "p0", "Player0", "askLife", ""});
    // One gift gives tab 1 a single tile, so its bound is 0 for both parameters.
    fake->requests.push_back({"g", "p1", "Player1", "life", ""});
    buildHolder();
    deliver();
    hub()->ShowRequests();
    auto scroll = hub()->RequestPopup->getComponent<Scroll>();
    EXPECT_NEAR(scroll->BoundsInY.y, opening, 1e-5) << n;
    pf::stepSeconds(0.6);
    ASSERT_TRUE(pf::input::clickObject("RequestsTab1"));
    pf::stepFrames(2);
    EXPECT_FLOAT_EQ(scroll->BoundsInY.y, 0) << n;
    ASSERT_TRUE(pf::input::clickObject("RequestsTab0"));
    pf::stepFrames(2);
    EXPECT_NEAR(scroll->BoundsInY.y, n > 5 ? 1.5f : 0.0f, 1e-5) << n;
    EXPECT_EQ(scroll->ScrollArea,
              hub()->RequestPopup->getComponentInChildren<TabSelector>(true)->ScrollAreas[0]);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestBounds, ::testing::Values(std::pair{5, 0.0f}, std::pair{6, 1.05f}));

TEST_F(FriendsFixture, TabsSwitchListsAndPressTheButton) {
    buildHolder();
    deliver();
    hub()->OpenPopup();
    pf::stepSeconds(0.6);
    auto tab0 = pf::find("FriendsTab0");
    auto tab1 = pf::find("FriendsTab1");
    // Taken from tab 0 but also compared with tab 1 below, so both tabs must start at the same
    // scale.
    auto scale = tab0->transform().localScale();
    // Pressed without a release, so that a press look, if there were one, would still be visible
    // after the frame.
    ASSERT_TRUE(pf::input::pressObject("FriendsTab0"));  // already open: nothing, not even the press look
    pf::step();
    EXPECT_FLOAT_EQ(tab0->transform().localScale().x, scale.x);
    // The pointer has to be let go before the next click can start from a fresh press.
    pf::input::injectPointerRelease();
    pf::step();

    ASSERT_TRUE(pf::input::clickObject("FriendsTab1"));
    pf::step();
    EXPECT_EQ(FBMainMenu::ActiveFriendsList, 1);
    // A press shrinks the tab to 0.9 of its size, and 0.3 s later it is back at exactly the old
    // scale.
    EXPECT_NEAR(tab1->transform().localScale().x, scale.x * 0.9f, 1e-5);
    EXPECT_FALSE(hub()->ScrollAreas[0]->activeSelf());
    EXPECT_TRUE(hub()->ScrollAreas[1]->activeSelf());
    EXPECT_EQ(pf::find("FriendsPopup")->getComponent<Scroll>()->ScrollArea, hub()->ScrollAreas[1]);
    pf::stepSeconds(0.3);
    EXPECT_FLOAT_EQ(tab1->transform().localScale().x, scale.x);
}

TEST_F(FriendsFixture, SelectAllFlipsOneTab) {
    buildHolder();
    deliver();
    hub()->OpenPopup();
    pf::stepSeconds(0.6);
    auto label = pf::find("SelectAllBtn/SelectAllLabel")->getComponent<pf::TextLabel>();
    // The label starts without a space, while the text set by the second press below has one. The
    // checks compare the exact text.
    EXPECT_EQ(label->text, "DeselectAll");
    ASSERT_EQ(FBMainMenu::InvitionIds.size(), 8u);

    ASSERT_TRUE(pf::input::clickObject("SelectAllBtn"));
    pf::stepFrames(2);
    EXPECT_EQ(label->text, "Select All");
    // One press unticks the eight tiles of the active tab and empties its list; the next one ticks
    // them all and fills the list again.
    EXPECT_TRUE(FBMainMenu::InvitionIds.empty());
    for (auto& e : hub()->ScrollAreas[0]->getComponentsInChildren<GetImage>()) EXPECT_FALSE(e->IsSelected);
    EXPECT_EQ(FBMainMenu::AskLifeIds.size(), 3u);  // the other tab is untouched

    ASSERT_TRUE(pf::input::clickObject("SelectAllBtn"));
    pf::stepFrames(2);
    EXPECT_EQ(label->text, "Deselect All");
    EXPECT_EQ(FBMainMenu::InvitionIds.size(), 8u);
    for (auto& e : hub()->ScrollAreas[0]->getComponentsInChildren<GetImage>()) EXPECT_TRUE(e->IsSelected);
}

TEST_F(FriendsFixture, TicksAddAnIdOnceAndTakeItOut) {
    buildHolder();
    deliver();
    hub()->OpenPopup();
    pf::stepSeconds(0.6);
    auto tile = hub()->ScrollAreas[0]->child(0);
    auto tick = tile->findChild("TickArea")->getComponent<SelectThis>();
    const std::string id = tile->getComponent<GetImage>()->ID;
    // Every tile starts ticked, so the first click takes the id out and the second puts it back.
    tick->onPointerClick();
    EXPECT_EQ(std::count(FBMainMenu::InvitionIds.begin(), FBMainMenu::InvitionIds.end(), id), 0);
    EXPECT_FALSE(tile->findChild("TickArea/Tick")->activeSelf());
    tick->onPointerClick();
    // Ticks the list once more while this tile is already ticked. The count of 1 shows that an id
    // already listed is not added again.
    hub()->MakeListSelected();
    EXPECT_EQ(std::count(FBMainMenu::InvitionIds.begin(), FBMainMenu::InvitionIds.end(), id), 1);

    hub()->ShowRequests();
    auto req = hub()->RequestPopup->getComponentInChildren<Request>(true);
    auto rtick = req->gameObject().findChild("TickArea")->getComponent<SelectRequest>();
    rtick->onPointerClick();
    // One tick on a request tile controls two lists, the request's id and the sender's id, and
    // both must change together.
    EXPECT_TRUE(FBMainMenu::SendRequestIds.empty());
    EXPECT_TRUE(FBMainMenu::SendLifeIds.empty());
    rtick->onPointerClick();
    EXPECT_EQ(FBMainMenu::SendRequestIds, std::vector<std::string>{"r1"});
}

TEST_F(FriendsFixture, DraggingMovesTheListWithinItsBoundsAndStopsOnRelease) {
    // With 20 tiles the upper bound is 4, the limit used in the checks below.
    addInvitable(*fake, 20);
    buildHolder();
    deliver();
    hub()->OpenPopup();
    pf::stepSeconds(0.6);
    auto list = hub()->ScrollAreas[0];
    auto zone = pf::input::screenPointOf("FriendsScrollZone");
    ASSERT_TRUE(zone.has_value());
    pf::Vec2 at{zone->x - 130, zone->y};  // between the columns' tick boxes
    pf::input::injectPointerDown(at);
    pf::step();
    ASSERT_TRUE(pf::find("FriendsPopup")->getComponent<Scroll>()->dragging());
    // The pointer travels 300 in ten steps, one per frame, so that the list sees a drag and not
    // one jump.
    for (int i = 1; i <= 10; ++i) {
        pf::input::injectPointerMove({at.x, at.y + 30.0f * static_cast<float>(i)});
        pf::step();
    }
    float y = list->transform().localPosition().y;
    EXPECT_GT(y, 0.5f);
    EXPECT_LE(y, 4.0f + 1e-4f);
    pf::input::injectPointerUp({at.x, at.y + 300});
    pf::step();
    // Further frames after the release would show any movement that goes on without the pointer.
    pf::stepFrames(5);
    EXPECT_FLOAT_EQ(list->transform().localPosition().y, y);  // no glide

    // The first round presses and the others move, ending 1600 above the starting point.
    for (int i = 1; i <= 40; ++i) {  // far past the top: held at the bound
        if (i == 1)
            pf::input::injectPointerDown(at);
        else
            pf::input::injectPointerMove({at.x, at.y + 40.0f * static_cast<float>(i)});
        pf::step();
    }
    EXPECT_NEAR(list->transform().localPosition().y, 4.0f, 1e-3);
    // Together with the check before it, this allows the list to stop slightly short of 4 but not
    // to go past it.
    EXPECT_LE(list->transform().localPosition().y, 4.0f + 1e-5f);
    pf::input::injectPointerUp({at.x, at.y});
    pf::step();
}

TEST_F(FriendsFixture, FriendPicturesComeOverHttpsOnly) {
    fake->invitable.clear();
    fake->friends = {{"ok", "Ok", "https://pics.example/ok.png"},
                     {"plain", "Plain", "http://pics.example/plain.png"},
                     {"missing", "Missing", "https://elsewhere.example/404.png"},
                     {"junk", "Junk", "https://junk.example/junk.png"}};
    // Three kinds of reply: a 200 whose body is not an image, a real PNG for addresses that begin
    // with the good host, and a 404 for the rest. Each request that gets this far is counted,
    // whatever the reply.
    pf::net::setResponder([this](const std::string& url) -> std::optional<pf::net::CannedReply> {
        ++pictureRequests;
        if (url.find("junk") != std::string::npos) return pf::net::CannedReply{200, "<html>no</html>", "", 1};
        if (url.rfind("https://pics.example/", 0) == 0) return pf::net::CannedReply{200, pngBytes(), "", 1};
        return pf::net::CannedReply{404, "", "", 1};
    });
    buildHolder();
    deliver();
    pf::log::Capture log;
    hub()->OpenPopup();
    pf::stepFrames(5);
    // Tab 1 is closed when the pop-up opens, so inactive objects have to be included in the
    // search.
    auto tiles = hub()->ScrollAreas[1]->getComponentsInChildren<GetImage>(true);
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0]->FriendImg->sprite.rfind("friend_picture_", 0), 0u);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(tiles[static_cast<size_t>(i)]->FriendImg->sprite, "avatar") << i;
    // The hub's own copies go through the service: only the good picture is kept.
    EXPECT_EQ(FBMainMenu::friendImages.size(), 1u);
    EXPECT_EQ(FBMainMenu::friendImages.count("ok"), 1u);
    // Each friend who plays has a tile on both tabs, and the hub asks once more.
    EXPECT_EQ(log.count("Friend picture not loaded"), 9);
    // A failure may be logged, but neither the picture's address nor the friend's name may appear
    // in the line.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("pics.example"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("Plain"), std::string::npos) << line.text;
    }
    // No http request ever left.
    EXPECT_EQ(pictureRequests, 9);

    // A picture that has arrived is not asked for again.
    int before = pictureRequests;
    hub()->AddProfilePic("ok");
    pf::stepFrames(3);
    EXPECT_EQ(pictureRequests, before);
}

TEST_F(FriendsFixture, TheUserPictureMakesTheUserReady) {
    fake->pictureUrl = "https://pics.example/me.png";
    buildHolder();
    deliver();
    // Puts the hub at the stage where it waits for the user's own data. The arrival of the picture
    // is then what moves it on to DONE.
    hub()->loadingState = FBMainMenu::LoadingState::WAITING_FOR_INITIAL_PLAYER_DATA;
    hub()->OnLoggedIn();
    pf::stepFrames(3);
    EXPECT_TRUE(hub()->haveUserPicture);
    EXPECT_FALSE(PlayerState::userPicture.empty());
    EXPECT_EQ(hub()->loadingState, FBMainMenu::LoadingState::DONE);
}

TEST(FriendsUtil, FriendListsReadEachIdOnce) {
    auto e = [](const std::string& id) { return RawEntry::friendEntry(id, "N" + id, "https://p/" + id); };
    // The flag is false for friends who play and true for invitable ones. The second "a" is
    // dropped here, and "b" is dropped from the next call because it already plays. The order of
    // the two calls therefore matters.
    Util::GetFriendList({e("a"), e("b"), e("a")}, false);
    Util::GetFriendList({e("b"), e("c")}, true);
    ASSERT_EQ(FBMainMenu::PlayingFriends.size(), 2u);
    EXPECT_EQ(FBMainMenu::PlayingFriends[1].ID, "b");
    EXPECT_EQ(FBMainMenu::PlayingFriends[1].ImageURL, "https://p/b");
    ASSERT_EQ(FBMainMenu::InvitableFriends.size(), 1u);
    EXPECT_EQ(FBMainMenu::InvitableFriends[0].ID, "c");
    EXPECT_EQ(FBMainMenu::AppFriendIds, (std::vector<std::string>{"a", "b"}));

    RawEntry broken;
    broken.set("id", std::string("d")).set("first_name", std::string("D"));  // no picture
    pf::log::Capture log;
    Util::GetFriendList({broken}, true);
    // The entry without a picture is skipped with one log line. The size is still 1, so the call
    // also keeps what earlier calls had read.
    EXPECT_EQ(FBMainMenu::InvitableFriends.size(), 1u);
    EXPECT_EQ(log.count("skipped"), 1);
}

TEST(FriendsUtil, PicturePaths) {
    // Options that are not given are left out of the query; those that are given come in the order
    // width, height, type, with the redirect part last.
    EXPECT_EQ(Util::GetPictureURL("x"), "/x/picture?g&redirect=false");
    EXPECT_EQ(Util::GetPictureURL("me", 128, 128), "/me/picture?g&width=128&height=128&redirect=false");
    EXPECT_EQ(Util::GetPictureURL("7", 64, std::nullopt, "square"),
              "/7/picture?g&width=64&type=square&redirect=false");
    // An id cannot change the path or the query.
    EXPECT_EQ(Util::GetPictureURL("../a?b&c"), "/..%2Fa%3Fb%26c/picture?g&redirect=false");
    // Reading the id back undoes the escaping, so even an id containing separators makes the round
    // trip.
    EXPECT_EQ(Util::IdOfPicturePath(Util::GetPictureURL("../a?b&c", 128, 128)), "../a?b&c");
    // A raw slash splits the id into two path parts, which is no picture path, so there is no
    // result.
    EXPECT_EQ(Util::IdOfPicturePath("/a/b/picture?g"), std::nullopt);
}

TEST(FriendsUtil, RandomFriendAndPictureObject) {
    // With a single entry the random choice can have only one outcome. The result is a flat map in
    // which the nested picture has become "image_url".
    auto only = RawEntry::friendEntry("z", "Zed", "https://p/z");
    for (int i = 0; i < 3; ++i) {
        auto f = Util::RandomFriend({only});
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ((*f)["id"], "z");
        EXPECT_EQ((*f)["first_name"], "Zed");
        EXPECT_EQ((*f)["image_url"], "https://p/z");
    }
    EXPECT_FALSE(Util::RandomFriend({}).has_value());
    EXPECT_EQ(Util::DeserializePictureURLObject(only.value("picture")), "https://p/z");
    // A value of the wrong type and a null value both give no result instead of an error.
    EXPECT_EQ(Util::DeserializePictureURLObject(only.value("first_name")), std::nullopt);
    EXPECT_EQ(Util::DeserializePictureURLObject(nullptr), std::nullopt);
}

TEST_F(FriendsFixture, NamesScoresAndTheTournamentArea) {
    buildHolder();
    FBMainMenu::PlayerNames["7"] = "Ann";
    pf::log::Capture log;
    EXPECT_EQ(hub()->GetPlayerName("7"), "Ann");
    // An unknown id gets the fallback name "Player" and one log line; a known id logs nothing.
    EXPECT_EQ(hub()->GetPlayerName("8"), "Player");
    EXPECT_EQ(log.count("No player name found with this UserId"), 1);

    RawEntry score;
    // The score may arrive as a number or as a string of digits, and both must be read.
    score.set("score", 42LL);
    EXPECT_EQ(FBMainMenu::getScoreFromEntry(score), 42);
    score.set("score", std::string("17"));
    EXPECT_EQ(FBMainMenu::getScoreFromEntry(score), 17);

    hub()->tournamentLength = 2000;
    hub()->ScrollTournament(1e6f);
    // The scroll position is held between 0 and the length less 960, here 2000 - 960 = 1040,
    // however large the step.
    EXPECT_FLOAT_EQ(hub()->scrollPosition.y, 2000.0f - 960.0f);
    hub()->ScrollTournament(-1e6f);
    EXPECT_FLOAT_EQ(hub()->scrollPosition.y, 0);
    // x = 440 is inside the area and x = -60 lies outside it, with the same y in both.
    EXPECT_TRUE(hub()->IsInTournamentArea({540 - 100, 10}));
    EXPECT_FALSE(hub()->IsInTournamentArea({540 - 600, 10}));
}

TEST_F(FriendsFixture, ShareComposesTheCurrentLevelsBest) {
    buildHolder();
    pf::prefs::setIntArray("HighScore", {100, 250, 0});
    // Levels count from 1 and the array from 0, so level 2 reads the second entry, 250. Level 0
    // and level 4, which is past the three entries, share nothing.
    const std::pair<int, std::string> cases[] = {{2, "My Score is 250"}, {0, ""}, {4, ""}};
    for (const auto& [level, text] : cases) {
        // Emptied each time, so text left over from the level before cannot be taken for a new
        // result.
        hub()->sharedText.clear();
        VeskLevelParserXML::currentLevel = level;
        hub()->Share();
        EXPECT_EQ(hub()->sharedText, text) << level;
    }
    // currentLevel is static, so it is put back for the tests that follow.
    VeskLevelParserXML::currentLevel = 0;
}

TEST_F(FriendsFixture, PauseForASecondThenTheTutorialClock) {
    buildHolder();
    for (int tutorial : {0, 1}) {
        levelRecord().showhelp = tutorial;
        hub()->makeGamePause();
        EXPECT_TRUE(GameManager::gamePaused);
        // The pause lasts one second: it still holds after 0.9 s and is over by 1.1 s, with the
        // tutorial flag off or on.
        pf::stepSeconds(0.9);
        EXPECT_TRUE(GameManager::gamePaused);
        pf::stepSeconds(0.2);
        EXPECT_FALSE(GameManager::gamePaused) << tutorial;
    }
    // The argument says whether the game is shown: false stops the clock with a time scale of 0,
    // and true sets it back to 1.
    hub()->OnHideGame(false);
    EXPECT_FLOAT_EQ(pf::timeScale(), 0);
    hub()->OnHideGame(true);
    EXPECT_FLOAT_EQ(pf::timeScale(), 1);
}

}  // namespace
