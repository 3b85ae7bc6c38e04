/*
 * Turns scene events into progress through a fixed series of steps and shows a pointing-finger
 * hint for what comes next. Item callbacks, drops, room changes and ended conversations call
 * ChangeCurrentGuideStep, which raises OnGuideStepChanged; DoGuideStep answers with that step's
 * hint or scene change, and the new state is then saved. Delayed hints share a generation counter
 * with PauseFinger, which is how a pause cancels them. Init wires its listeners before it loads,
 * because loading can start the opening conversation and later re-enters the saved step along the
 * same path.
 */
#include "chapters/Guide/SceneManager_Guide.h"

#include <array>
#include <utility>

#include "chapters/Guide/Scene0_MoveChair.h"
#include "dialogue/DialogSystem.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/sdk/Analytics.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "flow/RoomComponent.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/UIItem.h"
#include "items/UIItemInfo.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "media/AssetsManager.h"
#include "media/GameAudioManager.h"
#include "media/PlaySingleAudio.h"
#include "media/VideoManager.h"
#include "persistence/JsonRecordField.h"
#include "persistence/SaveSystem.h"
#include "util/Debug_Vorn.h"
#include "util/GuideFinger.h"
#include "util/MyTimerManager.h"

ESCAPE_RECORD(SceneManager_Guide::SerializationData, step, currentRoomIndex)

namespace {

// Indexed by the number of the GuideStep, so the order must match the enum: PutCertificate is 8
// and its name stands at index 8. The size is also the bound IsStep checks, so a new step needs
// its name here or its saved number is rejected.
constexpr std::array<std::string_view, 11> kStepNames = {
    "StartDialogue",      "GetBag",         "SplitBag", "OpenDoor", "EnterDoor", "EnterDoorDialogue", "PickTargetItems",
    "CombineCertificate", "PutCertificate", "LeftRoom", "Finish"};

bool IsStep(int value) { return value >= 0 && value < static_cast<int>(kStepNames.size()); }

// Null when there is no UI hub or the hub has no inventory bar; callers check before using it.
UIPlayerItemsListCtrl* Bar() {
    SceneUIManager* hub = SceneUIManager::TryInstance();
    return hub ? hub->PlayerItemsListCtrl.get() : nullptr;
}

}  // namespace

std::string_view SceneManager_Guide::StepName(GuideStep step) {
    const int value = static_cast<int>(step);
    return IsStep(value) ? kStepNames[value] : std::string_view("?");
}

// ---- set-up ----

void SceneManager_Guide::Awake() {
    // The chapter comes from a bundle, which cannot name the camera of the scene it lands in.
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>(); canvas && !canvas->worldCamera())
        canvas->SetWorldCamera(engine::Camera::main());
}

// The order matters: the step and dialogue listeners must be in place before LoadSceneData, which
// may start the opening conversation. ShowChairTip comes last to set the meter box and bag from
// the chair's reach; the saved step is entered only after kRestoreDelay, so a resumed hint comes
// from that later entry.
void SceneManager_Guide::Init() {
    SceneManagerBase::Init();
    OnGuideStepChanged.AddListener(*this, [this] { DoGuideStep(); });
    SubscribeSceneObjects();
    DialogSystem::Instance().RegisterOnDialogEndEvent(*this, [this] { OnDialogueEnded(); });
    PlayMusic();
    LoadSceneData();
    ShowChairTip();
}

void SceneManager_Guide::PlayMusic() const {
    if (music.empty()) return;
    if (!PlaySingleAudio::instance) {
        engine::Log::Error("No sound facade: the guide's music " + music + " is not played");
        return;
    }
    PlaySingleAudio::instance->IsPlayBackgroundAudio(music);
}

// Each object is wired only if it is set, so a missing one costs its own part of the road while
// the others still work. The bag and meter box get no listener here: picking up the bag advances
// the guide through OnGetItem.
void SceneManager_Guide::SubscribeSceneObjects() {
    if (moveChair) {
        moveChair->OnStartDrag.AddListener(*this, [this] { HideChairTip(); });
        moveChair->OnEndDrag.AddListener(*this, [this] { ShowChairTip(); });
    }
    if (door) {
        door->OnDropOver.AddListener(*this, [this] {
            PauseFinger();
            engine::Log::Info("0");
            ChangeCurrentGuideStep(GuideStep::EnterDoor);
        });
    }
    if (putCertificate) putCertificate->OnDropOver.AddListener(*this, [this] { ShowHideDoor(); });
    if (nextScene) nextScene->OnClick.AddListener(*this, [this] { OnExitClicked(); });
    if (!moveChair || !meterBox || !bag || !door || !certificate || !scotchTape || !putCertificate || !bookshelf ||
        !nextScene)
        engine::Log::Error(gameObject().name() + ": the guide is missing one of its scene objects; its road may stop");
}

