#pragma once
// Wheel geometry: the angle of a point about the wheel's centre, measured from
// the pointer, and the reference point nearest the pointer.
#include <vector>

#include "platform/core.h"

class Calc : public pf::Component {
  public:
    std::vector<pf::Vec3> refpoints;
    std::vector<float> refValues;
    pf::Vec3 centerpoint{0, 0, 0};
    pf::Vec3 Targetpoint{0, 0, 0};
    float adoffset = 0;
    static inline pf::Current<Calc> obj;

    void start() override;

    float getAngle(const pf::Vec3& p) const;
    float getFAngle(const pf::Vec3& p) const;
    // The i-th reference point's angle (0 for an index it does not have).
    float getDiff(int i) const;
    int getLeftIndex() const;
    // The value of the nearest point; 0 when there is none.
    float getvalues() const;

    static void resetStatics();
};
