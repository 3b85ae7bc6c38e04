/*
 * Relays game and application state changes to the listeners of its static events; IsInit gates
 * StartGame alone, while pause and quit are raised whatever its value.
 */
#include "flow/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/Color.h"
#include "util/Debug_Vorn.h"

void GameManager::StartGame() {
    if (!Instance().IsInit) return;
    Utility::Debug_Vorn::LogCor("开始进入游戏", engine::Color::green());
    OnGameStart.Invoke();
}

void GameManager::PauseGame() {
    OnGamePause.Invoke();
    Utility::Debug_Vorn::LogCor("暂停游戏", engine::Color::yellow());
}

void GameManager::QuitGame() {
    engine::Application::Quit();
    OnGameQuit.Invoke();
}

void GameManager::OnApplicationPause(bool pause) { OnAppPause.Invoke(pause); }

void GameManager::OnApplicationFocus(bool focus) { OnAppFocus.Invoke(focus); }
