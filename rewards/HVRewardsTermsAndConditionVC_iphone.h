/*
 * loadLegalText may come before the view loads, since the text is only applied in viewWillAppear.
 * The body label and its height constraint are made in viewDidLoad, so termsBodyLabel() returns
 * null until then.
 */
#pragma once
// The terms page ("REWARDS") opened from the order summary: the reward's legal text.
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Label;
class LayoutConstraint;
class ScrollView;
} // namespace platform

class HVRewardsTermsAndConditionVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kSceneName = "HVRewardsTermsAndConditionVC_iphone";

    static std::shared_ptr<HVRewardsTermsAndConditionVC_iphone> create();
    std::string className() const override { return "HVRewardsTermsAndConditionVC_iphone"; }

    void loadLegalText(std::string text) { m_legalText = std::move(text); }
    const std::string& legalText() const { return m_legalText; }
    const std::shared_ptr<platform::Label>& termsBodyLabel() const { return m_termsBodyLabel; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::string m_legalText;
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::Label> m_termsTitleLabel;
    std::shared_ptr<platform::Label> m_termsBodyLabel;
    // Its constant carries the body's measured height from viewWillAppear to
    // viewDidLayoutSubviews.
    std::shared_ptr<platform::LayoutConstraint> m_termsBodyHeightConstraint;
};
