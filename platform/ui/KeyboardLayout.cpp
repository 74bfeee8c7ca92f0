/*
 * Builds the keyboard's key list from a plane, shift state, return key type and area size; each
 * call computes the frames afresh. The typing planes use four equal rows: a full row of
 * characters, a middle row, a row with a left function key, characters and delete, and a row with
 * the plane key, space and return. Each key's frame is the area that answers to it, and its cap is
 * that frame inset by the gaps, so neighbouring frames touch while caps stay apart. The number pad
 * is a separate three-by-four grid.
 */
#include "platform/ui/KeyboardLayout.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace platform {
namespace {

using Kind = KeyboardKey::Kind;
using Row = std::vector<std::string>;

// Half the space between two caps, across and down.
constexpr double kGapX = 3;
constexpr double kGapY = 6;
constexpr double kCharacterFontSize = 22;
constexpr double kFunctionFontSize = 16;
constexpr double kPadFontSize = 24;
// The room the return key's caption keeps on each side.
constexpr double kReturnPadding = 12;

// The character keys of one plane, row by row; the function keys are added around them in
// keyboardKeys.
struct PlaneRows {
    Row top;
    Row middle;
    Row bottom; // between the key on the left and delete
};

// The tables are function-local statics built on the first call. NumberPad falls to the letters
// case, but keyboardKeys returns before asking for its rows.
const PlaneRows& rowsOf(KeyboardPlane plane) {
    static const PlaneRows letters{{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p"},
                                   {"a", "s", "d", "f", "g", "h", "j", "k", "l"},
                                   {"z", "x", "c", "v", "b", "n", "m"}};
    static const PlaneRows numbers{{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
                                   {"-", "/", ":", ";", "(", ")", "$", "&", "@", "\""},
                                   {".", ",", "?", "!", "'"}};
    static const PlaneRows symbols{{"[", "]", "{", "}", "#", "%", "^", "*", "+", "="},
                                   {"_", "\\", "|", "~", "<", ">", "\u20AC", "\u00A3", "\u00A5", "\u2022"},
                                   {".", ",", "?", "!", "'"}};
    switch (plane) {
    case KeyboardPlane::Numbers:
        return numbers;
    case KeyboardPlane::Symbols:
        return symbols;
    default:
        return letters;
    }
}

KeyboardKey makeKey(Kind kind, std::string label, const Rect& frame, double fontSize) {
    KeyboardKey key;
    key.kind = kind;
    key.label = std::move(label);
    key.frame = frame;
    // With a 320 by 216 panel a letter frame is 32 by 54, so its cap is 26 by 42.
    key.cap = frame.insetBy(kGapX, kGapY);
    key.fontSize = fontSize;
    return key;
}

KeyboardKey planeKey(std::string label, KeyboardPlane target, const Rect& frame) {
    KeyboardKey key = makeKey(Kind::Plane, std::move(label), frame, kFunctionFontSize);
    key.target = target;
    return key;
}

// One row of character keys sharing [x, x + width) equally.
void addCharacters(std::vector<KeyboardKey>& keys, const Row& row, double x, double width, double y,
                   double height, bool shifted) {
    // Each key gets an equal share: the top row's 10 keys over 320 points come out 32 wide.
    const double each = width / static_cast<double>(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Shift capitalises both the label and the typed text; callers pass true only on the
        // letters plane.
        const std::string typed = shifted ? text::toUpper(row[i]) : row[i];
        KeyboardKey key =
            makeKey(Kind::Character, typed, Rect(x + each * static_cast<double>(i), y, each, height),
                    kCharacterFontSize);
        key.text = typed;
        keys.push_back(std::move(key));
    }
}

std::vector<KeyboardKey> numberPad(Size size) {
    std::vector<KeyboardKey> keys;
    // Three columns of four rows: at 320 by 216 each slot is about 106.7 by 54.
    const double width = size.width / 3;
    const double height = size.height / 4;
    for (int slot = 0; slot < 12; ++slot) {
        // Slots run row by row: 0 to 8 hold digits 1 to 9, 9 is empty, 10 holds 0 and 11 holds
        // delete.
        const Rect frame((slot % 3) * width, (slot / 3) * height, width, height);
        if (slot == 9)
            continue; // the pad's bottom left stays empty
        KeyboardKey key;
        if (slot == 11) {
            key = makeKey(Kind::Delete, "delete", frame, kPadFontSize);
        } else {
            const std::string digit = slot == 10 ? "0" : std::to_string(slot + 1);
            key = makeKey(Kind::Character, digit, frame, kPadFontSize);
            key.text = digit;
        }
        // Pad caps are inset 3 on every side, replacing the 3 by 6 inset that makeKey gave them.
        key.cap = frame.insetBy(3, 3);
        keys.push_back(std::move(key));
    }
    return keys;
}

} // namespace

// The three pad types open the number pad, NumbersAndPunctuation opens the digit plane, and every
// other type opens letters.
KeyboardPlane initialPlane(KeyboardType type) {
    switch (type) {
    case KeyboardType::NumberPad:
    case KeyboardType::PhonePad:
    case KeyboardType::DecimalPad:
        return KeyboardPlane::NumberPad;
    case KeyboardType::NumbersAndPunctuation:
        return KeyboardPlane::Numbers;
    default:
        return KeyboardPlane::Letters;
    }
}

// Google, Search and Yahoo share one caption. Default, and any value not listed, get "return".
std::string returnKeyTitle(ReturnKeyType type) {
    switch (type) {
    case ReturnKeyType::Go:
        return "Go";
    case ReturnKeyType::Google:
    case ReturnKeyType::Search:
    case ReturnKeyType::Yahoo:
        return "Search";
    case ReturnKeyType::Join:
        return "Join";
    case ReturnKeyType::Next:
        return "Next";
    case ReturnKeyType::Route:
        return "Route";
    case ReturnKeyType::Send:
        return "Send";
    case ReturnKeyType::Done:
        return "Done";
    case ReturnKeyType::EmergencyCall:
        return "Emergency Call";
    case ReturnKeyType::Default:
        break;
    }
    return "return";
}

std::vector<KeyboardKey> keyboardKeys(KeyboardPlane plane, bool shifted, ReturnKeyType returnKey, Size size) {
    // The pad ignores shift and the return key type.
    if (plane == KeyboardPlane::NumberPad)
        return numberPad(size);
    const bool letters = plane == KeyboardPlane::Letters;
    const PlaneRows& rows = rowsOf(plane);
    // One tenth of the width, 32 at 320 points, also sizes the side and bottom-row keys.
    const double unit = size.width / 10; // the width of a letter key
    const double row = size.height / 4;
    std::vector<KeyboardKey> keys;

    addCharacters(keys, rows.top, 0, size.width, 0, row, shifted && letters);

    // The letters' middle row is half a key in from each side; a tap in that margin still reaches it.
    const double inset = (size.width - unit * static_cast<double>(rows.middle.size())) / 2;
    const std::size_t middleStart = keys.size();
    addCharacters(keys, rows.middle, inset, size.width - 2 * inset, row, row, shifted && letters);
    // Only the frames grow to reach the edges, 0 to 48 here. The caps were set before, so they
    // stay where the equal split put them.
    keys[middleStart].frame = Rect(0, row, inset + unit, row);
    keys.back().frame = Rect(size.width - inset - unit, row, inset + unit, row);

    // Side keys are 1.5 units, 48 at 320. The letters' 7 bottom keys then share 224 points at 32
    // each, and the other planes' 5 keys at 44.8 each.
    const double side = unit * 1.5;
    const Rect left(0, 2 * row, side, row);
    // The left key depends on the plane: shift on letters, "#+=" on digits, "123" back to digits
    // on symbols.
    if (letters)
        keys.push_back(makeKey(Kind::Shift, "shift", left, kFunctionFontSize));
    else if (plane == KeyboardPlane::Numbers)
        keys.push_back(planeKey("#+=", KeyboardPlane::Symbols, left));
    else
        keys.push_back(planeKey("123", KeyboardPlane::Numbers, left));
    addCharacters(keys, rows.bottom, side, size.width - 2 * side, 2 * row, row, shifted && letters);
    keys.push_back(
        makeKey(Kind::Delete, "delete", Rect(size.width - side, 2 * row, side, row), kFunctionFontSize));

    const double planeWidth = unit * 2.5;
    const std::string title = returnKeyTitle(returnKey);
    // Return is at least 2.5 units, 80 at 320 points. A caption wider than 50 points widens it to
    // caption plus 30 points, and the space bar shrinks by the same amount.
    const double returnWidth =
        std::max(planeWidth, TextLayout::lineWidth(title, Font::systemFontOfSize(kFunctionFontSize)) +
                                 2 * (kGapX + kReturnPadding));
    // From letters this key goes to digits; from either other plane it goes back to letters.
    keys.push_back(planeKey(letters ? "123" : "ABC",
                            letters ? KeyboardPlane::Numbers : KeyboardPlane::Letters,
                            Rect(0, 3 * row, planeWidth, row)));
    // Space takes what is left between the two bottom keys: 320 − 80 − 80 = 160 with the default
    // return key.
    KeyboardKey space =
        makeKey(Kind::Space, "space", Rect(planeWidth, 3 * row, size.width - planeWidth - returnWidth, row),
                kFunctionFontSize);
    space.text = " ";
    keys.push_back(std::move(space));
    keys.push_back(makeKey(Kind::Return, title, Rect(size.width - returnWidth, 3 * row, returnWidth, row),
                           kFunctionFontSize));
    return keys;
}

} // namespace platform
