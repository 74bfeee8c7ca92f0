/*
 * Flashes the key window white: it adds a full-size view that takes no touches, animates its alpha
 * to zero, then removes it when the animation ends.
 */
#include "shell/HVScanFlash.h"

#include "platform/ui/Color.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

#include <memory>

void HVScanFlash::flashKeyWindow() {
    platform::Window* window = platform::Window::keyWindow();
    if (!window)
        return;
    auto flash = std::make_shared<platform::View>(window->bounds());
    flash->setBackgroundColor(platform::Color::whiteColor());
    flash->setUserInteractionEnabled(false);
    flash->setTag(kFlashViewTag);
    window->addSubview(flash);
    // The blocks hold only a weak reference, so if the flash is already gone they do nothing.
    std::weak_ptr<platform::View> weak = flash;
    platform::ViewAnimator::animate(
        kFadeDuration,
        [weak] {
            if (auto view = weak.lock())
                view->setAlpha(0);
        },
        [weak](bool) {
            if (auto view = weak.lock())
                view->removeFromSuperview();
        });
}
