// The trade estimate's device panel and condition explainer (what its storyboard scene holds for a
// device) and their placement from the constraint constants the screen's behaviour reads and writes.
#include "trade/HVTradeCenterOfferVC_iphone.h"

#include "trade/HVTCConditionCell.h"
#include "trade/HVTradeAmountRow.h"
#include "trade/HVTradeProductPanel.h"
#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVCountingLabel.h"
#include "shell/widgets/HVPager.h"
#include "shell/widgets/HVSceneLayout.h"

#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using tradeamounts::whitePanel;
namespace style = tradestyle;

namespace {

// Side of the square device picture, which layoutDevicePanel centres vertically inside the
// kProductHeight-tall device panel.
constexpr double kPictureSide = 100;
// Metrics handed to tradeamounts::layoutRow; its height() also sizes the white amounts panel and
// moves y down past it.
constexpr tradeamounts::Metrics kAmounts{14, 18, 34, 0, 0, 0, 12};
constexpr double kConditionTitleTop = 14;
constexpr double kConditionTitleHeight = 22;
constexpr double kInfoSide = 22;
constexpr double kDescriptionTop = 40;
constexpr double kDescriptionHeight = 36;
// The slider's container starts at 80 inside the condition panel, below the title row (14 to 36)
// and the description (40 to 76).
constexpr double kContainerTop = 80;
constexpr double kContainerHeight = 50;
// The track sits 18 points in from each side of the container, so with an inner width of 335 the
// track is 299 wide.
constexpr double kTrackInset = 18;
constexpr double kTrackHeight = 6;
// The slider's frame is widened by one thumb, half on each side, so the thumb can reach both ends
// of the track.
constexpr double kThumbSide = 28;
// 80 + 50 + 6 = 136: the questions start 6 points below the slider's container.
constexpr double kQuestionTop = kContainerTop + kContainerHeight + 6;
// Starting constant of the save button's top constraint; layoutDevicePanel adds the constraint's
// current constant, not this value, to y.
constexpr double kDefaultSaveTop = 12;
constexpr double kMessageHeight = 52;

// No picture: only the track picture behind the slider shows.
platform::ImagePtr emptyImage() {
    // A fresh 1×1 context with nothing drawn; each call returns a new image, and it is set as both
    // the minimum and the maximum track image.
    platform::ImageContext context({1, 1});
    return context.image();
}

// Measures the label's text in the given face at the label's own point size, with a width limit of
// 1e6 and a height of two lines, and rounds the width up so the text isn't clipped.
double fittedWidth(const platform::Label& label, const char* fontName) {
    return std::ceil(platform::TextLayout::measure(
                         label.text(), HVBrandFont::fontWithName(fontName, label.font().pointSize()),
                         {1e6, label.font().pointSize() * 2}, platform::LineBreakMode::WordWrap)
                         .width);
}

} // namespace