// The callback is not told which conversation ended, so the current step decides. An end heard in
// another step changes nothing.
void SceneManager_Guide::OnDialogueEnded() {
    if (currentGuideStep_ == GuideStep::StartDialogue) {
        engine::Log::Info("1");
        ChangeCurrentGuideStep(GuideStep::GetBag);
    } else if (currentGuideStep_ == GuideStep::EnterDoorDialogue) {
        engine::Log::Info("2");
        ChangeCurrentGuideStep(GuideStep::PickTargetItems);
    }
}

// ---- records ----

void SceneManager_Guide::LoadSceneData() {
    // Reported on each load, before the record is read, so a resumed guide counts as a level start
    // too.
    engine::Analytics::LevelStart(kLevelName);
    SceneManagerBase::LoadSceneData();
    // Unlocks the tape the moment the certificate is picked up, whatever the step. The listener
    // keeps its own reference to the tape and tests it again when it fires.
    if (certificate && scotchTape) {
        certificate->OnPickUp.AddListener(*this, [tape = scotchTape] {
            if (tape) tape->canPick = true;
        });
    }
    // The key is the object's name, the same one SaveSceneData writes and SaveNames reports; the
    // three must agree. With no record, the defaults give StartDialogue in room 0.
    SerializationData saved =
        SaveSystem::LoadFromJSON<SerializationData>(gameObject().name()).value_or(SerializationData{});
    if (!IsStep(saved.step)) {
        engine::Log::Error(gameObject().name() + ": the saved guide step " + std::to_string(saved.step) +
                           " is not a step of the guide; the guide starts over");
        // The room index is dropped along with the step: a saved step of 11 in room 1 becomes step
        // 0 in room 0, so the opening does not play over a later room.
        saved = SerializationData{};
    }
    RestoreRooms(saved);
    const auto step = static_cast<GuideStep>(saved.step);
    if (step == GuideStep::StartDialogue) {
        PlayOpening();
    } else if (currentRoom) {
        currentRoom->gameObject().SetActive(true);
    }
    MyTimerManager::DelayOnce(*this, kRestoreDelay, [this, step] {
        ChangeCurrentGuideStep(step);
        // Entering LeftRoom only pauses the finger, and Finish does nothing in DoGuideStep, so the
        // opened shelf and the exit have to be put back here.
        if (step == GuideStep::LeftRoom || step == GuideStep::Finish) ShowExitAtOnce();
    });
}

// Picks the current room but leaves the rooms hidden, the chosen one included. LoadSceneData then
// shows it at once, or PlayOpening shows it when the video starts. With 3 rooms, a saved index of
// 3 is out of range and falls back to 0.
void SceneManager_Guide::RestoreRooms(const SerializationData& saved) {
    const int rooms = static_cast<int>(scenesRooms.size());
    if (rooms == 0) {
        engine::Log::Error(gameObject().name() + " has no rooms: the guide has nothing to show");
        currentRoom = nullptr;
        return;
    }
    int index = saved.currentRoomIndex;
    if (index < 0 || index >= rooms) {
        engine::Log::Error(gameObject().name() + ": the saved room " + std::to_string(index) + " is not one of its " +
                           std::to_string(rooms) + " rooms; the first room is shown");
        index = 0;
    }
    currentRoom = scenesRooms[index];
    for (const engine::Ref<RoomComponent>& room : scenesRooms)
        if (room) room->gameObject().SetActive(false);
}

// Chains the opening: the video's start shows the room, its end starts the conversation, and the
// end of that conversation moves the guide to GetBag through OnDialogueEnded. The callbacks hold
// the room by reference and test it when they run, since they may run much later.
void SceneManager_Guide::PlayOpening() {
    engine::Ref<RoomComponent> room = currentRoom;
    auto showRoom = [room] {
        if (room) room->gameObject().SetActive(true);
    };
    // A video that fails to play ends without having started: the room shows at its end then.
    auto talk = [showRoom] {
        showRoom();
        DialogSystem::Instance().Play(kOpeningDialogue);
    };
    VideoManager* video = VideoManager::TryInstance();
    if (!video) {
        engine::Log::Error("No cut-scene player: the guide's opening video is left out");
        showRoom();
        talk();
        return;
    }
    video->PlayVideo(kOpeningVideo, showRoom, talk);
}

