#pragma once

namespace engine {

// The keys the game reads. Back is the Android back key. Letters and digits are the main-block keys,
// not the keypad.
enum class Key {
    None,
    Escape,
    Back,
    Space,
    Enter,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count,
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

}  // namespace engine