// Creates and nests the device views without frames; layoutDevicePanel gives them frames later, so
// it must run after this.
void HVTradeCenterOfferVC_iphone::buildDevicePanel() {
    buildHalf(m_deviceOfferScrollView, m_deviceOfferContentView, true);
    // Starts at 0; layoutDevicePanel writes the full stacked height into it.
    m_deviceOfferContentHeightConstraint = layoutOnly(m_deviceOfferContentView, LayoutAttribute::Height, 0,
                                                      "deviceOfferContentHeightConstraint");

    // The device.
    m_deviceImageView = tradeproduct::makePicture();
    m_deviceTitleLabel = style::makeLabel("", style::kBold, 18, style::darkGrey(), 2);
    m_deviceVariantLabel = style::makeLabel("", style::kBook, 14, style::grey(), 2);
    // The panel takes the picture and both labels; layoutDevicePanel sizes them against
    // kProductHeight, not against the panel's own frame.
    m_deviceView = tradeproduct::makePanel(m_deviceImageView, m_deviceTitleLabel, m_deviceVariantLabel);
    m_deviceOfferContentView->addSubview(m_deviceView);

    // The amounts.
    m_deviceValueView = whitePanel();
    m_deviceProTradeTitleLabel = tradeamounts::makeTitle("Trade Credit Value");
    m_deviceCashTitleLabel = tradeamounts::makeTitle("Cash Value");
    m_deviceProTradeAmountLabel = tradeamounts::makeCountingAmount(28, style::red());
    m_deviceCashAmountLabel = tradeamounts::makeCountingAmount(28, style::darkGrey());
    // deviceAmountRow is built again in layoutDevicePanel from the same members, so the row that
    // is added and the row that is laid out hold the same labels.
    tradeamounts::addRow(*m_deviceValueView, deviceAmountRow());
    m_deviceOfferContentView->addSubview(m_deviceValueView);

    // The condition: its name, the explainer's button, its description, the slider and the questions.
    m_deviceConditionPanel = whitePanel();
    m_deviceConditionTitleLabel = style::makeLabel("Device Condition:", style::kBold, 13, style::grey());
    m_deviceConditionLabel = style::makeLabel("", style::kBold, 15, style::red());
    // At 0 the condition label gets no width: layoutDevicePanel takes the smaller of this constant
    // and the room left before the info button.
    m_deviceConditionWidthConstraint =
        layoutOnly(m_deviceConditionLabel, LayoutAttribute::Width, 0, "deviceConditionWidthConstraint");
    m_conditionInfoButton = std::make_shared<platform::Button>();
    m_conditionInfoButton->setTitle("i", platform::ControlState::Normal);
    m_conditionInfoButton->setTitleColor(style::red(), platform::ControlState::Normal);
    m_conditionInfoButton->titleLabel()->setFont(HVBrandFont::fontWithName(style::kBold, 14));
    m_conditionInfoButton->layer().setBorderColor(style::red());
    m_conditionInfoButton->layer().setBorderWidth(1.5);
    // Half the side makes a circle, because layout gives the button a kInfoSide square.
    m_conditionInfoButton->layer().setCornerRadius(kInfoSide / 2);
    m_deviceConditionDescriptionLabel = style::makeLabel("", style::kBook, 13, style::darkGrey(), 2);
    m_deviceConditionBtnContainerView = std::make_shared<platform::View>();
    // Added before the slider, so it sits behind it and stands in for the track the empty track
    // images leave out.
    m_deviceConditionSliderBackgroundView = std::make_shared<platform::ImageView>();
    m_deviceConditionSliderBackgroundView->setBackgroundColor(style::lightGrey());
    m_deviceConditionSliderBackgroundView->layer().setCornerRadius(kTrackHeight / 2);
    m_deviceConditionSlider = std::make_shared<platform::Slider>();
    m_deviceConditionSlider->setThumbImage(platform::Image::imageNamed("Cust_Thumb"),
                                           platform::ControlState::Normal);
    m_deviceConditionSlider->setThumbImage(platform::Image::imageNamed("Cust_Thumb"),
                                           platform::ControlState::Highlighted);
    m_deviceConditionSlider->setMinimumTrackImage(emptyImage(), platform::ControlState::Normal);
    m_deviceConditionSlider->setMaximumTrackImage(emptyImage(), platform::ControlState::Normal);
    // The slider starts at its minimum value.
    m_deviceConditionSlider->setValue(0);
    m_deviceConditionBtnContainerView->addSubview(m_deviceConditionSliderBackgroundView);
    m_deviceConditionBtnContainerView->addSubview(m_deviceConditionSlider);
    m_deviceQuestionView = std::make_shared<platform::View>();
    // The question area's height comes from this constant; at 0 the panel is only kQuestionTop + 8
    // = 144 tall.
    m_deviceQuestionViewHeightConstraint =
        layoutOnly(m_deviceQuestionView, LayoutAttribute::Height, 0, "deviceQuestionViewHeightConstraint");
    // Views added later draw above earlier ones.
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_deviceConditionTitleLabel, m_deviceConditionLabel, m_conditionInfoButton,
             m_deviceConditionDescriptionLabel, m_deviceConditionBtnContainerView, m_deviceQuestionView})
        m_deviceConditionPanel->addSubview(item);
    m_deviceOfferContentView->addSubview(m_deviceConditionPanel);

    // Save, cancel and the footnote.
    m_deviceEstimateCanNotBeSavedLabel =
        style::makeLabel(kCannotBeSavedText, style::kBook, 13, style::red(), 3);
    m_deviceEstimateCanNotBeSavedLabel->setTextAlignment(platform::TextAlignment::Center);
    // Invisible but still laid out. With the default save offset of 12 the save button starts at
    // the message's own top, so the message only gets its own room once the offset is raised to 64
    // (12 + 52) or more.
    m_deviceEstimateCanNotBeSavedLabel->setAlpha(0);
    m_deviceSubmitBtn = style::makeRedButton("SAVE THIS TRADE");
    m_deviceSubmitBtnTopConstraint =
        layoutOnly(m_deviceSubmitBtn, LayoutAttribute::Top, kDefaultSaveTop, "deviceSubmitBtnTopConstraint");
    m_deviceCancelButton = style::makeOutlineButton("CANCEL", style::grey());
    m_deviceFootnoteLabel =
        style::makeLabel("* Estimated values, good today only. The store confirms the final value when it "
                         "checks the device's condition.",
                         style::kBook, 11, style::grey(), 0);
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_deviceEstimateCanNotBeSavedLabel, m_deviceSubmitBtn, m_deviceCancelButton,
             m_deviceFootnoteLabel})
        m_deviceOfferContentView->addSubview(item);
}

