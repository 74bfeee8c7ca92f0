#pragma once
// The one loading overlay of the application: screens lay it over their view while a request is
// under way and remove it in both of the request's callbacks. It covers the whole view, dims it,
// spins its image and turns the status bar's network indicator on; it takes the touches of the view
// it covers. Showing it in another view moves it there. Main thread only.
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class ImageView;
}

class HVActivityIndicator : public platform::View {
public:
    static constexpr const char* kRotationAnimationKey = "rotationAnimation";
    static constexpr double kRotationDuration = 1.0;

    // Created on first use, with its content from the nib "HVActivityIndicator".
    static std::shared_ptr<HVActivityIndicator> sharedInstance();

    HVActivityIndicator();
    std::string className() const override { return "HVActivityIndicator"; }

    // Covers `view` (taking the overlay from any other view first); showing it again in the same view
    // changes nothing. A null view takes it from any view and shows it nowhere.
    void showLargeActivityIndicator(platform::View* view);
    void showLargeActivityIndicator(const std::shared_ptr<platform::View>& view) {
        showLargeActivityIndicator(view.get());
    }
    // The small form is not used by any screen: it shows nothing.
    void showSmallActivityIndicator(platform::View*) {}
    // Stops the spin, turns the network indicator off and takes the overlay away; harmless when it
    // is not shown.
    void removeActivityIndicator();

    bool isActive() const { return m_isActive; }

    // The nib's parts (null when the nib is missing).
    std::shared_ptr<platform::View> mainView() const { return m_mainView.lock(); }
    std::shared_ptr<platform::View> darkBackgroundView() const { return m_darkBackgroundView.lock(); }
    std::shared_ptr<platform::View> activityIndicatorView() const { return m_activityIndicatorView.lock(); }
    std::shared_ptr<platform::ImageView> loadingSpinnerImageView() const {
        return m_loadingSpinnerImageView.lock();
    }

    void layoutSubviews() override;
    // Touches end here: nothing under the overlay hears of them.
    void touchesBegan(const platform::TouchSet&, const platform::Event&) override {}
    void touchesMoved(const platform::TouchSet&, const platform::Event&) override {}
    void touchesEnded(const platform::TouchSet&, const platform::Event&) override {}
    void touchesCancelled(const platform::TouchSet&, const platform::Event&) override {}

private:
    void init();

    std::weak_ptr<platform::View> m_mainView;
    std::weak_ptr<platform::View> m_darkBackgroundView;
    std::weak_ptr<platform::View> m_activityIndicatorView;
    std::weak_ptr<platform::ImageView> m_loadingSpinnerImageView;
    bool m_isActive = false;
};
