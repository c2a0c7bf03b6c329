/*
 * Compares the store's change count on each update and rereads the key only when it moved; the
 * label is written only if its text differs.
 */
#include "screen_services/StoreValueText.h"

#include "platform/prefs.h"
#include "platform/render.h"

void StoreValueText::start() { show(); }

void StoreValueText::update() {
    if (pf::prefs::changeCount() != seen_) show();
}

void StoreValueText::show() {
    seen_ = pf::prefs::changeCount();
    auto label = getComponent<pf::TextLabel>();
    if (label.isNull()) return;
    const std::string text = std::to_string(pf::prefs::getInt(key, 0));
    if (label->text != text) label->text = text;
}
