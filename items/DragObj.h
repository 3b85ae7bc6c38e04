#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/IPointerDownHandler.h"
#include "engine/input/IPointerUpHandler.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "persistence/ISaveNames.h"
#include "persistence/ISerializationData.h"
#include "persistence/JsonRecord.h"

enum class DragType { Free = 0, Horizontal = 1, Vertical = 2 };

// Something the player pushes around a room with a finger: a chair slid along the floor, a lever
// pulled along one axis, a piece moved inside a box. From the press to the release it follows the
// finger (keeping where the finger took hold of it) inside XRange and YRange, world units, along
// one axis for Horizontal and Vertical. Its looping scrape (audioname, on the effects channel)
// pauses once it has stood still for 0.1 s and resumes when it moves. With isBack it glides home
// in 0.1 s on release. With isSave its place and rotation are saved as "Drag-" + name when the
// finger lifts, and restored when the chapter loads; the spring-back home is always its place in
// the scene. Chapter and puzzle pieces derive from it and add their checks to the two handlers.
class DragObj : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public ISerializationData,
                public ISaveNames {
public:
    struct SerializationData {
        engine::Vector3 pos{0, 0, 0};
        engine::Quaternion rot{1, 0, 0, 0};
    };
    static constexpr float kBackSeconds = 0.1f;
    static constexpr float kStillSeconds = 0.1f;

    // ---- set in the scene ----
    engine::Vector2 XRange{0, 0};
    engine::Vector2 YRange{0, 0};
    std::string audioname;
    bool canDrag = true;
    bool isBack = false;
    DragType dragType = DragType::Free;
    bool isSave = true;

    // ---- state ----
    bool isDragging = false;
    // The pointer's screen position at the press.
    engine::Vector3 startPosition{0, 0, 0};
    // Pointer minus object at the press, world units, z = 0.
    engine::Vector3 offset{0, 0, 0};
    std::optional<SerializationData> data;
    // Where the object stood in the scene before its record was applied.
    engine::Vector3 originalPos{0, 0, 0};
    // How long the object has stood still during this drag.
    float time = 0;

    engine::Event<> OnStartDrag;
    engine::Event<> OnEndDrag;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void Update() override;

    void SaveData() override;
    void LoadData() override;
    std::vector<std::string> SaveNames() const override;
    std::string SaveName() const;

    void SetInteract(bool isInteract);

    // Where the object goes for a wanted place, by dragType and the ranges.
    engine::Vector3 Constrain(const engine::Vector3& wanted) const;

private:
    // The pointer in world units, through the camera the chapter recorded (else the one that saw
    // the press); false when there is none.
    bool PointerWorld(engine::Vector3& world) const;
    void FollowPointer();

    engine::Ref<engine::Camera> pressCamera_;
    engine::Ref<engine::BoxCollider2D> coll;
    bool collLookedUp_ = false;
};
ESCAPE_RECORD_DECLARE(DragObj::SerializationData)
