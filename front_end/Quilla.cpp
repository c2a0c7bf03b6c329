/*
 * Each frame first pulls the height back into range, then adds key movement and touch movement
 * along the object's own up direction.
 */
#include "front_end/Quilla.h"

#include <cmath>

#include "platform/input.h"
#include "platform/math.h"

void Quilla::update() {
    auto& tr = transform();
    // Clamped before this frame's movement: a fast drag may overshoot for one frame.
    pf::Vec3 p = tr.position();
    if (p.y <= 7)
        tr.setPositionY(7);
    else if (p.y >= 11)
        tr.setPositionY(11);
    const float angle = tr.eulerAngles().z * 3.14159265f / 180.0f;
    // The up axis turned by the z angle: 0 degrees gives (0, 1), 90 degrees gives (-1, 0).
    const pf::Vec3 up{-std::sin(angle), std::cos(angle), 0};
    tr.translate(up * (pf::input::axis("Vertical") * 10 * pf::deltaTime()));
    if (pf::input::touchCount() > 0) {
        const pf::input::Touch t = pf::input::touch(0);
        if (t.phase == pf::input::TouchPhase::Moved) tr.translate(up * (t.deltaPosition.y * speed));
    }
}