void SceneManager_Guide::SaveSceneData() {
    SaveSystem::SaveByJSON(gameObject().name(),
                           SerializationData{static_cast<int>(currentGuideStep_), CurrentRoomIndex()}, true);
}

// Empty entries are skipped so that a null current room cannot match one of them. With no match
// the answer is 0, which RestoreRooms can use as long as there is a room.
int SceneManager_Guide::CurrentRoomIndex() const {
    for (int i = 0; i < static_cast<int>(scenesRooms.size()); ++i)
        if (scenesRooms[i] && scenesRooms[i] == currentRoom) return i;
    return 0;
}

std::vector<std::string> SceneManager_Guide::SaveNames() const { return {gameObject().name()}; }

std::vector<IContentIds::Use> SceneManager_Guide::ContentIds() const {
    return {{Table::Item, kBagItem, "the guide's bag"},
            {Table::Item, kBagContentItem, "what the guide's bag holds"},
            {Table::Item, kCertificateItem, "the guide's certificate"},
            {Table::Item, kTapeItem, "the guide's tape"},
            {Table::Item, kMendedCertificateItem, "the guide's mended certificate"},
            {Table::Dialogue, kOpeningDialogue, "the guide's opening conversation"},
            {Table::Dialogue, kDoorDialogue, "the conversation behind the guide's door"}};
}

// ---- steps ----

void SceneManager_Guide::ChangeCurrentGuideStep(GuideStep guideStep) {
    // Pausing comes first so that hints queued for the old step are cancelled before the new step
    // queues its own; done after the event, it would cancel the new hint instead.
    PauseFinger();
    currentGuideStep_ = guideStep;
    // DoGuideStep runs inside this call and may enter a further step itself. With both pieces
    // picked, PickTargetItems leads to CombineCertificate here; the outer save below reads the
    // field, so it stores CombineCertificate again rather than the older step.
    OnGuideStepChanged.Invoke();
    SaveSceneData();
    Utility::Debug_Vorn::LogCor("当前游戏进程:" + std::string(StepName(guideStep)), engine::Color(0, 1, 1, 1));
}

// Runs both on a fresh step and when a saved one is entered again, so each branch has to cope with
// work already done. Steps without a branch wait for an event from elsewhere.
void SceneManager_Guide::DoGuideStep() {
    switch (currentGuideStep_) {
        case GuideStep::GetBag:
            DoGetBagTip();
            break;
        case GuideStep::SplitBag:
            DoClickBagTip();
            break;
        case GuideStep::OpenDoor:
            DoOpenDoorTip(kTipDelay);
            break;
        // No hint here: the door stops taking drops, and the guide waits for LoadTargetRoom to
        // report that the player went through.
        case GuideStep::EnterDoor:
            if (door) {
                door->isClickTip = false;
                door->canDrop = false;
            }
            break;
        case GuideStep::EnterDoorDialogue:
            DialogSystem::Instance().Play(kDoorDialogue);
            if (UIPlayerItemsListCtrl* bar = Bar()) bar->Hide(true);
            break;
        case GuideStep::PickTargetItems:
            DoPickCertificateTip();
            break;
        case GuideStep::CombineCertificate:
            DoCombineCertificateTip(kTipDelay);
            break;
        case GuideStep::PutCertificate:
            // Quit while the shelf slid aside: the place is filled already, so the shelf slides again.
            if (putCertificate && putCertificate->dropOver()) {
                ShowHideDoor();
            } else if (!InspectionShowing()) {
                // With the inspection panel open no swipe is started; OnHideItemInfo asks for it
                // once the panel closes.
                DoPutCertificateTip(kTipDelay);
            }
            break;
        case GuideStep::LeftRoom:
            PauseFinger();
            break;
        default:
            break;
    }
}

// The base class goes first, so the saves below record the room it leaves current. Only a real
// room entered during EnterDoor advances the guide; the closing save covers room changes in other
// steps.
void SceneManager_Guide::LoadTargetRoom(RoomComponent* nextRoom) {
    SceneManagerBase::LoadTargetRoom(nextRoom);
    if (nextRoom && currentGuideStep_ == GuideStep::EnterDoor) ChangeCurrentGuideStep(GuideStep::EnterDoorDialogue);
    SaveSceneData();
}

