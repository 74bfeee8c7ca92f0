/*
 * Implements a one-line editable field by joining Control's touch and event handling to
 * EditableText's editing model. Touches start editing through becomeFirstResponder and move the
 * caret through pointerPressed and pointerDragged, and keys arrive through insertText and
 * deleteBackward. EditableText calls back into shouldChangeText, prepareInsertion and
 * textDidChange, which consult the delegate and then announce changes. m_editing drives the side
 * views, the clear button and sideways scrolling. shownTextOrigin updates the mutable m_scrollX,
 * so caretRect, characterIndexAtPoint and draw all read the scroll it last chose.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace platform {
namespace {
// kClearButtonSize is the side of the square clear button; kInset is the margin from the field's
// edges, always used for the clear button but used for the text only when there is a border.
constexpr double kClearButtonSize = 19;
constexpr double kInset = 7;
} // namespace

// Walks back from the end over UTF-8 continuation bytes. For "aé" (61 C3 A9), A9 is a continuation
// byte and C3 is not, so it returns 2; a string made only of continuation bytes returns its whole
// size.
std::size_t lastCharacterLength(const std::string& text) {
    if (text.empty())
        return 0;
    std::size_t length = 1;
    // Continuation bytes are 10xxxxxx.
    while (length < text.size() && (static_cast<unsigned char>(text[text.size() - length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

TextField::TextField() : TextField(Rect()) {}

TextField::TextField(const Rect& frame) : Control(frame) {
    setContentVerticalAlignment(ContentVerticalAlignment::Center);
}

// An unchanged text returns early, so replaceAllText and whatever it triggers are skipped.
void TextField::setText(std::string text) {
    if (text == EditableText::text())
        return;
    replaceAllText(std::move(text));
}

void TextField::setPlaceholder(std::string placeholder) {
    m_placeholder = std::move(placeholder);
    setNeedsDisplay();
}
void TextField::setFont(const Font& font) {
    m_font = font;
    setNeedsDisplay();
}
void TextField::setTextColor(const Color& color) {
    m_textColor = color;
    setNeedsDisplay();
}
void TextField::setPlaceholderColor(const Color& color) {
    m_placeholderColor = color;
    setNeedsDisplay();
}
void TextField::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    setNeedsDisplay();
}
void TextField::setSecureTextEntry(bool secure) {
    m_secure = secure;
    setNeedsDisplay();
}
// View modes and side views request layout rather than only display, because layoutSubviews sets
// the side views' hidden flags from these modes.
void TextField::setClearButtonMode(TextFieldViewMode mode) {
    m_clearButtonMode = mode;
    setNeedsLayout();
}
void TextField::setBorderStyle(TextBorderStyle style) {
    m_borderStyle = style;
    setNeedsDisplay();
}
void TextField::setBackground(ImagePtr image) {
    m_background = std::move(image);
    setNeedsDisplay();
}

// The old view is detached first so that at most one left view is ever a subview; passing null
// just removes it.
void TextField::setLeftView(std::shared_ptr<View> view) {
    if (m_leftView)
        m_leftView->removeFromSuperview();
    m_leftView = std::move(view);
    if (m_leftView)
        addSubview(m_leftView);
    setNeedsLayout();
}
void TextField::setLeftViewMode(TextFieldViewMode mode) {
    m_leftViewMode = mode;
    setNeedsLayout();
}
void TextField::setRightView(std::shared_ptr<View> view) {
    if (m_rightView)
        m_rightView->removeFromSuperview();
    m_rightView = std::move(view);
    if (m_rightView)
        addSubview(m_rightView);
    setNeedsLayout();
}
void TextField::setRightViewMode(TextFieldViewMode mode) {
    m_rightViewMode = mode;
    setNeedsLayout();
}

// Turns a mode into visibility for the current editing state; the trailing false covers values
// outside the enum.
bool TextField::showsView(TextFieldViewMode mode) const {
    switch (mode) {
    case TextFieldViewMode::Never:
        return false;
    case TextFieldViewMode::WhileEditing:
        return m_editing;
    case TextFieldViewMode::UnlessEditing:
        return !m_editing;
    case TextFieldViewMode::Always:
        return true;
    }
    return false;
}

bool TextField::isClearButtonShown() const {
    return hasText() && showsView(m_clearButtonMode);
}

// Sits kInset from the right edge, further left by the width of a visible right view, and is
// centred vertically. With bounds 200 wide and no right view: right is 193 and the button starts
// at x 174.
Rect TextField::clearButtonRect() const {
    const Rect area = bounds();
    double right = area.maxX() - kInset;
    if (m_rightView && showsView(m_rightViewMode))
        right -= m_rightView->frame().width();
    return {right - kClearButtonSize, area.midY() - kClearButtonSize / 2, kClearButtonSize, kClearButtonSize};
}

// Narrows the bounds by the border inset, visible side views and a shown clear button, keeping a
// 4-point gap before the button. Rounded border, width 200, button shown: left 7, right min(193,
// 170) = 170, width 163. The width never goes below 0.
Rect TextField::textRect() const {
    Rect area = bounds();
    const double inset = m_borderStyle == TextBorderStyle::None ? 0 : kInset;
    double left = area.minX() + inset;
    double right = area.maxX() - inset;
    if (m_leftView && showsView(m_leftViewMode))
        left = std::max(left, m_leftView->frame().maxX());
    if (m_rightView && showsView(m_rightViewMode))
        right = std::min(right, m_rightView->frame().minX());
    if (isClearButtonShown())
        right = std::min(right, clearButtonRect().minX() - 4);
    return {left, area.minY(), std::max(0.0, right - left), area.height()};
}

// Pins the left view to the left edge and the right view to the right edge, keeps their sizes,
// centres them vertically and hides them according to their modes.
void TextField::layoutSubviews() {
    Control::layoutSubviews();
    const Rect area = bounds();
    if (m_leftView) {
        const Size size = m_leftView->frame().size;
        m_leftView->setFrame(Rect(area.minX(), area.midY() - size.height / 2, size.width, size.height));
        m_leftView->setHidden(!showsView(m_leftViewMode));
    }
    if (m_rightView) {
        const Size size = m_rightView->frame().size;
        m_rightView->setFrame(
            Rect(area.maxX() - size.width, area.midY() - size.height / 2, size.width, size.height));
        m_rightView->setHidden(!showsView(m_rightViewMode));
    }
}

namespace {
constexpr const char* kBullet = "\u2022";
// U+2022 takes three bytes in UTF-8, so this must stay in step with kBullet.
constexpr std::size_t kBulletBytes = 3;
} // namespace

// A secure field shows one bullet per character, so byte offsets in the shown text are always
// three times the character index.
std::string TextField::displayedText() const {
    if (!m_secure)
        return text();
    std::string bullets;
    bullets.reserve(textLength() * kBulletBytes);
    for (std::size_t i = 0; i < textLength(); ++i)
        bullets += kBullet;
    return bullets;
}

std::size_t TextField::shownByteOffset(std::size_t index) const {
    // In secure mode the index is clamped to the length and then scaled: index 4 gives byte 12.
    return m_secure ? std::min(index, textLength()) * kBulletBytes : byteOffsetOfCharacter(text(), index);
}

bool TextField::canBecomeFirstResponder() const {
    return isEnabled();
}

// Order matters: the delegate can refuse before anything changes, and m_editing is set only after
// the window accepts the field. clearsOnBeginEditing empties the text before editingDidBegin. The
// final check is there because the callbacks above may already have resigned the field.
bool TextField::becomeFirstResponder() {
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || !window())
        return false;
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this))
        return false;
    Window* host = window();
    if (!host->makeFirstResponder(this))
        return false;
    m_editing = true;
    if (m_clearsOnBeginEditing)
        replaceAllText("");
    editingDidBegin();
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate())
        d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidBegin);
    NotificationCenter::defaultCenter().post(TextDidBeginEditingNotification);
    if (isFirstResponder())
        host->syncKeyboard();
    return true;
}

// Resets the scroll so an unfocused long text shows from its start, and drops any press that began
// while editing.
bool TextField::resignFirstResponder() {
    if (!isFirstResponder())
        return true;
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this))
        return false;
    Window* host = window();
    host->clearFirstResponder(this);
    m_editing = false;
    m_pressedWhileEditing = false;
    m_scrollX = 0;
    editingDidEnd();
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate())
        d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidEnd);
    NotificationCenter::defaultCenter().post(TextDidEndEditingNotification);
    host->syncKeyboard();
    return true;
}

bool TextField::shouldChangeText(CharacterRange range, const std::string& replacement) {
    auto d = delegate();
    // With no delegate, every change is allowed.
    return !d || d->textFieldShouldChangeCharactersInRange(*this, range, replacement);
}

void TextField::textDidChange() {
    setNeedsLayout();
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::EditingChanged);
    NotificationCenter::defaultCenter().post(TextDidChangeNotification);
}

// Used for inserted text such as a paste. "\r\n" becomes a single space, and any other CR or LF
// becomes a space, so "a\r\nb" becomes "a b".
std::string TextField::prepareInsertion(const std::string& text) const {
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        clean += text[i] == '\n' || text[i] == '\r' ? ' ' : text[i];
    }
    return clean;
}

// Input is ignored unless editing. A lone line break is the return key: the field resigns only if
// the delegate accepts and some EditingDidEndOnExit action exists. The locked self keeps the field
// alive while those callbacks run.
void TextField::insertText(const std::string& text) {
    if (!m_editing)
        return;
    if (text == "\n" || text == "\r") {
        auto self = weak_from_this().lock();
        const bool accepted = !delegate() || delegate()->textFieldShouldReturn(*this);
        if (accepted && actionCount(ControlEvents::EditingDidEndOnExit) > 0) {
            sendActionsForControlEvents(ControlEvents::EditingDidEndOnExit);
            resignFirstResponder();
        }
        return;
    }
    // Typed line breaks are the return key's business, never the text's.
    std::string clean;
    // Unlike prepareInsertion, typed breaks inside longer text are dropped rather than turned into
    // spaces.
    for (char c : text) {
        if (c != '\n' && c != '\r')
            clean += c;
    }
    EditableText::insertText(clean);
}

void TextField::deleteBackward() {
    auto self = weak_from_this().lock();
    EditableText::deleteBackward();
    // The handler runs after the deletion, even when there was nothing to delete.
    if (m_deleteHandler)
        m_deleteHandler(*this);
}

void TextField::clear() {
    // The delegate is asked before the emptiness check, so it is consulted even for an empty
    // field.
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this))
        return;
    if (!hasText())
        return;
    replaceAllText("");
    setNeedsLayout();
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::EditingChanged);
    NotificationCenter::defaultCenter().post(TextDidChangeNotification);
}

// Only a press in a field that is already editing places the caret now; the flag tells
// touchesEnded not to handle it again.
void TextField::touchesBegan(const TouchSet& touches, const Event& event) {
    Control::touchesBegan(touches, event);
    m_pressedWhileEditing = m_editing && !touches.empty();
    if (m_pressedWhileEditing)
        pointerPressed(touches.front()->locationInView(this), touches.front()->tapCount());
}

void TextField::touchesMoved(const TouchSet& touches, const Event& event) {
    Control::touchesMoved(touches, event);
    if (m_pressedWhileEditing && m_editing && !touches.empty())
        pointerDragged(touches.front()->locationInView(this));
}

// The flag is read and cleared first so that every early return leaves it false.
void TextField::touchesEnded(const TouchSet& touches, const Event& event) {
    auto self = weak_from_this().lock();
    Control::touchesEnded(touches, event);
    const bool pressedWhileEditing = m_pressedWhileEditing;
    m_pressedWhileEditing = false;
    if (touches.empty() || !isEnabled())
        return;
    const Point location = touches.front()->locationInView(this);
    if (!bounds().contains(location))
        return;
    // The hit area extends 6 points past the button on each side, so 19 becomes 31.
    if (isClearButtonShown() && clearButtonRect().insetBy(-6, -6).contains(location)) {
        clear();
        return;
    }
    if (pressedWhileEditing)
        return;
    // A tap that starts editing puts the caret where it landed.
    if (becomeFirstResponder() && m_editing)
        pointerPressed(location, 1);
}

// The layout is built afresh on each call: a single line, clipped rather than wrapped.
std::shared_ptr<const TextLayout> TextField::shownTextLayout() const {
    TextLayoutOptions options;
    options.numberOfLines = 1;
    options.lineBreakMode = LineBreakMode::Clip;
    return TextLayout::make(displayedText(), m_font, options);
}

// The line is centred vertically, and Natural alignment is treated as Left. When the text fits, or
// the field is not editing, the scroll resets and alignment applies; overflowing text starts at
// the left edge instead.
Point TextField::shownTextOrigin() const {
    const Rect area = textRect();
    const double top = area.minY() + (area.height() - m_font.lineHeight()) / 2;
    const double width = hasText() ? shownTextLayout()->size().width : 0;
    const TextAlignment alignment = m_alignment == TextAlignment::Natural ? TextAlignment::Left : m_alignment;
    if (width <= area.width() || !m_editing) {
        m_scrollX = 0;
        switch (alignment) {
        case TextAlignment::Center:
            return {width <= area.width() ? area.midX() - width / 2 : area.minX(), top};
        case TextAlignment::Right:
            return {width <= area.width() ? area.maxX() - width : area.minX(), top};
        default:
            return {area.minX(), top};
        }
    }
    // A long text being edited scrolls so that the caret stays in view.
    constexpr double kCaretRoom = 2;
    // Example: area 100 wide, text 300, caret at 250, scroll 0. 250 exceeds 98, so the scroll
    // becomes 152; the clamp to [0, 202] keeps 152, and the caret lands 98 points into the area.
    const double caretX = shownTextLayout()->caretRect(shownByteOffset(caretIndex())).x();
    if (caretX - m_scrollX > area.width() - kCaretRoom)
        m_scrollX = caretX - area.width() + kCaretRoom;
    if (caretX < m_scrollX)
        m_scrollX = caretX;
    m_scrollX = std::clamp(m_scrollX, 0.0, width - area.width() + kCaretRoom);
    return {area.minX() - m_scrollX, top};
}

Rect TextField::caretRect() const {
    const Point origin = shownTextOrigin();
    const double x = hasText() ? shownTextLayout()->caretRect(shownByteOffset(caretIndex())).x() : 0;
    const Rect area = textRect();
    // The caret is 2 points wide and kept inside the text area; the max() keeps the upper bound
    // from dropping below minX in a very narrow area.
    return {std::clamp(origin.x + x, area.minX(), std::max(area.minX(), area.maxX() - 2)), origin.y, 2,
            m_font.lineHeight()};
}

std::size_t TextField::characterIndexAtPoint(Point point) const {
    if (!hasText())
        return 0;
    const Point origin = shownTextOrigin();
    // The single line is hit at half its height, so only x matters; in secure mode the byte is
    // divided by the bullet's three bytes.
    const std::size_t byte = shownTextLayout()->indexAtPoint({point.x - origin.x, m_font.lineHeight() / 2});
    return m_secure ? byte / kBulletBytes : characterIndexOfByte(text(), byte);
}

Size TextField::sizeThatFits(Size size) const {
    // The height is the rounded-up line height plus 12 points when there is a border; a zero or
    // negative width falls back to 100.
    const double height = std::ceil(m_font.lineHeight()) + (m_borderStyle == TextBorderStyle::None ? 0 : 12);
    return {size.width > 0 ? size.width : 100, height};
}

void TextField::draw(GraphicsContext& context, const Rect&) {
    const Rect area = bounds();
    // A background image replaces any border drawing; Bezel is a rounded rect with a corner radius
    // of 0.
    if (m_background) {
        context.drawImage(*m_background, area);
    } else if (m_borderStyle == TextBorderStyle::RoundedRect || m_borderStyle == TextBorderStyle::Bezel) {
        const auto path = BezierPath::roundedRect(area.insetBy(0.5, 0.5),
                                                  m_borderStyle == TextBorderStyle::RoundedRect ? 5 : 0);
        context.setFillColor(Color::whiteColor());
        context.fillPath(path);
        context.setStrokeColor(Color::withWhite(0.78));
        context.setLineWidth(1);
        context.strokePath(path);
    } else if (m_borderStyle == TextBorderStyle::Line) {
        context.setStrokeColor(Color::blackColor());
        context.setLineWidth(1);
        context.strokeRect(area.insetBy(0.5, 0.5));
    }
    const Rect textArea = textRect();
    context.save();
    // Text, placeholder and selection are clipped to textRect; the caret and clear button are
    // drawn after restore so the clip does not cut them.
    context.clipToRect(textArea);
    if (!hasText()) {
        if (!m_placeholder.empty()) {
            TextLayoutOptions options;
            options.width = textArea.width();
            options.numberOfLines = 1;
            options.lineBreakMode = LineBreakMode::TruncateTail;
            options.alignment = m_alignment == TextAlignment::Natural ? TextAlignment::Left : m_alignment;
            const double top = textArea.minY() + (textArea.height() - m_font.lineHeight()) / 2;
            context.drawText(*TextLayout::make(m_placeholder, m_font, options), Point(textArea.minX(), top),
                             m_placeholderColor);
        }
    } else {
        auto layout = shownTextLayout();
        const Point origin = shownTextOrigin();
        const CharacterRange selection = selectedRange();
        // The selection highlight is drawn only while editing, from the caret x of the selection's
        // start to that of its end.
        if (m_editing && selection.length > 0) {
            const double x0 = layout->caretRect(shownByteOffset(selection.location)).x();
            const double x1 = layout->caretRect(shownByteOffset(selection.end())).x();
            context.setFillColor(tintColor().withAlpha(0.25));
            context.fillRect(
                Rect(origin.x + std::min(x0, x1), origin.y, std::fabs(x1 - x0), m_font.lineHeight()));
        }
        context.drawText(*layout, origin, m_textColor);
    }
    context.restore();
    // A caret is drawn only when nothing is selected, and only in the blink's on phase.
    if (m_editing && selectedRange().length == 0 && isCaretBlinkOn()) {
        context.setFillColor(tintColor());
        context.fillRect(caretRect());
    }
    if (isClearButtonShown()) {
        const Rect button = clearButtonRect();
        context.setFillColor(Color::withWhite(0.7));
        context.fillPath(BezierPath::ovalInRect(button));
        BezierPath cross;
        // The cross is inset 6 points inside the 19-point circle.
        const Rect inner = button.insetBy(6, 6);
        cross.moveTo({inner.minX(), inner.minY()});
        cross.lineTo({inner.maxX(), inner.maxY()});
        cross.moveTo({inner.maxX(), inner.minY()});
        cross.lineTo({inner.minX(), inner.maxY()});
        context.setStrokeColor(Color::whiteColor());
        context.setLineWidth(1.5);
        context.strokePath(cross);
    }
}

} // namespace platform
