#include "platform/ui/KeyboardKeysView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"

namespace platform {

void KeyboardKeysView::setInput(KeyboardType type, ReturnKeyType returnKey) {
    m_plane = initialPlane(type);
    m_shifted = false;
    m_returnKey = returnKey;
    setNeedsDisplay();
}

std::vector<KeyboardKey> KeyboardKeysView::keys() const {
    return keyboardKeys(m_plane, m_shifted, m_returnKey, bounds().size);
}

void KeyboardKeysView::draw(GraphicsContext& context, const Rect& rect) {
    context.setFillColor(Color::whiteColor());
    for (const auto& key : keys()) {
        if (m_plane == KeyboardPlane::NumberPad) {
            context.fillPath(BezierPath::roundedRect(key.cap, 5));
            TextLayoutOptions options;
            options.numberOfLines = 1;
            auto label = TextLayout::make(key.label, Font::systemFontOfSize(key.fontSize), options);
            const Size size = label->size();
            context.drawText(*label, Point(key.cap.midX() - size.width / 2, key.cap.midY() - size.height / 2),
                             Color::blackColor());
        } else {
            context.fillPath(BezierPath::roundedRect(key.cap, 5));
        }
    }
}

} // namespace platform
