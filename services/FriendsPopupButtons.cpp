/*
 * Handles presses on the small pop-up buttons, mostly by calling the FBMainMenu hub or raising an
 * event. The send/accept button keeps its renderer and looks in statics, so a tab press can change
 * it without holding a reference to it.
 */
#include "services/FriendsPopupButtons.h"

#include "platform/log.h"
#include "platform/tween.h"
#include "services/FBMainMenu.h"

void LivesHandler::resetStatics() {
    CurrentObj.reset();
    SendAcceptTexture = {};
}

void LivesHandler::awake() {
    // The sprite set at this moment becomes the send look, so this must run before SetTexture
    // first changes it.
    CurrentObj = getComponent<pf::SpriteRenderer>();
    SendAcceptTexture = {CurrentObj ? CurrentObj->sprite : std::string(), AcceptTexture};
}

void LivesHandler::SetTexture() {
    if (!CurrentObj) return;
    // Any tab other than 0 gets the accept look, which keeps the index within the two entries.
    int tab = FBMainMenu::ActiveRequestsList == 0 ? 0 : 1;
    CurrentObj->sprite = SendAcceptTexture[static_cast<size_t>(tab)];
}

void LivesHandler::onPointerClick() { FBMainMenu::Instance()->SendOrAcceptLives(); }

void AskLives::resetStatics() { AskLifeEvent.clear(); }

void AskLives::onPointerClick() {
    if (AskLifeEvent.hasSubscribers()) AskLifeEvent.raise();
}

void Buttonfbasklives::start() { Timer = pf::find("Timer"); }

void Buttonfbasklives::onPointerDown() { pf::log::info("kk Show fb friends list here in popup"); }

void FBMessageButton::awake() {
    GotMessages();
    updateRequests();
}

void FBMessageButton::GotMessages() {
    if (CounterTxt) CounterTxt->text = std::to_string(FBMainMenu::Instance()->NoOfRequests());
}

void FBMessageButton::updateRequests() { FBMainMenu::Instance(); }

void FBMessageButton::onPointerDown() {
    pf::log::info("Fb messages clicked");
    // The shared flag keeps a press from opening the requests over a pop-up that is already open.
    if (!FBMainMenu::IsFBPopupOpened) FBMainMenu::Instance()->ShowRequests();
}

void ClosePopup::onPointerDown() {
    FBMainMenu::IsFBPopupOpened = false;
    if (ScrollCamera) ScrollCamera->setActive(false);
    if (!Popup) return;
    if (IsRequestPopup) pf::destroy(Popup);
    pf::tween::moveTo(Popup).y(30).time(0.5f).onComplete("DestroyThis", object());
}

void ClosePopup::DestroyThis() {
    if (!IsRequestPopup || !Popup) return;
    pf::destroy(Popup);
    FBMainMenu::IsFBPopupOpened = false;
}
