#pragma once
// A digital-locker item's page (nib "HVDigitalLockertDetailVC~iphone"), titled "DIGITAL LOCKER": the
// title, the content code as text and as a QR code, and the redemption instructions in their own box,
// in a scroll view whose content is as tall as the texts need. No QR code is drawn for an empty code.
#include "rewards/HVRewardsCodePageVC.h"

#include <memory>
#include <string>

namespace platform {
class LayoutConstraint;
} // namespace platform
class DigitalProduct;

class HVDigitalLockertDetailVC_iphone : public HVRewardsCodePageVC {
public:
    static constexpr const char* kNibName = "HVDigitalLockertDetailVC~iphone";
    static constexpr const char* kTitle = "DIGITAL LOCKER";

    // The page of `item`, fully laid out.
    static std::shared_ptr<HVDigitalLockertDetailVC_iphone>
    initWithDigitalProduct(std::shared_ptr<DigitalProduct> item);
    std::string className() const override { return "HVDigitalLockertDetailVC_iphone"; }

    const std::shared_ptr<DigitalProduct>& digitalProduct() const { return m_digitalProduct; }
    const std::shared_ptr<platform::LayoutConstraint>& detailTitleLabelHeightConstraint() const {
        return m_detailTitleLabelHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& detailCodeLabelHeightConstraint() const {
        return m_detailCodeLabelHeightConstraint;
    }
    const std::shared_ptr<platform::ImageView>& detailQRCodeImageView() const {
        return m_detailQRCodeImageView;
    }
    const std::shared_ptr<platform::Label>& detailRedeemTextLabel() const { return m_detailRedeemTextLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& detailRedeemTextLabelHeightConstraint() const {
        return m_detailRedeemTextLabelHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& detailRedeemViewHeightConstraint() const {
        return m_detailRedeemViewHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& contentViewHeightConstraint() const {
        return m_contentViewHeightConstraint;
    }

protected:
    void viewDidLayoutSubviews() override;
    void buildNibViews() override;
    void fill() override;

private:
    void layoutPage();

    std::shared_ptr<DigitalProduct> m_digitalProduct;
    std::shared_ptr<platform::View> m_contentView;
    std::shared_ptr<platform::LayoutConstraint> m_detailTitleLabelHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_detailCodeLabelHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_detailCodeLabelTopSpaceConstraint;
    std::shared_ptr<platform::ImageView> m_detailQRCodeImageView;
    std::shared_ptr<platform::LayoutConstraint> m_detailQRCodeImageTopSpaceConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_detailQRCodeImageBottomSpaceConstraint;
    std::shared_ptr<platform::View> m_detailRedeemView;
    std::shared_ptr<platform::Label> m_detailRedeemCaptionLabel;
    std::shared_ptr<platform::Label> m_detailRedeemTextLabel;
    std::shared_ptr<platform::LayoutConstraint> m_detailRedeemTextLabelHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_detailRedeemViewHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_contentViewHeightConstraint;
};
