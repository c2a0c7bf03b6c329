/*
 * Opens and closes the get-more-lives page from the map. A press hides the map pieces, slides the
 * page in, stops map dragging and starts the page's own animation; LifePageClose calls
 * HideLifepage, which undoes these steps. The map is reached only through the static service
 * hooks.
 */
#include "economy/Buttonlives.h"

#include "economy/GetMoreLifeAnim.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"

void Buttonlives::resetStatics() {
    obj.reset();
    services = {};
}

void Buttonlives::start() {
    getmorelivesobj = pf::find("GetMoreLifes");
    if (getmorelivesobj.alive()) {
        // The resting height must be read before the first slide, since HideLifepage returns the
        // page to it. It is a local coordinate, matching the local tweens.
        restY_ = getmorelivesobj->transform().localPosition().y;
        getmorelivesobj->setActive(false);
    } else {
        pf::log::warning("Buttonlives: no \"GetMoreLifes\" page in the scene");
    }
    pf::setCurrent(obj, *this);
}

void Buttonlives::onPointerDown() {
    if (services.hideMapPieces) services.hideMapPieces();
    RPlayer::PlayClipIfAny(0);
    pf::tween::punchPosition(object()).y(-1).time(1);
    if (services.refreshRequestCounter) services.refreshRequestCounter();
    ShowLifepage();
}

void Buttonlives::ShowLifepage() {
    if (getmorelivesobj.alive()) {
        getmorelivesobj->setActive(true);
        pf::tween::moveTo(getmorelivesobj).y(-3.609852f).time(1).local().ease(pf::Ease::EaseInOutBack);
    }
    if (services.setMapDragEnabled) services.setMapDragEnabled(false);
    if (GetMoreLifeAnim::obj.alive())
        GetMoreLifeAnim::obj->ShowLifePage();
    else
        pf::log::warning("Buttonlives: no get-more-lives page animation");
}

void Buttonlives::HideLifepage() {
    if (GetMoreLifeAnim::obj.alive()) GetMoreLifeAnim::obj->HideLifePage();
    // The half-second delay lets the page's elements start leaving first. The page arrives after
    // 1.5 seconds and stays active at its resting place.
    if (getmorelivesobj.alive())
        pf::tween::moveTo(getmorelivesobj)
            .y(restY_)
            .time(1)
            .delay(0.5f)
            .local()
            .ease(pf::Ease::EaseInOutBack);
    // The map returns at once, while the page is still sliding out.
    if (services.showMapPieces) services.showMapPieces();
    if (services.setMapDragEnabled) services.setMapDragEnabled(true);
}

void LifePageClose::onPointerDown() {
    if (Buttonlives::obj.alive())
        Buttonlives::obj->HideLifepage();
    else
        pf::log::warning("LifePageClose: no lives button in the scene");
}