// ---- the chair, the meter box and the bag ----

void SceneManager_Guide::HideChairTip() {
    // Only the chair's own hint gives way to its drag: the hints of later steps stay up.
    if (currentGuideStep_ == GuideStep::GetBag) PauseFinger();
}

// Runs at start-up and after each release of the chair. Until the chair is in reach the meter box
// cannot be swapped and the bag cannot be used, which keeps the player from skipping the chair.
void SceneManager_Guide::ShowChairTip() {
    const bool inRange = moveChair && moveChair->inTargetRange;
    if (meterBox) {
        meterBox->SetCanSwap(inRange);
        meterBox->isClickTip = !inRange;
    }
    if (bag) bag->SetInteractable(inRange);
    DoGetBagTip();
}

void SceneManager_Guide::DoGetBagTip() {
    if (currentGuideStep_ != GuideStep::GetBag || !moveChair) return;
    if (moveChair->inTargetRange) {
        // The finger already points at the box, so it is not started again. PauseFinger clears the
        // flag, which lets the hint return after another drag.
        if (isTipMeterBox || !meterBox) return;
        PointAt(meterBox->transform().position() + engine::Vector3(kMeterBoxTipOffsetX, 0, 0));
        isTipMeterBox = true;
        return;
    }
    GuideFinger* finger = GuideFinger::TryInstance();
    if (!finger) {
        engine::Log::Error("No guide finger: the chair's hint is not shown");
        return;
    }
    // The sweep ends kChairTipBeyondX past the right end of the chair's range, at the chair's
    // present height: with a range ending at x 3, the finger heads for x 4. The start is passed as
    // a transform, not as a fixed point.
    const engine::Vector3 chair = moveChair->transform().position();
    finger->FollowSwipe(moveChair->transform(), engine::Vector3(moveChair->XRange.y + kChairTipBeyondX, chair.y, 0),
                        kChairTipSpeed);
    isTipMeterBox = false;
}

// The slot is looked up when the delay ends, not when the hint is asked for, so a bar that changed
// in between is read as it then stands.
void SceneManager_Guide::DoClickBagTip() {
    DelayTip(kTipDelay, [this] {
        if (engine::Transform* slot = SlotPicture(kBagItem)) PointAt(slot->position());
    });
}

// ---- the door ----

void SceneManager_Guide::DoOpenDoorTip(float delayTimer) {
    DelayTip(delayTimer, [this] { SwipeFromSlot(kBagContentItem, door ? &door->transform() : nullptr); });
}

// ---- the room behind the door ----

void SceneManager_Guide::DoPickCertificateTip() {
    // The certificate comes first and the tape stays locked until it is picked. Each call works
    // out the hint from what is picked now: neither piece points at the certificate, the
    // certificate alone unlocks and points at the tape, and both move on to CombineCertificate.
    if (!certificate || !scotchTape) return;
    if (certificate->IsPicked()) {
        if (scotchTape->IsPicked()) {
            ChangeCurrentGuideStep(GuideStep::CombineCertificate);
            return;
        }
        scotchTape->canPick = true;
        PointAt(scotchTape->transform().position());
        return;
    }
    scotchTape->canPick = false;
    PointAt(certificate->transform().position());
}

// Two stages share this step: with the panel open, it shows the drag of the tape; with it closed,
// the finger points at the certificate's slot, where the inspection starts. The delay applies only
// to the first.
void SceneManager_Guide::DoCombineCertificateTip(float delayTimer) {
    SceneUIManager* hub = SceneUIManager::TryInstance();
    UIItemInfo* panel = hub ? hub->UIItemInfo.get() : nullptr;
    if (panel && panel->isShowing) {
        panel->DragToCombineTip(kTapeItem, delayTimer);
        return;
    }
    if (engine::Transform* slot = SlotPicture(kCertificateItem)) PointAt(slot->position());
}

void SceneManager_Guide::DoPutCertificateTip(float delayTimer) {
    // The drag that filled the place ends after the drop: the shelf is sliding, nothing to show.
    if (putCertificate && putCertificate->dropOver()) return;
    DelayTip(delayTimer, [this] {
        SwipeFromSlot(kMendedCertificateItem, putCertificate ? &putCertificate->transform() : nullptr);
    });
}

