/*
 * Switches its object before raising the event, so listeners find it already changed.
 */
#include "puzzles/Chapter3/CcdGame/CcdGame.h"

#include "engine/core/GameObject.h"

void CcdGame::Show() {
    gameObject().SetActive(true);
    OnShow.Invoke();
}

void CcdGame::Quit() {
    gameObject().SetActive(false);
    OnQuit.Invoke();
}
