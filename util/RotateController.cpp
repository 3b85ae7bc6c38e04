#include "util/RotateController.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

std::string_view AxesOf(RotateController::RotationAxis axis) {
    switch (axis) {
        case RotateController::RotationAxis::X:
            return "X";
        case RotateController::RotationAxis::Y:
            return "Y";
        case RotateController::RotationAxis::Z:
            return "Z";
        case RotateController::RotationAxis::XY:
            return "XY";
        case RotateController::RotationAxis::XZ:
            return "XZ";
        case RotateController::RotationAxis::YZ:
            return "YZ";
        case RotateController::RotationAxis::XYZ:
            return "XYZ";
    }
    return "";
}

}  // namespace

void RotateController::Update() {
    const float angle = rotationSpeed * engine::Time::deltaTime();
    for (const char axis : AxesOf(rotationAxis))
        transform().Rotate({axis == 'X' ? angle : 0, axis == 'Y' ? angle : 0, axis == 'Z' ? angle : 0});
}
