#pragma once
// The content of the interface file "HVAboutVC~iphone". The main area fills the view: at its top the
// wordmark on a dark band, the title, the version and the copyright; over them, from the privacy
// policy's top constraint down, the three sections stacked one under the other, each as tall as its
// height constraint (a closed section is exactly its header): the privacy policy and the terms, each
// a header over a web view, and the feedback section, a header over three mail rows. Each header
// holds a container for its plus/minus sign. Registered as the nib of that name; the about screen
// takes its outlets from here and connects the actions.
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class WebView;
} // namespace platform
class HVControl;

class HVAboutVC_iphoneNib : public platform::View {
public:
    static constexpr double kHeaderHeight = 48;
    static constexpr double kFeedbackRowHeight = 44;
    // The space above the sections while every legal text is closed.
    static constexpr double kSectionsTop = 164;

    // Registers the nib unless one of that name is registered already.
    static void registerNib();

    HVAboutVC_iphoneNib();
    std::string className() const override { return "HVAboutVC_iphoneNib"; }

    // The parts the screen takes as its outlets.
    struct Outlets {
        std::shared_ptr<platform::View> aboutMainView;
        std::shared_ptr<platform::Label> aboutTitleLabel;
        std::shared_ptr<platform::Label> aboutVersionLabel;
        std::shared_ptr<platform::Label> aboutCopyrightLabel;
        std::shared_ptr<HVControl> privacyPolicyTitleView;
        std::shared_ptr<HVControl> termsAndConditionsTitleView;
        std::shared_ptr<HVControl> sendFeedBackTitleView;
        std::shared_ptr<platform::WebView> privacyPolicyWebView;
        std::shared_ptr<platform::WebView> termsAndConditionsWebView;
        std::shared_ptr<platform::View> privacyPolicyPMContainerView;
        std::shared_ptr<platform::View> termsAndConditionPMContainerView;
        std::shared_ptr<platform::View> sendFeedBackPMContainerView;
        std::shared_ptr<platform::LayoutConstraint> privacyPolicyTopConstraint;
        std::shared_ptr<platform::LayoutConstraint> privacyPolicyHeightConstraint;
        std::shared_ptr<platform::LayoutConstraint> termsAndConditionsHeightConstraint;
        std::shared_ptr<platform::LayoutConstraint> sendFeedBackHeightConstraint;
        std::shared_ptr<platform::View> sendFeedBackView;
        std::shared_ptr<HVControl> aboutOurAppTitleView;
        std::shared_ptr<HVControl> aboutYourOrderTitleView;
        std::shared_ptr<HVControl> aboutAStore;
        std::shared_ptr<platform::Button> hiddenButton;
    };
    const Outlets& outlets() const { return m_outlets; }

private:
    Outlets m_outlets;
};
