/*
 * Finds the row for a pressed object's name in a static table and runs it with this component and
 * that name. The three operations are optional hooks, skipped when empty.
 */
#include "screen_services/onMouseDownFun.h"

#include "platform/log.h"
#include "screen_services/FadeImage.h"

void onMouseDownFun::addRow(const std::string& name, Row row) {
    if (!rows.emplace(name, std::move(row)).second) pf::log::error("button \"" + name + "\" has two rows");
}

void onMouseDownFun::awake() { FadeImage::SetFadeIfAny(false); }

void onMouseDownFun::onPointerDown() { dispatch(gameObject().name()); }

void onMouseDownFun::runGame() {
    if (operations.resumeBoard) operations.resumeBoard();
}

void onMouseDownFun::ShowBooster() {
    // The slot is cleared only after the call and even without a hook, so it serves one press.
    if (operations.showBooster) operations.showBooster(clickBtName);
    clickBtName.clear();
}

void onMouseDownFun::callToShowPrevPopup() {
    if (operations.showPrevPopup) operations.showPrevPopup();
}

void onMouseDownFun::dispatch(const std::string& n) {
    if (services.friendsPopupOpen && services.friendsPopupOpen()) return;
    if (auto row = rows.find(n); row != rows.end()) row->second(*this, n);
}

void onMouseDownFun::resetStatics() {
    clickBtName = std::string{};
    EndCLick = false;
    services = Services{};
}
