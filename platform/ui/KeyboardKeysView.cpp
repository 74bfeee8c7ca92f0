/*
 * Draws the keys of the keyboard's current plane and turns one tracked touch into typing in the
 * window. keys() rebuilds the layout from the plane, shift state, return key type and bounds on
 * every call, so keyAt, draw and press all index the same list, and m_pressed is an index into it.
 * A touch is tracked only when none is already tracked. Moving it moves the highlight, lifting it
 * acts on the key under the finger, and a cancel clears the highlight without acting. setInput
 * puts plane and shift back to their starting state for a new input.
 */
#include "platform/ui/KeyboardKeysView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using Kind = KeyboardKey::Kind;

constexpr double kCornerRadius = 5;
constexpr double kIconLineWidth = 1.4;

Color characterFace() {
    return Color::whiteColor();
}
Color functionFace() {
    return Color::fromRGB255(172, 179, 190);
}
Color capShadow() {
    return Color::fromRGB255(136, 138, 142);
}
Color actionFace() {
    return Color::fromRGB255(0, 122, 255);
}

// An upward arrow with a stem, filled while shift is on.
void drawShift(GraphicsContext& context, Point c, bool on, const Color& color) {
    // Points are offsets from the cap centre c: the head's tip is 8 above it and spans 17 across,
    // and the stem is 8 wide and reaches 7 below it.
    BezierPath arrow;
    arrow.moveTo({c.x, c.y - 8});
    arrow.lineTo({c.x + 8.5, c.y + 0.5});
    arrow.lineTo({c.x + 4, c.y + 0.5});
    arrow.lineTo({c.x + 4, c.y + 7});
    arrow.lineTo({c.x - 4, c.y + 7});
    arrow.lineTo({c.x - 4, c.y + 0.5});
    arrow.lineTo({c.x - 8.5, c.y + 0.5});
    arrow.close();
    // Shift on draws the arrow solid; shift off draws only its outline.
    if (on) {
        context.setFillColor(color);
        context.fillPath(arrow);
    } else {
        context.setStrokeColor(color);
        context.setLineWidth(kIconLineWidth);
        context.strokePath(arrow);
    }
}

// A tag pointing left with a cross in it.
void drawDelete(GraphicsContext& context, Point c, const Color& color) {
    BezierPath tag;
    tag.moveTo({c.x - 11, c.y});
    tag.lineTo({c.x - 5, c.y - 7});
    tag.lineTo({c.x + 10, c.y - 7});
    tag.lineTo({c.x + 10, c.y + 7});
    tag.lineTo({c.x - 5, c.y + 7});
    tag.close();
    // Each diagonal of the cross starts with its own moveTo, so it is a separate stroke and does
    // not join the tag's outline.
    tag.moveTo({c.x - 1, c.y - 3});
    tag.lineTo({c.x + 5, c.y + 3});
    tag.moveTo({c.x + 5, c.y - 3});
    tag.lineTo({c.x - 1, c.y + 3});
    context.setStrokeColor(color);
    context.setLineWidth(kIconLineWidth);
    context.strokePath(tag);
}

} // namespace

void KeyboardKeysView::setInput(KeyboardType type, ReturnKeyType returnKey) {
    m_plane = initialPlane(type);
    m_shifted = false;
    m_returnKey = returnKey;
    // The highlight is an index into the old plane's key list, so it is dropped along with that
    // plane.
    m_pressed.reset();
    setNeedsDisplay();
}

std::vector<KeyboardKey> KeyboardKeysView::keys() const {
    return keyboardKeys(m_plane, m_shifted, m_returnKey, bounds().size);
}

// Frames include the gaps around caps, so a tap between two caps still finds a key. A point
// outside every frame, for example below the bounds, returns nullopt.
std::optional<std::size_t> KeyboardKeysView::keyAt(Point point) const {
    const auto all = keys();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].frame.contains(point))
            return i;
    }
    return std::nullopt;
}

