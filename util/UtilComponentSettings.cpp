/*
 * Ties the names used in content to the helper component types and to the members that content may
 * fill in. Each Register call gives a type its name, and the Field calls chained to it pair a name
 * with a pointer to a member. The strings stand apart from the C++ identifiers, so renaming a
 * member does not rename its key.
 */
#include "util/UtilComponentSettings.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/EnumNames.h"
#include "util/CameraAdjustor.h"
#include "util/CameraMove.h"
#include "util/Collider2DGroup.h"
#include "util/CutDown.h"
#include "util/EventListener.h"
#include "util/GuideFinger.h"
#include "util/ImageController.h"
#include "util/MeshRendererGroup.h"
#include "util/MyTimerManager.h"
#include "util/PasswordUI.h"
#include "util/QteGame.h"
#include "util/RotateController.h"
#include "util/SliderPlus.h"
#include "util/SpriteRendererGroup.h"
#include "util/SpriteText.h"
#include "util/VfxListener.h"

void RegisterUtilComponentSettings() {
    using Axis = RotateController::RotationAxis;
    // The rotationAxis field of RotateController is registered further down; these names let its
    // values be written as text, such as "XZ" for Axis::XZ.
    engine::EnumNames::Register<Axis>({{"X", Axis::X},
                                       {"Y", Axis::Y},
                                       {"Z", Axis::Z},
                                       {"XY", Axis::XY},
                                       {"XZ", Axis::XZ},
                                       {"YZ", Axis::YZ},
                                       {"XYZ", Axis::XYZ}});
    engine::ComponentRegistry::Register<VfxListener>("VfxListener");
    // The registered name leaves out the Common namespace, so content refers to plain
    // "EventListener".
    engine::ComponentRegistry::Register<Common::EventListener>("EventListener");
    engine::ComponentRegistry::Register<MyTimerManager>("MyTimerManager");
    engine::ComponentRegistry::Register<GuideFinger>("GuideFinger").Field("moveSpeed", &GuideFinger::moveSpeed);
    engine::ComponentRegistry::Register<PasswordUI>("PasswordUI").Field("truePassword", &PasswordUI::truePassword);
    engine::ComponentRegistry::Register<ImageController>("ImageController").Field("isShow", &ImageController::isShow);
    engine::ComponentRegistry::Register<SliderPlus>("SliderPlus")
        .Field("img_Progress", &SliderPlus::img_Progress)
        .Field("rectTransHandle", &SliderPlus::rectTransHandle)
        .Field("value", &SliderPlus::value);
    engine::ComponentRegistry::Register<CutDown>("CutDown").Field("nums", &CutDown::nums);
    engine::ComponentRegistry::Register<RotateController>("RotateController")
        .Field("rotationSpeed", &RotateController::rotationSpeed)
        .Field("rotationAxis", &RotateController::rotationAxis);
    // No fields are needed here: Start finds the text and the parent's renderer through the object
    // hierarchy.
    engine::ComponentRegistry::Register<SpriteText>("SpriteText");
    engine::ComponentRegistry::Register<QteGame>("QteGame")
        .Field("moveTrans", &QteGame::moveTrans)
        .Field("targetRange", &QteGame::targetRange)
        .Field("playButton", &QteGame::playButton);
    // The members are registered directly, not through SetIsEnable or SetColor, so filling them in
    // does not touch the renderers. includeChild is not declared in SpriteRendererGroup itself but
    // inherited, and is registered through the derived type like the others.
    engine::ComponentRegistry::Register<SpriteRendererGroup>("SpriteRendererGroup")
        .Field("includeChild", &SpriteRendererGroup::includeChild)
        .Field("isEnable", &SpriteRendererGroup::isEnable)
        .Field("color", &SpriteRendererGroup::color);
    engine::ComponentRegistry::Register<Collider2DGroup>("Collider2DGroup")
        .Field("includeChild", &Collider2DGroup::includeChild)
        .Field("isEnable", &Collider2DGroup::isEnable)
        .Field("isTrigger", &Collider2DGroup::isTrigger);
    // Unlike the two groups above, this one registers no isEnable, only includeChild and color.
    engine::ComponentRegistry::Register<MeshRendererGroup>("MeshRendererGroup")
        .Field("includeChild", &MeshRendererGroup::includeChild)
        .Field("color", &MeshRendererGroup::color);
    engine::ComponentRegistry::Register<CameraAdjustor>("CameraAdjustor")
        .Field("designResolution", &CameraAdjustor::designResolution);
    engine::ComponentRegistry::Register<CameraMove>("CameraMove");
}
