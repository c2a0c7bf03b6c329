/*
 * Turns points into angles about centerpoint, shifts them so that Targetpoint reads 0, and picks
 * the value with the smallest shifted angle. start must run first, since it sets the shift.
 */
#include "level_map/Calc.h"

#include <cmath>

void Calc::resetStatics() { obj.reset(); }

void Calc::start() {
    pf::setCurrent(obj, *this);
    adoffset = 360 - getAngle(Targetpoint);
}

float Calc::getAngle(const pf::Vec3& p) const {
    const float theta = std::atan2(centerpoint.y - p.y, centerpoint.x - p.x) * 57.29578f;
    // Points above the centre give a negative atan2, so 360 is added: straight above is -90,
    // returned as 270.
    return p.y > centerpoint.y ? theta + 360 : theta;
}

float Calc::getFAngle(const pf::Vec3& p) const { return std::fmod(adoffset + getAngle(p), 360.0f); }

float Calc::getDiff(int i) const {
    if (i < 0 || i >= static_cast<int>(refpoints.size())) return 0;
    return getFAngle(refpoints[static_cast<size_t>(i)]);
}

int Calc::getLeftIndex() const {
    int best = 0;
    // On equal angles the later index wins.
    for (int i = 0; i < static_cast<int>(refpoints.size()); ++i)
        if (getFAngle(refpoints[static_cast<size_t>(best)]) >= getFAngle(refpoints[static_cast<size_t>(i)]))
            best = i;
    return best;
}

float Calc::getvalues() const {
    const int i = getLeftIndex();
    if (i < 0 || i >= static_cast<int>(refValues.size())) return 0;
    return refValues[static_cast<size_t>(i)];
}
