#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// The engine's one Euler rule. Angles are degrees. A rotation with Euler angles (x, y, z) turns
// first about z, then about x, then about y: q = AngleAxis(y, up) * AngleAxis(x, right) *
// AngleAxis(z, forward). Reading angles back decomposes in the same order and brings every axis
// into [0, 360); x comes from asin and so lies in [0, 90] or [270, 360). When x is at +-90 degrees
// (gimbal lock) z reads 0 and y carries the whole turn.
Quaternion QuaternionFromEuler(const Vector3& eulerDegrees);
Vector3 EulerFromQuaternion(const Quaternion& rotation);

Quaternion AngleAxis(float degrees, const Vector3& axis);

namespace MathX {

bool Approximately(float a, float b);
// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float value);
// Rounds to `digits` decimals, halves to even.
double RoundTo(double value, int digits);
float Repeat(float t, float length);
// Brings an angle into [0, 360).
float NormalizeAngle(float degrees);
// Shortest signed difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
float Atan2Deg(float y, float x);
// Signed angle from `from` to `to` in degrees, counter-clockwise positive, in [-180, 180].
float SignedAngle(const Vector2& from, const Vector2& to);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);

}  // namespace MathX
}  // namespace engine
