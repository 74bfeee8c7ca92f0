#pragma once
// What the keyboard types into: text fields and text views. The window hands the first responder the
// keys: typed text (replacing the selection), Backspace and Delete, the arrows, Home and End (with Shift
// they extend the selection, with Ctrl the arrows go by words), and the edit commands select all, copy,
// cut and paste through the general pasteboard.
// Positions and ranges count characters (Unicode scalar values), never UTF-8 bytes: see CharacterRange.h.
#include "platform/ui/CharacterRange.h"

#include <memory>
#include <string>

namespace platform {

class View;

// The keys the simulated keyboard shows; a hint only: nothing typed is refused for it (the delegate
// filters what a field takes).
enum class KeyboardType {
    Default,
    AsciiCapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad
};

// What the keyboard's return key says; the input decides what a press does.
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

enum class TextMovement {
    Left,
    Right,
    WordLeft,
    WordRight,
    Up,
    Down,
    LineStart, // Home
    LineEnd,   // End
    DocumentStart,
    DocumentEnd,
};

enum class EditAction { SelectAll, Copy, Cut, Paste };

class TextInput {
public:
    virtual ~TextInput() = default;
    // Typed text, replacing the selection; "\n" is the return key.
    virtual void insertText(const std::string& text) = 0;
    // The backspace key, also on an empty input: deletes the selection, else the character before the
    // caret.
    virtual void deleteBackward() = 0;
    // The Delete key: deletes the selection, else the character after the caret.
    virtual void deleteForward() {}
    virtual bool hasText() const = 0;
    // A bar shown on top of the keyboard while this input is being edited.
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }
    virtual KeyboardType keyboardType() const { return KeyboardType::Default; }
    virtual ReturnKeyType returnKeyType() const { return ReturnKeyType::Default; }

    // The selection; an empty range is the caret.
    virtual CharacterRange selectedRange() const { return {}; }
    virtual void setSelectedRange(CharacterRange range) {}
    // Moves the caret, or with `extendSelection` the moving end of the selection.
    virtual void moveCaret(TextMovement movement, bool extendSelection) {}
    // Whether the command means something now (copy needs a selection, paste text on the pasteboard,
    // a secure input never gives its text away).
    virtual bool canPerformEditAction(EditAction action) const { return false; }
    // Runs the command when it can be performed; false when it could not.
    virtual bool performEditAction(EditAction action) { return false; }
};

} // namespace platform
