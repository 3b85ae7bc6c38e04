/*
 * Gives canvas tests a ready scene and tolerant comparisons that explain a mismatch. A test builds
 * a CanvasScene, adds rectangles with FullStretch, and passes the resulting vectors or rects to
 * Near inside an EXPECT_TRUE-style check. The three Near overloads funnel into the Vector3 one, so
 * the tolerance and the printed message come from one place.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace uitest {

inline std::string Show(const engine::Vector3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// The tolerance is inclusive and applies per axis, not to the distance between the points. A NaN
// coordinate makes its comparison false, so it counts as a mismatch.
inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                       float tolerance = 1e-3f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(actual) << " is not " << Show(expected);
}

inline ::testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                       float tolerance = 1e-3f) {
    return Near(engine::Vector3(actual, 0), engine::Vector3(expected, 0), tolerance);
}

inline ::testing::AssertionResult Near(const engine::Rect& actual, const engine::Rect& expected,
                                       float tolerance = 1e-3f) {
    // The corner is compared before the size, so a rect wrong in both reports just its position.
    auto position = Near(actual.min(), expected.min(), tolerance);
    if (!position) return position << " (rect position)";
    auto size = Near(actual.size(), expected.size(), tolerance);
    if (!size) return size << " (rect size)";
    return ::testing::AssertionSuccess();
}

// The game's set-up: an orthographic main camera at z = -10 and a camera-space canvas scaled from
// the 1080 x 1920 reference resolution.
struct CanvasScene {
    // Plain pointers to components owned by their game objects. The scene has no destructor that
    // destroys them.
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::RectTransform* root = nullptr;

    explicit CanvasScene(float orthographicSize = 9.6f, float match = 0) {
        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.tag = "MainCamera";
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(orthographicSize);
        cameraObject.transform().SetPosition({0, 0, -10});

        engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
        canvas = &canvasObject.AddComponent<engine::Canvas>();
        scaler = &canvasObject.AddComponent<engine::CanvasScaler>();
        scaler->SetMatchWidthOrHeight(match);
        canvas->SetWorldCamera(camera);
        root = &canvas->rectTransform();
    }

    // A child of the canvas filling it completely.
    engine::RectTransform& FullStretch(const std::string& name, engine::Transform* parent = nullptr) const {
        engine::RectTransform& rect = engine::UI::CreateRect(name, parent ? parent : root);
        // Anchors on opposite corners of the parent make the size delta a difference from the
        // parent's size, so zero means equal size. With `parent` given, the rect fills that parent
        // instead of the canvas.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        return rect;
    }
};

}  // namespace uitest
