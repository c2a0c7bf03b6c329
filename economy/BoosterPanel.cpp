/*
 * Runs the offer for three boosters: it sells a pack when none is owned and otherwise toggles the
 * booster's selection. DisplayBooster looks the pressed slot up in kOffers and records it in
 * selectedButton, which PurchaseBooster reads later, so a purchase relies on an earlier display.
 * Closing either plays an animation and deactivates the panel through a delayed invoke, or goes
 * through closeWithBoard, which cancels what is pending and sets the end state at once. Two small
 * components at the end slide a booster row and put an object tree on one render layer.
 */
#include "economy/BoosterPanel.h"

#include "economy/SelectedBoosterAnim.h"
#include "economy/StoreManager.h"
#include "level_map/LController.h"
#include "level_map/TargetBoard.h"
#include "level_map/levelSelectionScript.h"
#include "levels/VeskLevelParserXML.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"

namespace tw = pf::tween;
using pf::Ease;

namespace {

void setText(const pf::Ref<pf::GameObject>& g, const std::string& t) {
    if (!g) return;
    if (auto l = g->getComponent<pf::TextLabel>()) l->text = t;
}

// Callers must handle null: a scene without a target board only logs a warning, and the panel
// carries on without it.
TargetBoard* board() {
    if (TargetBoard::obj.alive()) return TargetBoard::obj.get();
    pf::log::warning("booster panel: no target board in this scene");
    return nullptr;
}

void showBackdrop(bool on) {
    auto* b = board();
    // The dimmer belongs to the level selection object and is reached through the board, so each
    // link is checked before use.
    if (!b || !b->lvlSelection.alive() || !b->lvlSelection->transparentBG.alive()) return;
    // The target board keeps the map covered for as long as it is open.
    if (!on && b->lvlSelection->presGameState == 8) return;
    b->lvlSelection->transparentBG->setActive(on);
}

// Unassigned objects are skipped, so a panel with some parts missing still animates the rest. The
// z scale is left alone.
void scaleXY(const pf::Ref<pf::GameObject>& g, float v, float time, float delay, Ease e) {
    if (g) tw::scaleTo(g).x(v).y(v).time(time).delay(delay).ease(e);
}
void scaleX(const pf::Ref<pf::GameObject>& g, float v, float time, float delay, Ease e) {
    if (g) tw::scaleTo(g).x(v).time(time).delay(delay).ease(e);
}
void fade(const pf::Ref<pf::GameObject>& g, float a, float time, float delay) {
    if (g) tw::fadeTo(g).alpha(a).time(time).delay(delay);
}

// Ties together three separate numberings. The store number differs from the picture and board
// numbers: HR_Power is store booster 3 but uses picture 2 and board slot 2, while VR_Power is
// store booster 2 with picture and slot 3. Mixing them up would sell or show the wrong booster.
struct Offer {
    const char* slot;
    int booster;  // the store's booster number
    const char* title;
    const char* name;
    int picture;    // 1..3: booster1..booster3
    int boardSlot;  // 1..3: the target board's slot objects
    const char* logName;
};
constexpr Offer kOffers[3] = {
    {"ColorBomb", 1, "ColorWhihhh!", "ColorWhishhh!", 1, 1, "colorbomb"},
    {"HR_Power", 3, "Colorsquashh!", "Colorsquashh!", 2, 2, "HR_Power"},
    {"VR_Power", 2, "Booombastic!", "Booombastic!", 3, 3, "VR_Power"},
};
// Matching is exact and case-sensitive; an unknown slot gives null, which both callers treat as
// nothing to do.
const Offer* offerOf(const std::string& slot) {
    for (const auto& o : kOffers)
        if (slot == o.slot) return &o;
    return nullptr;
}

}  // namespace

void BoosterPanel::resetStatics() {
    obj.reset();
    services = {};
}

