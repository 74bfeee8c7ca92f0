/*
 * Shared on-screen keyboard: one panel view holding a keys view and an optional accessory,
 * attached to one window at a time. show, reannounce and hide slide the panel and post will and
 * did notifications carrying the begin and end frames. A generation counter, bumped by each of
 * them and by reset, makes completions from superseded animations do nothing. windowDidResize and
 * windowWillClose keep the keyboard in step with its window.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/KeyboardKeysView.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

namespace platform {

bool Keyboard::showsNumberPad() const {
    return initialPlane(m_type) == KeyboardPlane::NumberPad;
}

void Keyboard::setInput(KeyboardType type, ReturnKeyType returnKey) {
    m_type = type;
    m_returnKey = returnKey;
    if (m_keys)
        m_keys->setInput(type, returnKey);
}

std::vector<KeyboardKey> Keyboard::keys() const {
    // Empty while hidden or before the first show has created the keys view.
    if (!isVisible() || !m_keys)
        return {};
    auto keys = m_keys->keys();
    for (auto& key : keys) {
        // Key frames and caps are converted out of the keys view's own coordinates, with a null
        // target view.
        key.frame = m_keys->convertRectToView(key.frame, nullptr);
        key.cap = m_keys->convertRectToView(key.cap, nullptr);
    }
    return keys;
}

void Keyboard::windowDidResize(Window& window) {
    // Only a resize of the window the keyboard is in, while it is visible, re-lays it out.
    if (m_window != &window || !isVisible() || !m_panel)
        return;
    placeAccessory(m_accessory);
    // The panel is reframed without animation to the new width and bottom edge.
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
    // With no window, a 320 x 568 area stands in for the bounds.
    const Rect area = m_window ? m_window->bounds() : Rect(0, 0, 320, 568);
    const double height = totalHeight();
    // Example: with a 44-point accessory the height is kHeight + 44. Shown, the panel's top is
    // maxY minus that height; hidden, it sits at maxY, just below the bottom edge.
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
    // An old accessory is removed only if it is a different view that is still inside the panel;
    // passing the same accessory keeps it in place.
    if (m_accessory && m_accessory != accessory && m_accessory->superview() == m_panel.get())
        m_accessory->removeFromSuperview();
    m_accessory = std::move(accessory);
    const double width = m_window ? m_window->bounds().width() : 320;
    const double accessoryHeight = m_accessory ? m_accessory->frame().height() : 0;
    // m_panel and m_keys are dereferenced here, so this may run only after show has created them.
    ViewAnimator::performWithoutAnimation([&] {
        if (m_accessory) {
            m_accessory->setFrame(Rect(0, 0, width, accessoryHeight));
            m_panel->addSubview(m_accessory);
        }
        // The keys sit directly below the accessory, and the accessory stays at the panel's top.
        m_keys->setFrame(Rect(0, accessoryHeight, width, kHeight));
    });
}

void Keyboard::show(Window& window, std::shared_ptr<View> accessory, KeyboardType type,
                    ReturnKeyType returnKey) {
    // Moving to a different window first resets everything, which drops the accessory and any
    // animation in flight.
    if (m_window && m_window != &window)
        reset();
    m_window = &window;
    // The panel and keys view are created once and reused for every show.
    if (!m_panel) {
        m_panel = std::make_shared<View>(Rect());
        m_panel->setBackgroundColor(Color::fromRGB255(209, 213, 219));
        m_panel->setAccessibilityIdentifier("keyboard");
        m_keys = std::make_shared<KeyboardKeysView>(Rect());
        m_panel->addSubview(m_keys);
    }
    setInput(type, returnKey);
    placeAccessory(std::move(accessory));
    // When a hide is still running, the slide starts from where the panel is on screen, so
    // reversing does not jump.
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
            // The completion does nothing once a later show, hide, reannounce or reset has bumped
            // the generation, or the state has moved off Showing.
            if (generation != m_generation || m_state != State::Showing)
                return;
            m_state = State::Shown;
            post(DidShowNotification, begin, end);
        });
}

void Keyboard::reannounce(std::shared_ptr<View> accessory, KeyboardType type, ReturnKeyType returnKey) {
    if (!isVisible())
        return;
    setInput(type, returnKey);
    // Unlike show and hide, this starts from the panel's model frame rather than its on-screen
    // frame.
    const Rect begin = m_panel->frame();
    placeAccessory(std::move(accessory));
    const Rect end = frameFor(true);
    const unsigned generation = ++m_generation;
    post(WillShowNotification, begin, end);
    ViewAnimator::animate(
        kAnimationDuration, [&] { m_panel->setFrame(end); },
        [this, generation, begin, end](bool) {
            // Only the generation is checked here; any later hide, show or reset bumps it, which
            // makes this completion do nothing.
            if (generation != m_generation)
                return;
            m_state = State::Shown;
            post(DidShowNotification, begin, end);
        });
}

void Keyboard::hide() {
    if (!isVisible())
        return;
    // Hiding starts from the on-screen frame, so a hide during a show runs back from where the
    // panel was.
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
            // The accessory is dropped and the panel detached only once the slide has finished,
            // and only if nothing newer has happened meanwhile.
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
    // The generation is bumped first so that pending completions find a mismatch. Animations are
    // removed so that none is left to finish on a detached panel.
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
    m_returnKey = ReturnKeyType::Default;
    if (m_keys)
        m_keys->setInput(m_type, m_returnKey);
}

} // namespace platform
