/*
 * viewDidLoad creates the views, viewWillAppear refills the activation text on every showing, and
 * viewDidLayoutSubviews places them. The activation label and the button are exposed through
 * accessors.
 */
#pragma once
// The join-now page ("REWARDS"): how to join in a store, where to activate the membership online,
// and a find-a-store button.
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
class ScrollView;
class View;
} // namespace platform

class HVRewardsJoinNowVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kSceneName = "HVRewardsJoinNowVC_iphone";

    static std::shared_ptr<HVRewardsJoinNowVC_iphone> create();
    std::string className() const override { return "HVRewardsJoinNowVC_iphone"; }

    // Called when the find-a-store button is tapped: records the touch, then opens the store
    // finder.
    void onFindAStoreAction();
    const std::shared_ptr<platform::Label>& activateYourMembershipOnlineSubTextLabel() const {
        return m_activateYourMembershipOnlineSubTextLabel;
    }
    const std::shared_ptr<platform::Button>& findAStoreButton() const { return m_findAStoreButton; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // The three views making up one numbered step; all are subviews of the scroll view.
    struct Step {
        std::shared_ptr<platform::View> badge;
        std::shared_ptr<platform::Label> title;
        std::shared_ptr<platform::Label> text;
    };
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::Label> m_headingLabel;
    // Two steps, matching the two entries of kSteps in the source file.
    Step m_steps[2];
    // The same label object as m_steps[1].text, kept under its own name for the activation text.
    std::shared_ptr<platform::Label> m_activateYourMembershipOnlineSubTextLabel;
    std::shared_ptr<platform::Button> m_findAStoreButton;
};