// Two columns, each holding a title and an amount with the other two slots empty. The row is built
// fresh from the current members on each call.
tradeamounts::Row HVTradeCenterOfferVC_iphone::deviceAmountRow() const {
    return {{m_deviceProTradeTitleLabel, m_deviceProTradeAmountLabel, nullptr, nullptr},
            {m_deviceCashTitleLabel, m_deviceCashAmountLabel, nullptr, nullptr}};
}

void HVTradeCenterOfferVC_iphone::buildConditionView() {
    m_conditionView = std::make_shared<platform::View>();
    // Frosted until the blurred picture of the screen arrives.
    m_conditionView->setBackgroundColor(platform::Color(0.99, 0.98, 0.98, 0.9));
    m_conditionView->setClipsToBounds(true);
    // Out of sight below the screen until it opens.
    m_conditionTopConstraint =
        layoutOnly(m_conditionView, LayoutAttribute::Top, 2000, "conditionTopConstraint");
    m_conditionBottomConstraint =
        layoutOnly(m_conditionView, LayoutAttribute::Bottom, -2000, "conditionBottomConstraint");
    m_conditionBackgroundImageView = std::make_shared<platform::ImageView>();
    m_conditionBackgroundImageView->setContentMode(platform::ContentMode::ScaleToFill);
    // Hidden until a picture is set and shown.
    m_conditionBackgroundImageView->setAlpha(0);
    m_conditionHeaderLabel =
        style::makeLabel("CONDITION GUIDE", style::kCondensedBold, 20, style::darkGrey());
    m_conditionHeaderLabel->setTextAlignment(platform::TextAlignment::Center);
    m_collectionShadowView = std::make_shared<platform::View>();
    m_collectionShadowView->setBackgroundColor(platform::Color::whiteColor());
    m_conditionCollectionView = HVPager::makePager();
    m_conditionCollectionView->setShowsHorizontalScrollIndicator(false);
    m_conditionCollectionView->setBackgroundColor(platform::Color::whiteColor());
    m_conditionCollectionView->layer().setCornerRadius(3);
    m_conditionCollectionView->setClipsToBounds(true);
    // The identifier argument is ignored; every request makes a new HVTCConditionCell.
    m_conditionCollectionView->registerCellFactory(kConditionPageIdentifier, [](const std::string&) {
        return std::shared_ptr<platform::CollectionViewCell>(HVTCConditionCell::initWithFrame({}));
    });
    // Weak pointers, so the pager does not keep the controller alive.
    m_conditionCollectionView->setDataSource(std::weak_ptr<platform::CollectionViewDataSource>(self()));
    m_conditionCollectionView->setDelegate(std::weak_ptr<platform::CollectionViewDelegate>(self()));
    // The pager lives inside the white shadow view, and layoutConditionView sizes it to fill that
    // view from its origin.
    m_collectionShadowView->addSubview(m_conditionCollectionView);
    m_conditionPageControl = HVPager::makePageDots();
    // The dots only show the page; they can't be tapped to change it.
    m_conditionPageControl->setUserInteractionEnabled(false);
    m_conditionCloseButton = style::makeRedButton("GOT IT");
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_conditionBackgroundImageView, m_conditionHeaderLabel, m_collectionShadowView,
             m_conditionPageControl, m_conditionCloseButton})
        m_conditionView->addSubview(item);
    view()->addSubview(m_conditionView);
}

