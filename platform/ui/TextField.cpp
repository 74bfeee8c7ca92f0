#include "platform/ui/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace platform {
namespace {
constexpr double kClearButtonSize = 19;
constexpr double kInset = 7;
} // namespace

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

void TextField::setText(std::string text) {
    if (text == m_text)
        return;
    m_text = std::move(text);
    setNeedsDisplay();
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
    return !m_text.empty() && showsView(m_clearButtonMode);
}

Rect TextField::clearButtonRect() const {
    const Rect area = bounds();
    double right = area.maxX() - kInset;
    if (m_rightView && showsView(m_rightViewMode))
        right -= m_rightView->frame().width();
    return {right - kClearButtonSize, area.midY() - kClearButtonSize / 2, kClearButtonSize, kClearButtonSize};
}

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

std::string TextField::displayedText() const {
    if (!m_secure)
        return m_text;
    std::string bullets;
    for (unsigned char c : m_text) {
        if ((c & 0xC0) != 0x80)
            bullets += "\u2022";
    }
    return bullets;
}

bool TextField::canBecomeFirstResponder() const {
    return isEnabled();
}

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
        m_text.clear();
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

bool TextField::resignFirstResponder() {
    if (!isFirstResponder())
        return true;
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this))
        return false;
    Window* host = window();
    host->clearFirstResponder(this);
    m_editing = false;
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate())
        d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(ControlEvents::EditingDidEnd);
    NotificationCenter::defaultCenter().post(TextDidEndEditingNotification);
    host->syncKeyboard();
    return true;
}

bool TextField::replace(TextRange range, const std::string& replacement) {
    range.location = std::min(range.location, m_text.size());
    range.length = std::min(range.length, m_text.size() - range.location);
    if (auto d = delegate(); d && !d->textFieldShouldChangeCharactersInRange(*this, range, replacement))
        return false;
    m_text.replace(range.location, range.length, replacement);
    setNeedsLayout();
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::EditingChanged);
    NotificationCenter::defaultCenter().post(TextDidChangeNotification);
    return true;
}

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
    // A one-line field takes no line breaks.
    std::string clean;
    for (char c : text) {
        if (c != '\n' && c != '\r')
            clean += c;
    }
    if (!clean.empty())
        replace({m_text.size(), 0}, clean);
}

void TextField::deleteBackward() {
    auto self = weak_from_this().lock();
    if (m_editing && !m_text.empty()) {
        const std::size_t length = lastCharacterLength(m_text);
        replace({m_text.size() - length, length}, "");
    }
    if (m_deleteHandler)
        m_deleteHandler(*this);
}

void TextField::clear() {
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this))
        return;
    if (m_text.empty())
        return;
    m_text.clear();
    setNeedsLayout();
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::EditingChanged);
    NotificationCenter::defaultCenter().post(TextDidChangeNotification);
}

void TextField::touchesEnded(const TouchSet& touches, const Event& event) {
    auto self = weak_from_this().lock();
    Control::touchesEnded(touches, event);
    if (touches.empty() || !isEnabled())
        return;
    const Point location = touches.front()->locationInView(this);
    if (!bounds().contains(location))
        return;
    if (isClearButtonShown() && clearButtonRect().insetBy(-6, -6).contains(location)) {
        clear();
        return;
    }
    becomeFirstResponder();
}

Size TextField::sizeThatFits(Size size) const {
    const double height = std::ceil(m_font.lineHeight()) + (m_borderStyle == TextBorderStyle::None ? 0 : 12);
    return {size.width > 0 ? size.width : 100, height};
}

void TextField::draw(GraphicsContext& context, const Rect&) {
    const Rect area = bounds();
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
    const bool placeholder = m_text.empty();
    const std::string shown = placeholder ? m_placeholder : displayedText();
    TextLayoutOptions options;
    options.width = textArea.width();
    options.numberOfLines = 1;
    options.lineBreakMode = placeholder ? LineBreakMode::TruncateTail : LineBreakMode::Clip;
    options.alignment = m_alignment == TextAlignment::Natural ? TextAlignment::Left : m_alignment;
    double textRight = textArea.minX();
    const double lineHeight = m_font.lineHeight();
    const double top = textArea.minY() + (textArea.height() - lineHeight) / 2;
    context.save();
    context.clipToRect(textArea);
    if (!shown.empty()) {
        auto layout = TextLayout::make(shown, m_font, options);
        Point origin(textArea.minX(), top);
        // While editing, a long text shows its end.
        if (!placeholder && m_editing && layout->size().width > textArea.width())
            origin.x = textArea.maxX() - layout->size().width;
        context.drawText(*layout, origin, placeholder ? m_placeholderColor : m_textColor);
        if (!placeholder) {
            const double width = layout->size().width;
            switch (options.alignment) {
            case TextAlignment::Center:
                textRight = textArea.midX() + width / 2;
                break;
            case TextAlignment::Right:
                textRight = textArea.maxX();
                break;
            default:
                textRight = std::min(origin.x + width, textArea.maxX());
                break;
            }
        }
    }
    context.restore();
    if (m_editing) {
        context.setFillColor(tintColor());
        context.fillRect(Rect(std::min(textRight + 1, textArea.maxX() - 2), top, 2, lineHeight));
    }
    if (isClearButtonShown()) {
        const Rect button = clearButtonRect();
        context.setFillColor(Color::withWhite(0.7));
        context.fillPath(BezierPath::ovalInRect(button));
        BezierPath cross;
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