void BoosterPanel::awake() {
    setText(totalCoins, std::to_string(pf::prefs::getInt(StoreManager::KEY_COINS, 0)));
    pf::setCurrent(obj, *this);
    // The selection flags are static and would otherwise carry over from an earlier panel, so
    // creating a new one starts with nothing selected.
    StoreManager::isBooster1_selected = StoreManager::isBooster2_selected =
        StoreManager::isBooster3_selected = 0;
    gameObject().setActive(false);
    fade(startGameTxt, 0, 0.01f, 0);
    fade(boosterName, 0, 0.01f, 0);
    fade(totalCoins, 0, 0.01f, 0);
    // Delayed past the 0.01 second fades above, so the texts get their widths only once they
    // should be transparent. The method is invoked by name and therefore has to stay registered in
    // PF_METHODS.
    invoke("initScaleValue", 0.11f);
}

void BoosterPanel::initScaleValue() {
    scaleX(totalCoins, 0.45f, 0.1f, 0, Ease::Linear);
    scaleX(boosterName, 0.4f, 0.1f, 0, Ease::Linear);
    scaleX(startGameTxt, 0.4f, 0.1f, 0, Ease::Linear);
}

void BoosterPanel::onEnable() {
    // The panel is enabled again for later offers, while the ray's endless turn may still be
    // running; the flag keeps a second rotation from being stacked on it.
    if (rayTurning_ || !rayObj) return;
    rayTurning_ = true;
    tw::rotateBy(rayObj).z(-1).time(20).ease(Ease::Linear).loop(pf::Loop::Loop);
}

// Owning none leads to the offer, owning at least one leads to the selection toggle. The board is
// darkened in both cases, even for a slot name that kOffers doesn't hold.
void BoosterPanel::DisplayBooster(const std::string& BoosterName) {
    setText(totalCoins, std::to_string(pf::prefs::getInt(StoreManager::KEY_COINS, 0)));
    if (auto* b = board()) b->ShowBlackImage();
    selectedButton = BoosterName;
    const Offer* o = offerOf(BoosterName);
    if (!o) return;
    if (StoreManager::getBoosterSaved(o->booster) < 1) {
        pf::log::info(std::string(o->logName) + " scale--------------");
        // A close still pending from a moment ago would hide the panel just opened.
        cancelInvoke("makePanelInvisible");
        showBackdrop(true);
        gameObject().setActive(true);
        if (boostername_title)
            if (auto l = boostername_title->getComponentInChildren<pf::TextLabel>(true)) l->text = o->title;
        setText(boosterName, o->name);
        // Pictures are numbered from 1, hence the minus one below: HR_Power has picture 2 and so
        // scales up booster2. The array holds pointers, so no references are copied.
        const pf::Ref<pf::GameObject>* pics[3] = {&booster1, &booster2, &booster3};
        // The delays build the panel up from back to front. The last parts start at 1.4 seconds,
        // and the coin fade ends at 1.8.
        scaleXY(bg, 4.7f, 0.3f, 0, Ease::Spring);
        scaleXY(boostername_title, 0.5f, 0.3f, 0.3f, Ease::Spring);
        scaleXY(*pics[o->picture - 1], 5, 0.3f, 0.4f, Ease::Spring);
        scaleXY(rayObj, 3, 0.3f, 0.5f, Ease::Spring);
        fade(startGameTxt, 1, 0.3f, 0.7f);
        fade(boosterName, 1, 0.3f, 0.8f);
        scaleXY(buyObj, 3.7f, 0.3f, 1.0f, Ease::Spring);
        scaleX(availCoinsStrip, 4.5f, 0.3f, 1.1f, Ease::Spring);
        fade(totalCoins, 1, 0.4f, 1.4f);
        scaleXY(closebtn, 3.7f, 0.3f, 1.4f, Ease::Spring);
        // Scrolling stays off while the offer is open. The hook is empty in scenes without the
        // strip, so it is tested first.
        if (services.setStripScrolling) services.setStripScrolling(false);
        return;
    }
    auto* anim = SelectedBoosterAnim::obj.alive() ? SelectedBoosterAnim::obj.get() : nullptr;
    if (!anim) {
        pf::log::warning("booster panel: no selection overlay in this scene");
        return;
    }
    // The store's list is indexed from 0 by store number, so VR_Power, number 2, reads entry 1.
    const bool chosen = *StoreManager::boosters()[static_cast<size_t>(o->booster - 1)].selected >= 1;
    if (o->booster == 1)
        pf::log::info("Color Bomb Selected:::" + std::to_string(StoreManager::isBooster1_selected));
    switch (o->booster) {
        case 1:
            chosen ? anim->DeslectColorBooster() : anim->ShowColorBooster();
            break;
        case 3:
            chosen ? anim->DeselectHorizontalPower() : anim->ShowHorizontalPower();
            break;
        // Only store number 2 can get here, since kOffers holds just 1, 2 and 3.
        default:
            chosen ? anim->DeselectVerticlePower() : anim->ShowVerticlePower();
            break;
    }
}

