/*
 * A scrolling, editable multi-line text view that lays out its plain or attributed text in one of
 * two ways. Without exclusion paths it uses a cached TextLayout as wide as the view minus the
 * insets; with exclusion paths it uses a TextFlow around the paths' bounding rectangles. Each
 * change to the text, font, insets, exclusions or width recomputes the content size from the
 * laid-out height. Editing starts and ends through the first-responder methods, which ask the
 * delegate, notify it and post notifications. While editing, touches go to the caret and selection
 * handling, and at other times to scrolling. Character indexes from the editing base are turned
 * into layout byte offsets and back for the caret, hit tests, line moves and selection drawing.
 */
#include "platform/ui/TextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

TextView::TextView() : TextView(Rect()) {}
TextView::TextView(const Rect& frame) : ScrollView(frame) {
    setBackgroundColor(Color::whiteColor());
    // An empty view already gets a content size of one line height plus the insets.
    updateContentSize();
}

// The same delegate is stored twice: once for the editing callbacks, and once as the ScrollView's
// delegate for scrolling.
void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
    m_delegate = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
}

// Clearing the attributed text means the new text draws in `m_font` and `m_textColor`.
void TextView::setText(std::string text) {
    m_attributedText.reset();
    replaceAllText(std::move(text));
    updateContentSize();
}
// `nullopt` empties the text.
void TextView::setAttributedText(std::optional<AttributedString> text) {
    m_attributedText = std::move(text);
    replaceAllText(m_attributedText ? m_attributedText->string() : std::string());
    updateContentSize();
}
void TextView::setFont(const Font& font) {
    m_font = font;
    updateContentSize();
    setNeedsDisplay();
}
void TextView::setTextColor(const Color& color) {
    m_textColor = color;
    setNeedsDisplay();
}
void TextView::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    setNeedsDisplay();
}
// Turning editing off ends any editing in progress. The delegate can refuse this, and the view
// then stays first responder.
void TextView::setEditable(bool editable) {
    m_editable = editable;
    if (!editable && isFirstResponder())
        resignFirstResponder();
}
void TextView::setTextContainerInset(const EdgeInsets& inset) {
    m_inset = inset;
    updateContentSize();
    setNeedsDisplay();
}

void TextView::setExclusionPaths(std::vector<BezierPath> paths) {
    m_exclusionPaths = std::move(paths);
    updateContentSize();
    setNeedsDisplay();
}

// Only each path's bounding rectangle is kept out of. The container is as wide as the view minus
// the horizontal insets, and at least 1 point. Its height is so large that the flow places all of
// the text.
std::shared_ptr<const TextFlow> TextView::flowForWidth(double width) const {
    std::vector<Rect> exclusions;
    for (const auto& path : m_exclusionPaths)
        exclusions.push_back(path.bounds());
    const Rect container(0, 0, std::max(1.0, width - m_inset.left - m_inset.right),
                         std::numeric_limits<double>::max() / 4);
    const AttributedString shown = m_attributedText ? *m_attributedText : AttributedString(text());
    return TextFlow::make(shown, m_font, container, exclusions,
                          m_alignment == TextAlignment::Natural ? TextAlignment::Left : m_alignment);
}

// Empty text still takes one line height, so the caret has room.
double TextView::textHeightForWidth(double width) const {
    if (!hasText())
        return m_font.lineHeight();
    return m_exclusionPaths.empty() ? layoutForWidth(width)->size().height
                                    : flowForWidth(width)->usedHeight();
}

std::shared_ptr<const TextLayout> TextView::layoutForWidth(double width) const {
    TextLayoutOptions options;
    options.width = std::max(1.0, width - m_inset.left - m_inset.right);
    options.lineBreakMode = LineBreakMode::WordWrap;
    options.alignment = m_alignment == TextAlignment::Natural ? TextAlignment::Left : m_alignment;
    const AttributedString shown = m_attributedText ? *m_attributedText : AttributedString(text());
    return TextLayout::make(shown, m_font, options);
}

// A width of 0 or less means the current bounds width. The height is rounded up with the insets
// added. For example, a text height of 33.6 with top and bottom insets of 8 gives ceil(49.6) = 50.
Size TextView::sizeThatFits(Size size) const {
    const double width = size.width > 0 ? size.width : bounds().width();
    return {width, std::ceil(textHeightForWidth(width) + m_inset.top + m_inset.bottom)};
}

void TextView::updateContentSize() {
    const Size size = sizeThatFits({bounds().width(), 0});
    if (size != contentSize())
        setContentSize(size);
}

