#pragma once
// A multi-line text, editable or read-only, drawn from the top inside its container insets. Exclusion
// paths (in the text container's coordinates, inside the insets) keep their bounding rectangles free of
// text: the lines flow around them.
#include "platform/ui/BezierPath.h"
#include "platform/ui/TextFlow.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace platform {

class TextView;

class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    virtual bool textViewShouldChangeTextInRange(TextView&, TextRange, const std::string&) { return true; }
    virtual void textViewDidChange(TextView&) {}
};

class TextView : public View, public TextInput {
public:
    TextView();
    explicit TextView(const Rect& frame);
    std::string className() const override { return "TextView"; }

    const std::string& text() const { return m_text; }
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
    void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<TextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setInputAccessoryView(std::shared_ptr<View> view) { m_inputAccessoryView = std::move(view); }
    std::shared_ptr<View> inputAccessoryView() const override { return m_inputAccessoryView; }
    bool isEditing() const { return m_editing; }

    // The height the text needs at the current width (insets included).
    Size contentSize() const;

    bool canBecomeFirstResponder() const override { return m_editable; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return !m_text.empty(); }

    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;

private:
    std::shared_ptr<const TextLayout> layoutForWidth(double width) const;
    // The text around the exclusion paths, at a width of the view (insets included).
    std::shared_ptr<const TextFlow> flowForWidth(double width) const;
    double textHeightForWidth(double width) const;
    bool replace(TextRange range, const std::string& replacement);

    std::string m_text;
    std::optional<AttributedString> m_attributedText;
    Font m_font = Font::systemFontOfSize(12);
    Color m_textColor = Color::blackColor();
    TextAlignment m_alignment = TextAlignment::Left;
    bool m_editable = true;
    bool m_selectable = true;
    EdgeInsets m_inset{8, 5, 8, 5};
    std::vector<BezierPath> m_exclusionPaths;
    std::weak_ptr<TextViewDelegate> m_delegate;
    std::shared_ptr<View> m_inputAccessoryView;
    bool m_editing = false;
};

} // namespace platform
