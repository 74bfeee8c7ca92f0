#pragma once
// The content of the interface file "HVStoreView": a white title area with the store's name, street
// and city lines, its distance, opening status and the home-store mark; below it the availability
// area (a check for new and one for pre-owned) and the button area (hold new, hold pre-owned, call
// the store). The store card takes its outlets from here as a nib's owner would.
//
// There is no solver: layoutSubviews stacks the three areas and places every view from the named
// constraints' constants, which the card's presentations change.
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform

class HVStoreViewNib : public platform::View {
public:
    static constexpr const char* kNibName = "HVStoreView";

    // The nib's own measures.
    static constexpr double kWidth = 320;
    static constexpr double kTitleHeight = 80;
    static constexpr double kAvailabilityHeight = 40;
    static constexpr double kButtonAreaHeight = 142;
    static constexpr double kButtonContainerHeight = 74;
    static constexpr double kCallButtonTop = 82;
    static constexpr double kButtonHeight = 44;
    static constexpr double kButtonTop = 16;
    static constexpr double kSideMargin = 8;
    static constexpr double kRadioLeading = 8;
    static constexpr double kRadioWidth = 22;
    static constexpr double kDisclosureArrowWidth = 10;
    static constexpr double kExpandableSide = 20;
    static constexpr double kStreetTop = 2;
    static constexpr double kCityTop = 0;

    // Images of our artwork.
    static constexpr const char* kRadioOffImage = "radio_option_off";
    static constexpr const char* kRadioOnImage = "radio_option_on";
    static constexpr const char* kDisclosureArrowImage = "store_disclosure_arrow";
    static constexpr const char* kOpenDotImage = "store_open_dot";
    static constexpr const char* kHomeStoreIconImage = "store_home_icon";
    static constexpr const char* kAvailabilityOffImage = "store_availability_off";
    static constexpr const char* kAvailabilityOnImage = "store_availability_on";

    // Registers the nib unless one of that name is registered already.
    static void registerNib();

    HVStoreViewNib();
    std::string className() const override { return "HVStoreViewNib"; }

    void layoutSubviews() override;

    // Outlets.
    std::shared_ptr<platform::View> titleView;
    std::shared_ptr<platform::Button> radioSelectedButton;
    std::shared_ptr<platform::LayoutConstraint> radioSelectedLeadingConstraint;
    std::shared_ptr<platform::LayoutConstraint> radioSelectedWidthConstraint;
    std::shared_ptr<platform::Label> homeStoreNameLabel;
    std::shared_ptr<platform::Label> homeStoreStreetAddressLabel;
    std::shared_ptr<platform::LayoutConstraint> homeStoreStreetAddressTopConstraint;
    std::shared_ptr<platform::Label> homeStoreCityStateLabel;
    std::shared_ptr<platform::LayoutConstraint> homeStoreCityStateTopConstraint;
    std::shared_ptr<platform::Label> homeStoreDistanceLabel;
    std::shared_ptr<platform::ImageView> homeStoreOpenDot;
    std::shared_ptr<platform::Label> homeStoreHours;
    std::shared_ptr<platform::Label> homeStoreLabel;
    std::shared_ptr<platform::ImageView> homeStoreIcon;
    std::shared_ptr<platform::ImageView> disclosureArrow;
    std::shared_ptr<platform::LayoutConstraint> disclosureArrowWidthConstraint;
    std::shared_ptr<platform::View> expandableView;
    std::shared_ptr<platform::LayoutConstraint> expandableViewTopConstraint;
    std::shared_ptr<platform::View> subView;
    std::shared_ptr<platform::ImageView> availabilityNewIcon;
    std::shared_ptr<platform::ImageView> availabilityPreownedIcon;
    std::shared_ptr<platform::View> buttonView;
    std::shared_ptr<platform::View> buttonContainerView;
    std::shared_ptr<platform::LayoutConstraint> buttonContainerHeightConstraint;
    std::shared_ptr<platform::Button> buyNewButton;
    std::shared_ptr<platform::LayoutConstraint> buyNewButtonWidthConstraint;
    std::shared_ptr<platform::Button> buyPreownedButton;
    std::shared_ptr<platform::LayoutConstraint> buyPreownedButtonWidth;
    std::shared_ptr<platform::Button> callStoreButton;
    std::shared_ptr<platform::LayoutConstraint> callButtonTopConstraint;

private:
    void buildTitleArea();
    void buildAvailabilityArea();
    void buildButtonArea();
    void layoutTitleArea(double width);
    void layoutButtonArea(double width);

    std::shared_ptr<platform::Label> m_newLabel;
    std::shared_ptr<platform::Label> m_preownedLabel;
    std::shared_ptr<platform::View> m_titleRule;
    std::shared_ptr<platform::View> m_availabilityRule;
};
