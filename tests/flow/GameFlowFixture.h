#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "flow/SceneManagerBase.h"
#include "flow/SceneUIManager.h"
#include "flow/ScenesGlobalManager.h"
#include "items/UIPlayerItemsListCtrl.h"
#include "persistence/ISerializationData.h"
#include "tests/TempDir.h"
#include "util/GameComponentSettings.h"

namespace flowtest {

// The chapter manager of the test content: counts what the game flow asks of it and records
// which manager's item handler ran for which event.
class TestChapterManager : public SceneManagerBase {
public:
    struct Handled {
        int manager;  // the serial of the manager whose handler ran
        std::string handler;
        int itemId;
        bool operator==(const Handled&) const = default;
    };

    static inline int inits = 0;
    static inline double lastInitTime = -1;
    static inline std::vector<int> itemsAdded;
    static inline std::vector<Handled> handled;
    static inline std::vector<int> destroyed;
    static inline int made = 0;

    const int serial = ++made;

    ~TestChapterManager() override { destroyed.push_back(serial); }

    void Init() override {
        ++inits;
        lastInitTime = engine::Time::timeAsDouble();
        SceneManagerBase::Init();
        LoadSceneData();
    }
    void AddUIItemOK(int id) override { itemsAdded.push_back(id); }

    void OnDropItem(int id) override { Record("OnDropItem", id); }
    void OnGetItem(int id) override {
        Record("OnGetItem", id);
        SceneManagerBase::OnGetItem(id);
    }
    void OnShowItemInfo(int id) override { Record("OnShowItemInfo", id); }
    void OnHideItemInfo(int id) override { Record("OnHideItemInfo", id); }
    void OnStartDragItem(int id) override { Record("OnStartDragItem", id); }
    void OnEndDragItem(int id) override { Record("OnEndDragItem", id); }
    void OnCombineOverItem(int id) override { Record("OnCombineOverItem", id); }

    static void Reset() {
        inits = 0;
        lastInitTime = -1;
        itemsAdded.clear();
        handled.clear();
        destroyed.clear();
    }

private:
    void Record(const char* handler, int id) { handled.push_back({serial, handler, id}); }
};

// A persistent component below the chapter manager, inactive in the content.
class TestPersistent : public engine::Component, public ISerializationData {
public:
    static inline int loads = 0;
    bool awoke = false;

    void Awake() override { awoke = true; }
    void LoadData() override { ++loads; }
    void SaveData() override {}
};

inline void RegisterTestComponents() {
    static const bool registered = [] {
        RegisterGameComponentSettings();
        engine::ComponentRegistry::Register<TestChapterManager>("TestChapterManager");
        engine::ComponentRegistry::Register<TestPersistent>("TestPersistent");
        return true;
    }();
    (void)registered;
}

// The game on the test content folder with a data folder of its own. Frames are 1/8 s, so every
// game time is exact in float and double and the timing rules can be checked to the frame.
class GameFlow : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    GameFlow() { Start(); }

    // A fresh run on the same data folder, on the title scene.
    void Start() {
        RegisterTestComponents();
        TestChapterManager::Reset();
        TestPersistent::loads = 0;
        runtime.reset();
        engine::RuntimeOptions options;
        options.contentRoot = ESCAPE_SOURCE_DIR "/tests/flow/content";
        options.persistentDataPath = data.path();
        runtime = std::make_unique<engine::HeadlessRuntime>(options);
        engine::SceneManager::LoadScene(ScenesGlobalManager::kTitleSceneIndex);
        Step();
    }

    void Step(int frames = 1) { runtime->StepFrames(frames, kFrame); }
    void Advance(double seconds) { runtime->Advance(seconds, kFrame); }
    double Now() const { return runtime->runtime().time(); }

    ScenesGlobalManager& manager() const { return ScenesGlobalManager::Instance(); }
    UIPlayerItemsListCtrl& bar() const { return *SceneUIManager::Instance().PlayerItemsListCtrl; }
    int activeBuildIndex() const { return engine::SceneManager::GetActiveScene().buildIndex(); }
    engine::GameObject* chapterContent() const { return engine::GameObject::FindWithTag("Scene"); }

    std::string SavePath(const std::string& name) const { return data.path() + "/GameDatas/" + name; }
    std::optional<std::string> Saved(const std::string& name) const {
        return engine::FileSystem::ReadAllText(SavePath(name));
    }
    // Leaves a record in the save folder, as an earlier run would have.
    void WriteSaved(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(data.path() + "/GameDatas");
        ASSERT_TRUE(engine::FileSystem::WriteAllText(SavePath(name), text));
    }

    // Enters chapter `index` from the title and lets the entry finish.
    void Enter(int index) {
        ScenesGlobalManager::EnterGameScene(index);
        Advance(3);
    }

    TempDir data{"data"};
    std::unique_ptr<engine::HeadlessRuntime> runtime;
};

}  // namespace flowtest
