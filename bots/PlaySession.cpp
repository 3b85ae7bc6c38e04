/*
 * Runs the game for automated play and lets it be killed and launched again within one session. A
 * launch makes a new host, loads the game data and the start scene, and runs a first frame;
 * gestures and plain steps both end in Frame, which drives the host and keeps the totals. The log,
 * the input and the totals outlive the host, and a launch that fails leaves its reason in the
 * launch error.
 */
#include "bots/PlaySession.h"

#include <stdexcept>

#include "app/Program.h"
#include "bots/GameProbe.h"
#include "bots/PlaySessionHost.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/sdk/LocalSdkOutcomes.h"
#include "util/GameComponentSettings.h"

// The input makes its frames through a lambda that holds this object's address, so the session
// must stay where it was built.
PlaySession::PlaySession(PlaySessionOptions options)
    : options_(std::move(options)), input_([this](double deltaTime) { Frame(deltaTime); }) {
    input_.SetFrameTime(kFrameTime);
    RegisterGameComponentSettings();
    // Each session starts on a device whose SDKs all answer yes; its script chooses otherwise.
    engine::LocalSdkOutcomes::Reset();
    Launch();
}

// Defined here, where PlaySessionHost is a complete type: the header only forward-declares it, and
// unique_ptr needs the whole type to delete it.
PlaySession::~PlaySession() = default;

void PlaySession::Launch() {
    launched_ = false;
    launchError_.clear();
    if (options_.dataDir.empty()) {
        // Never the player's own saves.
        launchError_ = "a play session needs a data folder of its own";
        return;
    }
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.persistentDataPath = options_.dataDir;
    runtimeOptions.contentRoot = options_.contentDir.empty() ? ESCAPE_DEFAULT_CONTENT_DIR : options_.contentDir;
    runtimeOptions.randomSeed = options_.seed;
    try {
        host_ = options_.window ? PlaySessionHost::MakeWindow(runtimeOptions, options_.windowOptions)
                                : PlaySessionHost::MakeHeadless(runtimeOptions);
    } catch (const std::runtime_error& e) {
        launchError_ = e.what();
        return;
    }
    // From here on a failure leaves a live host behind with launched() false, so having a host
    // does not mean that the game is playable.
    if (std::string error; !Program::LoadGameData(&error)) {
        launchError_ = "the game cannot start: " + error;
        return;
    }
    CommandLineOptions start;
    start.startScene = options_.startScene;
    if (!Program::LoadStartScene(start)) {
        launchError_ = "cannot start in the scene \"" +
                       (options_.startScene.empty() ? std::string("of build index 0") : options_.startScene) + "\"; " +
                       Program::BuildSceneList();
        return;
    }
    launched_ = true;
    // The start scene comes in at the end of the first frame.
    Frame(kFrameTime);
}

void PlaySession::Kill() {
    if (!host_) return;
    // Has to be in scope before the host is destroyed and until it is gone, or the teardown could
    // still write files.
    engine::FileSystem::WritesSuspended suspended;
    log_.SetMuted(true);
    host_.reset();
    log_.SetMuted(false);
}

void PlaySession::Restart() {
    Kill();
    Launch();
}

void PlaySession::FreshInstall() {
    Kill();
    engine::FileSystem::RemoveDirRecursive(options_.dataDir);
    engine::FileSystem::CreateDir(options_.dataDir);
    Launch();
}

void PlaySession::Frame(double deltaTime) {
    if (!host_) throw engine::NullReferenceError("the game is not running: " + launchError_);
    host_->Frame(deltaTime);
    simulatedSeconds_ += deltaTime;
    ++frames_;
}

void PlaySession::StepFrames(int count) {
    for (int i = 0; i < count; ++i) Frame(kFrameTime);
}

void PlaySession::Advance(double seconds) { input_.Advance(seconds); }

void PlaySession::PressBack() { input_.KeyPress({engine::Key::Escape, engine::Key::Back}); }

bool PlaySession::windowClosed() const { return host_ && host_->closed(); }

std::string PlaySession::SaveScreen(const std::string& basePath) {
    if (!host_) return {};
    // An empty name from the host means no picture, which is the normal case headless; a window
    // that cannot save one falls back to the text as well.
    if (std::string picture = host_->SaveScreen(basePath); !picture.empty()) return picture;
    const std::string path = basePath + ".txt";
    return engine::FileSystem::WriteAllText(path, GameProbe::DescribeScreen()) ? path : "";
}

engine::Runtime& PlaySession::runtime() {
    if (!host_) throw engine::NullReferenceError("the game is not running: " + launchError_);
    return host_->runtime();
}
