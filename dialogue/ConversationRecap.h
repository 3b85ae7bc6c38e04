#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "persistence/DialogData.h"
#include "persistence/ISaveNames.h"
#include "persistence/JsonRecord.h"

// The recap's save record: the ids of the lines shown so far, oldest first.
struct ConversationRecapData {
    std::vector<int> id;
};
ESCAPE_RECORD_DECLARE(ConversationRecapData)

// The history of everything said: every line the dialogue player shows becomes an entry (its
// speaker and text) at the top of a scrolling list, newest first, and the ids are saved after each
// line, so the history survives restarts (repeats included, nothing is ever removed).
//
// `openAndclose` opens the view: the scroll view grows to 1000 design pixels in 1 s and takes input
// once open; `closeBtn` shrinks it back, and the settings button, hidden while the view is open,
// shows again when it has closed. An entry is a clone of `diaYZJ` whose child 0 holds the line's
// text and child 1 the speaker's name. Without the list (a scene that has only the record) lines
// are still recorded and saved. A stored id whose row is gone from the table is kept in the record
// but shows no entry.
class ConversationRecap : public engine::Singleton<ConversationRecap>, public ISaveNames {
public:
    static constexpr float kOpenHeight = 1000;
    static constexpr float kOpenSeconds = 1;
    static constexpr float kRevealDelay = 1;
    // An entry is named after its line: "RecapEntry-101".
    static constexpr const char* kEntryPrefix = "RecapEntry-";

    // ---- set in the scene ----
    engine::Ref<engine::Button> openAndclose;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Transform> viewContent;
    engine::Ref<engine::RectTransform> ScrollView;
    engine::Ref<engine::GameObject> diaYZJ;

    // ---- state ----
    // A copy: entering the game reloads the tables its rows live in.
    DialogData dialogueData;
    std::vector<int> diacount;
    ConversationRecapData data;

    void Start() override;

    // Loads the record under the object's name (an empty one when none is saved) and rebuilds the
    // list; then the recap's first child fades in. Entering the game calls it; a recap not loaded by
    // its first frame (its scene came later) loads itself.
    void LoadData();
    // Records one line shown by the dialogue player, adds its entry at the top and saves.
    void ShowText(int id);
    void SaveData();
    void LoadText();
    // Adds the entry of line `id` at the top, without recording it.
    void ResetText(int id);
    void openAndcloseView(bool isOpen);

    std::vector<std::string> SaveNames() const override;

private:
    bool HasList() const { return viewContent && diaYZJ; }
    void ClearList();
    static void ShowSettingsButton(bool shown);

    bool loaded_ = false;
};
