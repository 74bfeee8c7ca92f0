#include "platform/ui/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// The keys, drawn as four rows of rounded caps, or a pad of digits.
class KeysView : public View {
public:
    using View::View;
    std::string className() const override { return "KeyboardKeys"; }
    void setNumberPad(bool numberPad) {
        if (numberPad != m_numberPad) {
            m_numberPad = numberPad;
            setNeedsDisplay();
        }
    }
    void draw(GraphicsContext& context, const Rect& rect) override {
        if (m_numberPad) {
            drawNumberPad(context);
            return;
        }
        const Rect area = bounds();
        const int rows[4] = {10, 9, 9, 5};
        const double rowHeight = area.height() / 4;
        context.setFillColor(Color::whiteColor());
        for (int row = 0; row < 4; ++row) {
            const int count = rows[row];
            const double keyWidth = area.width() / 10;
            const double start = (area.width() - keyWidth * count) / 2;
            for (int key = 0; key < count; ++key) {
                double width = keyWidth - 6;
                double x = start + key * keyWidth + 3;
                if (row == 3 && key == 2) // the space bar
                    width = keyWidth * 1 - 6;
                const Rect cap(x, area.y() + row * rowHeight + 6, width, rowHeight - 12);
                context.fillPath(BezierPath::roundedRect(cap, 5));
            }
        }
    }

private:
    void drawNumberPad(GraphicsContext& context) {
        static const char* const kKeys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "\u232B"};
        const Rect area = bounds();
        const double keyWidth = area.width() / 3;
        const double keyHeight = area.height() / 4;
        const Font font = Font::systemFontOfSize(24);
        TextLayoutOptions options;
        options.numberOfLines = 1;
        for (int key = 0; key < 12; ++key) {
            const Rect cap =
                Rect(area.x() + (key % 3) * keyWidth, area.y() + (key / 3) * keyHeight, keyWidth, keyHeight)
                    .insetBy(3, 3);
            if (*kKeys[key]) {
                context.setFillColor(key == 11 ? Color::fromRGB255(172, 179, 190) : Color::whiteColor());
                context.fillPath(BezierPath::roundedRect(cap, 5));
                auto label = TextLayout::make(kKeys[key], font, options);
                const Size size = label->size();
                context.drawText(*label, Point(cap.midX() - size.width / 2, cap.midY() - size.height / 2),
                                 Color::blackColor());
            }
        }
    }
    bool m_numberPad = false;
};

} // namespace

bool Keyboard::showsNumberPad() const {
    switch (m_type) {
    case KeyboardType::NumberPad:
    case KeyboardType::PhonePad:
    case KeyboardType::DecimalPad:
        return true;
    default:
        return false;
    }
}

void Keyboard::setType(KeyboardType type) {
    m_type = type;
    if (auto* keys = dynamic_cast<KeysView*>(m_keys.get()))
        keys->setNumberPad(showsNumberPad());
}

void Keyboard::windowDidResize(Window& window) {
    if (m_window != &window || !isVisible() || !m_panel)
        return;
    placeAccessory(m_accessory);
    ViewAnimator::performWithoutAnimation([&] { m_panel->setFrame(frameFor(true)); });
}

Keyboard& Keyboard::shared() {
    static Keyboard keyboard;
    return keyboard;
}

double Keyboard::totalHeight() const {
    return kHeight + (m_accessory ? m_accessory->frame().height() : 0);
}

Rect Keyboard::frameFor(bool shown) const {
    const Rect area = m_window ? m_window->bounds() : Rect(0, 0, 320, 568);
    const double height = totalHeight();
    return {0, shown ? area.maxY() - height : area.maxY(), area.width(), height};
}

Rect Keyboard::frame() const {
    return frameFor(isVisible());
}

void Keyboard::post(const char* name, const Rect& begin, const Rect& end) {
    NotificationCenter::defaultCenter().post(name, {{FrameBeginUserInfoKey, begin},
                                                    {FrameEndUserInfoKey, end},
                                                    {AnimationDurationUserInfoKey, kAnimationDuration},
                                                    {AnimationCurveUserInfoKey, 0}});
}

