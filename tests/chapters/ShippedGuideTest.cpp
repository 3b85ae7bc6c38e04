/*
 * Runs the shipped content's "Guide" scene in a real play session and checks its sounds. The
 * fixture builds a session over a temporary data folder, and SetUp steps frames until the scene's
 * tagged object exists; the tests then read the chapter's manager, and the audio sources it
 * drives, straight from the running game. A test that needs a later point in the chapter writes a
 * save and restarts the session on the same folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "bots/PlaySession.h"
#include "chapters/Guide/SceneManager_Guide.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "media/AssetsManager.h"
#include "media/GameAudioManager.h"
#include "tests/TempDir.h"

namespace {

// The shipped guide chapter (content/), launched straight into its scene: its content comes from
// the bundle scene0 and its sounds are wired as the scene sets them.
class ShippedGuide : public ::testing::Test {
protected:
    static PlaySessionOptions Options(const TempDir& data) {
        PlaySessionOptions options;
        options.dataDir = data.path();
        options.contentDir = std::string(ESCAPE_SOURCE_DIR) + "/content";
        options.startScene = "Guide";
        return options;
    }

    void SetUp() override { Launch(); }

    // Content arrives over several frames, so this polls for up to 600 of them and stops at the
    // first that has the tagged object.
    void Launch() {
        ASSERT_TRUE(session.launched()) << session.launchError();
        for (int i = 0; i < 600 && !engine::GameObject::FindWithTag("Scene"); ++i) session.StepFrames(1);
        ASSERT_NE(engine::GameObject::FindWithTag("Scene"), nullptr) << "the guide's content did not load";
    }
    // The save must be on disk before Restart. RelaunchAt(step, 1) writes that step's number and
    // room index 1.
    void RelaunchAt(int step, int room) {
        engine::FileSystem::CreateDir(data.path() + "/GameDatas");
        ASSERT_TRUE(engine::FileSystem::WriteAllText(data.path() + "/GameDatas/Scene0",
                                                     R"({"step": )" + std::to_string(step) +
                                                         R"(, "currentRoomIndex": )" + std::to_string(room) + "}"));
        session.Restart();
        Launch();
    }
    // Looked up afresh on each call, because a restart replaces the scene; it dereferences the
    // result, so Launch must have succeeded.
    static SceneManager_Guide& guide() {
        return *engine::GameObject::FindWithTag("Scene")->GetComponent<SceneManager_Guide>();
    }
    // Matches clips by address, and skips empty slots.
    static bool EffectPlaying(const engine::AudioClip* clip) {
        for (const engine::Ref<engine::AudioSource>& source : GameAudioManager::Instance().multipleAudios())
            if (source && source->isPlaying() && source->clip() == clip) return true;
        return false;
    }

    // Declared before the session, whose options take this folder's path.
    TempDir data{"shipped-guide"};
    PlaySession session{Options(data)};
};

TEST_F(ShippedGuide, TheChapterStartsTheStudysMusicLoopOnTheMusicChannel) {
    const auto* music = engine::Resources::Load<engine::AudioClip>("BGM/" + guide().music);
    ASSERT_NE(music, nullptr) << "no loop " << guide().music;
    engine::AudioSource* channel = GameAudioManager::Instance().backgroundAudio();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->clip(), music);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_TRUE(channel->loop());
}

TEST_F(ShippedGuide, TheBookshelfSlidesWithItsSoundBesideTheEffectsChannel) {
    RelaunchAt(static_cast<int>(GuideStep::PutCertificate), 1);
    session.Advance(0.6);
    const engine::AudioClip* slide = AssetsManager::AbLoadEffectAudioClip(guide().bookshelfSound);
    ASSERT_NE(slide, nullptr) << "no effect " << guide().bookshelfSound;
    // Without this baseline, a sound already playing would satisfy the check after the drop.
    EXPECT_FALSE(EffectPlaying(slide));
    guide().putCertificate->OnDropOver.Invoke();
    session.StepFrames(1);
    EXPECT_TRUE(EffectPlaying(slide));
    session.Advance(SceneManager_Guide::kBookshelfSeconds + 0.1);
    EXPECT_EQ(guide().CurrentGuideStep(), GuideStep::LeftRoom);
}

}  // namespace
