#pragma once

namespace engine {

// Keys the game and its hosts care about. Back is the phone's back button, which a desktop host may
// give to a key of its choice.
enum class KeyCode {
    Unknown,
    Back,
    Menu,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

} // namespace engine