void KeyboardKeysView::draw(GraphicsContext& context, const Rect& rect) {
    const auto all = keys();
    TextLayoutOptions options;
    options.numberOfLines = 1;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const KeyboardKey& key = all[i];
        const bool pressed = m_pressed == i;
        const bool typing = key.kind == Kind::Character || key.kind == Kind::Space;
        const bool action = key.kind == Kind::Return && m_returnKey != ReturnKeyType::Default;
        // Typing keys are white and function keys grey. Shift while on, and a return key with a
        // non-default type, get their own face. Pressing swaps the face: typing and action keys
        // turn grey, other function keys turn white.
        Color face = typing ? characterFace() : functionFace();
        if (key.kind == Kind::Shift && m_shifted)
            face = characterFace();
        if (action)
            face = actionFace();
        if (pressed)
            face = typing || action ? functionFace() : characterFace();
        // White ink only on an unpressed action return key, over its coloured face.
        const Color ink = action && !pressed ? Color::whiteColor() : Color::blackColor();

        // The shadow is the same rounded cap moved down 1 point and drawn first, so only its
        // bottom edge shows under the face.
        context.setFillColor(capShadow());
        context.fillPath(BezierPath::roundedRect(key.cap.offsetBy(0, 1), kCornerRadius));
        context.setFillColor(face);
        context.fillPath(BezierPath::roundedRect(key.cap, kCornerRadius));
        if (key.kind == Kind::Shift) {
            drawShift(context, key.cap.center(), m_shifted, ink);
        } else if (key.kind == Kind::Delete) {
            drawDelete(context, key.cap.center(), ink);
        } else {
            auto label = TextLayout::make(key.label, Font::systemFontOfSize(key.fontSize), options);
            const Size size = label->size();
            context.drawText(*label, Point(key.cap.midX() - size.width / 2, key.cap.midY() - size.height / 2),
                             ink);
        }
    }
}

void KeyboardKeysView::touchesBegan(const TouchSet& touches, const Event&) {
    // Only one finger is followed. Others that land while it is down are ignored.
    if (m_touch || touches.empty())
        return;
    m_touch = touches.front()->identifier();
    setPressed(keyAt(touches.front()->locationInView(this)));
}

void KeyboardKeysView::touchesMoved(const TouchSet& touches, const Event&) {
    for (const auto& touch : touches) {
        // Sliding onto another key moves the highlight there; sliding off every key clears it.
        if (touch->identifier() == m_touch)
            setPressed(keyAt(touch->locationInView(this)));
    }
}

void KeyboardKeysView::touchesEnded(const TouchSet& touches, const Event&) {
    for (const auto& touch : touches) {
        if (touch->identifier() != m_touch)
            continue;
        m_touch.reset();
        // The lift point decides which key acts, not the point where the touch began.
        const auto index = keyAt(touch->locationInView(this));
        // The highlight is cleared before pressing, because press can change the plane and so the
        // key list the index refers to.
        setPressed(std::nullopt);
        if (index)
            press(keys()[*index]);
    }
}

void KeyboardKeysView::touchesCancelled(const TouchSet& touches, const Event&) {
    for (const auto& touch : touches) {
        // A cancelled touch never types.
        if (touch->identifier() == m_touch) {
            m_touch.reset();
            setPressed(std::nullopt);
        }
    }
}

void KeyboardKeysView::setPressed(std::optional<std::size_t> index) {
    // An unchanged highlight skips the redraw.
    if (index == m_pressed)
        return;
    m_pressed = index;
    setNeedsDisplay();
}

void KeyboardKeysView::press(const KeyboardKey& key) {
    Window* target = window();
    // Without a window there is nothing to type into, so the tap is dropped.
    if (!target)
        return;
    // Typing may take the keyboard away (a return that ends editing); the keys stay until this is done.
    auto keep = shared_from_this();
    switch (key.kind) {
    case Kind::Character:
        // Shift lasts for one character. The layout has already put the capital in key.text, so
        // shift can be cleared before inserting.
        if (m_shifted) {
            m_shifted = false;
            setNeedsDisplay();
        }
        target->insertText(key.text);
        break;
    case Kind::Space:
        target->insertText(key.text);
        break;
    case Kind::Shift:
        m_shifted = !m_shifted;
        setNeedsDisplay();
        break;
    case Kind::Delete:
        target->deleteBackward();
        break;
    case Kind::Plane:
        // Switching plane always turns shift off; press reads the new plane's keys on its next
        // call to keys().
        m_plane = key.target;
        m_shifted = false;
        setNeedsDisplay();
        break;
    case Kind::Return:
        // This can end editing and take the keyboard away, which is why this view is kept alive
        // above.
        target->pressReturn();
        break;
    }
}

} // namespace platform
