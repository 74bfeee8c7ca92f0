#pragma once
// A multi-line text, editable or read-only, drawn from the top inside its container insets. It is a
// scroll view: a text taller than the view scrolls (wheel, drags while not being edited), and while it is
// edited the caret is kept in view. Editing works as EditableText describes; Return types a line break
// (asked of the delegate like any edit), Up and Down move between lines, Home and End go to the ends of
// the line, and a triple press selects the line.
// Exclusion paths (in the text container's coordinates, inside the insets) keep their bounding rectangles
// free of text: the lines flow around them. Such a text is shown and measured around them, but its
// caret stands at the end of the text and it shows no selection.
#include "platform/ui/BezierPath.h"
#include "platform/ui/EditableText.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextFlow.h"
#include "platform/ui/TextLayout.h"

#include <vector>

namespace platform {

class TextView;

class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    // `range` counts characters of the current text (CharacterRange.h).
    virtual bool textViewShouldChangeTextInRange(TextView&, CharacterRange, const std::string&) {
        return true;
    }
    virtual void textViewDidChange(TextView&) {}
    virtual void textViewDidChangeSelection(TextView&) {}
};

class TextView : public ScrollView, public EditableText {
public:
    static constexpr const char* TextDidBeginEditingNotification = "TextViewTextDidBeginEditingNotification";
    static constexpr const char* TextDidChangeNotification = "TextViewTextDidChangeNotification";
    static constexpr const char* TextDidEndEditingNotification = "TextViewTextDidEndEditingNotification";

    TextView();
    explicit TextView(const Rect& frame);
    std::string className() const override { return "TextView"; }

    using EditableText::text;
    // Sets the text without asking the delegate; the caret goes to the end.
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return m_attributedText; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    EdgeInsets textContainerInset() const { return m_inset; }
    void setTextContainerInset(const EdgeInsets& inset);
    const std::vector<BezierPath>& exclusionPaths() const { return m_exclusionPaths; }
    void setExclusionPaths(std::vector<BezierPath> paths);
    KeyboardType keyboardType() const override { return m_keyboardType; }
    void setKeyboardType(KeyboardType type) { m_keyboardType = type; }
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate);
    std::shared_ptr<TextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setInputAccessoryView(std::shared_ptr<View> view) { m_inputAccessoryView = std::move(view); }
    std::shared_ptr<View> inputAccessoryView() const override { return m_inputAccessoryView; }
    bool isEditing() const { return m_editing; }
    // Where the caret is drawn (bounds coordinates, which are the content's).
    Rect caretRect() const;

    bool canBecomeFirstResponder() const override { return m_editable; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    bool keepsTouchesFromGestures(const Touch& touch) const override { return m_editing; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void setFrame(const Rect& frame) override;
    void layoutSubviews() override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;

protected:
    View& editingView() override { return *this; }
    bool isEditingText() const override { return m_editing; }
    bool shouldChangeText(CharacterRange range, const std::string& replacement) override;
    void textDidChange() override;
    void selectionDidChange() override;
    std::size_t characterIndexAtPoint(Point point) const override;
    std::size_t characterIndexForLineMove(std::size_t index, int lines) const override;
    CharacterRange lineRangeAt(std::size_t index) const override;

private:
    std::shared_ptr<const TextLayout> layoutForWidth(double width) const;
    std::shared_ptr<const TextLayout> currentLayout() const { return layoutForWidth(bounds().width()); }
    // The text around the exclusion paths, at a width of the view (insets included).
    std::shared_ptr<const TextFlow> flowForWidth(double width) const;
    double textHeightForWidth(double width) const;
    // Where the laid-out text's top-left corner sits.
    Point textOrigin() const { return {m_inset.left, m_inset.top}; }
    void updateContentSize();
    void scrollCaretIntoView();

    std::optional<AttributedString> m_attributedText;
    Font m_font = Font::systemFontOfSize(12);
    Color m_textColor = Color::blackColor();
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_editable = true;
    bool m_selectable = true;
    EdgeInsets m_inset{8, 5, 8, 5};
    std::vector<BezierPath> m_exclusionPaths;
    KeyboardType m_keyboardType = KeyboardType::Default;
    std::weak_ptr<TextViewDelegate> m_delegate;
    std::shared_ptr<View> m_inputAccessoryView;
    bool m_editing = false;
    bool m_pressedWhileEditing = false;
};

} // namespace platform
