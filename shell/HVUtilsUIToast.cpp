// The two transient toasts of HVUtilsUI: a dark box with a one-line message near the bottom of the
// first window, faded (or squeezed) in and out by one key-frame animation, then removed. Toasts do not
// queue: each call adds its own box, so quick successive toasts overlap.
#include "shell/HVUtilsUI.h"

#include "core/util/HVUtils.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace {

using platform::Rect;

constexpr double kToastFontSize = 18;
constexpr double kCheckMarkFontSize = 14;
constexpr double kTextInset = 5;
constexpr double kCheckMarkInset = 10;

std::shared_ptr<platform::Label> makeMessageLabel(const std::string& text, double fontSize) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::fontWithName(HVUtilsUI::kToastFontName, fontSize));
    label->setNumberOfLines(1);
    label->setBackgroundColor(platform::Color::clearColor());
    label->setTextColor(platform::Color::whiteColor());
    label->setText(text);
    return label;
}

// The width of the message on a single line in the label's font.
double singleLineWidth(const platform::Label& label) {
    return platform::TextLayout::measure(label.text(), label.font(), {0, HVUtilsUI::kToastHeight},
                                         platform::LineBreakMode::TruncateMiddle, 1)
        .width;
}

// Centred horizontally, its top edge 100 points above the window's bottom edge.
Rect toastFrame(const platform::Window& window, double width) {
    const Rect bounds = window.bounds();
    return Rect((bounds.width() - width) / 2, bounds.height() - HVUtilsUI::kToastBottomOffset, width,
                HVUtilsUI::kToastHeight);
}

// The window holds the box while it shows; the animation only points at it, so a box whose window
// went away is not kept alive by its own animation.
void removeToast(const std::weak_ptr<platform::View>& weak) {
    if (auto container = weak.lock())
        container->removeFromSuperview();
}

void showToast(const std::string& text) {
    platform::Window* window = HVUtilsUI::getFirstWindow();
    if (!window)
        return;
    auto container = std::make_shared<platform::View>();
    container->setAlpha(0);
    container->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    container->setUserInteractionEnabled(false);

    auto label = makeMessageLabel(text, kToastFontSize);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setTextAlignment(platform::TextAlignment::Center);
    // A message wider than the box the label first had is shrunk to it rather than running off the
    // window's edges.
    const double widest = 0.9 * window->bounds().width() - 20;
    const double width = std::min(singleLineWidth(*label), widest);
    label->setFrame(Rect(kTextInset, 0, width, HVUtilsUI::kToastHeight));
    container->addSubview(label);

    container->setFrame(toastFrame(*window, width + 2 * kTextInset));
    window->addSubview(container);

    platform::ViewAnimator::animateKeyframes(
        HVUtilsUI::kToastDuration, 0, platform::AnimationOptions::None,
        [container] {
            platform::ViewAnimator::addKeyframe(0, 0.1, [container] { container->setAlpha(1); });
            platform::ViewAnimator::addKeyframe(0.75, 0.1, [container] { container->setAlpha(0); });
        },
        [weak = std::weak_ptr<platform::View>(container)](bool) { removeToast(weak); });
}

void showCheckMarkToast(const std::string& text) {
    platform::Window* window = HVUtilsUI::getFirstWindow();
    if (!window)
        return;
    auto container = std::make_shared<platform::View>();
    container->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    container->setUserInteractionEnabled(false);

    // Without its artwork the check mark takes no room and the message moves left.
    auto image = platform::Image::imageNamed(HVUtilsUI::kCheckMarkImageName);
    const double imageWidth = image ? image->size().width : 0;
    auto checkMark =
        std::make_shared<platform::ImageView>(Rect(kCheckMarkInset, 0, imageWidth, HVUtilsUI::kToastHeight));
    checkMark->setContentMode(platform::ContentMode::Center);
    checkMark->setImage(image);
    container->addSubview(checkMark);

    auto label = makeMessageLabel(text, kCheckMarkFontSize);
    const double labelX = kCheckMarkInset + imageWidth + kCheckMarkInset;
    const double textWidth =
        std::min(singleLineWidth(*label), window->bounds().width() - labelX - kCheckMarkInset);
    label->setFrame(Rect(labelX, 0, textWidth, HVUtilsUI::kToastHeight));
    container->addSubview(label);

    container->setFrame(toastFrame(*window, labelX + textWidth + kCheckMarkInset));
    container->setTransform(platform::AffineTransform::makeScale(0.01, 1));
    window->addSubview(container);

    platform::ViewAnimator::animateKeyframes(
        HVUtilsUI::kToastDuration, 0, platform::AnimationOptions::None,
        [container] {
            platform::ViewAnimator::addKeyframe(
                0, 0.01, [container] { container->setTransform(platform::AffineTransform::identity()); });
            platform::ViewAnimator::addKeyframe(0.75, 0.1, [container] {
                container->setTransform(platform::AffineTransform::makeScale(0, 1));
            });
        },
        [weak = std::weak_ptr<platform::View>(container)](bool) { removeToast(weak); });
}

} // namespace

void HVUtilsUI::displayToast(const std::string& text) {
    platform::DispatchQueue::main().async([text] { showToast(text); });
}

void HVUtilsUI::displayGreenCheckMarkToast(const std::string& text) {
    platform::DispatchQueue::main().async([text] { showCheckMarkToast(text); });
}