void HVTradeCenterOfferVC_iphone::layoutDevicePanel(double width) {
    // The width left after both margins, never below 0.
    const double inner = std::max(0.0, width - 2 * kMargin);
    // The scroll view fills the view's bounds whatever width is passed in.
    m_deviceOfferScrollView->setFrame(view()->bounds());

    // The device.
    double y = 0;
    m_deviceView->setFrame({{0, y}, {width, kProductHeight}});
    m_deviceImageView->setFrame(
        {{kMargin, (kProductHeight - kPictureSide) / 2}, {kPictureSide, kPictureSide}});
    const double textX = kMargin + kPictureSide + 12;
    const double textWidth = std::max(0.0, width - textX - kMargin);
    // Capped at 48 for the title and 36 for the variant; the +1 keeps rounding from clipping the
    // last line.
    const double titleHeight =
        std::min(48.0, style::textHeight(m_deviceTitleLabel->text(), style::kBold, 18, textWidth, true) + 1);
    const double variantHeight = std::min(
        36.0, style::textHeight(m_deviceVariantLabel->text(), style::kBook, 14, textWidth, true) + 1);
    // Centres the title, a 4-point gap and the variant as one block. For example, a 23-tall title
    // and an 18-tall variant make a 45-tall block, with kProductHeight − 45 split evenly above and
    // below.
    const double textTop = (kProductHeight - titleHeight - variantHeight - 4) / 2;
    m_deviceTitleLabel->setFrame({{textX, textTop}, {textWidth, titleHeight}});
    m_deviceVariantLabel->setFrame({{textX, textTop + titleHeight + 4}, {textWidth, variantHeight}});
    // Leaves a 1-point gap before the next panel.
    y += kProductHeight + 1;

    // The amounts.
    m_deviceValueView->setFrame({{0, y}, {width, kAmounts.height()}});
    tradeamounts::layoutRow(deviceAmountRow(), kMargin, inner, kAmounts);
    y += kAmounts.height() + 1;

    // The condition.
    const double titleWidth = fittedWidth(*m_deviceConditionTitleLabel, style::kBold) + 1;
    m_deviceConditionTitleLabel->setFrame(
        {{kMargin, kConditionTitleTop}, {titleWidth, kConditionTitleHeight}});
    const double labelX = kMargin + titleWidth + 5;
    // The label may not grow past the space that leaves 8 points and the 22-point info button
    // before the right margin; the button then sits 6 points after the label.
    const double labelWidth = std::min(m_deviceConditionWidthConstraint->constant(),
                                       std::max(0.0, width - labelX - kMargin - kInfoSide - 8));
    m_deviceConditionLabel->setFrame({{labelX, kConditionTitleTop}, {labelWidth, kConditionTitleHeight}});
    m_conditionInfoButton->setFrame({{labelX + labelWidth + 6, kConditionTitleTop}, {kInfoSide, kInfoSide}});
    m_deviceConditionDescriptionLabel->setFrame({{kMargin, kDescriptionTop}, {inner, kDescriptionHeight}});
    m_deviceConditionBtnContainerView->setFrame({{kMargin, kContainerTop}, {inner, kContainerHeight}});
    // With an inner width of 335: the track is 299 wide, runs from x 18 to 317, sits at y 22 and
    // has a midY of 25.
    const double trackWidth = std::max(0.0, inner - 2 * kTrackInset);
    const double trackY = (kContainerHeight - kTrackHeight) / 2;
    const platform::Rect track{kTrackInset, trackY, trackWidth, kTrackHeight};
    // Checked before the frame is set. The stops are only moved again when the track's frame has
    // changed.
    const bool trackMoved = m_deviceConditionSliderBackgroundView->frame() != track;
    m_deviceConditionSliderBackgroundView->setFrame(track);
    // The thumb's centre travels the track's whole width.
    m_deviceConditionSlider->setFrame(
        {{kTrackInset - kThumbSide / 2, 0}, {trackWidth + kThumbSide, kContainerHeight}});
    if (trackMoved)
        for (std::size_t i = 0; i < m_conditionBtns.size(); ++i) {
            const double x = stopCenterX(static_cast<int>(i));
            m_conditionBtns[i]->setCenter({x, track.midY()});
            m_stopDots[i]->setCenter({x, track.midY()});
        }
    const double questionHeight = m_deviceQuestionViewHeightConstraint->constant();
    m_deviceQuestionView->setFrame({{kMargin, kQuestionTop}, {inner, questionHeight}});
    // Each question row keeps its own y and height; only its x and width follow the new inner
    // width.
    for (const auto& row : m_questionViews)
        row->setFrame({{0, row->frame().minY()}, {inner, row->frame().height()}});
    // The panel grows with the question area: a 200-tall question area gives 136 + 200 + 8 = 344.
    const double panelHeight = kQuestionTop + questionHeight + 8;
    m_deviceConditionPanel->setFrame({{0, y}, {width, panelHeight}});
    y += panelHeight;

    // The message while it cannot be saved, then save, cancel and the footnote.
    m_deviceEstimateCanNotBeSavedLabel->setFrame({{kMargin, y + 12}, {inner, kMessageHeight}});
    // Raising this constant pushes save, cancel and the footnote down together.
    y += m_deviceSubmitBtnTopConstraint->constant();
    m_deviceSubmitBtn->setFrame({{kMargin, y}, {inner, kButtonHeight}});
    y += kButtonHeight + 10;
    m_deviceCancelButton->setFrame({{kMargin, y}, {inner, kButtonHeight}});
    y += kButtonHeight + 16;
    // Measured as wrapped text at the inner width, so the footnote's height follows the screen's
    // width.
    const double footnoteHeight =
        style::textHeight(m_deviceFootnoteLabel->text(), style::kBook, 11, inner, true) + 1;
    m_deviceFootnoteLabel->setFrame({{kMargin, y}, {inner, footnoteHeight}});
    y += footnoteHeight + 20;
    // The same total height goes to the constraint, the content view and the scroll view's content
    // size, so all three agree.
    m_deviceOfferContentHeightConstraint->setConstant(y);
    m_deviceOfferContentView->setFrame({{0, 0}, {width, y}});
    m_deviceOfferScrollView->setContentSize({width, y});
}

