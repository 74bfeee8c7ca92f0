#pragma once
// A one-line editable text. Tapping it (or becomeFirstResponder) starts editing, which brings up the
// simulated keyboard; keys arrive through the window, and the field edits as EditableText describes
// (caret, selection, clipboard). The delegate can refuse beginning, ending, each change (given its range
// in characters and its replacement), clearing and the return key. Line breaks never enter the field:
// Return is the return key, and pasted text has its line breaks turned into spaces.
// A secure field shows a bullet per character and never gives its text to the pasteboard.
// A text longer than the field scrolls sideways to keep the caret in view while editing.
// deleteBackward() is the backspace hook: it runs, and may be overridden, also on an empty field.
#include "platform/ui/Control.h"
#include "platform/ui/EditableText.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLayout.h"

namespace platform {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // `range` counts characters of the field's current text (CharacterRange.h).
    virtual bool textFieldShouldChangeCharactersInRange(TextField&, CharacterRange, const std::string&) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

class TextField : public Control, public EditableText {
public:
    static constexpr const char* TextDidBeginEditingNotification = "TextFieldTextDidBeginEditingNotification";
    static constexpr const char* TextDidChangeNotification = "TextFieldTextDidChangeNotification";
    static constexpr const char* TextDidEndEditingNotification = "TextFieldTextDidEndEditingNotification";

    TextField();
    explicit TextField(const Rect& frame);
    std::string className() const override { return "TextField"; }

    using EditableText::text;
    // Sets the text without asking the delegate; the caret goes to the end.
    void setText(std::string text);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(std::string placeholder);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    const Color& placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const Color& color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);
    TextFieldViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(TextFieldViewMode mode);
    bool clearsOnBeginEditing() const { return m_clearsOnBeginEditing; }
    void setClearsOnBeginEditing(bool value) { m_clearsOnBeginEditing = value; }
    TextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TextBorderStyle style);
    const ImagePtr& background() const { return m_background; }
    void setBackground(ImagePtr image);
    const std::shared_ptr<View>& leftView() const { return m_leftView; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return m_leftViewMode; }
    void setLeftViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& rightView() const { return m_rightView; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return m_rightViewMode; }
    void setRightViewMode(TextFieldViewMode mode);
    KeyboardType keyboardType() const override { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    ReturnKeyType returnKeyType() const override { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKeyType = type; }
    void setInputAccessoryView(std::shared_ptr<View> view) { m_inputAccessoryView = std::move(view); }
    std::shared_ptr<View> inputAccessoryView() const override { return m_inputAccessoryView; }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return m_delegate.lock(); }
    // Also called on every backspace, after deleteBackward() did its work (a field may be empty).
    void setDeleteBackwardHandler(std::function<void(TextField&)> handler) {
        m_deleteHandler = std::move(handler);
    }

    bool isEditing() const { return m_editing; }
    bool isClearButtonShown() const;
    // Where the clear button sits (bounds coordinates).
    Rect clearButtonRect() const;
    Rect textRect() const;
    // The clear button's action: asks the delegate, then empties the field.
    void clear();

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool keepsTouchesFromGestures(const Touch& touch) const override { return m_editing; }

    // Where the text is drawn now: the laid-out shown text (bullets when secure) and its top-left corner
    // in bounds coordinates, and where the caret is drawn (bounds coordinates).
    std::shared_ptr<const TextLayout> shownTextLayout() const;
    Point shownTextOrigin() const;
    Rect caretRect() const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void layoutSubviews() override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;

protected:
    View& editingView() override { return *this; }
    bool isEditingText() const override { return m_editing; }
    bool shouldChangeText(CharacterRange range, const std::string& replacement) override;
    void textDidChange() override;
    bool isSecureText() const override { return m_secure; }
    std::string prepareInsertion(const std::string& text) const override;
    std::size_t characterIndexAtPoint(Point point) const override;

private:
    std::string displayedText() const;
    // The byte of the shown text where character `index` starts.
    std::size_t shownByteOffset(std::size_t index) const;
    bool showsView(TextFieldViewMode mode) const;

    std::string m_placeholder;
    Font m_font = Font::systemFontOfSize(17);
    Color m_textColor = Color::blackColor();
    Color m_placeholderColor = Color::withWhite(0.7);
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_secure = false;
    TextFieldViewMode m_clearButtonMode = TextFieldViewMode::Never;
    bool m_clearsOnBeginEditing = false;
    TextBorderStyle m_borderStyle = TextBorderStyle::None;
    ImagePtr m_background;
    std::shared_ptr<View> m_leftView;
    TextFieldViewMode m_leftViewMode = TextFieldViewMode::Never;
    std::shared_ptr<View> m_rightView;
    TextFieldViewMode m_rightViewMode = TextFieldViewMode::Never;
    KeyboardType m_keyboardType = KeyboardType::Default;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    std::shared_ptr<View> m_inputAccessoryView;
    std::weak_ptr<TextFieldDelegate> m_delegate;
    std::function<void(TextField&)> m_deleteHandler;
    bool m_editing = false;
    bool m_pressedWhileEditing = false;
    // How far a long text is scrolled to the left to keep the caret in view.
    mutable double m_scrollX = 0;
};

// The length in bytes of the last UTF-8 character of `text` (0 for an empty text).
std::size_t lastCharacterLength(const std::string& text);

} // namespace platform