void Keyboard::placeAccessory(std::shared_ptr<View> accessory) {
    if (m_accessory && m_accessory != accessory && m_accessory->superview() == m_panel.get())
        m_accessory->removeFromSuperview();
    m_accessory = std::move(accessory);
    const double width = m_window ? m_window->bounds().width() : 320;
    const double accessoryHeight = m_accessory ? m_accessory->frame().height() : 0;
    ViewAnimator::performWithoutAnimation([&] {
        if (m_accessory) {
            m_accessory->setFrame(Rect(0, 0, width, accessoryHeight));
            m_panel->addSubview(m_accessory);
        }
        m_keys->setFrame(Rect(0, accessoryHeight, width, kHeight));
    });
}

void Keyboard::show(Window& window, std::shared_ptr<View> accessory, KeyboardType type) {
    if (m_window && m_window != &window)
        reset();
    m_window = &window;
    if (!m_panel) {
        m_panel = std::make_shared<View>(Rect());
        m_panel->setBackgroundColor(Color::fromRGB255(209, 213, 219));
        m_panel->setAccessibilityIdentifier("keyboard");
        m_keys = std::make_shared<KeysView>(Rect());
        m_keys->setUserInteractionEnabled(false);
        m_panel->addSubview(m_keys);
    }
    setType(type);
    placeAccessory(std::move(accessory));
    const Rect begin = m_state == State::Hiding ? m_panel->presentationFrame() : frameFor(false);
    const Rect end = frameFor(true);
    ViewAnimator::performWithoutAnimation([&] {
        m_panel->setFrame(begin);
        window.addSubview(m_panel);
    });
    m_state = State::Showing;
    const unsigned generation = ++m_generation;
    post(WillShowNotification, begin, end);
    ViewAnimator::animate(
        kAnimationDuration, [&] { m_panel->setFrame(end); },
        [this, generation, begin, end](bool) {
            if (generation != m_generation || m_state != State::Showing)
                return;
            m_state = State::Shown;
            post(DidShowNotification, begin, end);
        });
}

void Keyboard::reannounce(std::shared_ptr<View> accessory, KeyboardType type) {
    if (!isVisible())
        return;
    setType(type);
    const Rect begin = m_panel->frame();
    placeAccessory(std::move(accessory));
    const Rect end = frameFor(true);
    const unsigned generation = ++m_generation;
    post(WillShowNotification, begin, end);
    ViewAnimator::animate(
        kAnimationDuration, [&] { m_panel->setFrame(end); },
        [this, generation, begin, end](bool) {
            if (generation != m_generation)
                return;
            m_state = State::Shown;
            post(DidShowNotification, begin, end);
        });
}

void Keyboard::hide() {
    if (!isVisible())
        return;
    const Rect begin = m_panel->presentationFrame();
    const Rect end = frameFor(false);
    m_state = State::Hiding;
    const unsigned generation = ++m_generation;
    post(WillHideNotification, begin, end);
    ViewAnimator::animate(
        kAnimationDuration, [&] { m_panel->setFrame(end); },
        [this, generation, begin, end](bool) {
            if (generation != m_generation || m_state != State::Hiding)
                return;
            m_state = State::Hidden;
            if (m_accessory && m_accessory->superview() == m_panel.get())
                m_accessory->removeFromSuperview();
            m_accessory.reset();
            m_panel->removeFromSuperview();
            post(DidHideNotification, begin, end);
        });
}

void Keyboard::windowWillClose(Window* window) {
    if (m_window == window)
        reset();
}

void Keyboard::reset() {
    ++m_generation;
    m_state = State::Hidden;
    if (m_panel) {
        m_panel->layer().removeAllAnimations();
        if (m_panel->superview())
            m_panel->removeFromSuperview();
    }
    if (m_accessory && m_panel && m_accessory->superview() == m_panel.get())
        m_accessory->removeFromSuperview();
    m_accessory.reset();
    m_window = nullptr;
    m_type = KeyboardType::Default;
    if (auto* keys = dynamic_cast<KeysView*>(m_keys.get()))
        keys->setNumberPad(false);
}

} // namespace platform
