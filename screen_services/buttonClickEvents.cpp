/*
 * Routes a press by object name to a row of the shared table and hands it the map state machine
 * that awake() stored.
 */
#include "screen_services/buttonClickEvents.h"

#include "platform/log.h"

void buttonClickEvents::addRow(const std::string& name, Row row) {
    if (!rows.emplace(name, std::move(row)).second)
        pf::log::error("map button \"" + name + "\" has two rows");
}

void buttonClickEvents::resetStatics() {
    lvl.reset();
    services = {};
}

void buttonClickEvents::awake() {
    lvl.reset();
    if (findMap) lvl = findMap();
}

void buttonClickEvents::onPointerDown() { dispatch(gameObject().name()); }

void buttonClickEvents::dispatch(const std::string& n) {
    pf::log::info("map button pressed");
    // Checked before the row lookup because a matching row dereferences lvl; a name without a row
    // does nothing.
    if (!mapAlive || !mapAlive()) {
        pf::log::warning("map button: no map state machine");
        return;
    }
    if (auto row = rows.find(n); row != rows.end()) row->second(*lvl);
}
