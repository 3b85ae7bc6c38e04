/*
 * Moves an object after the pointer and keeps its resting place in a record. A press stores the
 * camera and the grip offset and sets isDragging; from then on Update moves the object on every
 * frame through PointerWorld and Constrain, until the release clears the flag. The scrape sound is
 * started by the press, paused and resumed by the movement, and stopped by the release. LoadData
 * has to run before the first release, because it captures the home position that both the glide
 * back and SaveData use.
 */
#include "items/DragObj.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/Tweens.h"
#include "flow/ScenesGlobalManager.h"
#include "media/PlaySingleAudio.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"

ESCAPE_RECORD(DragObj::SerializationData, pos, rot)

namespace {

// Squared distances below this count as standing still.
constexpr float kStillDistanceSquared = 1e-10f;

// Both ends are allowed values: with a range of (-2, 3), 5 becomes 3 and -2 stays. The default
// range (0, 0) pins the coordinate to 0.
float ClampToRange(float value, const engine::Vector2& range) {
    if (value < range.x) return range.x;
    if (value > range.y) return range.y;
    return value;
}

PlaySingleAudio* Sound() { return PlaySingleAudio::instance.get(); }

}  // namespace

void DragObj::OnPointerDown(engine::PointerEventData& eventData) {
    if (!canDrag) return;
    if (!audioname.empty())
        if (PlaySingleAudio* sound = Sound()) sound->IsLoopAudio(audioname);
    if (!engine::Input::GetMouseButton(0)) return;
    pressCamera_ = eventData.pressEventCamera;
    engine::Vector3 pointer{0, 0, 0};
    // Tested before isDragging is set, so a press that no camera can place raises no OnStartDrag
    // and starts no drag.
    if (!PointerWorld(pointer)) {
        engine::Log::Error("'" + gameObject().name() + "' cannot follow the finger: there is no camera");
        return;
    }
    isDragging = true;
    time = 0;
    const engine::Vector2 screen = engine::Input::mousePosition();
    startPosition = engine::Vector3(screen.x, screen.y, 0);
    // Keeps the grip point under the finger: a press at x 5 on an object at x 4.2 stores 0.8, so a
    // pointer at x 6 later asks for x 5.2.
    offset = pointer - transform().position();
    offset.z = 0;
    OnStartDrag.Invoke();
}

void DragObj::Update() {
    if (isDragging) FollowPointer();
}

void DragObj::FollowPointer() {
    engine::Vector3 pointer{0, 0, 0};
    if (!PointerWorld(pointer)) return;
    const engine::Vector3 current = transform().position();
    const engine::Vector3 target = Constrain(engine::Vector3(pointer.x - offset.x, pointer.y - offset.y, current.z));
    const engine::Vector3 step = target - current;
    // Measured after clamping, so a finger pulling past the end of the range counts as standing
    // still. The limit of 1e-10 is squared and equals a step of 0.00001 world units.
    const bool still = step.x * step.x + step.y * step.y + step.z * step.z < kStillDistanceSquared;
    // A drag without a scrape of its own leaves the effects channel to whatever plays there.
    PlaySingleAudio* sound = audioname.empty() ? nullptr : Sound();
    if (still) {
        // Still frames add up until they pass kStillSeconds; a single moving frame resets the sum,
        // so a brief hesitation does not cut the sound.
        time += engine::Time::deltaTime();
        if (time > kStillSeconds && sound) sound->isPause(true);
    } else {
        if (sound) sound->isPause(false);
        time = 0;
    }
    transform().SetPosition(target);
}

// The locked axis keeps its current coordinate and its range is not consulted. With XRange (-2,
// 3), a Horizontal object at y 0.5 that is wanted at (5, 1) goes to (3, 0.5).
engine::Vector3 DragObj::Constrain(const engine::Vector3& wanted) const {
    const engine::Vector3 current = transform().position();
    switch (dragType) {
        case DragType::Horizontal:
            return {ClampToRange(wanted.x, XRange), current.y, wanted.z};
        case DragType::Vertical:
            return {current.x, ClampToRange(wanted.y, YRange), wanted.z};
        case DragType::Free:
            break;
    }
    return {ClampToRange(wanted.x, XRange), ClampToRange(wanted.y, YRange), wanted.z};
}

void DragObj::OnPointerUp(engine::PointerEventData&) {
    if (PlaySingleAudio* sound = Sound()) sound->StopAudio();
    if (!canDrag) return;
    // Cleared before the glide starts, since FollowPointer would otherwise set the position on
    // each frame against the tween. OnEndDrag runs before the save, so a place its subscribers set
    // is the one recorded when isBack is off.
    isDragging = false;
    OnEndDrag.Invoke();
    if (isBack) engine::Tweens::Move(transform(), originalPos, kBackSeconds);
    if (isSave) SaveData();
}

bool DragObj::PointerWorld(engine::Vector3& world) const {
    engine::Camera* camera = ScenesGlobalManager::MainCam.get();
    if (!camera) camera = pressCamera_.get();
    if (!camera) return false;
    const engine::Vector2 screen = engine::Input::mousePosition();
    world = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0));
    return true;
}

std::string DragObj::SaveName() const { return "Drag-" + gameObject().name(); }

std::vector<std::string> DragObj::SaveNames() const {
    if (!isSave) return {};
    return {SaveName()};
}

void DragObj::LoadData() {
    // Taken even when nothing is saved, because isBack needs a home too, and before the record
    // moves the object.
    originalPos = transform().position();
    if (!isSave) return;
    std::optional<SerializationData> stored = SaveSystem::LoadFromJSON<SerializationData>(SaveName());
    if (!stored) return;
    data = stored;
    transform().SetPosition(data->pos);
    transform().SetRotation(data->rot);
}

void DragObj::SaveData() {
    if (!data) data = SerializationData{};
    // One that springs back is saved where it comes to rest, not where the finger let go: the
    // glide home has only started.
    data->pos = isBack ? originalPos : transform().position();
    data->rot = transform().rotation();
    SaveSystem::SaveByJSON(SaveName(), *data, true);
}

void DragObj::SetInteract(bool isInteract) {
    // The flag records the search and not its result, so an object without a box collider is
    // searched only once.
    if (!collLookedUp_) {
        collLookedUp_ = true;
        if (engine::BoxCollider2D* found = GetComponent<engine::BoxCollider2D>()) coll = *found;
    }
    if (coll) coll->SetEnabled(isInteract);
}
