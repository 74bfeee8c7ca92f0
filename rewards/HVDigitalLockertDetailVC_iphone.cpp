/*
 * Builds and lays out a digital-locker item's page by hand. initWithDigitalProduct hands openPage
 * the item together with m_digitalProduct as its field. buildNibViews creates a content view in
 * the scroll view holding the title label, the code label, the QR image view and the redemption
 * box. Each of these has LayoutConstraint objects whose constants stand for heights and spaces.
 * fill sets the product's texts, measures them into those constants, draws the QR code and adds
 * everything up into the content height. layoutPage stacks the views from the constants, sizes the
 * scroll content, and runs after fill and on every viewDidLayoutSubviews.
 */
#include "rewards/HVDigitalLockertDetailVC_iphone.h"

#include "rewards/HVBarcodeImage.h"
#include "rewards/HVRewardsStyle.h"

#include "core/model/DigitalProduct.h"
#include "core/service/AnalyticsEventFactory.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = rewardsstyle;

namespace {

constexpr double kTitleTop = 20;
constexpr double kQRSide = 180;
constexpr double kRedeemPadding = 12;
constexpr double kRedeemCaptionHeight = 18;

// How the page's texts break when they are measured.
constexpr auto kBreak = platform::LineBreakMode::TruncateMiddle;

} // namespace

std::shared_ptr<HVDigitalLockertDetailVC_iphone>
HVDigitalLockertDetailVC_iphone::initWithDigitalProduct(std::shared_ptr<DigitalProduct> item) {
    // The member pointer names the field that holds the item for fill to read.
    return openPage(&HVDigitalLockertDetailVC_iphone::m_digitalProduct, std::move(item));
}

void HVDigitalLockertDetailVC_iphone::buildNibViews() {
    m_contentView = std::make_shared<platform::View>();
    // 500 is only a starting value. fill replaces it with the sum of the page's parts.
    m_contentViewHeightConstraint = std::make_shared<LayoutConstraint>(m_contentView, LayoutAttribute::Height,
                                                                       500, "contentViewHeightConstraint");
    m_mainScrollView->addSubview(m_contentView);

    m_detailTitleLabel = style::makeLabel("", style::kBold, 20, style::darkGrey());
    m_detailTitleLabel->setNumberOfLines(0);
    // The title's y (kTitleTop, 20) is where both fill and layoutPage start. layoutPage replaces
    // kContentWidth with the view's own width less the margins.
    m_detailTitleLabel->setFrame({kMargin, kTitleTop, kContentWidth, 24});
    m_detailTitleLabelHeightConstraint = LayoutConstraint::make(m_detailTitleLabel, LayoutAttribute::Height,
                                                                24, "detailTitleLabelHeightConstraint");
    m_contentView->addSubview(m_detailTitleLabel);

    m_detailCodeLabel = style::makeLabel("", style::kCondensedBold, 22, style::red());
    m_detailCodeLabel->setNumberOfLines(0);
    m_detailCodeLabel->setTextAlignment(platform::TextAlignment::Center);
    m_detailCodeLabel->setFrame({kMargin, 0, kContentWidth, 28});
    m_detailCodeLabelHeightConstraint = LayoutConstraint::make(m_detailCodeLabel, LayoutAttribute::Height, 28,
                                                               "detailCodeLabelHeightConstraint");
    m_detailCodeLabelTopSpaceConstraint = std::make_shared<LayoutConstraint>(
        m_detailCodeLabel, LayoutAttribute::Top, 16, "detailCodeLabelTopSpaceConstraint");
    m_contentView->addSubview(m_detailCodeLabel);

    m_detailQRCodeImageView = std::make_shared<platform::ImageView>(nullptr);
    m_detailQRCodeImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_detailQRCodeImageView->setBackgroundColor(platform::Color::whiteColor());
    // Centred on a 320-wide screen here, then centred again on the real width by layoutPage. Its
    // 180 height is the one fill and layoutPage add up.
    m_detailQRCodeImageView->setFrame({(320 - kQRSide) / 2, 0, kQRSide, kQRSide});
    m_detailQRCodeImageTopSpaceConstraint = std::make_shared<LayoutConstraint>(
        m_detailQRCodeImageView, LayoutAttribute::Top, 14, "detailQRCodeImageTopSpaceConstraint");
    m_detailQRCodeImageBottomSpaceConstraint = std::make_shared<LayoutConstraint>(
        m_detailQRCodeImageView, LayoutAttribute::Bottom, 20, "detailQRCodeImageBottomSpaceConstraint");
    m_contentView->addSubview(m_detailQRCodeImageView);

    // Spaces and the content's height are applied by layoutPage, not by the views' default layout.
    m_detailRedeemView = std::make_shared<platform::View>();
    m_detailRedeemView->setBackgroundColor(platform::Color::whiteColor());
    m_detailRedeemView->layer().setCornerRadius(3);
    m_detailRedeemViewHeightConstraint = LayoutConstraint::make(m_detailRedeemView, LayoutAttribute::Height,
                                                                80, "detailRedeemViewHeightConstraint");
    m_contentView->addSubview(m_detailRedeemView);
    m_detailRedeemCaptionLabel = style::makeLabel("HOW TO REDEEM", style::kBold, 13, style::darkGrey());
    m_detailRedeemCaptionLabel->setFrame(
        {kRedeemPadding, kRedeemPadding, kContentWidth - 2 * kRedeemPadding, kRedeemCaptionHeight});
    m_detailRedeemView->addSubview(m_detailRedeemCaptionLabel);
    m_detailRedeemTextLabel = style::makeLabel("", style::kBook, 14, style::grey());
    m_detailRedeemTextLabel->setNumberOfLines(0);
    m_detailRedeemTextLabel->setFrame(
        {kRedeemPadding, kRedeemPadding + kRedeemCaptionHeight + 4, kContentWidth - 2 * kRedeemPadding, 20});
    m_detailRedeemTextLabelHeightConstraint = LayoutConstraint::make(
        m_detailRedeemTextLabel, LayoutAttribute::Height, 20, "detailRedeemTextLabelHeightConstraint");
    m_detailRedeemView->addSubview(m_detailRedeemTextLabel);
}