void TextView::setFrame(const Rect& frame) {
    // The width must be compared before the base class replaces the frame, because afterwards
    // `frame()` returns the new one.
    const bool widthChanged = frame.width() != this->frame().width();
    ScrollView::setFrame(frame);
    // The content size answers for the new width at once, before any layout.
    if (widthChanged)
        updateContentSize();
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    updateContentSize();
}

// Checks run in order: already editing, then able to become first responder with a window, then
// the delegate's veto, then the window's acceptance. Only after all of them does editing state
// change and the callbacks and notification go out.
bool TextView::becomeFirstResponder() {
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder() || !window())
        return false;
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this))
        return false;
    Window* host = window();
    if (!host->makeFirstResponder(this))
        return false;
    m_editing = true;
    editingDidBegin();
    setNeedsDisplay();
    if (auto d = delegate())
        d->textViewDidBeginEditing(*this);
    NotificationCenter::defaultCenter().post(TextDidBeginEditingNotification);
    // The keyboard is synced only if this view is still first responder after the callbacks and
    // notification have run.
    if (isFirstResponder())
        host->syncKeyboard();
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder())
        return true;
    // The delegate may refuse to end editing, and the view then stays first responder.
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this))
        return false;
    Window* host = window();
    host->clearFirstResponder(this);
    m_editing = false;
    // Clearing this flag stops a touch that is in progress from still moving the caret.
    m_pressedWhileEditing = false;
    editingDidEnd();
    setNeedsDisplay();
    if (auto d = delegate())
        d->textViewDidEndEditing(*this);
    NotificationCenter::defaultCenter().post(TextDidEndEditingNotification);
    host->syncKeyboard();
    return true;
}

bool TextView::shouldChangeText(CharacterRange range, const std::string& replacement) {
    auto d = delegate();
    // With no delegate, every change is accepted.
    return !d || d->textViewShouldChangeTextInRange(*this, range, replacement);
}

void TextView::textDidChange() {
    // Any edit drops the attributed text, so the view continues as plain text. The content size is
    // updated before the caret is scrolled to, so the scroll sees the new height.
    m_attributedText.reset();
    updateContentSize();
    setNeedsDisplay();
    scrollCaretIntoView();
    if (auto d = delegate())
        d->textViewDidChange(*this);
    NotificationCenter::defaultCenter().post(TextDidChangeNotification);
}

void TextView::selectionDidChange() {
    EditableText::selectionDidChange();
    scrollCaretIntoView();
    if (auto d = delegate())
        d->textViewDidChangeSelection(*this);
}

void TextView::insertText(const std::string& text) {
    // A lone "\r" from the keyboard is stored as "\n".
    EditableText::insertText(text == "\r" ? "\n" : text);
}

Rect TextView::caretRect() const {
    const Point origin = textOrigin();
    // Empty text puts a 2-point caret at the text origin, one font line high.
    if (!hasText())
        return {origin.x, origin.y, 2, m_font.lineHeight()};
    // With exclusions, the caret goes just after the right edge of the last fragment, at that
    // fragment's top.
    if (!m_exclusionPaths.empty()) {
        const auto flow = flowForWidth(bounds().width());
        if (flow->fragments().empty())
            return {origin.x, origin.y, 2, m_font.lineHeight()};
        const Rect last = flow->fragments().back().frame;
        return {origin.x + last.maxX(), origin.y + last.minY(), 2, m_font.lineHeight()};
    }
    // The layout works in bytes, so the caret's character index is converted first. For example,
    // in "héllo" character 2 is byte 3.
    const Rect caret = currentLayout()->caretRect(byteOffsetOfCharacter(text(), caretIndex()));
    return {origin.x + caret.x(), origin.y + caret.y(), 2, caret.height()};
}

void TextView::scrollCaretIntoView() {
    if (m_editing && bounds().height() > 0)
        scrollRectToVisible(caretRect().insetBy(0, -m_inset.top), false);
}

std::size_t TextView::characterIndexAtPoint(Point point) const {
    // Empty text gives 0. With exclusions, any point gives the end of the text.
    if (!hasText() || !m_exclusionPaths.empty())
        return m_exclusionPaths.empty() ? 0 : textLength();
    const Point origin = textOrigin();
    const std::size_t byte = currentLayout()->indexAtPoint({point.x - origin.x, point.y - origin.y});
    return characterIndexOfByte(text(), byte);
}

