/*
 * Exercises AbManager's bundle loading and AssetsManager's typed lookups against small bundles
 * that the fixture writes to a content folder. The fixture writes the files first and then starts
 * a headless runtime over them; each test loads through the two managers and checks the returned
 * pointers and the captured log. The log texts are compared word for word, so rewording a trace
 * message in the managers fails tests here. Asynchronous loads finish only while a test steps
 * frames, so handlers are checked both before and after stepping.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/headless/HeadlessRuntime.h"
#include "media/AbManager.h"
#include "media/AssetsManager.h"
#include "tests/ContentFolder.h"

using namespace engine;

namespace {

// Content with the main bundle and its manifest: item pictures and portraits share "atlas".
class BundleContent : public ::testing::Test, protected ContentFolder {
protected:
    // ContentFolder is a base class, so it is built before rt. That lets Options() write the
    // bundles while rt's argument is being worked out, and they are on disk before the runtime
    // starts. Options() must not touch rt, which does not exist yet.
    BundleContent() : rt(Options()) {}

    RuntimeOptions Options() {
        // The "bundles" map gives each bundle's list of dependencies. The two audio bundles have
        // empty lists, which lets a test see a load that walks no dependencies.
        Bundle("Android", R"([{"name": "AssetBundleManifest", "type": "AssetBundleManifest", "bundles": {
            "itemsprites": ["atlas"], "portrait": ["atlas"], "effectaudio": [], "diaaudio": []}}])");
        // Holds no assets, because only the loading of atlas as a dependency matters here.
        Bundle("atlas", "[]");
        Bundle("itemsprites", R"([{"name": "12001", "type": "Sprite", "size": [64, 64]}])");
        Bundle("portrait", R"([{"name": "Su", "type": "Sprite", "size": [300, 600]}])");
        Bundle("effectaudio", R"([{"name": "c_click", "type": "AudioClip", "length": 0.3}])");
        Bundle("diaaudio", R"([{"name": "1215", "type": "AudioClip", "length": 2.5}])");
        return ContentFolder::Options();
    }

    // Keeps the order but drops the levels, so comparing the whole result checks the sequence and
    // also that nothing else was logged.
    static std::vector<std::string> Texts(const LogCapture& log) {
        std::vector<std::string> texts;
        for (const auto& line : log.lines) texts.push_back(line.text);
        return texts;
    }

    // Destroyed before the ContentFolder base, so the folder object outlives the runtime.
    HeadlessRuntime rt;
};

}  // namespace

TEST_F(BundleContent, FirstLoadTracesMainBundleDependenciesAndTarget) {
    LogCapture log;
    AssetBundle* bundle = AbManager::Instance().LoadABPackage("itemsprites");
    ASSERT_NE(bundle, nullptr);
    // The order is the point: the main bundle, then the manifest, then the dependency, and the
    // target last. The True flag here reads False on a repeated load, as the next test shows.
    EXPECT_EQ(Texts(log),
              (std::vector<std::string>{"开始加载ab包：itemsprites", "aaaaaaaaaaaaaaa:True", "Android (AssetBundle)",
                                        "False", "MainAB加载完毕", "开始加载依赖包：itemsprites",
                                        "mainfes：AssetBundleManifest (AssetBundleManifest)", "loop:atlas",
                                        "abCache(0):", "加载依赖包：atlas", "依赖包：atlas加载完毕",
                                        "开始加载目标包：itemsprites"}));
}

TEST_F(BundleContent, ASecondLoadTracesAgainAndReloadsNothing) {
    AbManager& manager = AbManager::Instance();
    AssetBundle* first = manager.LoadABPackage("itemsprites");
    // Counted after the first load, so an equal count later means the second call brought in
    // neither the target nor a dependency.
    const size_t loaded = AssetBundle::GetAllLoadedAssetBundles().size();
    LogCapture log;
    EXPECT_EQ(manager.LoadABPackage("itemsprites"), first);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), loaded);
    EXPECT_TRUE(log.Contains("aaaaaaaaaaaaaaa:False"));
    EXPECT_FALSE(log.Contains("加载依赖包：atlas"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(BundleContent, ASharedDependencyLoadsOnceAndNoDependenciesMeansNoLoop) {
    AbManager& manager = AbManager::Instance();
    manager.LoadABPackage("itemsprites");
    LogCapture log;
    ASSERT_NE(manager.LoadABPackage("portrait"), nullptr);
    // The manifest's dependency list is walked on each of these loads, so the loop line appears
    // again. The missing load line after it shows that atlas was already cached by the itemsprites
    // load.
    EXPECT_TRUE(log.Contains("loop:atlas"));
    EXPECT_FALSE(log.Contains("加载依赖包：atlas"));
    // The portrait load left "loop:atlas" in the capture, which would make the last check fail if
    // it stayed.
    log.lines.clear();
    ASSERT_NE(manager.LoadABPackage("effectaudio"), nullptr);
    EXPECT_FALSE(log.Contains("loop:"));
}

TEST_F(BundleContent, UnloadingAnUncachedNameDoesNothing) {
    LogCapture log;
    AbManager::Instance().UnLoad("portrait");
    EXPECT_TRUE(log.lines.empty());
    AbManager::Instance().LoadABPackage("portrait");
    log.lines.clear();
    AbManager::Instance().UnLoad("portrait");
    // Just the named bundle is traced; its dependency atlas gets no unload line.
    EXPECT_EQ(Texts(log), (std::vector<std::string>{"卸载ab资源：portrait"}));
}

TEST_F(BundleContent, AsyncAssetLoadCallsTheHandlerOnceALaterFrame) {
    int calls = 0;
    AudioClip* got = nullptr;
    AbManager::Instance().LoadResourceAsync<AudioClip>("effectaudio", "c_click", [&](AudioClip* clip) {
        ++calls;
        got = clip;
    });
    int missingCalls = 0;
    // Without a template argument the handler takes a plain Object pointer. This bundle is neither
    // in the manifest nor on disk.
    AbManager::Instance().LoadResourceAsync("nothere", "x", [&](Object*) { ++missingCalls; });
    // Neither request may call back from inside the call itself; the result has to wait for a
    // frame.
    EXPECT_EQ(calls, 0);
    // Three frames leave room for a wrong second call to show up in the count.
    rt.StepFrames(3);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_FLOAT_EQ(got->length(), 0.3f);
    EXPECT_EQ(missingCalls, 0) << "a missing bundle never calls its handler";
}

TEST_F(BundleContent, AMissingMainBundleIsReportedAndGivesNone) {
    // Deleting the folder after the runtime has started still has an effect, because the main
    // bundle is read at the first load and not at start-up.
    std::filesystem::remove_all(content.path() + "/AssetBundles/Android");
    LogCapture log;
    EXPECT_EQ(AbManager::Instance().LoadABPackage("itemsprites"), nullptr);
    EXPECT_TRUE(log.Contains("MainAB加载失败"));
}

TEST_F(BundleContent, EffectSoundsLoadOnceAndMissingOnesAreReportedEachTime) {
    AudioClip* click = AssetsManager::AbLoadEffectAudioClip("c_click");
    ASSERT_NE(click, nullptr);
    LogCapture log;
    EXPECT_EQ(AssetsManager::AbLoadEffectAudioClip("c_click"), click);
    EXPECT_FALSE(log.Contains("开始加载ab包")) << "a cached clip asks no bundle";
    EXPECT_EQ(AssetsManager::AbLoadEffectAudioClip("c_none"), nullptr);
    // Asked twice on purpose: a miss is not remembered as handled, so each call reports it again.
    EXPECT_EQ(AssetsManager::AbLoadEffectAudioClip("c_none"), nullptr);
    size_t errors = 0;
    // Adds one for a line that matches in both level and text, so unrelated errors do not disturb
    // the count.
    for (const auto& line : log.lines) errors += line.level == LogLevel::Error && line.text == "音效'c_none'缺失";
    EXPECT_EQ(errors, 2u);
}

TEST_F(BundleContent, VoiceLinesAreNamedByDialogueIdAndMissingOnesAreInformation) {
    AudioClip* line = AssetsManager::AbLoadDiaAudioClip("1215");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name(), "1215");
    LogCapture log;
    EXPECT_EQ(AssetsManager::AbLoadDiaAudioClip("9999"), nullptr);
    // Unlike a missing effect sound, a missing voice line is logged below error level.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_TRUE(log.Contains("对话配音'9999'缺失"));
}

TEST_F(BundleContent, AMissingItemPictureIsReportedOnEveryCallAndStaysNone) {
    LogCapture log;
    EXPECT_EQ(AssetsManager::AbLoadItemSprites("19999"), nullptr);
    // Both loaders use the same message for a missing picture, so the two calls together must give
    // two error lines.
    EXPECT_EQ(AssetsManager::ResourcesLoadSprite("19999"), nullptr);
    size_t errors = 0;
    for (const auto& l : log.lines) errors += l.level == LogLevel::Error && l.text == "19999加载失败";
    EXPECT_EQ(errors, 2u);
    Sprite* item = AssetsManager::AbLoadItemSprites("12001");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(AssetsManager::AbLoadItemSprites("12001"), item);
    // The size is written as width then height, so [300, 600] gives a height of 600.
    EXPECT_EQ(AssetsManager::AbLoadPortrait("Su")->rect().height, 600);
}

TEST_F(BundleContent, HintPicturesComeFromTheResourcesUncached) {
    // Hint pictures are loose resource files and need no bundle. This one is written after the
    // runtime has started and is still found.
    const std::string folder = content.path() + "/Resources/Tip/TipSprites";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/lamp.asset.json") << R"({"type": "Sprite", "size": [10, 10]})";
    EXPECT_NE(AssetsManager::ResourcesLoadTipSprite("lamp"), nullptr);
    LogCapture log;
    // The same name gives nothing here, because the file lies in the folder of the other hint
    // loader.
    EXPECT_EQ(AssetsManager::ResourcesLoadTipEmojiSprite("lamp"), nullptr);
    EXPECT_TRUE(log.lines.empty()) << "nothing is logged for hint pictures";
}

TEST_F(BundleContent, TheCacheSurvivesASceneChange) {
    Scene chapter = rt.runtime().CreateScene("chapter", 3);
    rt.runtime().SetActiveScene(chapter);
    AssetBundle* bundle = AbManager::Instance().LoadABPackage("portrait");
    rt.runtime().UnloadScene(chapter);
    LogCapture log;
    // The bundle was first loaded while the chapter scene was active. Getting the same pointer
    // back after that scene is gone shows the cache does not belong to a scene.
    EXPECT_EQ(AbManager::Instance().LoadABPackage("portrait"), bundle);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(BundleContent, ChapterContentIsInstantiatedAtTheSceneRootThenTheCompletionRuns) {
    // Has to come before the next write: an ofstream creates no folders, so the bundle's folder
    // must already exist.
    Bundle("scene3", R"([{"name": "Scene3", "type": "Prefab", "file": "Scene3.json"}])");
    std::ofstream(content.path() + "/AssetBundles/scene3/Scene3.json")
        << R"({"name": "Scene3", "tag": "Scene", "children": [{"name": "Room1"}]})";
    // Replaces the manifest the fixture wrote. This is early enough because nothing has been
    // loaded yet, and the manifest is read with the first load.
    std::ofstream(content.path() + "/AssetBundles/Android/bundle.json")
        << R"({"assets": [{"name": "AssetBundleManifest", "type": "AssetBundleManifest", "bundles": {"scene3": []}}]})";
    int completed = 0;
    // The chapter number picks the bundle, so 3 leads to "scene3".
    AssetsManager::AbLoadScene(3, [&] { ++completed; });
    EXPECT_EQ(completed, 0);
    rt.StepFrames(2);
    EXPECT_EQ(completed, 1);
    GameObject* chapter = GameObject::FindWithTag("Scene");
    ASSERT_NE(chapter, nullptr);
    // No parent means the copy sits at the root, and the next check puts it in the active scene.
    EXPECT_EQ(chapter->transform().parent(), nullptr);
    EXPECT_EQ(chapter->scene(), rt.runtime().activeScene());
    EXPECT_NE(chapter->transform().Find("Room1"), nullptr);

    int missing = 0;
    AssetsManager::AbLoadScene(4, [&] { ++missing; });
    rt.StepFrames(3);
    EXPECT_EQ(missing, 0) << "missing content never calls the completion";
}

TEST_F(BundleContent, MissingChapterContentCallsTheMissingHandlerInsteadOfTheCompletion) {
    // Chapter 5's bundle holds no template; chapter 4 has no bundle at all.
    Bundle("scene5", "[]");
    std::ofstream(content.path() + "/AssetBundles/Android/bundle.json")
        << R"({"assets": [{"name": "AssetBundleManifest", "type": "AssetBundleManifest", "bundles": {"scene5": []}}]})";
    // Covers both ways to fail: no bundle, and a bundle that loads but holds no prefab. The caller
    // must see the same result for each.
    for (int chapter : {4, 5}) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        int completed = 0;
        int missing = 0;
        AssetsManager::AbLoadScene(
            chapter, [&] { ++completed; }, [&] { ++missing; });
        rt.StepFrames(3);
        EXPECT_EQ(completed, 0);
        // Exactly one call after three frames, so a caller can rely on one of the two handlers
        // answering once.
        EXPECT_EQ(missing, 1);
    }
}
