#pragma once
// Small value types for placement and colour: two and three component vectors, RGBA colours.

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  float sqrLength() const { return x * x + y * y + z * z; }
  float length() const { return std::sqrt(sqrLength()); }
  Vec2 xy() const { return {x, y}; }
};

/// Vector equality with the tolerance games expect: squared distance below 1e-10.
inline bool nearlyEqual(Vec3 a, Vec3 b) {
  return (a - b).sqrLength() < 1e-10f;
}

/// Moves `from` toward `to` by at most `maxStep`, landing exactly on `to` when it is closer.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float len = d.length();
  if (len <= maxStep || len == 0.0f) return to;
  return from + d * (maxStep / len);
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

}  // namespace engine
