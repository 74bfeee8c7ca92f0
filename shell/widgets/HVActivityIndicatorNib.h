#pragma once
// The content of the interface file "HVActivityIndicator": a dimmed full-size background with a
// rounded dark box in its centre and the spinning image in the box. Registered as the nib of that
// name; the loading overlay takes its parts from here as a nib's owner takes its outlets.
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class ImageView;
}

class HVActivityIndicatorNib : public platform::View {
public:
    static constexpr const char* kNibName = "HVActivityIndicator";
    static constexpr const char* kSpinnerImageName = "loading_spinner";
    static constexpr double kBoxSize = 84;
    static constexpr double kSpinnerSize = 44;

    // Registers the nib unless one of that name is registered already.
    static void registerNib();

    HVActivityIndicatorNib();
    std::string className() const override { return "HVActivityIndicatorNib"; }

    const std::shared_ptr<platform::View>& darkBackgroundView() const { return m_darkBackgroundView; }
    const std::shared_ptr<platform::View>& activityIndicatorView() const { return m_activityIndicatorView; }
    const std::shared_ptr<platform::ImageView>& loadingSpinnerImageView() const {
        return m_loadingSpinnerImageView;
    }

    // The background fills the view; the box keeps its size in the centre.
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::View> m_darkBackgroundView;
    std::shared_ptr<platform::View> m_activityIndicatorView;
    std::shared_ptr<platform::ImageView> m_loadingSpinnerImageView;
};
