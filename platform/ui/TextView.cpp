#include "platform/ui/TextView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <limits>

namespace platform {

TextView::TextView() : TextView(Rect()) {}
TextView::TextView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::whiteColor());
}

void TextView::setText(std::string text) {
    m_text = std::move(text);
    m_attributedText.reset();
    setNeedsDisplay();
}
void TextView::setAttributedText(std::optional<AttributedString> text) {
    m_attributedText = std::move(text);
    m_text = m_attributedText ? m_attributedText->string() : std::string();
    setNeedsDisplay();
}
void TextView::setFont(const Font& font) {
    m_font = font;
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
void TextView::setEditable(bool editable) {
    m_editable = editable;
    if (!editable && isFirstResponder())
        resignFirstResponder();
}
void TextView::setTextContainerInset(const EdgeInsets& inset) {
    m_inset = inset;
    setNeedsDisplay();
}

void TextView::setExclusionPaths(std::vector<BezierPath> paths) {
    m_exclusionPaths = std::move(paths);
    setNeedsDisplay();
}

std::shared_ptr<const TextFlow> TextView::flowForWidth(double width) const {
    std::vector<Rect> exclusions;
    for (const auto& path : m_exclusionPaths)
        exclusions.push_back(path.bounds());
    const Rect container(0, 0, std::max(1.0, width - m_inset.left - m_inset.right),
                         std::numeric_limits<double>::max() / 4);
    const AttributedString text = m_attributedText ? *m_attributedText : AttributedString(m_text);
    return TextFlow::make(text, m_font, container, exclusions,
                          m_alignment == TextAlignment::Natural ? TextAlignment::Left : m_alignment);
}

double TextView::textHeightForWidth(double width) const {
    if (m_text.empty())
        return m_font.lineHeight();
    return m_exclusionPaths.empty() ? layoutForWidth(width)->size().height
                                    : flowForWidth(width)->usedHeight();
}

std::shared_ptr<const TextLayout> TextView::layoutForWidth(double width) const {
    TextLayoutOptions options;
    options.width = std::max(1.0, width - m_inset.left - m_inset.right);
    options.lineBreakMode = LineBreakMode::WordWrap;
    options.alignment = m_alignment == TextAlignment::Natural ? TextAlignment::Left : m_alignment;
    const AttributedString text = m_attributedText ? *m_attributedText : AttributedString(m_text);
    return TextLayout::make(text, m_font, options);
}

Size TextView::contentSize() const {
    const double width = bounds().width();
    return {width, std::ceil(textHeightForWidth(width) + m_inset.top + m_inset.bottom)};
}

Size TextView::sizeThatFits(Size size) const {
    const double width = size.width > 0 ? size.width : bounds().width();
    return {width, std::ceil(textHeightForWidth(width) + m_inset.top + m_inset.bottom)};
}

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
    setNeedsDisplay();
    if (auto d = delegate())
        d->textViewDidBeginEditing(*this);
    if (isFirstResponder())
        host->syncKeyboard();
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder())
        return true;
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this))
        return false;
    Window* host = window();
    host->clearFirstResponder(this);
    m_editing = false;
    setNeedsDisplay();
    if (auto d = delegate())
        d->textViewDidEndEditing(*this);
    host->syncKeyboard();
    return true;
}

bool TextView::replace(TextRange range, const std::string& replacement) {
    range.location = std::min(range.location, m_text.size());
    range.length = std::min(range.length, m_text.size() - range.location);
    if (auto d = delegate(); d && !d->textViewShouldChangeTextInRange(*this, range, replacement))
        return false;
    m_text.replace(range.location, range.length, replacement);
    m_attributedText.reset();
    setNeedsDisplay();
    if (auto d = delegate())
        d->textViewDidChange(*this);
    return true;
}

void TextView::insertText(const std::string& text) {
    if (m_editing && !text.empty())
        replace({m_text.size(), 0}, text == "\r" ? "\n" : text);
}

void TextView::deleteBackward() {
    if (!m_editing || m_text.empty())
        return;
    const std::size_t length = lastCharacterLength(m_text);
    replace({m_text.size() - length, length}, "");
}

void TextView::touchesEnded(const TouchSet& touches, const Event& event) {
    if (m_editable && !touches.empty() && bounds().contains(touches.front()->locationInView(this))) {
        becomeFirstResponder();
        return;
    }
    View::touchesEnded(touches, event);
}

void TextView::draw(GraphicsContext& context, const Rect&) {
    const Rect area = bounds();
    const Point origin(area.minX() + m_inset.left, area.minY() + m_inset.top);
    context.save();
    context.clipToRect(area);
    if (!m_exclusionPaths.empty()) {
        const auto flow = m_text.empty() ? nullptr : flowForWidth(area.width());
        context.translate(origin.x, origin.y);
        if (flow)
            flow->draw(context.cairo(), m_textColor);
        if (m_editing) {
            const double lineHeight = m_font.lineHeight();
            const Point caret =
                flow && !flow->fragments().empty()
                    ? Point(flow->fragments().back().frame.maxX(), flow->fragments().back().frame.minY())
                    : Point(0, 0);
            context.setFillColor(tintColor());
            context.fillRect(Rect(caret.x, caret.y, 2, lineHeight));
        }
        context.restore();
        return;
    }
    if (!m_text.empty())
        context.drawText(*layoutForWidth(area.width()), origin, m_textColor);
    if (m_editing) {
        auto layout = m_text.empty() ? nullptr : layoutForWidth(area.width());
        const double lineHeight = m_font.lineHeight();
        const double y = layout ? origin.y + layout->size().height - lineHeight : origin.y;
        context.setFillColor(tintColor());
        context.fillRect(Rect(origin.x, y, 2, lineHeight));
    }
    context.restore();
}

} // namespace platform
