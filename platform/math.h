/*
 * Holds plain value types with usable defaults: vectors start at zero, colours at opaque white,
 * rectangles at the unit square and matrices at the identity. Small operations are inline here,
 * while the matrix products, builders and inverse are defined in math.cpp.
 */
#pragma once
// Small vector, colour and matrix types shared by every module.
#include <cmath>

namespace pf {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    // Exact comparison with no tolerance: 0 equals -0, and a NaN component makes a vector unequal
    // even to itself.
    bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // An index other than 0 or 1 gives z, so a bad index goes unnoticed.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
};

inline float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
// t is not clamped: from 0 to 10, t = 1.5 gives 15.
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, w = 1, h = 1;
};

// Column-major 4x4 matrix acting on column vectors.
struct Mat4 {
    // The translation sits in m[12], m[13] and m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 transformPoint(const Vec3& p) const;
    Vec3 transformVector(const Vec3& v) const;
    Mat4 inverse() const;
    static Mat4 translation(const Vec3& t);
    static Mat4 scale(const Vec3& s);
    // Euler angles in degrees, applied z first, then x, then y.
    static Mat4 rotationEuler(const Vec3& degrees);
    static Mat4 trs(const Vec3& t, const Vec3& eulerDeg, const Vec3& s);
};

float wrapDegrees(float deg);  // into [0, 360)

}  // namespace pf
