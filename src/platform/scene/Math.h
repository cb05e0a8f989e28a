/*
 * Plain values with arithmetic per component, and a matrix that places points by scale, rotation
 * and translation. Defaults are usable as they stand: vectors are zero, a colour is opaque white
 * and a matrix is the identity. Nothing here clamps its results, so ranges are the caller's
 * concern.
 */
#pragma once
// Small value types of the engine: vectors, colours and the 2D affine matrix of transforms.
#include <cmath>
#include <cstdint>

namespace Tessarine::Platform {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Compares floats exactly, so the same position reached by different sums may not be equal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Explicit, so that a Vec2 does not turn into a Vec3 with z 0 unnoticed.
  constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  // Counts z as well; xy().Length() gives the distance in the plane.
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// t may lie outside [0, 1]: between 10 and 20, 0.5 gives 15 and 1.5 gives 25.
inline constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Colour with components in [0, 1], as the game's tables give them.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Alpha is multiplied too, so two colours of alpha 0.5 give 0.25. White leaves the other colour
  // unchanged.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Its colour is black, so a Lerp to White passes through half-transparent grey. WithAlpha(0) on
  // the target colour fades without darkening.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

inline constexpr Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// 2D affine transform: [a c tx; b d ty; 0 0 1]. z is carried separately by transforms.
struct Mat3 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Mat3 Identity() { return {}; }
  // Scales first, then rotates, then translates. With t (10, 0), 90 degrees and s (2, 1), the
  // point (1, 0) goes to (2, 0), then (0, 2), then (10, 2).
  static Mat3 TRS(Vec2 t, float rotationDegrees, Vec2 s) {
    const float rad = rotationDegrees * 3.14159265358979323846f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // The product applies o first and this matrix second, so a parent's matrix stands on the left of
  // its child's.
  Mat3 operator*(const Mat3& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves the translation out, for directions and offsets.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  Mat3 Inverse() const {
    const float det = Determinant();
    // A zero scale on an axis cannot be undone; the identity keeps infinities out of the result.
    if (det == 0) return Identity();
    const float id = 1.0f / det;
    Mat3 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // Sends the translation back through the inverted part: for scale 2 and tx 10, r.a is 0.5 and
    // r.tx is -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
  // All edges count as inside, so a point on an edge shared by two rectangles is in both.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Tessarine::Platform
