#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/math.h"

namespace {

// An unturned transform's matrix is worked out without the products; it must be the
// products' matrix bit for bit, signed zeros, tiny and huge values included.
TEST(MathTest, UnturnedMatrixIsTheProductsBitForBit) {
    const float values[] = {0.f, -0.f, 1.5f, -2.25f, 1e-40f, -3e38f, 7.f};
    const float inf = std::numeric_limits<float>::infinity();
    const pf::Vec3 turns[] = {{0, 0, 0}, {-0.f, 0, -0.f}, {0, 0, 30}};
    int checked = 0;
    for (const pf::Vec3& e : turns)
        for (float a : values)
            for (float b : values) {
                for (const auto& [t, s] : {std::pair{pf::Vec3{a, b, -a}, pf::Vec3{b, a, 1}},
                                           std::pair{pf::Vec3{a, inf, 0}, pf::Vec3{1, 1, b}}}) {
                    const pf::Mat4 got = pf::Mat4::trs(t, e, s);
                    const pf::Mat4 want =
                        pf::Mat4::translation(t) * pf::Mat4::rotationEuler(e) * pf::Mat4::scale(s);
                    EXPECT_EQ(std::memcmp(got.m, want.m, sizeof got.m), 0)
                        << "t " << t.x << " " << t.y << " s " << s.x << " " << s.y << " turn " << e.z;
                    ++checked;
                }
            }
    EXPECT_EQ(checked, 3 * 7 * 7 * 2);
}

}  // namespace
