#pragma once

#include "engine/core/Component.h"

// Turns its object steadily about its own axes: one of them, or each listed one in turn.
class RotateController : public engine::Component {
public:
    enum class RotationAxis { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, XYZ = 6 };

    // Degrees per second.
    float rotationSpeed = 1;
    RotationAxis rotationAxis = RotationAxis::Z;

    void Update() override;
};