void BoosterPanel::PurchaseBooster() {
    pf::log::info(selectedButton + ":= selectedButton");
    const Offer* o = offerOf(selectedButton);
    if (!o) return;
    // Owned boosters are never sold again; a shortfall leaves everything as it was.
    if (StoreManager::getBoosterSaved(o->booster) > 0) return;
    // Payment has to succeed before the boosters are granted; when it fails, the panel stays open
    // with nothing changed.
    if (!StoreManager::CHECK_COINS_AND_DEDUCT(kPackPrice)) return;
    StoreManager::setBooster(o->booster, kPackCount);
    if (auto* b = board()) {
        const pf::Ref<pf::GameObject>* plus[3] = {&b->BS_PlusImg1, &b->BS_PlusImg2, &b->BS_PlusImg3};
        const pf::Ref<pf::GameObject>* count[3] = {&b->Booster1_plustext, &b->Booster2_plustext,
                                                   &b->Booster3_plustext};
        // Uses the board numbering, not the store's: HR_Power has slot 2, so k is 1 and the second
        // plus sign gives way to its count.
        const auto k = static_cast<size_t>(o->boardSlot - 1);
        if (plus[k]->alive()) (*plus[k])->setActive(false);
        if (count[k]->alive()) {
            (*count[k])->setActive(true);
            setText(*count[k], std::to_string(StoreManager::getBoosterSaved(o->booster)));
        }
    }
    setText(totalCoins, std::to_string(StoreManager::SHOWCOINS()));
    HidePanel();
}

// Runs the opening roughly in reverse. The last tween, on bg, starts at 0.75 seconds and takes
// 0.3, so everything is finished at 1.05.
void BoosterPanel::closingChoreography() {
    const Ease in = Ease::EaseInBack;
    scaleXY(closebtn, 0, 0.2f, 0, in);
    fade(totalCoins, 0, 0.2f, 0);
    scaleX(availCoinsStrip, 0, 0.2f, 0.2f, in);
    scaleXY(buyObj, 0, 0.2f, 0.25f, in);
    fade(boosterName, 0, 0.3f, 0.3f);
    fade(startGameTxt, 0, 0.3f, 0.35f);
    scaleXY(rayObj, 0, 0.3f, 0.4f, in);
    // All three pictures are shrunk, so there is no need to know which one was on offer.
    for (const auto& p : {booster1, booster2, booster3}) scaleXY(p, 0, 0.3f, 0.45f, in);
    scaleXY(boostername_title, 0, 0.2f, 0.55f, in);
    scaleXY(bg, 0, 0.3f, 0.75f, in);
}

void BoosterPanel::HidePanel() {
    pf::log::info("hidePanel---");
    closingChoreography();
    // 1.1 seconds leaves the closing animation its 1.05 to finish; lengthening a tween there means
    // raising this delay too, or the panel vanishes mid-motion.
    invoke("makePanelInvisible", 1.1f);
}

// Unlike the overload without parameters, this slides the whole object to local y 12 and leaves it
// active. Unless skipBoardReopen is set, showpopup refills the board two seconds later.
void BoosterPanel::HidePanel(bool isPurchased, bool skipBoardReopen) {
    tw::moveTo(object()).local().y(12).time(0.6f).ease(Ease::EaseOutBack);
    if (isPurchased)
        if (auto* b = board()) b->ShowPurchaseDonePage();
    if (!skipBoardReopen) invoke("showpopup", 2);
}

