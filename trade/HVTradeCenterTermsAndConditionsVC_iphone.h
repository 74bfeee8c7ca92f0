#pragma once
// "DISCLOSURES": the trade estimate's legal text in one scrolling label, reached from the estimate
// summary's terms link. The label and the content are sized to the text on every appearance, so
// the whole text can be scrolled to on any screen height.
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Label;
class LayoutConstraint;
class ScrollView;
class View;
} // namespace platform

class HVTradeCenterTermsAndConditionsVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "HVTradeCenterTermsAndConditionsVC_iphone";
    static constexpr const char* kTitleText = "Trade Estimate Disclosures";
    static constexpr double kLabelTop = 58;
    static constexpr double kTextPointSize = 13;

    static std::shared_ptr<HVTradeCenterTermsAndConditionsVC_iphone> create();
    std::string className() const override { return "HVTradeCenterTermsAndConditionsVC_iphone"; }

    // The disclosure text.
    static const std::string& disclosureText();

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::View>& contentView() const { return m_contentView; }
    const std::shared_ptr<platform::LayoutConstraint>& contentViewHeightConstraint() const {
        return m_contentViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::Label>& termsAndConditionsLabel() const {
        return m_termsAndConditionsLabel;
    }
    const std::shared_ptr<platform::LayoutConstraint>& termsAndConditionsHeightConstraint() const {
        return m_termsAndConditionsHeightConstraint;
    }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void placeViews();

    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::View> m_contentView;
    std::shared_ptr<platform::LayoutConstraint> m_contentViewHeightConstraint;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Label> m_termsAndConditionsLabel;
    std::shared_ptr<platform::LayoutConstraint> m_termsAndConditionsHeightConstraint;
};
