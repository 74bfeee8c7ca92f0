#pragma once
// What the keyboard types into: text fields and text views.
#include <memory>
#include <string>

namespace platform {

class View;

class TextInput {
public:
    virtual ~TextInput() = default;
    // Typed text; "\n" is the return key.
    virtual void insertText(const std::string& text) = 0;
    // The backspace key, also on an empty input.
    virtual void deleteBackward() = 0;
    virtual bool hasText() const = 0;
    // A bar shown on top of the keyboard while this input is being edited.
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }
};

} // namespace platform
