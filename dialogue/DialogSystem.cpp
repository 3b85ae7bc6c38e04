/*
 * Conversations are played line by line into a dialogue panel, and choice buttons are built from a
 * table. Playing an id looks up its row, records it, types its text through a routine and raises
 * the start callbacks; a click or the automatic advance then goes on to the row's next id, and
 * Close ends the chain. Free text takes the same path without a row. The flags `inConversation_`,
 * `adHoc_` and `isDialogue` decide what a click or a close does. Init has to run before play, as
 * it wires the click and loads the list of played ids.
 */
#include "dialogue/DialogSystem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "dialogue/ConversationRecap.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "flow/SceneManagerBase.h"
#include "media/AssetsManager.h"
#include "media/GameEffectSetting.h"
#include "media/PlaySingleAudio.h"
#include "media/SettingsController.h"
#include "persistence/DataManager.h"
#include "persistence/SaveSystem.h"
#include "util/Debug_Vorn.h"
#include "util/HandyMethods.h"

namespace {

// The byte length of the UTF-8 character that starts with `lead` (a stray byte counts as one).
size_t CharacterLength(unsigned char lead) {
    // The tests run from the highest bound down, because a lead byte of 0xF0 would also pass the
    // lower ones. A lead of 0xE5 gives 3; continuation bytes, 0x80 to 0xBF, fall through to 1.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Searches depth first: a child's whole subtree is tried before its next sibling, and the first
// match wins. The root's own name is not tested.
engine::Transform* FindBelow(engine::Transform& root, std::string_view name) {
    for (engine::Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (engine::Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// A null root, a missing object and a missing component all give an empty Ref, so callers have one
// case to test.
template <class T>
engine::Ref<T> ComponentBelow(engine::Transform* root, std::string_view name) {
    engine::Transform* found = root ? FindBelow(*root, name) : nullptr;
    return engine::Ref<T>(found ? found->gameObject().GetComponent<T>() : nullptr);
}

}  // namespace

// The panel and the blocker stay down from the start: the game enters (and Init runs) later.
void DialogSystem::Awake() {
    // The parts must be found first, since SetPanelShown does nothing without `canvasGroup`.
    FindParts();
    SetPanelShown(false);
    if (DiaBlocking) DiaBlocking->SetEnabled(false);
}

void DialogSystem::Init() {
    // The typing routine reads the line through a view into its row, so it is stopped before the
    // row is let go.
    StopTyping();
    // No conversation outlives an entry into the game: its callbacks belong to the content left,
    // and its row to the tables that entering reloads.
    dialogueData = nullptr;
    inConversation_ = false;
    adHoc_ = false;
    isShowDialogUI = false;
    OnDialogStartOnce = nullptr;
    OnDialogEndOnce = nullptr;
    FindParts();
    if (!PlaySingleAudio::instance)
        engine::Log::Warning("DialogSystem: there is no sound player (PlaySingleAudio): lines play without voice");
    if (!HasPanel())
        engine::Log::Warning("DialogSystem '" + gameObject().name() +
                             "' has no complete dialogue panel (a canvas group as child 1 with LeftInfo, "
                             "RightInfo and DialogContent): conversations cannot be shown");
    // Init can run again on the same button. A second listener would make one click count twice:
    // the first call would complete the line and the second would skip to the next.
    if (dialogBtn && wiredButton_ != dialogBtn) {
        dialogBtn->onClick.AddListener(*this, [this] { ClickDialogue(); });
        wiredButton_ = dialogBtn;
    }
    SetPanelShown(false);
    completedDialogList = SaveSystem::LoadFromJSON<std::vector<int>>(gameObject().name()).value_or(std::vector<int>{});
    engine::Log::Info(std::to_string(completedDialogList.size()));
    if (DiaBlocking) DiaBlocking->SetEnabled(false);
}

// Binds the parts by position and name: child 0 is the choice area, child 1 the panel, and the
// texts and images are searched for below it. Each reference is overwritten, so a part that is no
// longer there becomes empty.
void DialogSystem::FindParts() {
    engine::Transform& self = transform();
    ChooceButton = engine::Ref<engine::Transform>(self.childCount() > 0 ? self.GetChild(0) : nullptr);
    ChooseBlocking =
        engine::Ref<engine::Image>(ChooceButton ? ChooceButton->gameObject().GetComponent<engine::Image>() : nullptr);
    DiaBlocking = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    engine::Transform* panel = self.childCount() > 1 ? self.GetChild(1) : nullptr;
    canvasGroup =
        engine::Ref<engine::CanvasGroup>(panel ? panel->gameObject().GetComponent<engine::CanvasGroup>() : nullptr);
    leftInfo = engine::Ref<engine::Transform>(panel ? FindBelow(*panel, "LeftInfo") : nullptr);
    rightInfo = engine::Ref<engine::Transform>(panel ? FindBelow(*panel, "RightInfo") : nullptr);
    dialogueContent = ComponentBelow<engine::Text>(panel, "DialogContent");
    dialogueName_left = ComponentBelow<engine::Text>(leftInfo.get(), "LeftName");
    dialogueImage_left = ComponentBelow<engine::Image>(leftInfo.get(), "LeftPhoto");
    dialogueName_right = ComponentBelow<engine::Text>(rightInfo.get(), "RightName");
    dialogueImage_right = ComponentBelow<engine::Image>(rightInfo.get(), "RightPhoto");
}

// The speaker names and portraits are not required; the code that fills them tests them one by
// one.
bool DialogSystem::HasPanel() const { return canvasGroup && leftInfo && rightInfo && dialogueContent; }

bool DialogSystem::IsPlayed(int dialogId) const {
    return std::find(completedDialogList.begin(), completedDialogList.end(), dialogId) != completedDialogList.end();
}

void DialogSystem::RegisterOnDialogStartEvent(const engine::Object& owner, std::function<void()> callback) {
    OnDialogStart.AddListener(owner, std::move(callback));
}

void DialogSystem::RegisterOnDialogEndEvent(const engine::Object& owner, std::function<void()> callback) {
    OnDialogEnd.AddListener(owner, std::move(callback));
}

void DialogSystem::Play(int _dialogueID, Callback OnStart, Callback OnEnd) {
    const DialogData* row = DataManager::FindDialogDataByID(_dialogueID);
    if (!row || !HasPanel()) {
        engine::Log::Error(row ? "DialogSystem has no dialogue panel: line " + std::to_string(_dialogueID) +
                                     " is not shown"
                               : "对话" + std::to_string(_dialogueID) + "不存在");
        // A chain whose next line is missing ends here rather than hanging with the panel up.
        if (inConversation_) Close();
        return;
    }
    // The previous line's typing and voice end before the new line's state is set, so neither runs
    // on into it.
    StopTyping();
    if (PlaySingleAudio* audio = PlaySingleAudio::instance.get()) audio->StopDiaAudio();
    isShowDialogUI = true;
    IsEndDialoge = false;
    inConversation_ = true;
    adHoc_ = false;
    // Points into the dialogue table and is not a copy, so it must be dropped when the table is
    // reloaded; Init does that.
    dialogueData = row;
    if (PlaySingleAudio* audio = PlaySingleAudio::instance.get()) audio->IsPlayDiaAudio(_dialogueID, 1);
    Utility::Debug_Vorn::LogCor("正在播放对话:" + std::to_string(_dialogueID), engine::Color::magenta());
    ConversationRecap::Instance().ShowText(_dialogueID);
    if (OnStart) OnDialogStartOnce = std::move(OnStart);
    if (OnEnd) OnDialogEndOnce = std::move(OnEnd);
    textSpeed = LineSpeed();
    // An id enters this list once, however often its line is shown, whereas the recap was told of
    // this showing above.
    if (!IsPlayed(_dialogueID)) {
        completedDialogList.push_back(_dialogueID);
        SaveSystem::SaveByJSON(gameObject().name(), completedDialogList, true);
    }
    leftInfo->gameObject().SetActive(row->IsLeft);
    rightInfo->gameObject().SetActive(!row->IsLeft);
    // While ShowAndHide(false) is in force the line still types and raises its events, but the
    // panel stays hidden.
    if (allowShowDialoge) SetPanelShown(true);
    if (DiaBlocking) DiaBlocking->SetEnabled(true);
    StartTyping(row->Info);
    ShowSpeaker(*row);
    // Comes last because a start callback may play another line or close this one, and nothing
    // after it would overwrite that state.
    RaiseStart();
}

// Shows text that has no table row, so it enters neither the recap nor the list of played ids and
// has no next line. `dialogueData` may still point to an earlier row; `adHoc_` keeps that row from
// being read.
void DialogSystem::Play(std::string_view _dialogueInfo, Callback OnStart, Callback OnEnd) {
    if (!HasPanel()) {
        engine::Log::Error("DialogSystem has no dialogue panel: the text '" + std::string(_dialogueInfo) +
                           "' is not shown");
        return;
    }
    Utility::Debug_Vorn::LogCor("正在播放临时对话", engine::Color::magenta());
    StopTyping();
    if (OnStart) OnDialogStartOnce = std::move(OnStart);
    if (OnEnd) OnDialogEndOnce = std::move(OnEnd);
    textSpeed = LineSpeed();
    inConversation_ = true;
    adHoc_ = true;
    leftInfo->gameObject().SetActive(true);
    rightInfo->gameObject().SetActive(false);
    SetPanelShown(true);
    // The routine reads its text across many frames, so the caller's text is copied into a member
    // first. StopTyping has already run by now, since an earlier routine may still be reading that
    // member.
    adHocText_.assign(_dialogueInfo);
    StartTyping(adHocText_);
    if (dialogueName_left) {
        dialogueName_left->SetText(AdHocName);
        dialogueName_left->gameObject().SetActive(true);
    }
    if (dialogueImage_left) ShowPortrait(*dialogueImage_left, AdHocPortrait);
    RaiseStart();
}

// The first click on a line still being typed completes it and the next one moves on. `isDialogue`
// also stays true while the automatic advance waits, so a click then cancels the advance for this
// line.
void DialogSystem::ClickDialogue() {
    if (isDialogue) {
        StopTyping();
        if (dialogueContent) dialogueContent->SetText(adHoc_ ? adHocText_ : dialogueData ? dialogueData->Info : "");
        return;
    }
    // A next id of 0 marks the end of the chain.
    if (!adHoc_ && dialogueData && dialogueData->NextDialogID != 0) {
        Play(dialogueData->NextDialogID, nullptr, nullptr);
    } else {
        Close();
    }
}

void DialogSystem::Close() {
    StopTyping();
    if (PlaySingleAudio* audio = PlaySingleAudio::instance.get()) audio->StopDiaAudio();
    SetPanelShown(false);
    if (DiaBlocking) DiaBlocking->SetEnabled(false);
    // Remembers whether a conversation was running: closing an idle player hides the panel again
    // but raises no end event.
    const bool wasUp = std::exchange(inConversation_, false);
    adHoc_ = false;
    // Ended before the callbacks run: one of them may start the next conversation.
    isShowDialogUI = false;
    IsEndDialoge = true;
    if (!wasUp) return;
    // The callback is copied out and the member cleared before anything is called. If it were
    // cleared afterwards, an end callback set by a conversation started from here would be lost.
    // With DontClearOnDialogEndOnce set, the same callback stays for the next conversation too.
    Callback onEnd = OnDialogEndOnce;
    if (!DontClearOnDialogEndOnce) {
        engine::Log::Info("清空");
        OnDialogEndOnce = nullptr;
    }
    OnDialogEnd.Invoke();
    if (onEnd) onEnd();
}

void DialogSystem::ShowAndHide(bool isshow) {
    isShowDialogUI = isshow;
    SetPanelShown(isshow);
    // Remembered for lines played later by id; free text shows the panel regardless.
    allowShowDialoge = isshow;
}

void DialogSystem::SetPanelShown(bool shown) {
    if (canvasGroup) Common::HandyMethods::SetCanvasGroup(*canvasGroup, shown ? 1.0f : 0.0f, shown, shown);
}

void DialogSystem::StopTyping() {
    if (dialogRoutine.isRunning()) StopRoutine(dialogRoutine);
    dialogRoutine = {};
    // A stopped routine does not reach its own last line, so the flag is reset here.
    isDialogue = false;
}

void DialogSystem::StartTyping(std::string_view text) {
    std::string buffer;
    buffer.reserve(text.size());
    dialogueContent->SetText(std::move(buffer));
    // `isDialogue` stays false in this case, so the next click moves on immediately, and no
    // automatic advance follows.
    if (!gameObject().activeInHierarchy() || !enabled()) {
        // No routine can run on a switched-off player: the line shows whole at once.
        dialogueContent->SetText(std::string(text));
        return;
    }
    dialogRoutine = StartRoutine(Typewriter(text));
}

// Adds the text one character at a time, then may advance by itself. The routine keeps a view and
// not a copy, so the text must outlive it: callers pass the row's text or `adHocText_`.
engine::Routine DialogSystem::Typewriter(std::string_view text) {
    isDialogue = true;
    // The instant text speed shows the line whole; the automatic advance below still applies.
    if (textSpeed <= 0) dialogueContent->AppendText(text);
    for (size_t at = 0; textSpeed > 0 && at < text.size();) {
        // Whole characters are appended so that no partial UTF-8 sequence is shown. "对话" is 6
        // bytes but two steps of 3, so at 0.05 seconds each it takes 0.1 seconds. The minimum
        // stops a sequence cut off at the end from running past the text.
        const size_t length = std::min(CharacterLength(static_cast<unsigned char>(text[at])), text.size() - at);
        dialogueContent->AppendText(text.substr(at, length));
        at += length;
        co_await engine::WaitSeconds{textSpeed};
    }
    // Taken into a local before the waits, so the advance does not need the row again.
    const int next = adHoc_ || !dialogueData ? 0 : dialogueData->NextDialogID;
    // The switch is read once the text is complete, so a change made during typing counts. The
    // last line of a chain does not close by itself; it waits for a click.
    if (next != 0 && AutoPlayOn()) {
        if (VoicePlaying()) co_await engine::WaitWhile{[] { return VoicePlaying(); }};
        co_await engine::WaitSeconds{AutoAdvanceDelay};
        // This routine ends here: the next line starts its own.
        dialogRoutine = {};
        // Play calls StopTyping, which would otherwise stop the very routine that is making this
        // call; the handle was emptied for that reason.
        Play(next, nullptr, nullptr);
        co_return;
    }
    isDialogue = false;
}

void DialogSystem::ShowSpeaker(const DialogData& row) {
    // Just the speaker's side is filled, as Play has already hidden the other one.
    engine::Text* name = row.IsLeft ? dialogueName_left.get() : dialogueName_right.get();
    engine::Image* photo = row.IsLeft ? dialogueImage_left.get() : dialogueImage_right.get();
    if (name) {
        if (!row.Name.empty()) name->SetText(row.Name);
        name->gameObject().SetActive(!row.Name.empty());
    }
    if (photo) ShowPortrait(*photo, row.Portrait);
}

void DialogSystem::ShowPortrait(engine::Image& photo, std::string_view name) {
    // A portrait that is missing is logged by the lookup; no blank frame is shown for it.
    engine::Sprite* portrait = name.empty() ? nullptr : AssetsManager::ResourcesLoadPortrait(name);
    // The object is switched off when there is no sprite, so the earlier speaker's picture does
    // not remain on view.
    if (portrait) photo.SetSprite(portrait);
    photo.gameObject().SetActive(portrait != nullptr);
}

void DialogSystem::RaiseStart() {
    OnDialogStart.Invoke();
    // The callback is taken out before it runs, so it can start another conversation with its own
    // start callback and is not called twice.
    if (const Callback onStart = std::exchange(OnDialogStartOnce, nullptr)) onStart();
}

void DialogSystem::ShowAndHideChooseButton(bool isshow, int start, int end, bool haveEsc) {
    if (isshow) {
        AddButton(start, end, haveEsc);
    } else {
        RemoveButton();
    }
    ShowChoiceArea(isshow);
}

void DialogSystem::ShowChoiceArea(bool shown) {
    if (ChooseBlocking) ChooseBlocking->SetEnabled(shown);
    if (ChooceButton) ChooceButton->gameObject().SetActive(shown);
}

// Adds one button for each row from `start` to `end`, both included: 5 to 7 gives three, and a
// start above the end gives none. Buttons already in the holder are kept.
void DialogSystem::AddButton(int start, int end, bool haveEsc) {
    if (!ChooceButton || ChooceButton->childCount() < 2 || !DialogeChoose) {
        engine::Log::Error(
            "DialogSystem has no choice area with a button holder (child 1) or no DialogeChoose "
            "template: the choice buttons " +
            std::to_string(start) + " to " + std::to_string(end) + " are not shown");
        return;
    }
    for (int b = start; b <= end; ++b) {
        const auto row = DataManager::DialogButton.find(b);
        if (row == DataManager::DialogButton.end()) {
            engine::Log::Error("选择按钮" + std::to_string(b) + "不存在: the button is left out");
            continue;
        }
        engine::Log::Info("add" + std::to_string(b));
        engine::Log::Info(std::to_string(row->second.next));
        engine::GameObject& choice = AddChoice(row->second.text, std::to_string(b));
        // These values are copied into the click handler, so a later click does not depend on the
        // table row still being in place.
        const int next = row->second.next;
        const bool after = row->second.after;
        choice.GetComponent<engine::Button>()->onClick.AddListener(choice, [this, next, after, b] {
            if (SceneManagerBase* manager = SceneManagerBase::TryInstance()) {
                manager->AfterOnClickButton(next, after);
            } else {
                engine::Log::Error("No chapter manager takes the choice of button " + std::to_string(b));
            }
            // The choice is marked after the manager has handled it, and also when there is no
            // manager.
            ChooseTheButton(b);
        });
    }
    if (haveEsc) {
        engine::GameObject& leave = AddChoice(LeaveCaption, "Leave");
        // Leaving removes the buttons without telling the chapter manager or marking a choice.
        leave.GetComponent<engine::Button>()->onClick.AddListener(leave, [this] { RemoveButton(); });
    }
}

// Needs the template and the holder, child 1 of the choice area; AddButton tests both before
// calling.
engine::GameObject& DialogSystem::AddChoice(const std::string& caption, const std::string& suffix) {
    engine::GameObject& choice = engine::GameObject::Instantiate(*DialogeChoose, ChooceButton->GetChild(1));
    // Named after the template and the button row ("Choice5", "ChoiceLeave"), so each can be told apart.
    choice.SetName(DialogeChoose->name() + suffix);
    choice.transform().SetAsLastSibling();
    choice.SetActive(true);
    if (engine::Text* text = choice.GetComponentInChildren<engine::Text>(true)) text->SetText(caption);
    // Callers use the button without a null test, so a template without one is given it here.
    if (!choice.GetComponent<engine::Button>()) choice.AddComponent<engine::Button>();
    return choice;
}

void DialogSystem::RemoveButton() {
    if (ChooceButton && ChooceButton->childCount() > 1)
        for (engine::Transform* choice : ChooceButton->GetChild(1)->children())
            engine::GameObject::Destroy(&choice->gameObject());
    ShowChoiceArea(false);
}

bool DialogSystem::IsChooseTheButton(int id) const {
    const auto row = DataManager::DialogButton.find(id);
    // An id missing from the table counts as not chosen.
    return row != DataManager::DialogButton.end() && row->second.ischoose;
}

void DialogSystem::ChooseTheButton(int id) {
    const auto row = DataManager::DialogButton.find(id);
    if (row == DataManager::DialogButton.end()) {
        engine::Log::Error("选择按钮" + std::to_string(id) + "不存在: it cannot be marked as chosen");
        return;
    }
    // The mark is set in the loaded table itself; nothing is saved here.
    row->second.ischoose = true;
}

void DialogSystem::SetButtonPotition(const engine::Vector3& position, int x, int y) {
    if (!ChooceButton) {
        engine::Log::Error("DialogSystem has no choice area to place");
        return;
    }
    // The position is set first, then x and y are replaced in local space, so just the local z it
    // produced remains. Under a parent without offset, rotation or scaling, (3, 4, 5) with x 100
    // and y -50 ends at (100, -50, 5).
    ChooceButton->SetPosition(position);
    engine::Vector3 local = ChooceButton->localPosition();
    local.x = static_cast<float>(x);
    local.y = static_cast<float>(y);
    ChooceButton->SetLocalPosition(local);
}

float DialogSystem::LineSpeed() const {
    // Both Play methods ask for this as they start, so a changed text speed applies from the next
    // line. A result of zero or less makes the typewriter show the line whole.
    return GameEffectSetting::SecondsPerCharacter(GameEffectSetting::StoredTextSpeed(), textDefaultSpeed);
}

// The settings panel's switch when the game has one, else the stored preference.
bool DialogSystem::AutoPlayOn() {
    const SettingsController* settings = SettingsController::TryInstance();
    if (settings && settings->gameEffectSetting) return settings->gameEffectSetting->isAutoPlayDialog;
    // Without a stored preference the automatic advance is off, and no value but 1 turns it on.
    return engine::Prefs::GetInt(AutoPlayPreference, 0) == 1;
}

bool DialogSystem::VoicePlaying() {
    const PlaySingleAudio* audio = PlaySingleAudio::instance.get();
    // Without a sound player this is false, so the automatic advance does not wait for a voice.
    return audio && audio->IsPlayingDialog();
}

// The same object name is used to load the played ids in Init and to save them in Play, so the
// three must change together.
std::vector<std::string> DialogSystem::SaveNames() const { return {gameObject().name()}; }
