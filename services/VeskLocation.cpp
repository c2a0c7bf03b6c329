/*
 * Runs the location request as a routine launched by start. It polls the service once a second
 * while that is initializing, and stops it again after a timeout or a fix.
 */
#include "services/VeskLocation.h"

#include "platform/device.h"
#include "platform/log.h"

using pf::device::LocationStatus;

void VeskLocation::start() {
    if (gameObject().destroyPending()) return;  // a copy on a duplicate object
    startRoutine("takeFix", takeFix());
}

pf::Routine VeskLocation::takeFix() {
    // Asked afresh after every wait: the service may be replaced meanwhile.
    auto service = []() -> pf::device::LocationService& { return pf::device::location(); };
    if (!service().isEnabledByUser()) {
        pf::log::info("location service disabled by the user");
        co_return;
    }
    service().start();
    pf::log::info("location service started");
    int waits = 0;
    // A status that is already settled skips the loop without any wait.
    while (service().status() == LocationStatus::Initializing && waits < kMaxWaits) {
        co_await pf::seconds(1);
        ++waits;
    }
    // Still initializing here means that the loop used up its waits, about 20 s in all.
    if (service().status() == LocationStatus::Initializing) {
        pf::log::info("location service timed out");
        service().stop();  // not left running for nobody
        co_return;
    }
    if (service().status() != LocationStatus::Running) {
        pf::log::info("Unable to determine device GeoLocation");
        co_return;
    }
    pf::log::info("GeoLocation: a fix was taken");
    service().stop();
}
