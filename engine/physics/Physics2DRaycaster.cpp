/*
 * Turns a screen point into a world point through the main camera, asks the physics world for the
 * colliders there and appends one result for each that lies between the clip planes. Without a
 * main camera it adds nothing.
 */
#include "engine/physics/Physics2DRaycaster.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

void Physics2DRaycaster::Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results) const {
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    std::vector<Collider2D*> hits = PhysicsWorld2D::Current().OverlapPointAll({world.x, world.y});
    const Transform& view = camera->transform();
    Vector3 eye = view.position();
    Vector3 forward = view.forward();
    // Counts down so that the front collider gets the highest depth: three hits get 2, 1 and 0. A
    // hit skipped by the clip test still uses up its number.
    int depth = static_cast<int>(hits.size());
    for (Collider2D* collider : hits) {
        --depth;
        Vector3 at(world.x, world.y, collider->transform().position().z);
        // Measured along the view direction, as the clip planes are, not straight from the eye to
        // the point.
        float distance = glm::dot(at - eye, forward);
        if (distance < camera->nearClipPlane() || distance > camera->farClipPlane()) continue;
        RaycastResult result;
        result.gameObject = &collider->gameObject();
        result.module = this;
        result.camera = camera;
        result.worldPosition = at;
        result.screenPosition = screenPoint;
        result.distance = distance;
        if (const Renderer* renderer = collider->gameObject().GetComponent<Renderer>())
            result.sortingOrder = renderer->sortingOrder();
        result.depth = depth;
        results.push_back(result);
    }
}

}  // namespace engine
