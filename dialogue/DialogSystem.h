#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/DialogData.h"
#include "persistence/ISaveNames.h"

// The dialogue player: one line at a time in the panel at the bottom of the screen, typed out
// character by character with its voice line, the speaker's name and portrait on the left or the
// right. A tap completes the typing, the next tap goes on to the next line of the chain or closes
// the conversation; with automatic dialogue (the preference "AutoPlayDialog" = 1) a typed line goes
// on by itself 0.5 s after its voice line has ended.
//
// Its object's child 0 is the choice area (its image blocks input while choices show, its child 1
// holds the choice buttons), child 1 the panel (a canvas group with "LeftInfo", "RightInfo",
// "DialogContent", "LeftName", "LeftPhoto", "RightName" and "RightPhoto" below it); the image on its
// own object blocks input to the scene while a conversation is up.
//
// Rules beyond the plain sequence:
// - A conversation is the run of lines from a Play with no conversation up to the close.
//   OnDialogStart is raised for every line, OnDialogEnd once per conversation, at its close.
// - A Play stops a typewriter still running before it starts its own line.
// - A Play of an id with no row logs "对话{id}不存在" and shows nothing. Within a conversation (a
//   chain whose next line is missing) the conversation closes, so the game never stays in the
//   "dialogue is showing" state; with none up nothing changes and its callbacks are dropped.
// - Close marks the conversation ended before it raises the end callbacks, so a conversation
//   started from an end callback stays up with the callbacks it was given.
// - Close stops the typewriter and a pending automatic advance.
// - A tap on an ad-hoc text (no table row) completes it, then closes it.
// - Init (on every entry into the game) drops a conversation left up and its callbacks, which
//   belong to the content that was left.
// - Choice buttons are named after the template and their row ("Choice5"), the leave button
//   "ChoiceLeave"; a row missing from the choice-button table is logged and left out.
class DialogSystem : public engine::Singleton<DialogSystem>, public ISaveNames {
public:
    using Callback = std::function<void()>;

    static constexpr const char* AutoPlayPreference = "AutoPlayDialog";
    static constexpr float AutoAdvanceDelay = 0.5f;
    static constexpr const char* LeaveCaption = "离开对话";
    // The speaker of an ad-hoc text.
    static constexpr const char* AdHocName = "程序";
    static constexpr const char* AdHocPortrait = "liuziji01";

    // The line on screen, or the last one shown: a row of the dialogue table.
    const DialogData* dialogueData = nullptr;
    engine::Ref<engine::Transform> ChooceButton;
    engine::Ref<engine::Transform> leftInfo;
    engine::Ref<engine::Transform> rightInfo;
    // The text that shows the line.
    engine::Ref<engine::Text> dialogueContent;
    engine::Ref<engine::Text> dialogueName_left;
    engine::Ref<engine::Text> dialogueName_right;
    engine::Ref<engine::Image> dialogueImage_left;
    engine::Ref<engine::Image> dialogueImage_right;
    engine::Ref<engine::Image> DiaBlocking;
    engine::Ref<engine::Image> ChooseBlocking;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The typewriter runs, or the automatic advance waits.
    bool isDialogue = false;
    // ---- set in the scene ----
    float textDefaultSpeed = 0.1f;
    // Seconds per character of the current line (0: shown whole).
    float textSpeed = 0.1f;

    engine::Event<> OnDialogStart;
    engine::Event<> OnDialogEnd;
    Callback OnDialogStartOnce;
    Callback OnDialogEndOnce;
    std::vector<int> completedDialogList;
    // ---- set in the scene ----
    // One choice button: a button with a text below it.
    engine::Ref<engine::GameObject> DialogeChoose;
    // True from a close until the next start.
    bool IsEndDialoge = false;
    engine::RoutineHandle dialogRoutine;
    // ---- set in the scene ----
    // The tap area of the panel.
    engine::Ref<engine::Button> dialogBtn;
    // Keeps OnDialogEndOnce through a close, for a later one.
    bool DontClearOnDialogEndOnce = false;
    bool isShowDialogUI = false;
    bool allowShowDialoge = true;

    void Awake() override;
    // Finds the parts, wires the tap area, hides the panel and loads the completed list.
    void Init();
    bool IsPlayed(int dialogId) const;
    // A conversation is up (lines of the table or an ad-hoc text), from its Play to its close.
    bool InConversation() const { return inConversation_; }
    // The subscriber goes with `owner`.
    void RegisterOnDialogStartEvent(const engine::Object& owner, std::function<void()> callback);
    void RegisterOnDialogEndEvent(const engine::Object& owner, std::function<void()> callback);

    // Starts a conversation at a line of the table; a null callback keeps the stored one.
    void Play(int _dialogueID, Callback OnStart = nullptr, Callback OnEnd = nullptr);
    // Shows one text that is not in the table.
    void Play(std::string_view _dialogueInfo, Callback OnStart, Callback OnEnd);
    // The tap on the panel: completes the typing, else goes on or closes.
    void ClickDialogue();
    void Close();
    // Shows or hides the panel at once and allows or forbids later starts to show it.
    void ShowAndHide(bool isshow);

    void ShowAndHideChooseButton(bool isshow, int start, int end, bool haveEsc);
    // Adds the buttons of rows `start` to `end` of the choice-button table, and the leave button.
    void AddButton(int start, int end, bool haveEsc);
    void RemoveButton();
    bool IsChooseTheButton(int id) const;
    void ChooseTheButton(int id);
    void SetButtonPotition(const engine::Vector3& position, int x, int y);

    std::vector<std::string> SaveNames() const override;

private:
    bool HasPanel() const;
    void FindParts();
    void SetPanelShown(bool shown);
    void StopTyping();
    void StartTyping(std::string_view text);
    void ShowSpeaker(const DialogData& row);
    static void ShowPortrait(engine::Image& photo, std::string_view name);
    void RaiseStart();
    void ShowChoiceArea(bool shown);
    engine::GameObject& AddChoice(const std::string& caption, const std::string& suffix);
    // Seconds per character for a new line: the scene's pace at the player's text speed.
    float LineSpeed() const;
    static bool AutoPlayOn();
    static bool VoicePlaying();
    engine::Routine Typewriter(std::string_view text);

    // A conversation is up: lines from the table, or an ad-hoc text.
    bool inConversation_ = false;
    bool adHoc_ = false;
    std::string adHocText_;
    engine::Ref<engine::Button> wiredButton_;
};
