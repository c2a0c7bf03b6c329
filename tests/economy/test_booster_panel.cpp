/*
 * Drives the booster slots of the map's level board from stored counts through to the started
 * level: offering, buying, choosing, dimming, closing and spending. Most tests write the store
 * first, open the board of level 4, press buttons by name and advance game time past an animation
 * before looking at objects, store values and static flags. Two ways of pressing are used: the
 * fixture's press calls a button's handler directly, while the tests about covered buttons go
 * through the input code, where what lies on top matters. The selection flags are statics that
 * outlive a scene, so several tests check when they are reset.
 */
#include <string>

#include "economy/BoosterPanel.h"
#include "economy/LivesPage.h"
#include "economy/SelectedBoosterAnim.h"
#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "level_map/LController.h"
#include "level_map/TargetBoard.h"
#include "map_fixture.h"
#include "platform/input.h"
#include "platform/log.h"
#include "support/screen_probe.h"

namespace {

// Shared by the plain tests and by both parameterized suites, which add their parameter interface
// on top of it.
class Boosters : public MapEconomy {
  protected:
    // The board of level 4 open (all three slots unlocked at 12).
    void openBoard(int coinsHeld, int unlocked = 12) {
        // Both values are stored before the map loads, so the scene is built from them instead of
        // having to catch up later.
        pf::prefs::setInt("levelsUnlock_87", unlocked);
        pf::prefs::setInt("GAMEKEY4COINS", coinsHeld);
        openMap();
        tapLevel(4);
        // Game time for the board to finish opening before a test presses anything on it.
        pf::stepSeconds(2);
    }
    // Dereferences the static instance, so it may be used only after the map has been loaded, as
    // openBoard does.
    static BoosterPanel& panel() { return *BoosterPanel::obj; }
    // The lookup includes inactive objects, so a hidden panel gives false instead of a failed
    // lookup.
    static bool panelShown() { return obj("BoosterPanel")->activeSelf(); }
};

// One row per slot: the slot's object, the store key of its count, the "+" image, the count's
// label and the title the offer should show.
struct PlusWithNoneOwnedOpensTheOfferAndBuyingGivesThreeForTwentyFiveCoinsCase {
    const char* slot;
    const char* key;
    const char* plusImg;
    const char* count;
    const char* title;
};
// The key numbers do not follow the slot order: the second slot, HR_Power, is stored under
// myBoosterKey3 and the third, VR_Power, under myBoosterKey2, while the image and label names
// count 1, 2, 3 by position.
const PlusWithNoneOwnedOpensTheOfferAndBuyingGivesThreeForTwentyFiveCoinsCase
    kPlusWithNoneOwnedOpensTheOfferAndBuyingGivesThreeForTwentyFiveCoins[] = {
        {"ColorBomb", "myBoosterKey1", "BS_PlusImg1", "Booster1_plustext", "ColorWhihhh!"},
        {"HR_Power", "myBoosterKey3", "BS_PlusImg2", "Booster2_plustext", "Colorsquashh!"},
        {"VR_Power", "myBoosterKey2", "BS_PlusImg3", "Booster3_plustext", "Booombastic!"},
};

// Boosters is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PlusWithNoneOwnedOpensTheOfferAndBuyingGivesThreeForTwentyFiveCoins
    : public Boosters,
      public ::testing::WithParamInterface<
          PlusWithNoneOwnedOpensTheOfferAndBuyingGivesThreeForTwentyFiveCoinsCase> {};

TEST_P(PlusWithNoneOwnedOpensTheOfferAndBuyingGivesThreeForTwentyFiveCoins, EachCase) {
    const PlusWithNoneOwnedOpensTheOfferAndBuyingGivesThreeForTwentyFiveCoinsCase& c = GetParam();
    SCOPED_TRACE(c.slot);
    // 30 coins cover the price of 25 once and leave 5, so a purchase charged twice or not at all
    // would show.
    openBoard(30);
    press(std::string(c.slot) + "/Plus");
    // The handler sits on the "Plus" child, yet the recorded name is that of its slot, which tells
    // the offer which booster is meant.
    EXPECT_EQ(onMouseDownFun::clickBtName, c.slot);
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(TargetBoard::obj->BlackImage->activeSelf());
    // The offer grows for 1.8 s; its final scale can only be checked after that.
    pf::stepSeconds(1.8);
    EXPECT_EQ(textOf("BP_title_text"), c.title);
    EXPECT_EQ(textOf("BP_totalCoins"), "30");
    EXPECT_NEAR(obj("BP_bg")->transform().localScale().x, 4.7f, 1e-3f);
    press("BOOSTER_BUY");
    // The fallback of -1 tells a key that was never written from a stored zero.
    EXPECT_EQ(pf::prefs::getInt(c.key, -1), 3);
    EXPECT_EQ(coins(), 5);
    EXPECT_FALSE(obj(c.plusImg)->activeSelf());
    EXPECT_TRUE(obj(c.count)->activeSelf());
    EXPECT_EQ(textOf(c.count), "3");
    // Just long enough for the closing animation, after which the panel has to be inactive.
    pf::stepSeconds(1.15);
    EXPECT_FALSE(panelShown());
    // The dimmer stays until the choice is ended.
    EXPECT_TRUE(TargetBoard::obj->BlackImage->activeSelf());
    press("SPClose");
    EXPECT_FALSE(TargetBoard::obj->BlackImage->activeSelf());
    // With the choice ended, the map's controller has to be enabled again.
    EXPECT_TRUE(LController::isEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlusWithNoneOwnedOpensTheOfferAndBuyingGivesThreeForTwentyFiveCoins,
    ::testing::ValuesIn(kPlusWithNoneOwnedOpensTheOfferAndBuyingGivesThreeForTwentyFiveCoins));

// The two rows sit on either side of the price: 25 coins buy and leave 0, 24 coins buy nothing and
// stay 24. The last field is the expected outcome, from which all three expectations are derived.
struct AnOfferNotTakenChangesNothingAndLeavesThePanelOpenCase {
    const char* what;
    int coins, owned;
    bool bought;
};
const AnOfferNotTakenChangesNothingAndLeavesThePanelOpenCase
    kAnOfferNotTakenChangesNothingAndLeavesThePanelOpen[] = {
        {"exactly the price", 25, 0, true},
        {"one coin short", 24, 0, false},
};

class AnOfferNotTakenChangesNothingAndLeavesThePanelOpen
    : public Boosters,
      public ::testing::WithParamInterface<AnOfferNotTakenChangesNothingAndLeavesThePanelOpenCase> {};

TEST_P(AnOfferNotTakenChangesNothingAndLeavesThePanelOpen, EachCase) {
    const AnOfferNotTakenChangesNothingAndLeavesThePanelOpenCase& c = GetParam();
    SCOPED_TRACE(c.what);
    openBoard(c.coins);
    press("ColorBomb/Plus");
    pf::stepSeconds(1.8);
    press("BOOSTER_BUY");
    // The fallback is 0 here because a booster that was never bought may have no key at all.
    EXPECT_EQ(pf::prefs::getInt("myBoosterKey1", 0), c.bought ? 3 : 0);
    EXPECT_EQ(coins(), c.bought ? 0 : c.coins);
    // Longer than the panel takes to close after a purchase, so a panel still shown now was really
    // left open.
    pf::stepSeconds(1.2);
    EXPECT_EQ(panelShown(), !c.bought);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnOfferNotTakenChangesNothingAndLeavesThePanelOpen,
                         ::testing::ValuesIn(kAnOfferNotTakenChangesNothingAndLeavesThePanelOpen));

TEST_F(Boosters, PurchaseBeforeAnyOfferDoesNothing) {
    openBoard(100);
    // Called directly, since the buy button belongs to a panel no slot has opened yet. Without a
    // chosen offer there is nothing to price or credit, even with 100 coins at hand.
    panel().PurchaseBooster();
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(pf::prefs::getInt("myBoosterKey1", 0), 0);
}

TEST_F(Boosters, OwnedBoosterTogglesItsChoiceWithTheOverlay) {
    pf::prefs::setInt("myBoosterKey3", 2);
    openBoard(100);
    auto overlay = obj("SelectedBoosterAnim");
    EXPECT_FALSE(overlay->activeSelf());
    press("HR_Power/Plus");
    EXPECT_FALSE(panelShown()) << "an owned booster is never offered";
    EXPECT_EQ(StoreManager::isBooster3_selected, 1);
    EXPECT_TRUE(overlay->activeSelf());
    pf::stepSeconds(1.45);
    EXPECT_NEAR(obj("SB_HR_Power")->transform().localScale().x, 3, 0.05f);
    // Three presses in all give 1, 0, 1. The second and third come without any time passing, so
    // the flag cannot wait for the overlay's animation.
    press("HR_Power/Plus");
    EXPECT_EQ(StoreManager::isBooster3_selected, 0) << "the flag follows each press at once";
    press("HR_Power/Plus");
    EXPECT_EQ(StoreManager::isBooster3_selected, 1);
    // The getter yields the owned count of 2, while the flag itself is 1.
    EXPECT_EQ(StoreManager::GET_BOOSTER3_SELECTED(), 2);
    pf::stepSeconds(2.5);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(coins(), 100);
}

// A chosen booster's slot says so once the overlay has gone: a ring and a tick,
// until the choice is taken back; an owned booster in an open slot shows its
// count, no padlock and no "+".
TEST_F(Boosters, AChosenBoosterKeepsItsSlotMarked) {
    pf::prefs::setInt("myBoosterKey1", 2);
    openBoard(100);
    EXPECT_FALSE(obj("Booster1_Lock")->activeSelf());
    EXPECT_FALSE(obj("BS_PlusImg1")->activeSelf());
    EXPECT_EQ(textOf("Booster1_plustext"), "2");
    EXPECT_FALSE(obj("Booster1_Selected")->activeSelf());
    press("ColorBomb/Plus");
    // Outlasts the overlay, so the slot's own mark is the only sign of the choice left to check.
    pf::stepSeconds(3);
    EXPECT_FALSE(obj("SelectedBoosterAnim")->activeSelf());
    EXPECT_TRUE(obj("Booster1_Selected")->activeSelf()) << "nothing shows the choice";
    EXPECT_FALSE(obj("Booster2_Selected")->activeSelf());
    press("ColorBomb/Plus");
    // One frame is enough for the mark to follow the flag.
    pf::step();
    EXPECT_FALSE(obj("Booster1_Selected")->activeSelf());
}

// The slot is drawn on top at its middle and a press there reaches its "+".
void expectSlotAnswers(const char* what, const std::string& slot) {
    const std::string plus = slot + "/Plus";
    // The assertion returns from this helper only; the calling test goes on with its next slot.
    auto at = pf::input::screenPointOf(plus);
    ASSERT_TRUE(at) << what << ": " << slot;
    const std::string top = drawnOnTop(*at);
    auto drawn = pf::findIncludingInactive(top);
    // The topmost drawing may be the slot itself or anything nested in it, so the walk climbs the
    // parents until it meets the slot. Reaching null means that something outside the slot covers
    // it.
    const pf::Transform* t = drawn ? &drawn->transform() : nullptr;
    while (t && t != &pf::findIncludingInactive(slot)->transform()) t = t->parent();
    EXPECT_NE(t, nullptr) << what << ": " << slot << " is under " << top;
    auto hit = pf::input::pick(*at);
    // Compares the objects and not their names, because every slot has a child called "Plus".
    EXPECT_TRUE(hit && hit->object.get() == pf::findIncludingInactive(plus).get())
        << what << ": " << slot << " takes no press";
}

// While a booster is chosen the board's dimmer covers Play and Close, and the slots over
// it stay bright and answer, during the overlay's animation too; the offer covers the
// slots and the dimmer's own button; once the choice is ended Play answers again.
TEST_F(Boosters, WhileABoosterIsChosenOnlyTheSlotsAndTheDimmersButtonAnswer) {
    pf::prefs::setInt("myBoosterKey1", 2);
    pf::prefs::setInt("myBoosterKey3", 1);
    openBoard(100);
    // Clicks in this test go through the input code; calling the handler directly would succeed
    // even under a cover.
    ASSERT_TRUE(pf::input::clickObject("ColorBomb/Plus"));
    // Early enough that the overlay is still animating, as the following click on HR_Power needs.
    pf::stepSeconds(0.6);
    EXPECT_EQ(StoreManager::isBooster1_selected, 1);
    expectCovered("the choice", {"TR_Play", "TR_Close"});
    for (const char* slot : {"ColorBomb", "VR_Power"}) expectSlotAnswers("the choice", slot);
    ASSERT_TRUE(pf::input::clickObject("HR_Power/Plus"));  // while the overlay animates
    pf::stepSeconds(0.1);
    EXPECT_EQ(StoreManager::isBooster3_selected, 1);
    pf::stepSeconds(3);
    for (const char* slot : {"ColorBomb", "HR_Power", "VR_Power"}) expectSlotAnswers("the choice", slot);
    // Takes back only this choice; HR_Power stays chosen through the rest of the test.
    ASSERT_TRUE(pf::input::clickObject("ColorBomb/Plus"));
    pf::stepSeconds(0.1);
    EXPECT_EQ(StoreManager::isBooster1_selected, 0);

    // Its count was never stored, so the press opens an offer even though another booster is
    // chosen at the time.
    ASSERT_TRUE(pf::input::clickObject("VR_Power/Plus"));  // none owned: the offer
    pf::stepSeconds(1.9);
    ASSERT_TRUE(panelShown());
    expectCovered("the offer", {"ColorBomb/Plus", "HR_Power/Plus", "SPClose", "TR_Close"});
    ASSERT_TRUE(pf::input::clickObject("BPClose"));
    pf::stepSeconds(1.3);
    EXPECT_FALSE(panelShown());
    expectSlotAnswers("the offer closed", "HR_Power");
    ASSERT_TRUE(pf::input::clickObject("SPClose"));
    pf::stepSeconds(0.1);
    EXPECT_FALSE(obj("BlackImage")->activeSelf());
    auto play = pf::input::screenPointOf("TR_Play");
    ASSERT_TRUE(play);
    EXPECT_EQ(drawnOnTop(*play), "TR_Play");
    EXPECT_EQ(pf::input::pick(*play)->object->name(), "TR_Play");
    // Closing the offer and then the dimmer ends the choosing but keeps what was chosen, unlike
    // closing the board.
    EXPECT_EQ(StoreManager::isBooster3_selected, 1);
}

TEST_F(Boosters, APanelReopenedWhileClosingStaysOpen) {
    openBoard(100);
    press("ColorBomb/Plus");
    pf::stepSeconds(1.8);
    press("BPClose");
    // Halfway through the closing, so its end is still pending when the next offer opens.
    pf::stepSeconds(0.5);
    press("VR_Power/Plus");
    // Now 1.5 s after the close press, past the moment the first closing would have hidden the
    // panel. A leftover closing step would show here.
    pf::stepSeconds(1.0);
    EXPECT_TRUE(panelShown());
    pf::stepSeconds(1.0);
    // 2 s after reopening, the 1.8 s growth is over and the new booster's picture is at full size.
    EXPECT_NEAR(obj("BP_booster3")->transform().localScale().x, 5, 1e-3f);
}

// The open board keeps the map behind it covered, its head-up buttons too (the backdrop over
// them takes their presses), through an offer bought and closed, until the board closes.
TEST_F(Boosters, TheOpenBoardKeepsTheMapCoveredUntilItCloses) {
    openBoard(100);
    EXPECT_TRUE(obj("transparentBG")->activeSelf());
    // The point is taken once and reused after the board has closed, so the same spot gives two
    // answers and only the cover can explain the difference.
    auto lives = pf::input::screenPointOf("livesStrip");
    ASSERT_TRUE(lives);
    EXPECT_NE(pf::input::pick(*lives)->object->name(), "livesStrip");
    press("ColorBomb/Plus");
    pf::stepSeconds(1.8);
    press("BOOSTER_BUY");
    pf::stepSeconds(1.5);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(obj("transparentBG")->activeSelf());
    press("SPClose");
    pf::stepSeconds(1);
    EXPECT_TRUE(obj("transparentBG")->activeSelf());
    press("TR_Close");
    pf::stepSeconds(1);
    EXPECT_FALSE(obj("transparentBG")->activeSelf());
    EXPECT_EQ(pf::input::pick(*lives)->object->name(), "livesStrip");
}

// The board closed while its offer still grows takes the offer and the dimmer
// with it, and opening the board again shows it undimmed.
TEST_F(Boosters, ClosingTheBoardMidOfferClosesTheOfferAndItsDimmer) {
    openBoard(100);
    press("HR_Power/Plus");
    pf::stepSeconds(0.6);  // the offer grows until 1.8 s
    press("TR_Close");
    // Runs well past the end of the growth, so an animation that went on after the board closed
    // would have enlarged the picture or shown the panel again.
    pf::stepSeconds(2.5);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(obj("BlackImage")->activeSelf());
    EXPECT_FALSE(obj("transparentBG")->activeSelf());
    EXPECT_FLOAT_EQ(obj("BP_booster2")->transform().localScale().x, 0);
    // Opening the board a second time catches state left over from the interrupted offer, which
    // the hidden objects alone might not reveal.
    tapLevel(4);
    pf::stepSeconds(2);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(obj("BlackImage")->activeSelf());
    press("ColorBomb/Plus");  // a later offer opens as ever
    pf::stepSeconds(2);
    EXPECT_TRUE(panelShown());
    EXPECT_NEAR(obj("BP_booster1")->transform().localScale().x, 5, 1e-3f);
}

// The map's counts follow the store whoever changes it: the coins after a
// lives refill, a slot's count after a booster is won.
TEST_F(Boosters, CoinsAndBoosterCountsFollowTheStore) {
    // Fewer lives than a full set, so that the refill has something to sell; it takes 100 of the
    // 500 coins.
    pf::prefs::setInt("GameLifes", 2);
    openBoard(500, 4);
    EXPECT_EQ(textOf("totalcoins"), "500");
    obj("purchaseLivesStrip")->getComponent<RefillLives>()->onPointerDown();
    pf::step();
    EXPECT_EQ(coins(), 400);
    EXPECT_EQ(textOf("totalcoins"), "400");
    EXPECT_TRUE(obj("BS_PlusImg2")->activeSelf());
    // Written straight to the store with no call to the board, so the slot has to notice the
    // change by itself within one frame.
    pf::prefs::setInt("myBoosterKey3", 2);  // as a prize of the wheel is paid
    pf::step();
    EXPECT_FALSE(obj("BS_PlusImg2")->activeSelf());
    EXPECT_TRUE(obj("Booster2_plustext")->activeSelf());
    EXPECT_EQ(textOf("Booster2_plustext"), "2");
}

TEST_F(Boosters, ClosingTheBoardOrReloadingTheMapClearsTheChoices) {
    pf::prefs::setInt("myBoosterKey1", 1);
    // With no coins at all, the test also shows that choosing an owned booster costs nothing.
    openBoard(0);
    press("ColorBomb/Plus");
    EXPECT_EQ(StoreManager::GET_BOOSTER1_SELECTED(), 1);
    press("TR_Close");
    // Checked without advancing time: the flag is cleared by the press itself, not by the end of
    // the closing animation.
    EXPECT_EQ(StoreManager::isBooster1_selected, 0);
    // Set by hand to stand for a choice left over from an earlier visit. A static survives the
    // scene change, so loading the map has to reset it.
    StoreManager::isBooster2_selected = 1;
    openMap();
    EXPECT_EQ(StoreManager::isBooster2_selected, 0);
}

TEST_F(Boosters, TheLevelStartPlacesTheChosenBoosterAndSpendsOne) {
    pf::prefs::setInt("myBoosterKey1", 2);
    openBoard(0);
    press("ColorBomb/Plus");
    // Ends the choosing first, as a player must, because the dimmer covers Play until then.
    press("SPClose");
    press("TR_Play");
    pf::stepSeconds(3);
    ASSERT_EQ(pf::currentSceneName(), "InGame");
    // Two were owned and one is spent at the start of the level, which leaves 1.
    EXPECT_EQ(pf::prefs::getInt("myBoosterKey1", -1), 1);
    ASSERT_TRUE(KRVUtils::gm);
    int clearers = 0;
    // Each comparison adds 0 or 1, so the sum counts the entries equal to 4; exactly one means the
    // booster was placed once.
    for (int v : KRVUtils::gm->elementsAndGlass[2]) clearers += v == 4;
    EXPECT_EQ(clearers, 1);
    // The level's own lists are untouched, so a replay starts without it.
    for (int v : TargetBoard::PregameValues[2]) EXPECT_NE(v, 4);
}

TEST_F(Boosters, ArrowsPutTheRowAtTheirPlaceHoweverOftenPressed) {
    openMap();
    // A bare object stands in for the row of boosters, so the arrows can be tested without the
    // panel around them.
    auto row = pf::GameObject::create("row");
    for (const char* name : {"Right_Arrow", "Left_Arrow"}) {
        // The two arrows are set up alike except for their names, which are all that can tell them
        // which way to move the row.
        auto arrow = pf::GameObject::create(name);
        arrow->addComponent<BosterPannelMove>()->AllBoosterPannel = row;
    }
    auto right = obj("Right_Arrow")->getComponent<BosterPannelMove>();
    right->onPointerDown();
    pf::stepSeconds(0.3);
    // Pressed again in mid-move. If each press added a distance, the row would end beyond -17.4; a
    // fixed target gives the same place for one press or two.
    right->onPointerDown();
    pf::stepSeconds(1);
    EXPECT_NEAR(row->transform().localPosition().x, -17.4f, 1e-3f);
    obj("Left_Arrow")->getComponent<BosterPannelMove>()->onPointerDown();
    pf::stepSeconds(1);
    // The left arrow has its own fixed place, 5.7, and does not return the row to where it began.
    EXPECT_NEAR(row->transform().localPosition().x, 5.7f, 1e-3f);
}

TEST_F(Boosters, APlusButtonWithoutASlotOnlyWarns) {
    openBoard(100);
    // Created without a parent, so there is no slot whose name could be taken for the offer.
    auto stray = pf::GameObject::create("Plus");
    auto d = stray->addComponent<onMouseDownFun>();
    // The capture has to exist before the press, or the warning would not be recorded.
    pf::log::Capture log;
    d->onPointerDown();
    EXPECT_TRUE(log.contains("no booster slot"));
    EXPECT_FALSE(obj("BoosterPanel")->activeSelf());
    EXPECT_EQ(onMouseDownFun::clickBtName, "");
}

TEST_F(Boosters, TheLayerHelperMovesTheActiveTreeToLayerTen) {
    openMap();
    auto root = pf::GameObject::create("camRoot");
    auto shown = pf::GameObject::create("shown", &root->transform());
    auto hidden = pf::GameObject::create("hidden", &root->transform());
    // Deactivated before the helper runs, because the helper is expected to pass over inactive
    // children and leave their layer alone.
    hidden->setActive(false);
    auto cam = root->addComponent<BoosterPannelCam>();
    // Adding the component is enough to make it the current instance; no frame has to run first.
    EXPECT_EQ(BoosterPannelCam::obj.get(), cam.get());
    cam->AfterHelp();
    EXPECT_EQ(root->layer(), 10);
    EXPECT_EQ(shown->layer(), 10);
    EXPECT_NE(hidden->layer(), 10);
    EXPECT_EQ(cam->tt.size(), 2u);
}

}  // namespace
