#pragma once

#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

// The global hooks for game start, pause and quit, and the application's pause and focus notices.
// The events are static: a listener names its owner and goes with it.
class GameManager : public engine::Singleton<GameManager> {
public:
    static inline engine::Event<> OnGameStart;
    static inline engine::Event<> OnGamePause;
    static inline engine::Event<> OnGameQuit;
    // Kept for listeners that wait for it; nothing raises it.
    static inline engine::Event<> OnGameInit;
    static inline engine::Event<bool> OnAppPause;
    static inline engine::Event<bool> OnAppFocus;

    // Gate of StartGame; set in the scene.
    bool IsInit = false;

    // Raises OnGameStart (with a log line) if the manager is initialised; otherwise nothing.
    static void StartGame();
    static void PauseGame();
    // Asks the engine to quit, then raises OnGameQuit.
    static void QuitGame();

    void OnApplicationPause(bool pause) override;
    void OnApplicationFocus(bool focus) override;
};
