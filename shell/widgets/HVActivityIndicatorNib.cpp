/*
 * Builds the overlay's content in code and registers it under the nib name, so that loading that
 * name makes a fresh instance. The constructor makes the three parts at a 320 x 568 design size
 * and keeps them as strong members. layoutSubviews then stretches the background and recentres the
 * box whenever the view is resized.
 */
#include "shell/widgets/HVActivityIndicatorNib.h"

#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SceneRegistry.h"

#include <cmath>

void HVActivityIndicatorNib::registerNib() {
    auto& registry = platform::SceneRegistry::shared();
    // Registering only once keeps a second call from replacing the factory; each load still makes
    // a new view.
    if (registry.hasNib(kNibName))
        return;
    registry.registerNib(kNibName, [](platform::ViewController*) -> std::shared_ptr<platform::View> {
        return std::make_shared<HVActivityIndicatorNib>();
    });
}

HVActivityIndicatorNib::HVActivityIndicatorNib() : platform::View(platform::Rect(0, 0, 320, 568)) {
    setBackgroundColor(platform::Color::clearColor());

    m_darkBackgroundView = std::make_shared<platform::View>(bounds());
    // Black at 35% opacity, so the covered screen still shows through.
    m_darkBackgroundView->setBackgroundColor(platform::Color(0, 0, 0, 0.35));
    addSubview(m_darkBackgroundView);

    m_activityIndicatorView = std::make_shared<platform::View>(platform::Rect(0, 0, kBoxSize, kBoxSize));
    m_activityIndicatorView->setBackgroundColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()).withAlpha(0.9));
    m_activityIndicatorView->layer().setCornerRadius(12);
    m_activityIndicatorView->layer().setShadowOpacity(0.3);
    m_activityIndicatorView->layer().setShadowOffset({0, 2});
    m_activityIndicatorView->layer().setShadowRadius(6);
    addSubview(m_activityIndicatorView);

    // The spinner is centred in the box, (84 − 44) / 2 = 20 points in from each side.
    m_loadingSpinnerImageView = std::make_shared<platform::ImageView>(platform::Rect(
        (kBoxSize - kSpinnerSize) / 2, (kBoxSize - kSpinnerSize) / 2, kSpinnerSize, kSpinnerSize));
    m_loadingSpinnerImageView->setImage(platform::Image::imageNamed(kSpinnerImageName));
    m_loadingSpinnerImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_activityIndicatorView->addSubview(m_loadingSpinnerImageView);
}

void HVActivityIndicatorNib::layoutSubviews() {
    // For example, bounds of 320 x 568 give the box an origin of (118, 242), that is 160 − 42 and
    // 284 − 42.
    const platform::Rect area = bounds();
    m_darkBackgroundView->setFrame(area);
    // Rounded to whole points so that the spinning image stays sharp.
    m_activityIndicatorView->setFrame(platform::Rect(
        std::round(area.midX() - kBoxSize / 2), std::round(area.midY() - kBoxSize / 2), kBoxSize, kBoxSize));
}
