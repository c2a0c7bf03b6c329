#pragma once
// Economy events: a name plus at most one argument, delivered at once to the
// newest persistent listener by calling its handler of the same name.
#include <functional>
#include <string>

#include "platform/core.h"

// The event names, which are also the listener's handler names.
struct Z3ZEvents {
    static inline const std::string COINS_UPDATED = "coinsupdatedfun";
    static inline const std::string MOVES_BUY_STATUS = "movesbuystatusfun";
    static inline const std::string LIFE_BUY_STATUS = "lifebuystatusfun";
    static inline const std::string TIME_BUY_STATUS = "timebuystatusfun";
    static inline const std::string BOOSTER_BUY_STATUS = "boosterbuystatusfun";
    static inline const std::string POWERUP_BUY_STATUS = "powerupbuystatusfun";
};

class ListenerClass : public pf::Component {
  public:
    // The object of the listener that receives events; empty until one exists.
    static inline pf::Current<pf::GameObject> mygobj;

    // Delivers before returning. With no live listener the event is dropped.
    static void sendEventTypeOf(const std::string& eventtype, const pf::Arg& paramsExtra = {});

    struct Services {
        // Refreshes power-up count label i of the in-level strip; set by the strip.
        // Empty: the power-up event only logs.
        std::function<void(int index)> refreshPowerUpLabel;
    };
    static inline Services services;

    // Kept across loads; the newest listener takes over.
    void awake() override;

    void coinsupdatedfun();
    void movesbuystatusfun(bool status);
    void timebuystatusfun(bool status);
    void lifebuystatusfun(bool status);
    void boosterbuystatusfun(bool status);
    void powerupbuystatusfun(const std::string& product_Id);

    static void resetStatics();

    PF_METHODS(ListenerClass, pf::Component, PF_M(ListenerClass, coinsupdatedfun),
               PF_M(ListenerClass, movesbuystatusfun), PF_M(ListenerClass, timebuystatusfun),
               PF_M(ListenerClass, lifebuystatusfun), PF_M(ListenerClass, boosterbuystatusfun),
               PF_M(ListenerClass, powerupbuystatusfun))
};
