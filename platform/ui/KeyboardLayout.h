#pragma once
// Where the simulated keyboard's keys sit and what each one does. The typing keys come in three planes
// as on the phone: letters (q..p, a..l, shift z..m delete), digits with punctuation, and more symbols,
// each with a bottom row of the plane key, the space bar and the return key. The number and phone pads
// are a grid of digits with a delete key.
#include "platform/ui/Geometry.h"
#include "platform/ui/TextInput.h"

#include <string>
#include <vector>

namespace platform {

enum class KeyboardPlane { Letters, Numbers, Symbols, NumberPad };

struct KeyboardKey {
    enum class Kind { Character, Shift, Delete, Plane, Space, Return };
    Kind kind = Kind::Character;
    // What the cap says ("q", "Q" while shifted, "space", "Search", "123"); "shift" and "delete" are
    // drawn as symbols.
    std::string label;
    // What a tap types (character keys only).
    std::string text;
    // The plane a plane key turns to.
    KeyboardPlane target = KeyboardPlane::Letters;
    // The part of the panel that answers to the key: its cap and the gaps around it.
    Rect frame;
    // The drawn cap.
    Rect cap;
    // The point size of the label in the system font.
    double fontSize = 16;
};

// The plane a keyboard type starts on.
KeyboardPlane initialPlane(KeyboardType type);
// The return key's caption for a return key type ("return" for the default).
std::string returnKeyTitle(ReturnKeyType type);
// The keys of `plane` over an area of `size` (the panel without its accessory), letters in capitals when
// `shifted`.
std::vector<KeyboardKey> keyboardKeys(KeyboardPlane plane, bool shifted, ReturnKeyType returnKey, Size size);

} // namespace platform