std::size_t TextView::characterIndexForLineMove(std::size_t index, int lines) const {
    if (!hasText() || !m_exclusionPaths.empty())
        return EditableText::characterIndexForLineMove(index, lines);
    auto layout = currentLayout();
    const Rect caret = layout->caretRect(byteOffsetOfCharacter(text(), index));
    // The target is one caret height per line above or below the caret's middle. For example, a
    // caret with midY 8.5 and height 17 moved down one line aims at y 25.5. Above the top it gives
    // 0, and below the layout it gives the end of the text.
    const double y = caret.midY() + lines * caret.height();
    if (y < 0)
        return 0;
    if (y > layout->size().height)
        return textLength();
    return characterIndexOfByte(text(), layout->indexAtPoint({caret.x(), y}));
}

CharacterRange TextView::lineRangeAt(std::size_t index) const {
    if (!hasText() || !m_exclusionPaths.empty())
        return EditableText::lineRangeAt(index);
    const std::size_t byte = byteOffsetOfCharacter(text(), index);
    // The layout's byte range for the line, without its line break, is turned back into
    // characters.
    return characterRange(text(), currentLayout()->lineRange(byte));
}

void TextView::touchesBegan(const TouchSet& touches, const Event& event) {
    // A touch that begins while editing places the caret, and this flag sends its moves and its
    // end the same way, even if editing ends in between.
    m_pressedWhileEditing = m_editing && !touches.empty();
    if (m_pressedWhileEditing) {
        pointerPressed(touches.front()->locationInView(this), touches.front()->tapCount());
        return;
    }
    ScrollView::touchesBegan(touches, event);
}

void TextView::touchesMoved(const TouchSet& touches, const Event& event) {
    if (m_pressedWhileEditing && m_editing && !touches.empty()) {
        pointerDragged(touches.front()->locationInView(this));
        return;
    }
    ScrollView::touchesMoved(touches, event);
}

void TextView::touchesEnded(const TouchSet& touches, const Event& event) {
    const bool pressedWhileEditing = m_pressedWhileEditing;
    // The flag is cleared first, so the next gesture starts fresh whichever way this one went.
    m_pressedWhileEditing = false;
    if (pressedWhileEditing)
        return;
    // On an editable view, a tap that ends inside the bounds starts editing and never reaches the
    // scroll view.
    if (m_editable && !touches.empty()) {
        const Point location = touches.front()->locationInView(this);
        if (bounds().contains(location)) {
            // A tap that starts editing puts the caret where it landed.
            if (becomeFirstResponder() && m_editing)
                pointerPressed(location, 1);
            return;
        }
    }
    ScrollView::touchesEnded(touches, event);
}

void TextView::draw(GraphicsContext& context, const Rect&) {
    const Point origin = textOrigin();
    if (!hasText()) {
        if (m_editing && isCaretBlinkOn()) {
            context.setFillColor(tintColor());
            context.fillRect(caretRect());
        }
        return;
    }
    if (!m_exclusionPaths.empty()) {
        context.save();
        context.translate(origin.x, origin.y);
        flowForWidth(bounds().width())->draw(context.cairo(), m_textColor);
        context.restore();
        if (m_editing && isCaretBlinkOn()) {
            context.setFillColor(tintColor());
            context.fillRect(caretRect());
        }
        return;
    }
    // Without exclusions, the selection bands are drawn first, then the text over them, then the
    // caret, which appears only when nothing is selected.
    auto layout = currentLayout();
    const CharacterRange selection = selectedRange();
    if (m_editing && selection.length > 0) {
        // One band per line the selection crosses.
        context.setFillColor(tintColor().withAlpha(0.25));
        const Rect start = layout->caretRect(byteOffsetOfCharacter(text(), selection.location));
        const Rect end = layout->caretRect(byteOffsetOfCharacter(text(), selection.end()));
        // The bands of lines that continue past the caret reach the wider of the text and the
        // view's text area.
        const double right = std::max(layout->size().width, bounds().width() - m_inset.left - m_inset.right);
        // On one line, the band runs from start to end. Otherwise the first line's band runs from
        // the start to the right edge, a block covers any whole lines between, and the last line's
        // band runs from the left edge to the end.
        if (start.y() == end.y()) {
            context.fillRect(
                Rect(origin.x + start.x(), origin.y + start.y(), end.x() - start.x(), start.height()));
        } else {
            context.fillRect(
                Rect(origin.x + start.x(), origin.y + start.y(), right - start.x(), start.height()));
            const double middleTop = start.maxY();
            if (end.y() > middleTop)
                context.fillRect(Rect(origin.x, origin.y + middleTop, right, end.y() - middleTop));
            context.fillRect(Rect(origin.x, origin.y + end.y(), end.x(), end.height()));
        }
    }
    context.drawText(*layout, origin, m_textColor);
    if (m_editing && selection.length == 0 && isCaretBlinkOn()) {
        context.setFillColor(tintColor());
        context.fillRect(caretRect());
    }
}

} // namespace platform
