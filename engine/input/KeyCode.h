/*
 * Gives keys fixed numbers, picks the one that stands for the phone's back button, and pairs each
 * enumerator with its name for ENGINE_ENUM_NAMES. InputPlayback injects recorded back-button
 * events as kBackKey, so replay depends on that choice. The numbers may be stored in data, so
 * changing an existing one changes which key that data means.
 */
#pragma once

#include <cstdint>

#include "engine/reflect/EnumNames.h"

namespace engine {

// Keys by the values the imitated toolkit uses (printable keys are their lower-case ASCII
// code), so key numbers stored in data read the same. Back (the phone's back button) is
// Escape on desktop.
enum class KeyCode : int32_t {
    // Zero, so a value-initialised KeyCode is None.
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    // The digits below count up by one from here, which makes Alpha9 57, the ASCII code of '9'.
    // Inserting an enumerator in the run would shift those after it.
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    // Counts up from 'a' (97) to Z at 122, so a lower-case letter's character code converts
    // directly; an upper-case 'A' is 65 and matches no enumerator.
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    // From here on the values lie above the ASCII range, so they cannot clash with a character
    // code.
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    // F2 to F12 follow on from 282, ending at 293.
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // In each of these pairs the right-hand key has the lower number.
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
};

// The phone's back button.
inline constexpr KeyCode kBackKey = KeyCode::Escape;

}  // namespace engine

// Stands outside the namespace, hence the qualified names. The list is kept by hand, so a key
// added to the enum needs its pair here too. kBackKey has no entry because it is the same value as
// Escape and shares its name.
ENGINE_ENUM_NAMES(
    engine::KeyCode, {engine::KeyCode::None, "None"}, {engine::KeyCode::Backspace, "Backspace"},
    {engine::KeyCode::Tab, "Tab"}, {engine::KeyCode::Return, "Return"}, {engine::KeyCode::Escape, "Escape"},
    {engine::KeyCode::Space, "Space"}, {engine::KeyCode::Alpha0, "Alpha0"}, {engine::KeyCode::Alpha1, "Alpha1"},
    {engine::KeyCode::Alpha2, "Alpha2"}, {engine::KeyCode::Alpha3, "Alpha3"}, {engine::KeyCode::Alpha4, "Alpha4"},
    {engine::KeyCode::Alpha5, "Alpha5"}, {engine::KeyCode::Alpha6, "Alpha6"}, {engine::KeyCode::Alpha7, "Alpha7"},
    {engine::KeyCode::Alpha8, "Alpha8"}, {engine::KeyCode::Alpha9, "Alpha9"}, {engine::KeyCode::A, "A"},
    {engine::KeyCode::B, "B"}, {engine::KeyCode::C, "C"}, {engine::KeyCode::D, "D"}, {engine::KeyCode::E, "E"},
    {engine::KeyCode::F, "F"}, {engine::KeyCode::G, "G"}, {engine::KeyCode::H, "H"}, {engine::KeyCode::I, "I"},
    {engine::KeyCode::J, "J"}, {engine::KeyCode::K, "K"}, {engine::KeyCode::L, "L"}, {engine::KeyCode::M, "M"},
    {engine::KeyCode::N, "N"}, {engine::KeyCode::O, "O"}, {engine::KeyCode::P, "P"}, {engine::KeyCode::Q, "Q"},
    {engine::KeyCode::R, "R"}, {engine::KeyCode::S, "S"}, {engine::KeyCode::T, "T"}, {engine::KeyCode::U, "U"},
    {engine::KeyCode::V, "V"}, {engine::KeyCode::W, "W"}, {engine::KeyCode::X, "X"}, {engine::KeyCode::Y, "Y"},
    {engine::KeyCode::Z, "Z"}, {engine::KeyCode::Delete, "Delete"}, {engine::KeyCode::UpArrow, "UpArrow"},
    {engine::KeyCode::DownArrow, "DownArrow"}, {engine::KeyCode::RightArrow, "RightArrow"},
    {engine::KeyCode::LeftArrow, "LeftArrow"}, {engine::KeyCode::F1, "F1"}, {engine::KeyCode::F2, "F2"},
    {engine::KeyCode::F3, "F3"}, {engine::KeyCode::F4, "F4"}, {engine::KeyCode::F5, "F5"}, {engine::KeyCode::F6, "F6"},
    {engine::KeyCode::F7, "F7"}, {engine::KeyCode::F8, "F8"}, {engine::KeyCode::F9, "F9"},
    {engine::KeyCode::F10, "F10"}, {engine::KeyCode::F11, "F11"}, {engine::KeyCode::F12, "F12"},
    {engine::KeyCode::RightShift, "RightShift"}, {engine::KeyCode::LeftShift, "LeftShift"},
    {engine::KeyCode::RightControl, "RightControl"}, {engine::KeyCode::LeftControl, "LeftControl"},
    {engine::KeyCode::RightAlt, "RightAlt"}, {engine::KeyCode::LeftAlt, "LeftAlt"})
