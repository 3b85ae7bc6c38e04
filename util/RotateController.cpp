#include "util/RotateController.h"

#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

// The axes of each RotationAxis, in its order, named as the value is.
constexpr std::array<std::string_view, 7> kAxes = {"X", "Y", "Z", "XY", "XZ", "YZ", "XYZ"};

}  // namespace

void RotateController::Update() {
    const auto index = static_cast<size_t>(rotationAxis);
    if (index >= kAxes.size()) return;
    const float angle = rotationSpeed * engine::Time::deltaTime();
    for (const char axis : kAxes[index])
        transform().Rotate({axis == 'X' ? angle : 0, axis == 'Y' ? angle : 0, axis == 'Z' ? angle : 0});
}
