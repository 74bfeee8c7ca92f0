/*
 * Builds a coupon's detail page in code and lays it out by hand. buildNibViews creates the labels,
 * code box and barcode view, with height constraints that serve only as stored heights. fill
 * writes the offer's texts, sets each constraint to the measured text height and draws the
 * barcode. layoutPage then stacks the views top to bottom from those heights and sets the scroll
 * content size to the final y.
 */
#include "rewards/HVActiveOffersDetailVC_iphone.h"

#include "rewards/HVBarcodeImage.h"
#include "rewards/HVRewardsStyle.h"

#include "core/model/ActiveOffer.h"
#include "core/service/AnalyticsEventFactory.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = rewardsstyle;

namespace {

constexpr double kTop = 20;
constexpr double kGap = 14;
constexpr double kCodeHeight = 30;
constexpr double kCodeBoxHeight = 52;
constexpr double kBarcodeHeight = 90;
constexpr double kExpiresHeight = 18;

// How the page's texts break when they are measured.
constexpr auto kBreak = platform::LineBreakMode::WordWrap;

std::shared_ptr<platform::Label> textLabel(const char* font, double size, const platform::Color& color) {
    auto label = style::makeLabel("", font, size, color);
    label->setNumberOfLines(0);
    label->setLineBreakMode(platform::LineBreakMode::WordWrap);
    // Every text label starts in the content column with a 20-point placeholder height that
    // layoutPage replaces.
    label->setFrame({HVRewardsCodePageVC::kMargin, 0, HVRewardsCodePageVC::kContentWidth, 20});
    return label;
}

} // namespace

std::shared_ptr<HVActiveOffersDetailVC_iphone>
HVActiveOffersDetailVC_iphone::initWithActiveOffer(std::shared_ptr<ActiveOffer> offer) {
    return openPage(&HVActiveOffersDetailVC_iphone::m_activeOffer, std::move(offer));
}

void HVActiveOffersDetailVC_iphone::buildNibViews() {
    m_mainScrollView->setBackgroundColor(style::offWhite());

    m_detailTitleLabel = textLabel(style::kBold, 20, style::darkGrey());
    m_detailtTitleHeightConstraint = LayoutConstraint::make(m_detailTitleLabel, LayoutAttribute::Height, 24,
                                                            "detailtTitleHeightConstraint");
    m_mainScrollView->addSubview(m_detailTitleLabel);

    m_detailCodeBoxView = std::make_shared<platform::View>();
    m_detailCodeBoxView->setBackgroundColor(platform::Color::whiteColor());
    m_detailCodeBoxView->layer().setBorderColor(style::lightGrey());
    m_detailCodeBoxView->layer().setBorderWidth(1);
    m_detailCodeBoxView->layer().setCornerRadius(3);
    m_detailCodeBoxViewHeightConstraint = LayoutConstraint::make(
        m_detailCodeBoxView, LayoutAttribute::Height, kCodeBoxHeight, "detailCodeBoxViewHeightConstraint");
    m_mainScrollView->addSubview(m_detailCodeBoxView);
    m_detailCodeLabel = textLabel(style::kCondensedBold, 22, style::darkGrey());
    m_detailCodeLabel->setTextAlignment(platform::TextAlignment::Center);
    m_detailCodeLabel->setFrame({kMargin + 10, 0, kContentWidth - 20, kCodeHeight});
    m_detailCodeHeightConstraint = LayoutConstraint::make(m_detailCodeLabel, LayoutAttribute::Height,
                                                          kCodeHeight, "detailCodeHeightConstraint");
    m_mainScrollView->addSubview(m_detailCodeLabel);

    // No image is set here; the drawCode call in fill decides its image, and layoutPage collapses
    // the view while it has none.
    m_detailBarCodeImageView = std::make_shared<platform::ImageView>(nullptr);
    m_detailBarCodeImageView->setContentMode(platform::ContentMode::ScaleToFill);
    m_detailBarCodeImageView->setFrame({kMargin, 0, kContentWidth, kBarcodeHeight});
    m_mainScrollView->addSubview(m_detailBarCodeImageView);

    m_detailExpiresLabel = textLabel(style::kBold, 14, style::red());
    m_mainScrollView->addSubview(m_detailExpiresLabel);
    m_detailRestrictionLabel = textLabel(style::kBook, 13, style::grey());
    m_detailRestrictionLabelHeightConstraint = LayoutConstraint::make(
        m_detailRestrictionLabel, LayoutAttribute::Height, 20, "detailRestrictionLabelHeightConstraint");
    m_mainScrollView->addSubview(m_detailRestrictionLabel);
    m_detailRedemtionLabel = textLabel(style::kBook, 14, style::darkGrey());
    m_detailRedemtionLabelHeightConstraint = LayoutConstraint::make(
        m_detailRedemtionLabel, LayoutAttribute::Height, 20, "detailRedemtionLabelHeightConstraint");
    m_mainScrollView->addSubview(m_detailRedemtionLabel);
}

