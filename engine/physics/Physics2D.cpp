/*
 * Forwards static calls to the physics world of the current runtime, which is looked up anew on
 * each call, and keeps no state of its own. The single-result queries run their "All" counterpart
 * and take the first entry, so they rely on the order the world sorts its results into and cost as
 * much as the full query.
 */
#include "engine/physics/Physics2D.h"

namespace engine {

namespace {

// Null stands for a miss, and also for a query the world refused, such as a circle with a negative
// radius.
Collider2D* FirstOf(const std::vector<Collider2D*>& found) { return found.empty() ? nullptr : found.front(); }

}  // namespace

// Current() makes the world when the runtime has none yet, so even this read can set physics up.
Vector2 Physics2D::gravity() { return PhysicsWorld2D::Current().gravity(); }

void Physics2D::SetGravity(const Vector2& gravity) { PhysicsWorld2D::Current().SetGravity(gravity); }

void Physics2D::SyncTransforms() { PhysicsWorld2D::Current().SyncTransforms(); }

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    return FirstOf(OverlapPointAll(point, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    return PhysicsWorld2D::Current().OverlapPointAll(point, layerMask);
}

Collider2D* Physics2D::OverlapCircle(const Vector2& center, float radius, int layerMask) {
    return FirstOf(OverlapCircleAll(center, radius, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& center, float radius, int layerMask) {
    return PhysicsWorld2D::Current().OverlapCircleAll(center, radius, layerMask);
}

Collider2D* Physics2D::OverlapBox(const Vector2& center, const Vector2& size, float angle, int layerMask) {
    return FirstOf(OverlapBoxAll(center, size, angle, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(const Vector2& center, const Vector2& size, float angle,
                                                  int layerMask) {
    return PhysicsWorld2D::Current().OverlapBoxAll(center, size, angle, layerMask);
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    // A default-made hit stands for a miss.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction, float distance,
                                                int layerMask) {
    return PhysicsWorld2D::Current().RaycastAll(origin, direction, distance, layerMask);
}

}  // namespace engine