void SceneManager_Guide::ShowHideDoor() {
    if (!bookshelf) {
        engine::Log::Error(gameObject().name() + " has no bookshelf: the exit shows at once");
        ChangeCurrentGuideStep(GuideStep::LeftRoom);
        if (nextScene) nextScene->gameObject().SetActive(true);
        return;
    }
    PlayBookshelfSound();
    // LeftRoom is entered only when the slide completes, so quitting during it leaves
    // PutCertificate saved. The callback holds a reference to the manager and tests it, because
    // the manager may be gone by then.
    engine::Tweens::LocalMoveX(*bookshelf, kBookshelfOpenX, kBookshelfSeconds).OnComplete([self = engine::Ref(this)] {
        if (!self) return;
        self->ChangeCurrentGuideStep(GuideStep::LeftRoom);
        if (self->nextScene) self->nextScene->gameObject().SetActive(true);
    });
}

// On a channel of its own: the hung certificate's click still sounds on the effects channel.
void SceneManager_Guide::PlayBookshelfSound() const {
    if (bookshelfSound.empty()) return;
    GameAudioManager::Instance().PlayMultipleSound(AssetsManager::AbLoadEffectAudioClip(bookshelfSound), false, 1);
}

// Jumps to the end state of ShowHideDoor without the slide or its sound. Only the local x changes;
// y and z keep their scene values.
void SceneManager_Guide::ShowExitAtOnce() {
    if (bookshelf) {
        engine::Vector3 local = bookshelf->localPosition();
        local.x = kBookshelfOpenX;
        bookshelf->SetLocalPosition(local);
    }
    if (nextScene) nextScene->gameObject().SetActive(true);
}

// The button is hidden first so it cannot be clicked again while leaving. Finish is saved before
// the video, so a guide quit during it resumes with the exit showing and can be left again.
void SceneManager_Guide::OnExitClicked() {
    if (nextScene) nextScene->gameObject().SetActive(false);
    ChangeCurrentGuideStep(GuideStep::Finish);
    SceneUIManager::Instance().BlackMaskFade(1, kClosingFadeSeconds, engine::Color::black());
    auto leave = [] { ScenesGlobalManager::LoadNextScene(true, nullptr); };
    VideoManager* video = VideoManager::TryInstance();
    if (!video) {
        engine::Log::Error("No cut-scene player: the guide's closing video is left out");
        leave();
        return;
    }
    video->PlayVideo(kClosingVideo, nullptr, leave);
}

// ---- item events ----

void SceneManager_Guide::OnGetItem(int itemId) {
    // The tests below run in order and read the step afresh, so an item that changes the step is
    // seen by the later ones. In PickTargetItems any item gained refreshes the hint, which is how
    // picking the certificate turns the finger to the tape.
    SceneManagerBase::OnGetItem(itemId);
    if (itemId == kBagItem) ChangeCurrentGuideStep(GuideStep::SplitBag);
    if (itemId == kBagContentItem) ChangeCurrentGuideStep(GuideStep::OpenDoor);
    if (currentGuideStep_ == GuideStep::PickTargetItems) DoPickCertificateTip();
    // Entering the step starts the swipe to the certificate's place when the panel is closed.
    if (itemId == kMendedCertificateItem) ChangeCurrentGuideStep(GuideStep::PutCertificate);
}

// Opening the panel hides hints that point at the scene or the bar. In CombineCertificate,
// inspecting the certificate asks for the combining hint, while any other item just pauses the
// finger.
void SceneManager_Guide::OnShowItemInfo(int itemId) {
    switch (currentGuideStep_) {
        case GuideStep::SplitBag:
        case GuideStep::OpenDoor:
        case GuideStep::PutCertificate:
        case GuideStep::PickTargetItems:
            PauseFinger();
            break;
        case GuideStep::CombineCertificate:
            if (itemId == kCertificateItem) {
                DoCombineCertificateTip(kTipDelay);
            } else {
                PauseFinger();
            }
            break;
        default:
            break;
    }
}

