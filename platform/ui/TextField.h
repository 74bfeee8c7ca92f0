#pragma once
// A one-line editable text. Tapping it (or becomeFirstResponder) starts editing, which brings up the
// simulated keyboard; typed text and backspaces arrive through the window. The delegate can refuse
// beginning, ending, each change (given its byte range and replacement), clearing and the return key.
// deleteBackward() is the backspace hook: it runs, and may be overridden, also on an empty field.
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextInput.h"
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
    virtual bool textFieldShouldChangeCharactersInRange(TextField&, TextRange, const std::string&) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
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
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

class TextField : public Control, public TextInput {
public:
    static constexpr const char* TextDidBeginEditingNotification = "TextFieldTextDidBeginEditingNotification";
    static constexpr const char* TextDidChangeNotification = "TextFieldTextDidChangeNotification";
    static constexpr const char* TextDidEndEditingNotification = "TextFieldTextDidEndEditingNotification";

    TextField();
    explicit TextField(const Rect& frame);
    std::string className() const override { return "TextField"; }

    const std::string& text() const { return m_text; }
    // Sets the text without asking the delegate.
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
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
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
    bool hasText() const override { return !m_text.empty(); }

    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void layoutSubviews() override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;

private:
    bool replace(TextRange range, const std::string& replacement);
    std::string displayedText() const;
    bool showsView(TextFieldViewMode mode) const;

    std::string m_text;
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
};

// The length in bytes of the last UTF-8 character of `text` (0 for an empty text).
std::size_t lastCharacterLength(const std::string& text);

} // namespace platform
