/*
 * Runs the tutorial from one step to the next: a press of OK clears the current step off the
 * screen, and a second later the next one is brought in. Both halves share the static step number
 * and the live layer of NewUserHelp. okPressed raises the number, and the delayed callnewmessage
 * reads it to pick the step's art, text and positions.
 */
#include "levels/ButtonsHandler.h"

#include <string>

#include "engine/GameManager.h"
#include "engine/KRVUtils.h"
#include "levels/NewUserHelp.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/tween.h"
#include "screen_services/RPlayer.h"

namespace {
void setActive(const pf::Ref<pf::GameObject>& o, bool on) {
    if (o.alive()) o->setActive(on);
}
}  // namespace

void ButtonsHandler::callnewmessage() {
    auto help = NewUserHelp::mee.ref();
    if (!help) {
        pf::log::warning("no tutorial layer for the next step");
        return;
    }
    const int step = NewUserHelp::CurrenthelpNumber;
    auto gm = KRVUtils::gm.ref();
    if (NewUserHelp::isEndStep(step) || step == 100) {
        if (step == 100) RPlayer::PlayClickIfAny();
        help->hideTutorial();
        return;
    }
    const NewUserHelp::Step* s = NewUserHelp::stepFor(step);
    if (!s) return;  // past the table (an OK-ended tutorial counts on): nothing
    RPlayer::PlayClickIfAny();
    if (gm.alive()) {
        setActive(gm->transparentBg, true);
        setActive(gm->NewUserHelpa, true);
    }
    // The pieces first: the box is seated clear of them.
    help->lift(s->lifted);
    // The step number doubles as the index into the art and the lines; past the end of either list
    // the box keeps what it showed.
    if (auto box = help->messagebox; box.alive()) {
        const auto i = static_cast<size_t>(step);
        if (i < help->messageTexture.size())
            if (auto r = box->getComponent<pf::SpriteRenderer>()) r->sprite = help->messageTexture[i];
        if (i < help->messageLines.size())
            if (auto* t = box->transform().find("messageText"))
                if (auto l = t->gameObject().getComponent<pf::TextLabel>()) l->text = help->messageLines[i];
        pf::tween::moveTo(box)
            .local()
            .xyz({NewUserHelp::kBoxX, help->seatBox(s->boxY), -5.721752f})
            .time(0.3f);
    }
    // Own moves the object this component sits on and keeps its depth; Layer moves the layer's
    // okbtn to the depth of the message box.
    if (s->okMove == NewUserHelp::Step::Ok::Own) {
        const float z = transform().localPosition().z;
        pf::tween::moveTo(gameObject().self()).local().xyz({s->okX, s->okY, z}).time(0.2f);
    } else if (s->okMove == NewUserHelp::Step::Ok::Layer && help->okbtn.alive()) {
        pf::tween::moveTo(help->okbtn).local().xyz({s->okX, s->okY, -5.721752f}).time(0.3f);
    }
    for (int logged : {0, 4, 9, 11, 13, 18})
        if (step == logged) pf::log::debug("tutorial step " + std::to_string(step));
    help->stepShown();
}

void ButtonsHandler::okPressed() {
    auto help = NewUserHelp::mee.ref();
    // Once per shown step: a second press before the next step would skip one.
    if (!help || !help->takeOkPress()) return;
    // Queued before the number goes up but run a second later, so a press at step 4 shows step 5.
    invoke("callnewmessage", 1);
    const int step = NewUserHelp::CurrenthelpNumber;
    for (int hides : {2, 7, 11, 14, 16, 19})
        if (step == hides) help->hideTutorial();
    // These steps also hand play back to the player; the ones above hide the layer and leave the
    // pause as it is.
    for (int hides : {21, 23, 25, 27})
        if (step == hides) {
            help->hideTutorial();
            GameManager::gamePaused = false;
        }
    help->putBackLifted();
    if (NewUserHelp::CurrenthelpNumber != 100) --NewUserHelp::helpCount;
    if (help->messagebox.alive())
        pf::tween::moveTo(help->messagebox).local().xyz({0, 35, -5.721752f}).time(0.3f);
    const pf::Vec3 at = transform().localPosition();
    // Relative to where the button is now; a later Own step brings it back with absolute
    // coordinates.
    pf::tween::moveTo(gameObject().self()).local().x(at.x + 50).time(0.2f);
    ++NewUserHelp::CurrenthelpNumber;
    pf::log::debug("tutorial OK at step " + std::to_string(step) + ", steps left " +
                   std::to_string(NewUserHelp::helpCount));
}
