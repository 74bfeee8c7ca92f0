/*
 * Declares a view controller that keeps every piece it shows as a shared label, view, button or
 * layout constraint, and hands each one out through a read-only accessor. The six value rows share
 * one ValueRow shape and sit in a fixed array, from the points balance at 0 to the expiration date
 * at 5. The address and phone blocks each keep a top and a height constraint beside their views;
 * these are the handles a block collapses by. Building happens in buildViews and placement in
 * layoutPage, both private; the sign-out observation is held as a token member.
 */
#pragma once
// The member's account page ("ACCOUNT"): name, postal address, primary phone, point balance,
// lifetime points, sign-in e-mail, membership number, tier and expiration date, read once from the
// signed-in customer when the view loads, and a button to the web profile page. An incomplete
// address or a missing phone collapses its block. It leaves at once when the customer signs out.
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class ScrollView;
class View;
} // namespace platform

class HVRewardsAccountDetailsVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kSceneName = "HVRewardsAccountDetailsVC_iphone";
    static constexpr double kValueRightHidden = 52;
    static constexpr double kValueRight = 26;

    static std::shared_ptr<HVRewardsAccountDetailsVC_iphone> create();
    HVRewardsAccountDetailsVC_iphone();
    ~HVRewardsAccountDetailsVC_iphone() override;
    // Returns the same text as kSceneName.
    std::string className() const override { return "HVRewardsAccountDetailsVC_iphone"; }

    void onEditInformationAction();
    void updateAccountInformation();
    bool checkForFullAddress() const;
    void onUserSignOut();
    void hideText();
    void animateText();

    const std::shared_ptr<platform::Label>& memberNameLabel() const { return m_memberNameLabel; }
    const std::shared_ptr<platform::View>& addressView() const { return m_addressView; }
    const std::shared_ptr<platform::Label>& addressLabel() const { return m_addressLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& addressViewTopConstraint() const {
        return m_addressViewTopConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& addressLabelHeightConstraint() const {
        return m_addressLabelHeightConstraint;
    }
    const std::shared_ptr<platform::View>& phoneView() const { return m_phoneView; }
    const std::shared_ptr<platform::Label>& phoneNumberLabel() const { return m_phoneNumberLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& phoneViewTopConstraint() const {
        return m_phoneViewTopConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& phoneViewHeightConstraint() const {
        return m_phoneViewHeightConstraint;
    }
    // These six accessors fix the array order that the value rows rely on: points balance 0,
    // lifetime points 1, sign-in contact 2, membership number 3, tier 4, expiration date 5.
    const std::shared_ptr<platform::Label>& pointsBalanceValueLabel() const { return m_values[0].label; }
    const std::shared_ptr<platform::Label>& lifetimePointsValueLabel() const { return m_values[1].label; }
    const std::shared_ptr<platform::Label>& loginContactValueLabel() const { return m_values[2].label; }
    const std::shared_ptr<platform::Label>& membershipNumberValueLabel() const { return m_values[3].label; }
    const std::shared_ptr<platform::Label>& tierValueLabel() const { return m_values[4].label; }
    const std::shared_ptr<platform::Label>& expirationDateValueLabel() const { return m_values[5].label; }
    // The right constraint of value label `index` (0 points balance ... 5 expiration date).
    const std::shared_ptr<platform::LayoutConstraint>& valueRightConstraint(int index) const {
        // The index must lie in 0 to 5; the cast makes no check, so any other value reads outside
        // m_values.
        return m_values[static_cast<std::size_t>(index)].right;
    }
    const std::shared_ptr<platform::Button>& editInformationButton() const { return m_editButton; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // One labelled value line: its container view, the title label, the value label, and the
    // constraint that sets the value's right inset.
    struct ValueRow {
        std::shared_ptr<platform::View> row;
        std::shared_ptr<platform::Label> title;
        std::shared_ptr<platform::Label> label;
        std::shared_ptr<platform::LayoutConstraint> right;
    };
    void buildViews();
    void layoutPage();

    // Holds the sign-out registration for as long as this member keeps it.
    platform::ObserverToken m_signOutObserver;
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::View> m_contentView;
    std::shared_ptr<platform::View> m_headerView;
    std::shared_ptr<platform::Label> m_memberNameLabel;
    std::shared_ptr<platform::View> m_addressView;
    std::shared_ptr<platform::Label> m_addressTitleLabel;
    std::shared_ptr<platform::Label> m_addressLabel;
    std::shared_ptr<platform::LayoutConstraint> m_addressViewTopConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_addressLabelHeightConstraint;
    std::shared_ptr<platform::View> m_phoneView;
    std::shared_ptr<platform::Label> m_phoneNumberLabel;
    std::shared_ptr<platform::LayoutConstraint> m_phoneViewTopConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_phoneViewHeightConstraint;
    // Six rows, in the order the value-label accessors above give.
    ValueRow m_values[6];
    std::shared_ptr<platform::Button> m_editButton;
};
