/*
 * Builds the one loading overlay from its nib, lays it over a view and takes it away again.
 * sharedInstance makes it once under a lock and loads the nib's content into it.
 * showLargeActivityIndicator sizes it to the covered view, adds it there, turns the network
 * indicator on and starts an endless spin under a fixed key. removeActivityIndicator undoes each
 * of those steps, removing the spin by that same key.
 */
#include "shell/widgets/HVActivityIndicator.h"

#include "shell/widgets/HVActivityIndicatorNib.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"

#include <mutex>
#include <numbers>

std::shared_ptr<HVActivityIndicator> HVActivityIndicator::sharedInstance() {
    static std::mutex mutex;
    static std::shared_ptr<HVActivityIndicator> instance;
    std::lock_guard lock(mutex);
    // The lock lets only the first caller create the instance, and init runs before any caller
    // receives it.
    if (!instance) {
        instance = std::make_shared<HVActivityIndicator>();
        instance->init();
    }
    return instance;
}

HVActivityIndicator::HVActivityIndicator() : platform::View(platform::Rect()) {}

void HVActivityIndicator::init() {
    HVActivityIndicatorNib::registerNib();
    auto content = platform::SceneRegistry::shared().loadNib(HVActivityIndicatorNib::kNibName);
    // A missing nib leaves the overlay without content, and every part getter returns null.
    if (!content)
        return;
    if (auto nib = std::dynamic_pointer_cast<HVActivityIndicatorNib>(content)) {
        m_darkBackgroundView = nib->darkBackgroundView();
        m_activityIndicatorView = nib->activityIndicatorView();
        m_loadingSpinnerImageView = nib->loadingSpinnerImageView();
    }
    // The content takes the overlay's size now, and layoutSubviews keeps it matched after each
    // resize.
    content->setFrame(platform::Rect({0, 0}, bounds().size));
    addSubview(content);
    m_mainView = content;
}

void HVActivityIndicator::layoutSubviews() {
    // The content follows the overlay to the size of each view it covers.
    if (auto content = mainView())
        content->setFrame(platform::Rect({0, 0}, bounds().size));
}

void HVActivityIndicator::showLargeActivityIndicator(platform::View* view) {
    // When it already covers this view, returning here keeps the running spin rather than
    // restarting it.
    if (view && superview() == view)
        return;
    // Taking it from the old view first resets the spin and the network indicator before it moves.
    if (m_isActive || superview())
        removeActivityIndicator();

    // With no view to cover nothing is shown, so nothing counts as active and the network
    // indicator stays off (no later remove call is owed).
    if (!view)
        return;
    m_isActive = true;
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(true);
    // The overlay is sized to the view's frame at its own origin, so a 320 x 568 view gives an
    // overlay at 0, 0, 320, 568.
    setFrame(platform::Rect({0, 0}, view->frame().size));
    view->addSubview(shared_from_this());

    if (auto spinner = loadingSpinnerImageView()) {
        // One full turn, from 0 to 2π radians, takes kRotationDuration seconds and repeats without
        // end until removed by kRotationAnimationKey.
        auto rotation = platform::BasicAnimation::withKeyPath("transform.rotation.z");
        rotation->setFromValue(0.0);
        rotation->setToValue(2 * std::numbers::pi);
        rotation->setDuration(kRotationDuration);
        rotation->setRepeatCount(platform::LayerAnimation::kRepeatForever);
        spinner->layer().addAnimation(rotation, kRotationAnimationKey);
    }
}

void HVActivityIndicator::removeActivityIndicator() {
    m_isActive = false;
    if (auto spinner = loadingSpinnerImageView())
        spinner->layer().removeAnimationForKey(kRotationAnimationKey);
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
    removeFromSuperview();
}
