/*
 * Builds a strip of button pieces and scrolls it. start works out how many pieces are needed,
 * stacks them under this object and names the buttons by level number. update then keeps the strip
 * between pos and a bottom limit that depends on the piece count from start.
 */
#include "level_map/LevelSelection.h"

#include <charconv>

#include "levels/Note.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/math.h"

namespace {
// A name that is not a whole number reads as 0.
int numberOf(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Trailing characters or overflow also give 0, as with "12a".
    return ec == std::errc{} && end == s.data() + s.size() ? v : 0;
}

std::string decimal(double v) {
    std::string s = std::to_string(v);
    // std::to_string writes six decimals: "2.500000" becomes "2.5", and "3.000000" becomes "3."
    // and then "3".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

LevelSelection::LevelSelection() : noteforbelow(std::make_shared<Note>()) {}

void LevelSelection::start() {
    if (totalobjectsinprefab <= 0) {
        pf::log::error("LevelSelection: no buttons per piece; nothing built");
        return;
    }
    const double r = static_cast<double>(totallevels) / totalobjectsinprefab;
    pf::log::info(decimal(r));
    int n = totallevels / totalobjectsinprefab;
    // Rounds up so the last levels get a piece: 25 levels at 10 a piece need 3.
    if (totallevels % totalobjectsinprefab != 0) ++n;
    noofobjectstobecreated = n;
    clone.clear();
    pf::Transform& strip = transform();
    for (int k = 0; k < n; ++k) {
        pf::Vec3 at = strip.position();
        if (k > 0) at = clone.back()->transform().position() + pf::Vec3{0, reqdisttootherprefab, 0};
        auto piece = pf::instantiate(obj, at, strip.eulerAngles());
        if (piece.isNull()) return;
        piece->transform().setParent(&strip, true);
        clone.push_back(piece);
        for (int c = 0; c < strip.childCount(); ++c) {
            // Piece k is named k before its buttons are numbered, because the base is read back
            // from that name: in piece 2 of 10 buttons they become 21 to 30. This relies on the
            // pieces being the strip's first children.
            pf::GameObject& named = strip.child(k)->gameObject();
            if (named.name() != "lava") named.setName(std::to_string(k));
            pf::Transform* p = strip.child(c);
            const int base = numberOf(p->gameObject().name()) * totalobjectsinprefab;
            for (int i = 0; i < p->childCount(); ++i)
                p->child(i)->gameObject().setName(std::to_string(i + 1 + base));
        }
    }
}

void LevelSelection::update() {
    pf::Transform& t = transform();
    // The limits are checked before this frame's movement, so an overshoot is pulled back on the
    // next frame.
    if (t.position().y >= pos.y) t.setPosition(pos);
    const float bottom = -static_cast<float>(noofobjectstobecreated * finalval);
    if (t.position().y <= bottom) t.setPositionY(bottom);
    if (const float v = pf::input::axis("Vertical"); v != 0) t.translate({0, v * 10, 0});
    if (pf::input::touchCount() >= 1) {
        const pf::input::Touch touch = pf::input::touch(0);
        if (touch.phase == pf::input::TouchPhase::Moved) t.translate({0, touch.deltaPosition.y * speed, 0});
    }
}
