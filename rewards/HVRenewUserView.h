#pragma once
// The banner that invites a member to renew the Pro membership: one of two texts and three
// buttons (remind me, renew now, don't show again), each of which fades the banner out and takes it
// away. Renew now also opens the renewal page in the browser; don't show again also keeps the
// member's choice in the profile. Built from the nib "HVRenewUserView"; the host sets its frame.
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Button;
class Label;
} // namespace platform

class HVRenewUserView : public platform::View {
public:
    static constexpr const char* kNibName = "HVRenewUserView";
    static constexpr const char* kRenewText =
        "Your Pro membership will be expiring soon. Renew now, to keep your benefits.";
    static constexpr const char* kExpiredText = "Your Pro membership has expired. Renew now!";
    static constexpr double kFadeDuration = 0.5;

    // The banner as the nib makes it (a zero frame).
    static std::shared_ptr<HVRenewUserView> create();
    // What the registered nib builds.
    static std::shared_ptr<HVRenewUserView> makeFromNib();
    HVRenewUserView();
    std::string className() const override { return "HVRenewUserView"; }

    void setupForRenew();
    void setupForExpired();
    // Fades to opacity 0, then leaves the superview once the fade finished; the opacity stays 0.
    void removeView();

    void onRemindMeBtn();
    void onRenewNowBtn();
    void onDontShowAgainBtn();

    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::Button>& remindMeButton() const { return m_remindMeButton; }
    const std::shared_ptr<platform::Button>& renewNowButton() const { return m_renewNowButton; }
    const std::shared_ptr<platform::Button>& dontShowAgainButton() const { return m_dontShowAgainButton; }

    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::View> m_panel;
    std::shared_ptr<platform::Label> m_headingLabel;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Button> m_renewNowButton;
    std::shared_ptr<platform::Button> m_remindMeButton;
    std::shared_ptr<platform::Button> m_dontShowAgainButton;
};