void HVActiveOffersDetailVC_iphone::fill() {
    // Records the code label's height before measuring, so the box can change by exactly the
    // difference.
    m_codeLabelheightConstraintValue = m_detailCodeHeightConstraint->constant();
    // Without an offer, every label gets the empty text of a default ActiveOffer and no analytics
    // event is sent.
    const ActiveOffer empty;
    const ActiveOffer& offer = m_activeOffer ? *m_activeOffer : empty;

    m_detailTitleLabel->setText(offer.title());
    m_detailtTitleHeightConstraint->setConstant(measuredHeight(*m_detailTitleLabel, kBreak));

    m_detailCodeLabel->setText(offer.displayCode());
    m_detailCodeHeightConstraint->setConstant(measuredHeight(*m_detailCodeLabel, kBreak));
    // Example: a box of 52 with a code label of 30 measured at 56 becomes 78; a code measured at
    // 20 makes the box 42.
    m_detailCodeBoxViewHeightConstraint->setConstant(m_detailCodeBoxViewHeightConstraint->constant() +
                                                     m_detailCodeHeightConstraint->constant() -
                                                     m_codeLabelheightConstraintValue);

    m_detailExpiresLabel->setText("Coupon Expires " + offer.formattedDate());
    m_detailRestrictionLabel->setText(offer.restrictionsText());
    m_detailRestrictionLabelHeightConstraint->setConstant(measuredHeight(*m_detailRestrictionLabel, kBreak));
    m_detailRedemtionLabel->setText(offer.redemptionText());
    m_detailRedemtionLabelHeightConstraint->setConstant(measuredHeight(*m_detailRedemtionLabel, kBreak));

    if (m_activeOffer)
        AnalyticsEventFactory::activeOffersDetail(offer.barcodeValue());

    drawCode(offer.barcodeValue(), *m_detailBarCodeImageView, &HVBarcodeImage::drawCode128);
    // Layout runs last so it reads every measured height and the barcode image just set.
    layoutPage();
}

void HVActiveOffersDetailVC_iphone::layoutPage() {
    double y = kTop;
    // Places a view at the running y with its own x and width, then moves y past its height plus
    // the gap.
    const auto place = [&y](platform::View& view, double height, double gapAfter) {
        auto frame = view.frame();
        view.setFrame({frame.origin.x, y, frame.width(), height});
        y += height + gapAfter;
    };
    place(*m_detailTitleLabel, m_detailtTitleHeightConstraint->constant(), kGap);
    // A box whose height went below zero is laid out with no height.
    const double boxHeight = std::max(0.0, m_detailCodeBoxViewHeightConstraint->constant());
    m_detailCodeBoxView->setFrame({kMargin, y, kContentWidth, boxHeight});
    const double codeHeight = m_detailCodeHeightConstraint->constant();
    // The code is centred vertically in its box: a box of 78 and a code of 56 put it 11 points
    // below the box top.
    m_detailCodeLabel->setFrame({m_detailCodeLabel->frame().origin.x, y + (boxHeight - codeHeight) / 2,
                                 m_detailCodeLabel->frame().width(), codeHeight});
    y += boxHeight + kGap;
    // Without an image the barcode view gets zero height and no gap, so the expiry moves up under
    // the code box.
    if (m_detailBarCodeImageView->image())
        place(*m_detailBarCodeImageView, kBarcodeHeight, kGap);
    else
        m_detailBarCodeImageView->setFrame({kMargin, y, kContentWidth, 0});
    place(*m_detailExpiresLabel, kExpiresHeight, kGap / 2);
    place(*m_detailRestrictionLabel, m_detailRestrictionLabelHeightConstraint->constant(), kGap);
    // The redemption text gets kTop after it as bottom padding, so the final y is the scrollable
    // height.
    place(*m_detailRedemtionLabel, m_detailRedemtionLabelHeightConstraint->constant(), kTop);
    m_mainScrollView->setContentSize({view()->bounds().width(), y});
}

void HVActiveOffersDetailVC_iphone::viewDidLayoutSubviews() {
    HVRewardsCodePageVC::viewDidLayoutSubviews();
    // Only the width follows the view on later layouts; the height stays what layoutPage computed.
    m_mainScrollView->setContentSize({view()->bounds().width(), m_mainScrollView->contentSize().height});
}