void BoosterPanel::closeWithBoard() {
    // Both delayed calls must go: one would hide an offer opened in the meantime, the other would
    // show the board's elements again after it closed.
    cancelInvoke("makePanelInvisible");
    cancelInvoke("showpopup");
    auto hide = [](const pf::Ref<pf::GameObject>& g, bool faded) {
        if (!g) return;
        // Tweens are stopped before the values are written, because a running or delayed one would
        // overwrite them.
        tw::stopAll(*g);
        if (faded) {
            if (auto l = g->getComponent<pf::TextLabel>()) l->color.a = 0;
            if (auto r = g->getComponent<pf::SpriteRenderer>()) r->color.a = 0;
        } else {
            const pf::Vec3 s = g->transform().localScale();
            g->transform().setLocalScale({0, 0, s.z});
        }
    };
    for (const auto& g : {closebtn, buyObj, rayObj, booster1, booster2, booster3, boostername_title, bg})
        hide(g, false);
    for (const auto& g : {totalCoins, boosterName, startGameTxt}) hide(g, true);
    if (availCoinsStrip) {
        tw::stopAll(*availCoinsStrip);
        const pf::Vec3 s = availCoinsStrip->transform().localScale();
        // Only x is zeroed, as the opening animates only x on this strip; a zeroed y would never
        // be restored.
        availCoinsStrip->transform().setLocalScale({0, s.y, s.z});
    }
    rayTurning_ = false;  // its turn starts again with the next offer
    makePanelInvisible();
    if (services.setStripScrolling) services.setStripScrolling(true);
}

void BoosterPanel::makePanelInvisible() {
    showBackdrop(false);
    gameObject().setActive(false);
}

void BoosterPanel::showpopup() {
    if (auto* b = board()) b->ShowElements(VeskLevelParserXML::currentLevel);
    if (services.setStripScrolling) services.setStripScrolling(true);
}

void BoosterPanel::HideSelectBooster() {
    if (auto* b = board()) b->HideBlackImage();
    LController::isEnabled = true;
}

// Switches the level controller off; HideSelectBooster is the counterpart that switches it on
// again, so the two calls belong together.
void BoosterPanel::ShowPanel() {
    RPlayer::PlayClipIfAny(0);
    if (auto* b = board()) b->ShowBlackImage();
    gameObject().setActive(true);
    LController::isEnabled = false;
}

// ---- The arrows and the layer-10 camera helper ----

void BosterPannelMove::onPointerDown() {
    if (!AllBoosterPannel) return;
    const std::string& n = gameObject().name();
    // The object's name picks the direction, so renaming an arrow disables it. Targets are
    // absolute positions, and repeated presses don't push the row further.
    if (n == "Right_Arrow")
        tw::moveTo(AllBoosterPannel).local().x(-17.4f).time(0.5f);
    else if (n == "Left_Arrow")
        tw::moveTo(AllBoosterPannel).local().x(5.7f).time(0.5f);
}

void BoosterPannelCam::resetStatics() { obj.reset(); }

void BoosterPannelCam::onEnable() {
    // Registers as the current instance only on the first enable; later enables leave whichever
    // instance is current in place.
    if (registered_) return;
    registered_ = true;
    pf::setCurrent(obj, *this);
}

// Walks the tree with an explicit stack and rebuilds tt from scratch. An inactive child is skipped
// with its whole subtree, so objects activated later keep their layer until this runs again. The
// raw pointers in tt are valid only while those objects exist.
void BoosterPannelCam::AfterHelp() {
    tt.clear();
    std::vector<pf::Transform*> open{&transform()};
    while (!open.empty()) {
        pf::Transform* t = open.back();
        open.pop_back();
        tt.push_back(t);
        for (int i = 0; i < t->childCount(); ++i)
            if (t->child(i)->gameObject().activeSelf()) open.push_back(t->child(i));
    }
    gameObject().setLayer(10);
    for (auto* t : tt) t->gameObject().setLayer(10);
}
