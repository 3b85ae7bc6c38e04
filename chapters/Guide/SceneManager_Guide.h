#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "flow/SceneManagerBase.h"
#include "items/DropItem.h"
#include "items/InteractableCallBack.h"
#include "items/PickItem.h"
#include "items/SwapItem.h"
#include "persistence/ISaveNames.h"
#include "persistence/JsonRecord.h"
#include "util/IContentIds.h"

class Scene0_MoveChair;

// The steps of the guide, in the order the player meets them; saved as their number.
enum class GuideStep {
    StartDialogue = 0,
    GetBag = 1,
    SplitBag = 2,
    OpenDoor = 3,
    EnterDoor = 4,
    EnterDoorDialogue = 5,
    PickTargetItems = 6,
    CombineCertificate = 7,
    PutCertificate = 8,
    LeftRoom = 9,
    Finish = 10,
};

// The guide chapter's manager: it teaches the controls in one straight road, a step at a time,
// with the pointing finger showing what to do next. Every step change is saved, and a relaunch
// enters the saved step again half a second after the chapter loads, which shows its hint again.
//
// Rules beyond the table of steps:
// - The step only moves forward; ChangeCurrentGuideStep is the one place it changes.
// - Every pause of the finger also drops the delayed hints not yet shown, so a hint asked for in
//   one step never appears after the step (or the panel it waited for) has changed.
// - Pressing the chair hides the finger only while the chair is the thing to move (GetBag).
// - The drag that fills the certificate's place shows no hint after it: the shelf is sliding.
//   A guide quit during that slide finds the place filled when it resumes, and slides it again.
// - A saved step outside the table is reported and the guide starts over from its first step.
class SceneManager_Guide : public SceneManagerBase, public ISaveNames, public IContentIds {
public:
    struct SerializationData {
        int step = static_cast<int>(GuideStep::StartDialogue);
        int currentRoomIndex = 0;
    };

    static constexpr int kBagItem = 90001;
    static constexpr int kBagContentItem = 90002;
    static constexpr int kCertificateItem = 90003;
    static constexpr int kTapeItem = 90004;
    static constexpr int kMendedCertificateItem = 90005;
    static constexpr int kOpeningDialogue = 100000;
    static constexpr int kDoorDialogue = 100001;
    static constexpr const char* kOpeningVideo = "Start";
    static constexpr const char* kClosingVideo = "1";
    static constexpr const char* kLevelName = "Level_Guide";
    static constexpr float kTipDelay = 0.5f;
    static constexpr float kRestoreDelay = 0.5f;
    // Every point and swipe of the finger: one pass a second, without end.
    static constexpr float kTipSeconds = 1;
    static constexpr int kTipLoops = -1;
    // Right of the meter box, where the finger taps it.
    static constexpr float kMeterBoxTipOffsetX = 0.5f;
    // Past the chair's furthest place, where the finger sweeps it towards.
    static constexpr float kChairTipBeyondX = 1;
    static constexpr float kChairTipSpeed = 2;
    // The bookshelf's local x once it has slid aside, and how long the slide takes.
    static constexpr float kBookshelfOpenX = 10;
    static constexpr float kBookshelfSeconds = 1;
    static constexpr float kClosingFadeSeconds = 0.5f;

    // ---- set in the scene ----
    engine::Ref<Scene0_MoveChair> moveChair;
    engine::Ref<SwapItem> meterBox;
    engine::Ref<PickItem> bag;
    engine::Ref<Game::ClickItem::DropItem> door;
    engine::Ref<PickItem> certificate;
    engine::Ref<PickItem> scotchTape;
    engine::Ref<Game::ClickItem::DropItem> putCertificate;
    engine::Ref<engine::Transform> bookshelf;
    engine::Ref<InteractableCallBack> nextScene;
    // The chapter's music loop (a resource under "BGM/"), started when the chapter starts; none
    // leaves the music that plays on.
    std::string music;
    // The effect the bookshelf makes while it slides aside (bundle "effectaudio").
    std::string bookshelfSound;

    engine::Event<> OnGuideStepChanged;

    GuideStep CurrentGuideStep() const { return currentGuideStep_; }
    static std::string_view StepName(GuideStep step);

    void ChangeCurrentGuideStep(GuideStep guideStep);

    void Awake() override;
    void Init() override;
    void LoadSceneData() override;
    void SaveSceneData() override;
    void LoadTargetRoom(RoomComponent* nextRoom) override;
    using SceneManagerBase::LoadTargetRoom;

    void OnGetItem(int itemId) override;
    void OnShowItemInfo(int itemId) override;
    void OnHideItemInfo(int itemId) override;
    void OnStartDragItem(int itemId) override;
    void OnEndDragItem(int itemId) override;
    void OnCombineOverItem(int itemId) override;
    void AddUIItemOK(int id) override;

    std::vector<std::string> SaveNames() const override;
    std::vector<Use> ContentIds() const override;

private:
    void SubscribeSceneObjects();
    void OnDialogueEnded();
    void RestoreRooms(const SerializationData& saved);
    void PlayOpening();
    void ShowExitAtOnce();

    void DoGuideStep();
    void HideChairTip();
    void ShowChairTip();
    void DoGetBagTip();
    void DoClickBagTip();
    void DoOpenDoorTip(float delayTimer);
    void DoPickCertificateTip();
    void DoCombineCertificateTip(float delayTimer);
    void DoPutCertificateTip(float delayTimer);
    void ShowHideDoor();
    void PlayMusic() const;
    void PlayBookshelfSound() const;
    void OnExitClicked();

    // Pauses the finger and forgets the hints still waiting for their delay.
    void PauseFinger();
    // Runs `tip` after `delay` unless the finger was paused in between.
    void DelayTip(float delay, std::function<void()> tip);
    void PointAt(const engine::Vector3& point);
    void SwipeFromSlot(int itemId, const engine::Transform* target);
    engine::Transform* SlotPicture(int itemId) const;
    bool InspectionShowing() const;
    int CurrentRoomIndex() const;

    GuideStep currentGuideStep_ = GuideStep::StartDialogue;
    bool isTipMeterBox = false;
    int tipGeneration_ = 0;
};

ESCAPE_RECORD_DECLARE(SceneManager_Guide::SerializationData)
