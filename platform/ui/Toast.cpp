/*
 * Tracks at most one toast through a function-local weak pointer. show() removes the previous
 * toast, sizes the new one around its wrapped label, adds it to the key window and schedules
 * dismiss() on the main run loop. dismiss() fades the toast out and removes it once the fade
 * completes.
 */
#include "platform/ui/Toast.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {
std::weak_ptr<Toast>& current() {
    // Weak, so the tracker never keeps a toast alive.
    static std::weak_ptr<Toast> toast;
    return toast;
}
constexpr double kFade = 0.25;
} // namespace

Toast::Toast(const std::string& message) {
    setBackgroundColor(Color::withWhite(0, 0.75));
    layer().setCornerRadius(8);
    // Hit testing skips the toast, so touches reach the views below it.
    setUserInteractionEnabled(false);
    m_label = std::make_shared<Label>();
    m_label->setText(message);
    m_label->setTextColor(Color::whiteColor());
    m_label->setFont(Font::systemFontOfSize(14));
    m_label->setNumberOfLines(0);
    m_label->setTextAlignment(TextAlignment::Center);
    addSubview(m_label);
}

std::string Toast::message() const {
    return m_label->text();
}

std::shared_ptr<Toast> Toast::show(const std::string& message, double duration) {
    if (auto old = current().lock())
        old->removeFromSuperview();
    auto toast = std::make_shared<Toast>(message);
    Window* window = Window::keyWindow();
    if (window) {
        const Rect b = window->bounds();
        const double width = b.width() - 60;
        const Size text = toast->m_label->sizeThatFits({width - 20, 200});
        // For a 320×480 window the toast is 260 wide and the label is measured at 240. A 34-point
        // text gives the frame (30, 346, 260, 54), with 10 points of padding as in layoutSubviews.
        toast->setFrame(Rect(30, b.height() - 100 - text.height, width, text.height + 20));
        window->addSubview(toast);
    }
    // It is tracked even without a key window, and then visibleToast() reports none because the
    // toast has no superview.
    current() = toast;
    std::weak_ptr<Toast> weak = toast;
    RunLoop::main().after(duration, [weak] {
        if (auto t = weak.lock())
            t->dismiss();
    });
    return toast;
}

std::shared_ptr<Toast> Toast::visibleToast() {
    auto toast = current().lock();
    return toast && toast->superview() ? toast : nullptr;
}

void Toast::dismiss() {
    // Needs the toast to be owned by a shared_ptr; the strong captures keep it alive until the
    // fade completes.
    auto self = std::static_pointer_cast<Toast>(shared_from_this());
    ViewAnimator::animate(
        kFade, [self] { self->setAlpha(0); }, [self](bool) { self->removeFromSuperview(); });
}

void Toast::layoutSubviews() {
    m_label->setFrame(bounds().insetBy(10, 10));
}

} // namespace platform
