// Pictures of the tab view: a plain snapshot, and a frosted strip for the bar's background.
#include "platform/render/ViewRenderer.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/ImageView.h"
#include "shell/HVTabBarController_iphone.h"

namespace {
// Tag given to the blurred strip's image view when it is added to the bar.
constexpr int kBlurImageViewTag = 20;
constexpr double kBlurRadius = 5;
constexpr double kBlurSaturation = 1.8;
} // namespace

std::shared_ptr<const platform::Image> HVTabBarController_iphone::makeImage() {
    return platform::ViewRenderer::snapshot(*view());
}

// Each call renders a new strip, blurs it, adds it to the bar and keeps it in m_blurImageView, so
// the bar gains one more image view per call.
std::shared_ptr<platform::ImageView> HVTabBarController_iphone::prepareBlurImageView() {
    platform::TabBar& bar = *tabBar();
    const platform::Rect tabBounds = view()->bounds();
    const double barHeight = bar.bounds().height();
    platform::ImagePtr strip;
    {
        platform::ImageContext context(bar.bounds().size);
        auto& graphics = context.context();
        // The part of the selected screen that lies behind the bar, moved to the strip's origin.
        graphics.translate(0, -(tabBounds.height() - barHeight));
        // Example: tab view 568 high and bar 49 high gives a shift of −519 and a clip from 519 to
        // 568, so only that 49-point band lands in the bar-sized image.
        graphics.clipToRect(platform::Rect(0, tabBounds.height() - barHeight, tabBounds.width(), barHeight));
        if (auto selected = selectedViewController(); selected && selected->isViewLoaded()) {
            const platform::Rect frame = selected->view()->frame();
            // The selected view is drawn at its own frame offset, so a screen that starts below
            // the tab view's top still lines up with the bar.
            graphics.translate(frame.x(), frame.y());
            platform::ViewRenderer::renderLayer(selected->view()->layer(), graphics);
        }
        strip = context.image();
    }
    // With no image from the context, the blur is skipped and the image view gets a null image.
    if (strip)
        strip = platform::ImageEffects::applyBlur(*strip, kBlurRadius, platform::Color::withWhite(0.5, 0.3),
                                                  kBlurSaturation);
    m_blurImageView = std::make_shared<platform::ImageView>(strip);
    m_blurImageView->setAlpha(1);
    m_blurImageView->setTag(kBlurImageViewTag);
    bar.addSubview(m_blurImageView);
    return m_blurImageView;
}