void HVDigitalLockertDetailVC_iphone::fill() {
    // Without a product, a default-constructed one fills the labels, and no analytics event is
    // logged.
    const DigitalProduct empty;
    const DigitalProduct& item = m_digitalProduct ? *m_digitalProduct : empty;
    if (m_digitalProduct)
        AnalyticsEventFactory::digitalLockerDetail(item.productKey());
    m_detailTitleLabel->setText(item.title());
    m_detailCodeLabel->setText(item.contentCode());
    // Each label is measured with middle truncation and its measured height becomes the height
    // constant.
    m_detailTitleLabelHeightConstraint->setConstant(measuredHeight(*m_detailTitleLabel, kBreak));
    m_detailCodeLabelHeightConstraint->setConstant(measuredHeight(*m_detailCodeLabel, kBreak));

    drawCode(item.contentCode(), *m_detailQRCodeImageView, &HVBarcodeImage::drawQRCode);
    // Without a picture the white square would stand empty.
    m_detailQRCodeImageView->setHidden(!m_detailQRCodeImageView->image());

    m_detailRedeemTextLabel->setText(item.redemptionInstructions());
    m_detailRedeemTextLabelHeightConstraint->setConstant(measuredHeight(*m_detailRedeemTextLabel, kBreak));
    // The box height is the text's y (34), plus its measured height, plus 12 of bottom padding.
    // For example, text measuring 40 gives a box 86 high.
    m_detailRedeemViewHeightConstraint->setConstant(m_detailRedeemTextLabel->frame().y() +
                                                    m_detailRedeemTextLabelHeightConstraint->constant() +
                                                    kRedeemPadding);
    // The sum runs from the title's top down to the box's bottom. For example, 20 + 24 + 16 + 28 +
    // 14 + 180 + 20 + 86 gives 388. The QR height is added even when the image view is hidden.
    m_contentViewHeightConstraint->setConstant(
        m_detailTitleLabel->frame().y() + m_detailTitleLabelHeightConstraint->constant() +
        m_detailCodeLabelTopSpaceConstraint->constant() + m_detailCodeLabelHeightConstraint->constant() +
        m_detailQRCodeImageTopSpaceConstraint->constant() + m_detailQRCodeImageView->frame().height() +
        m_detailQRCodeImageBottomSpaceConstraint->constant() +
        m_detailRedeemViewHeightConstraint->constant());
    // Lays out at once, so the page matches its texts without waiting for the next layout pass.
    layoutPage();
}

void HVDigitalLockertDetailVC_iphone::layoutPage() {
    const double width = view()->bounds().width();
    // Starts from the title's current y, which layoutPage never changes, so repeated passes give
    // the same frames.
    double y = m_detailTitleLabel->frame().y();
    m_detailTitleLabel->setFrame(
        {kMargin, y, width - 2 * kMargin, m_detailTitleLabelHeightConstraint->constant()});
    y += m_detailTitleLabelHeightConstraint->constant() + m_detailCodeLabelTopSpaceConstraint->constant();
    m_detailCodeLabel->setFrame(
        {kMargin, y, width - 2 * kMargin, m_detailCodeLabelHeightConstraint->constant()});
    y += m_detailCodeLabelHeightConstraint->constant() + m_detailQRCodeImageTopSpaceConstraint->constant();
    // The QR side is kept from its frame. Only its position moves, to stay centred on the view's
    // width.
    const double side = m_detailQRCodeImageView->frame().width();
    m_detailQRCodeImageView->setFrame(
        {(width - side) / 2, y, side, m_detailQRCodeImageView->frame().height()});
    y += m_detailQRCodeImageView->frame().height() + m_detailQRCodeImageBottomSpaceConstraint->constant();
    m_detailRedeemView->setFrame(
        {kMargin, y, width - 2 * kMargin, m_detailRedeemViewHeightConstraint->constant()});
    // kTitleTop is added again on top of a sum that already starts at the title's y. With 388 this
    // gives 408, a bottom margin as large as the top one.
    const double height = m_contentViewHeightConstraint->constant() + kTitleTop;
    m_contentView->setFrame({0, 0, width, height});
    m_mainScrollView->setContentSize({width, height});
}

void HVDigitalLockertDetailVC_iphone::viewDidLayoutSubviews() {
    HVRewardsCodePageVC::viewDidLayoutSubviews();
    // Runs after the base's layout, so the frames follow the view's current width.
    layoutPage();
}