void HVTradeCenterOfferVC_iphone::layoutConditionView() {
    const auto bounds = view()->bounds();
    const double top = m_conditionTopConstraint->constant();
    const double bottom = m_conditionBottomConstraint->constant();
    // The height never goes below 0.
    m_conditionView->setFrame({{0, top}, {bounds.width(), std::max(0.0, bounds.height() - top - bottom)}});
    const auto size = m_conditionView->bounds().size;
    m_conditionBackgroundImageView->setFrame({{0, 0}, size});
    const double cardWidth = std::max(0.0, size.width - 40);
    // On an 800-tall view, 800 − 240 = 560 is clamped to 220. On a 300-tall view, 60 is raised to
    // 120.
    const double cardHeight = std::clamp(size.height - 240, 120.0, 220.0);
    // For 800 tall: (800 − 220 − 110) / 2 = 235, so the header sits at 195, the dots at 463 and
    // the button at 495. For 300 tall the result would be 35, so it is raised to 50.
    const double cardTop = std::max(50.0, (size.height - cardHeight - 110) / 2);
    m_conditionHeaderLabel->setFrame({{20, cardTop - 40}, {cardWidth, 28}});
    m_collectionShadowView->setFrame({{20, cardTop}, {cardWidth, cardHeight}});
    const platform::Rect pages{{0, 0}, {cardWidth, cardHeight}};
    // The pager is only reconfigured when its size changes. The page size then follows the card,
    // and the offset is set to the current page times the new width so the same page stays in
    // view; a negative current page counts as 0.
    if (m_conditionCollectionView->frame() != pages) {
        m_conditionCollectionView->setFrame(pages);
        auto layout = m_conditionCollectionView->collectionViewLayout();
        layout.setItemSize(pages.size);
        m_conditionCollectionView->setCollectionViewLayout(layout);
        m_conditionCollectionView->setContentOffset(
            {cardWidth * std::max(0, m_conditionPageControl->currentPage()), 0});
    }
    m_conditionPageControl->setFrame({{20, cardTop + cardHeight + 8}, {cardWidth, 20}});
    m_conditionCloseButton->setFrame({{20, cardTop + cardHeight + 40}, {cardWidth, kButtonHeight}});
}
