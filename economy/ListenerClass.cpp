/*
 * Passes an economy event to the current listener object by using the event's name as the message
 * name. awake makes the newest listener the receiver and keeps its object across scene loads. The
 * handlers log the event, and two of them also refresh what the scene shows.
 */
#include "economy/ListenerClass.h"

#include "economy/StoreManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace {
const char* trueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

void ListenerClass::sendEventTypeOf(const std::string& eventtype, const pf::Arg& paramsExtra) {
    // Events are notices only: a sender cannot tell from this call that nobody was listening.
    if (!mygobj.alive()) return;
    mygobj->sendMessage(eventtype, paramsExtra);
}

void ListenerClass::awake() {
    pf::dontDestroyOnLoad(gameObject());
    mygobj = object();
}

void ListenerClass::coinsupdatedfun() {
    // The amount comes from the store and not from the event, so a sender must store the new coins
    // before it sends.
    int held = pf::prefs::getInt(StoreManager::KEY_COINS, 0);
    pf::log::info("***Z3ZEvent Fired coinsupdatedfun =" + std::to_string(held));
    // Scenes without a coin label (the level scene) show nothing; the coins are stored.
    auto label = pf::find("totalcoins");
    if (!label) return;
    if (auto text = label->getComponent<pf::TextLabel>(); !text.isNull()) text->text = std::to_string(held);
}

void ListenerClass::movesbuystatusfun(bool status) {
    pf::log::info(std::string("***Z3ZEvent Fired movesbuystatusfun =") + trueFalse(status));
}
void ListenerClass::timebuystatusfun(bool status) {
    pf::log::info(std::string("***Z3ZEvent Fired timebuystatusfun =") + trueFalse(status));
}
void ListenerClass::lifebuystatusfun(bool status) {
    pf::log::info(std::string("***Z3ZEvent Fired lifebuystatusfun =") + trueFalse(status));
}
void ListenerClass::boosterbuystatusfun(bool status) {
    pf::log::info(std::string("***Z3ZEvent Fired boosterbuystatusfun =") + trueFalse(status));
}

void ListenerClass::powerupbuystatusfun(const std::string& product_Id) {
    pf::log::info("***Z3ZEvent Fired powerupbuystatusfun =" + product_Id);
    // The listener outlives scenes, so the strip may be absent; the refresh is tried only where
    // its panel is found.
    if (!pf::find("BoosterPanel")) {
        pf::log::info("No Booster Panel in the Scene..");
        return;
    }
    int i = StoreManager::powerUpIndex(product_Id);
    // An id that is not a known power-up gives a negative index and must not reach the label
    // callback.
    if (i < 0) return;
    if (services.refreshPowerUpLabel) services.refreshPowerUpLabel(i);
}

void ListenerClass::resetStatics() {
    // Dropping the receiver and the callback together keeps a later event from reaching objects of
    // an earlier run.
    mygobj.reset();
    services = {};
}