// Each test reads the step in force at that moment: a step entered by one may be answered by the next.
void SceneManager_Guide::OnHideItemInfo(int) {
    if (currentGuideStep_ == GuideStep::SplitBag) DoClickBagTip();
    if (currentGuideStep_ == GuideStep::OpenDoor) DoOpenDoorTip(kTipDelay);
    if (currentGuideStep_ == GuideStep::PutCertificate) DoPutCertificateTip(kTipDelay);
    // With both pieces picked this call moves the guide to CombineCertificate, and the next test
    // then asks for that step's hint as well.
    if (currentGuideStep_ == GuideStep::PickTargetItems) DoPickCertificateTip();
    if (currentGuideStep_ == GuideStep::CombineCertificate) DoCombineCertificateTip(kTipDelay);
}

// Only dragging the item the current step asks for hides the finger; other drags leave the hint
// up.
void SceneManager_Guide::OnStartDragItem(int itemId) {
    if ((itemId == kMendedCertificateItem && currentGuideStep_ == GuideStep::PutCertificate) ||
        (itemId == kTapeItem && currentGuideStep_ == GuideStep::CombineCertificate) ||
        (itemId == kBagContentItem && currentGuideStep_ == GuideStep::OpenDoor))
        PauseFinger();
}

// Brings the swipe back after a drag that missed. A bag item dropped on the door has already moved
// the step to EnterDoor, so its test fails; a filled certificate place keeps its step during the
// slide, so DoPutCertificateTip checks for that itself.
void SceneManager_Guide::OnEndDragItem(int itemId) {
    if (itemId == kMendedCertificateItem && currentGuideStep_ == GuideStep::PutCertificate)
        DoPutCertificateTip(kTipDelay);
    if (itemId == kBagContentItem && currentGuideStep_ == GuideStep::OpenDoor) DoOpenDoorTip(kTipDelay);
}

void SceneManager_Guide::OnCombineOverItem(int) {}

void SceneManager_Guide::AddUIItemOK(int) { engine::Log::Info("序章"); }

// ---- the finger ----

void SceneManager_Guide::PauseFinger() {
    // Outdates the hints still waiting: one queued at generation 4 finds 5 when its delay ends and
    // does nothing.
    ++tipGeneration_;
    // The finger no longer points anywhere: the next release in reach points at the box again.
    isTipMeterBox = false;
    if (GuideFinger* finger = GuideFinger::TryInstance()) finger->Pause();
}

void SceneManager_Guide::DelayTip(float delay, std::function<void()> tip) {
    // The generation is captured when the hint is asked for and compared when the timer fires.
    // Hints queued without a pause between them all run.
    MyTimerManager::DelayOnce(*this, delay, [this, generation = tipGeneration_, tip = std::move(tip)] {
        if (generation == tipGeneration_) tip();
    });
}

void SceneManager_Guide::PointAt(const engine::Vector3& point) {
    GuideFinger* finger = GuideFinger::TryInstance();
    if (!finger) {
        engine::Log::Error("No guide finger: the guide's hint is not shown");
        return;
    }
    finger->Click(point, kTipSeconds, kTipLoops);
}

// Finger, slot and target are all required; if one is missing the hint is logged and left out, and
// the guide goes on. The finger gets two fixed positions, so it does not follow a slot that moves
// afterwards.
void SceneManager_Guide::SwipeFromSlot(int itemId, const engine::Transform* target) {
    GuideFinger* finger = GuideFinger::TryInstance();
    engine::Transform* slot = SlotPicture(itemId);
    if (!finger || !slot || !target) {
        engine::Log::Error("The guide's swipe from item " + std::to_string(itemId) +
                           " needs the guide finger, the item's slot and its target");
        return;
    }
    finger->Swipe(slot->position(), target->position(), kTipSeconds, kTipLoops);
}

// Prefers the item's picture and falls back to the slot itself when there is none. The pointer is
// not owned by the caller, and callers here use it at once rather than keep it.
engine::Transform* SceneManager_Guide::SlotPicture(int itemId) const {
    UIPlayerItemsListCtrl* bar = Bar();
    UIItem* slot = bar ? bar->FindUIItemByID(itemId) : nullptr;
    if (!slot) {
        engine::Log::Error("Item " + std::to_string(itemId) +
                           " has no slot in the inventory bar: the guide cannot point at it");
        return nullptr;
    }
    return slot->itemImg ? &slot->itemImg->transform() : &slot->transform();
}

// A missing hub or panel counts as not showing, so hints are then not held back.
bool SceneManager_Guide::InspectionShowing() const {
    SceneUIManager* hub = SceneUIManager::TryInstance();
    return hub && hub->UIItemInfo && hub->UIItemInfo->isShowing;
}
