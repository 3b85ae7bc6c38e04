/*
 * Converts between Euler degrees and quaternions, and supplies the scalar helpers for angles,
 * stepping and interpolation. glm and the standard trigonometry work in radians, so the conversion
 * happens inside each function and callers only see degrees. Helpers build on each other:
 * DeltaAngle on Repeat, both lerps on Clamp01.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion QuaternionFromEuler(const Vector3& e) {
    return AngleAxis(e.y, {0, 1, 0}) * AngleAxis(e.x, {1, 0, 0}) * AngleAxis(e.z, {0, 0, 1});
}

Vector3 EulerFromQuaternion(const Quaternion& rotation) {
    // m[column][row] of R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the element just past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    // Near +-90 degrees cos(x) nears zero, and so do both arguments of each atan2 here, so y and z
    // cannot be told apart. The other branch fixes z at 0 and reads y from the first column.
    if (std::abs(sinX) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {MathX::NormalizeAngle(glm::degrees(x)), MathX::NormalizeAngle(glm::degrees(y)),
            MathX::NormalizeAngle(glm::degrees(z))};
}

namespace MathX {

bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand: about 0.001 near 1000. The FLT_MIN term only
    // matters close to zero.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), FLT_MIN * 8);
}

int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

double RoundTo(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    return std::nearbyint(value * scale) / scale;
}

// Floor, unlike fmod, wraps negatives upward: Repeat(-30, 360) is -30 + 360 = 330. The clamp
// catches rounding at either end.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it wraps to 340 and then becomes
    // -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test keeps the division below from producing NaN when maxDistance is negative.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

float Atan2Deg(float y, float x) { return glm::degrees(std::atan2(y, x)); }

float SignedAngle(const Vector2& from, const Vector2& to) {
    return glm::degrees(std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y));
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }

}  // namespace MathX
}  // namespace engine
