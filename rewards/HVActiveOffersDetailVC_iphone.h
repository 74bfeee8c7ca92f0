#pragma once
// A coupon's page (nib "HVActiveOffersDetailVC~iphone"), titled "MY COUPONS": the title, the code in
// its box, the Code 128 barcode of the coupon's barcode value, the expiry, the restrictions and the
// redemption text, one under the other in a scroll view. Every text label is as tall as its text
// needs; the code's box grows or shrinks with the code. No barcode is drawn for an empty value.
#include "rewards/HVRewardsCodePageVC.h"

#include <memory>
#include <string>

namespace platform {
class LayoutConstraint;
} // namespace platform
class ActiveOffer;

class HVActiveOffersDetailVC_iphone : public HVRewardsCodePageVC {
public:
    static constexpr const char* kNibName = "HVActiveOffersDetailVC~iphone";
    static constexpr const char* kTitle = "MY COUPONS";

    // The page of `offer`, fully laid out.
    static std::shared_ptr<HVActiveOffersDetailVC_iphone>
    initWithActiveOffer(std::shared_ptr<ActiveOffer> offer);
    std::string className() const override { return "HVActiveOffersDetailVC_iphone"; }

    const std::shared_ptr<ActiveOffer>& activeOffer() const { return m_activeOffer; }
    const std::shared_ptr<platform::LayoutConstraint>& detailtTitleHeightConstraint() const {
        return m_detailtTitleHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& detailCodeHeightConstraint() const {
        return m_detailCodeHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& detailCodeBoxViewHeightConstraint() const {
        return m_detailCodeBoxViewHeightConstraint;
    }
    const std::shared_ptr<platform::ImageView>& detailBarCodeImageView() const {
        return m_detailBarCodeImageView;
    }
    const std::shared_ptr<platform::Label>& detailExpiresLabel() const { return m_detailExpiresLabel; }
    const std::shared_ptr<platform::Label>& detailRestrictionLabel() const {
        return m_detailRestrictionLabel;
    }
    const std::shared_ptr<platform::LayoutConstraint>& detailRestrictionLabelHeightConstraint() const {
        return m_detailRestrictionLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& detailRedemtionLabel() const { return m_detailRedemtionLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& detailRedemtionLabelHeightConstraint() const {
        return m_detailRedemtionLabelHeightConstraint;
    }
    double codeLabelheightConstraintValue() const { return m_codeLabelheightConstraintValue; }

protected:
    void viewDidLayoutSubviews() override;
    void buildNibViews() override;
    void fill() override;

private:
    void layoutPage();

    std::shared_ptr<ActiveOffer> m_activeOffer;
    std::shared_ptr<platform::LayoutConstraint> m_detailtTitleHeightConstraint;
    std::shared_ptr<platform::View> m_detailCodeBoxView;
    std::shared_ptr<platform::LayoutConstraint> m_detailCodeHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_detailCodeBoxViewHeightConstraint;
    std::shared_ptr<platform::ImageView> m_detailBarCodeImageView;
    std::shared_ptr<platform::Label> m_detailExpiresLabel;
    std::shared_ptr<platform::Label> m_detailRestrictionLabel;
    std::shared_ptr<platform::LayoutConstraint> m_detailRestrictionLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_detailRedemtionLabel;
    std::shared_ptr<platform::LayoutConstraint> m_detailRedemtionLabelHeightConstraint;
    double m_codeLabelheightConstraintValue = 0;
};
