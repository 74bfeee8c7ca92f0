// The scene of a pre-order's details: white sections stacked in a scroll view, each as tall as its
// height constraint lets it be, so that a collapsed section takes no room.
#include "collection/HVCollectionStyle.h"
#include "collection/HVPreorderDetailsVC_iphone.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = collectionstyle;

namespace {

// Layout measures in points. Rows with a title column put the title at kMargin and the value at
// kMargin + kTitleColumn. On a 375-point-wide view the value therefore starts at 100 and is 375 −
// 100 − 16 = 259 wide.
constexpr double kMargin = 16;
constexpr double kArtWidth = 80;
constexpr double kArtHeight = 106;
// kGap separates the main sections; kBalanceHeight fixes the balance section and the paid-in-full
// cover that sits on it.
constexpr double kGap = 8;
constexpr double kTitleColumn = 84;
constexpr double kDirectionsHeight = 44;
constexpr double kBalanceHeight = 64;

// Makes a white section and adds it to parent. Clipping is what lets a section collapse:
// layoutPage gives it a height of 0 while its children keep fixed frames such as y = 10, and the
// clip keeps them from showing.
std::shared_ptr<platform::View> section(const std::shared_ptr<platform::View>& parent) {
    auto view = std::make_shared<platform::View>();
    view->setBackgroundColor(platform::Color::whiteColor());
    view->setClipsToBounds(true);
    parent->addSubview(view);
    return view;
}

// A red text button, darker red while pressed, in 15-point condensed bold. The caller still adds
// it to a view and may change its font or alignment.
std::shared_ptr<platform::Button> linkButton(const std::string& title) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(style::red(), platform::ControlState::Normal);
    button->setTitleColor(style::rgb(180, 30, 20), platform::ControlState::Highlighted);
    button->titleLabel()->setFont(platform::Font::fontWithName(style::kCondensedBold, 15));
    return button;
}

// Binds action, a member function of HVPreorderDetailsVC_iphone, to the button's touch-up. The
// handler holds only a weak pointer, because the controller owns the button and a strong one would
// keep both alive. static_pointer_cast assumes screen really is an HVPreorderDetailsVC_iphone.
template <typename Action>
void onTap(const std::shared_ptr<platform::Button>& button,
           const std::shared_ptr<platform::ViewController>& screen, Action action) {
    std::weak_ptr<platform::ViewController> weak = screen;
    button->addTarget(
        button.get(),
        [weak, action](platform::Control&) {
            if (auto self = std::static_pointer_cast<HVPreorderDetailsVC_iphone>(weak.lock()))
                ((*self).*action)();
        },
        platform::ControlEvents::TouchUpInside);
}

} // namespace

void HVPreorderDetailsVC_iphone::buildViews() {
    // The new root replaces whatever view the controller had and is sized to the main screen. Its
    // off-white shows through the gaps between the white sections.
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(style::offWhite());
    setView(root);
    // shared_from_this needs the controller to be owned by a shared_ptr already, which is why
    // instances come from create().
    auto self = shared_from_this();

    m_scrollView = std::make_shared<platform::ScrollView>();
    // Bounces even when the page is shorter than the screen.
    m_scrollView->setAlwaysBounceVertical(true);
    root->addSubview(m_scrollView);
    m_contentView = std::make_shared<platform::View>();
    m_scrollView->addSubview(m_contentView);

    // Product.
    m_productView = section(m_contentView);
    // Starts with no image.
    m_productImageView = std::make_shared<platform::ImageView>(nullptr);
    m_productImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_productView->addSubview(m_productImageView);
    m_titleLabel = style::makeLabel("", style::kBold, 17, platform::Color::blackColor());
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    // The title may wrap to two lines, but layoutPage gives it only this constant's height, 22 to
    // start, which fits one line. The constant must rise for a second line to show, and everything
    // below moves down by the same amount.
    m_titleLabelHeightConstraint =
        LayoutConstraint::make(m_titleLabel, LayoutAttribute::Height, 22, "titleLabelHeightConstraint");
    m_productView->addSubview(m_titleLabel);
    m_platformLabel = style::makeLabel("", style::kBook, 13, style::grey());
    m_productView->addSubview(m_platformLabel);
    m_originalPriceLabel = style::makeLabel("", style::kBold, 16, style::darkGrey());
    m_productView->addSubview(m_originalPriceLabel);
    // An untitled button laid over the price. layoutPage sizes it to the price text, and a tap on
    // it scrolls to the bottom.
    m_priceButton = std::make_shared<platform::Button>();
    onTap(m_priceButton, self, &HVPreorderDetailsVC_iphone::onScrollToBottomAction);
    m_productView->addSubview(m_priceButton);
    m_statusLabel = style::makeLabel("", style::kBold, 13, style::darkGrey());
    m_productView->addSubview(m_statusLabel);
    m_daysLeftView = std::make_shared<platform::View>();
    // The badge takes its width from this constraint only while it is visible; layoutPage uses 0
    // for a hidden badge and gives that room to the title.
    m_daysLeftViewWidthConstraint = LayoutConstraint::make(m_daysLeftView, LayoutAttribute::Width,
                                                           kBadgeWidth, "daysLeftViewWidthConstraint");
    m_productView->addSubview(m_daysLeftView);
    m_daysLeftLabel = style::makeLabel("", style::kCondensedBold, 28, style::darkGrey());
    m_daysLeftLabel->setTextAlignment(platform::TextAlignment::Center);
    // The day count shrinks to as little as 60% of 28 points (16.8) before it stops fitting the
    // badge.
    m_daysLeftLabel->setAdjustsFontSizeToFitWidth(true);
    m_daysLeftLabel->setMinimumScaleFactor(0.6);
    m_daysLeftView->addSubview(m_daysLeftLabel);
    m_daysLeftCaption = style::makeLabel("DAYS LEFT", style::kBold, 8, style::grey());
    m_daysLeftCaption->setTextAlignment(platform::TextAlignment::Center);
    m_daysLeftView->addSubview(m_daysLeftCaption);
    m_viewProductButton = linkButton("VIEW PRODUCT");
    m_viewProductButton->layer().setBorderColor(style::red());
    m_viewProductButton->layer().setBorderWidth(1.5);
    m_viewProductButton->layer().setCornerRadius(3);
    onTap(m_viewProductButton, self, &HVPreorderDetailsVC_iphone::onViewProductAction);
    m_productView->addSubview(m_viewProductButton);

    // Dates and the calendar row.
    m_datesView = section(m_contentView);
    m_reservedDateLabel = style::makeLabel("", style::kBook, 14, style::darkGrey());
    m_datesView->addSubview(m_reservedDateLabel);
    m_releaseDateLabel = style::makeLabel("", style::kBold, 14, style::darkGrey());
    m_releaseDateLabel->setNumberOfLines(2);
    m_releaseDateLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    // Starts at 18, which fits one line. A second line needs a larger constant, and layoutPage
    // then moves the calendar row down by the same amount.
    m_releaseDateLabelHeightConstraint = LayoutConstraint::make(m_releaseDateLabel, LayoutAttribute::Height,
                                                                18, "releaseDateLabelHeightConstraint");
    m_datesView->addSubview(m_releaseDateLabel);
    m_calendarView = std::make_shared<platform::View>();
    // Clipped so that a height constant of 0 hides the button, which layoutPage always makes
    // kCalendarRowHeight tall.
    m_calendarView->setClipsToBounds(true);
    m_calendarViewHeightConstraint = LayoutConstraint::make(
        m_calendarView, LayoutAttribute::Height, kCalendarRowHeight, "calendarViewHeightConstraint");
    m_datesView->addSubview(m_calendarView);
    m_calendarButton = linkButton("+ ADD RELEASE DATE TO CALENDAR");
    m_calendarButton->setContentHorizontalAlignment(platform::ContentHorizontalAlignment::Left);
    onTap(m_calendarButton, self, &HVPreorderDetailsVC_iphone::onAddToCalendarAction);
    m_calendarView->addSubview(m_calendarButton);

    // Balance.
    m_balanceView = section(m_contentView);
    m_balancePaidTitleLabel = style::makeLabel("Balance Paid", style::kBook, 14, style::darkGrey());
    m_balanceView->addSubview(m_balancePaidTitleLabel);
    m_balancePaidValueLabel = style::makeLabel("", style::kBold, 14, style::darkGrey());
    m_balancePaidValueLabel->setTextAlignment(platform::TextAlignment::Right);
    m_balanceView->addSubview(m_balancePaidValueLabel);
    m_balanceDueTitleLabel = style::makeLabel("Balance Due", style::kBook, 14, style::darkGrey());
    m_balanceView->addSubview(m_balanceDueTitleLabel);
    m_balanceDueValueLabel = style::makeLabel("", style::kBold, 14, style::darkGrey());
    m_balanceDueValueLabel->setTextAlignment(platform::TextAlignment::Right);
    m_balanceView->addSubview(m_balanceDueValueLabel);
    // Added after the four balance labels and given the whole section's frame, so while visible it
    // covers them.
    m_paidInFullView = std::make_shared<platform::View>();
    m_paidInFullView->setBackgroundColor(platform::Color::whiteColor());
    m_balanceView->addSubview(m_paidInFullView);
    m_paidInFullLabel = style::makeLabel("", style::kBold, 15, style::darkGrey());
    m_paidInFullLabel->setNumberOfLines(2);
    m_paidInFullView->addSubview(m_paidInFullLabel);

    // Store.
    m_storeView = section(m_contentView);
    // Starts at the header height. A 0 here also collapses and hides the directions button in
    // layoutPage.
    m_storeViewHeightConstraint = LayoutConstraint::make(m_storeView, LayoutAttribute::Height,
                                                         kStoreHeaderHeight, "storeViewHeightConstraint");
    m_storePinImageView =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("store_home_icon"));
    m_storePinImageView->setContentMode(platform::ContentMode::Center);
    m_storePinImageView->setImage(platform::Image::imageNamed("preorders_store_icon_red"));
    m_storeView->addSubview(m_storePinImageView);
    m_storeTitleLabel = style::makeLabel("", style::kCondensedBold, 17, style::darkGrey());
    m_storeTitleLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    m_storeView->addSubview(m_storeTitleLabel);

    m_storeMapView = std::make_shared<platform::MapView>();
    // The map keeps the controller only as a weak delegate, so it does not keep it alive.
    m_storeMapView->setDelegate(
        std::weak_ptr<platform::MapViewDelegate>(std::static_pointer_cast<HVPreorderDetailsVC_iphone>(self)));
    m_storeMapViewHeightConstraint = LayoutConstraint::make(m_storeMapView, LayoutAttribute::Height,
                                                            kMapHeight, "storeMapViewHeightConstraint");
    // Added to the content view rather than to the store section, so its own height constraint
    // collapses it independently.
    m_contentView->addSubview(m_storeMapView);
    m_mapsButton = linkButton("OPEN IN MAPS");
    m_mapsButton->setBackgroundColor(platform::Color::withWhite(1, 0.9));
    m_mapsButton->layer().setCornerRadius(3);
    m_mapsButton->titleLabel()->setFont(platform::Font::fontWithName(style::kCondensedBold, 12));
    onTap(m_mapsButton, self, &HVPreorderDetailsVC_iphone::onLaunchMapButton);
    // Sits on the map at its bottom right; layoutPage places it again from the map's height.
    m_storeMapView->addSubview(m_mapsButton);

    m_storeAddressView = section(m_contentView);
    // Each store and delivery row has a row height plus separate title and value label heights.
    // The value labels take any number of lines, so long text needs both the label constant and
    // the row constant raised.
    m_storeAddressViewHeightConstraint = LayoutConstraint::make(m_storeAddressView, LayoutAttribute::Height,
                                                                44, "storeAddressViewHeightConstraint");
    m_storeAddressTitleLabel = style::makeLabel("", style::kBold, 13, style::grey());
    m_storeAddressTitleLabelHeightConstraint = LayoutConstraint::make(
        m_storeAddressTitleLabel, LayoutAttribute::Height, 18, "storeAddressTitleLabelHeightConstraint");
    m_storeAddressView->addSubview(m_storeAddressTitleLabel);
    m_storeAddressValueLabel = style::makeLabel("", style::kBook, 13, style::darkGrey());
    m_storeAddressValueLabel->setNumberOfLines(0);
    m_storeAddressValueLabelHeightConstraint = LayoutConstraint::make(
        m_storeAddressValueLabel, LayoutAttribute::Height, 18, "storeAddressValueLabelHeightConstraint");
    m_storeAddressView->addSubview(m_storeAddressValueLabel);

    m_storeHoursView = section(m_contentView);
    m_storeHoursViewHeightConstraint = LayoutConstraint::make(m_storeHoursView, LayoutAttribute::Height, 44,
                                                              "storeHoursViewHeightConstraint");
    m_storeHoursTitleLabel = style::makeLabel("Hours", style::kBold, 13, style::grey());
    m_storeHoursView->addSubview(m_storeHoursTitleLabel);
    m_storeHoursValueLabel = style::makeLabel("", style::kBook, 13, style::darkGrey());
    m_storeHoursValueLabel->setNumberOfLines(0);
    m_storeHoursValueLabelHeightConstraint = LayoutConstraint::make(
        m_storeHoursValueLabel, LayoutAttribute::Height, 18, "storeHoursValueLabelHeightConstraint");
    m_storeHoursView->addSubview(m_storeHoursValueLabel);

    m_phoneView = section(m_contentView);
    m_phoneViewHeightConstraint = LayoutConstraint::make(m_phoneView, LayoutAttribute::Height,
                                                         kPhoneRowHeight, "phoneViewHeightConstraint");
    auto phoneTitle = style::makeLabel("Phone", style::kBold, 13, style::grey());
    // Kept only as a subview, not as a field. layoutPage finds it again by tag 1, so no other
    // subview of m_phoneView may use that tag.
    phoneTitle->setTag(1);
    m_phoneView->addSubview(phoneTitle);
    m_phoneNumberLabel = style::makeLabel("", style::kBook, 14, style::darkGrey());
    m_phoneView->addSubview(m_phoneNumberLabel);
    m_callStoreButton = linkButton("CALL");
    m_callStoreButton->setContentHorizontalAlignment(platform::ContentHorizontalAlignment::Right);
    onTap(m_callStoreButton, self, &HVPreorderDetailsVC_iphone::onCallStoreAction);
    m_phoneView->addSubview(m_callStoreButton);
    m_directionsButton = linkButton("GET DIRECTIONS");
    m_directionsButton->setBackgroundColor(platform::Color::whiteColor());
    onTap(m_directionsButton, self, &HVPreorderDetailsVC_iphone::handleDirectionsButton);
    // Added straight to the content view, under the phone row; layoutPage shows it only while the
    // store header has height.
    m_contentView->addSubview(m_directionsButton);

    // Delivery.
    m_personAddressView = section(m_contentView);
    m_personAddressViewHeightConstraint = LayoutConstraint::make(m_personAddressView, LayoutAttribute::Height,
                                                                 44, "personAddressViewHeightConstraint");
    m_personAddressTitleLabel = style::makeLabel("", style::kBold, 13, style::grey());
    m_personAddressTitleLabelHeightConstraint = LayoutConstraint::make(
        m_personAddressTitleLabel, LayoutAttribute::Height, 18, "personAddressTitleLabelHeightConstraint");
    m_personAddressView->addSubview(m_personAddressTitleLabel);
    m_personAddressValueLabel = style::makeLabel("", style::kBook, 13, style::darkGrey());
    m_personAddressValueLabel->setNumberOfLines(0);
    m_personAddressValueLabelHeightConstraint = LayoutConstraint::make(
        m_personAddressValueLabel, LayoutAttribute::Height, 18, "personAddressValueLabelHeightConstraint");
    m_personAddressView->addSubview(m_personAddressValueLabel);

    m_changeOrderView = section(m_contentView);
    m_changeOrderViewHeightConstraint = LayoutConstraint::make(
        m_changeOrderView, LayoutAttribute::Height, kChangeOrderHeight, "changeOrderViewHeightConstraint");
    // With kCustomerServiceDisplay the text reads "Need to change your order? Call Customer
    // Service at 1-800-555-0199.", on up to two lines.
    m_changeOrderNumberLabel = style::makeLabel(
        std::string("Need to change your order? Call Customer Service at ") + kCustomerServiceDisplay + ".",
        style::kBook, 13, style::darkGrey());
    m_changeOrderNumberLabel->setNumberOfLines(2);
    m_changeOrderView->addSubview(m_changeOrderNumberLabel);
    // An untitled button covering the whole section, so a tap anywhere on it runs
    // onChangeOrderAction.
    m_changeOrderButton = std::make_shared<platform::Button>();
    onTap(m_changeOrderButton, self, &HVPreorderDetailsVC_iphone::onChangeOrderAction);
    m_changeOrderView->addSubview(m_changeOrderButton);

    // Legal text.
    m_legalView = std::make_shared<platform::View>();
    m_contentView->addSubview(m_legalView);
    m_legalLabel = style::makeLabel("", style::kBook, 11, style::grey());
    m_legalLabel->setNumberOfLines(0);
    // Starts at 40. layoutPage sizes the label, and so the bottom of the page, only from this
    // constant, not from the text.
    m_legalLabelHeightConstraint =
        LayoutConstraint::make(m_legalLabel, LayoutAttribute::Height, 40, "legalLabelHeightConstraint");
    m_legalView->addSubview(m_legalLabel);
}

void HVPreorderDetailsVC_iphone::layoutPage() {
    // Before buildViews has run there is nothing to place, so an early layout pass does nothing.
    if (!m_contentView)
        return;
    // Everything is positioned from this width, and the scroll view fills the whole root.
    const double width = view()->bounds().width();
    const double inner = width - 2 * kMargin;
    m_scrollView->setFrame(view()->bounds());

    // Product.
    const double badgeWidth = m_daysLeftView->isHidden() ? 0 : m_daysLeftViewWidthConstraint->constant();
    const double textLeft = kMargin + kArtWidth + 12;
    const double textWidth = width - textLeft - kMargin - (badgeWidth > 0 ? badgeWidth + 6 : 0);
    m_productImageView->setFrame({kMargin, kMargin, kArtWidth, kArtHeight});
    m_daysLeftView->setFrame({width - kMargin - badgeWidth, kMargin, badgeWidth, 48});
    m_daysLeftLabel->setFrame({0, 0, badgeWidth, 34});
    m_daysLeftCaption->setFrame({0, 34, badgeWidth, 12});
    // Rows stack down the text column. With the title at 22, they start at title 16, platform 40,
    // price 59, status 81 and button 106, ending at y = 138.
    double y = kMargin;
    m_titleLabel->setFrame({textLeft, y, textWidth, m_titleLabelHeightConstraint->constant()});
    y += m_titleLabelHeightConstraint->constant() + 2;
    // Rows under the title run to the right margin, without the badge's share taken off.
    const double fullText = width - textLeft - kMargin;
    m_platformLabel->setFrame({textLeft, y, fullText, 17});
    y += 19;
    m_originalPriceLabel->setFrame({textLeft, y, fullText, 20});
    // The tap area is the price text plus 10 points, never wider than the column; with text 60
    // wide it is 70.
    m_priceButton->setFrame(
        {textLeft, y, std::min(fullText, style::textWidth(*m_originalPriceLabel) + 10), 20});
    y += 22;
    m_statusLabel->setFrame({textLeft, y, fullText, 17});
    y += 25;
    m_viewProductButton->setFrame({textLeft, y, fullText, 32});
    y += 32;
    // The art ends at 122 and the text at 138 in the example above, so the section is 138 + 16 =
    // 154 tall. A short text column falls back to the art's height.
    const double productHeight = std::max(kMargin + kArtHeight, y) + kMargin;
    m_productView->setFrame({0, 0, width, productHeight});
    double top = productHeight + kGap;

    // Dates.
    m_reservedDateLabel->setFrame({kMargin, 12, inner, 18});
    const double releaseHeight = m_releaseDateLabelHeightConstraint->constant();
    m_releaseDateLabel->setFrame({kMargin, 32, inner, releaseHeight});
    const double calendarHeight = m_calendarViewHeightConstraint->constant();
    const double calendarTop = 32 + releaseHeight + 2;
    m_calendarView->setFrame({0, calendarTop, width, calendarHeight});
    m_calendarButton->setFrame({kMargin, 0, inner, kCalendarRowHeight});
    const double datesHeight = calendarTop + calendarHeight + (calendarHeight > 0 ? 0 : 10);
    m_datesView->setFrame({0, top, width, datesHeight});
    top += datesHeight + kGap;

    // Balance.
    m_balanceView->setFrame({0, top, width, kBalanceHeight});
    m_balancePaidTitleLabel->setFrame({kMargin, 10, inner / 2, 20});
    m_balancePaidValueLabel->setFrame({width / 2, 10, inner / 2, 20});
    m_balanceDueTitleLabel->setFrame({kMargin, 34, inner / 2, 20});
    m_balanceDueValueLabel->setFrame({width / 2, 34, inner / 2, 20});
    m_paidInFullView->setFrame({0, 0, width, kBalanceHeight});
    m_paidInFullLabel->setFrame({kMargin, 6, inner, kBalanceHeight - 12});
    top += kBalanceHeight + kGap;

    // Store.
    const double storeHeight = m_storeViewHeightConstraint->constant();
    m_storeView->setFrame({0, top, width, storeHeight});
    // The pin sits in a 24-point column starting 4 points left of the margin, and the title begins
    // 2 points after it.
    m_storePinImageView->setFrame({kMargin - 4, 0, 24, storeHeight});
    m_storeTitleLabel->setFrame({kMargin + 26, 0, inner - 26, storeHeight});
    top += storeHeight;
    const double mapHeight = m_storeMapViewHeightConstraint->constant();
    m_storeMapView->setFrame({0, top, width, mapHeight});
    // The button is 100 × 26, 10 points from the right edge and 8 above the map's bottom.
    m_mapsButton->setFrame({width - 110, mapHeight - 34, 100, 26});
    top += mapHeight;
    const double valueLeft = kMargin + kTitleColumn;
    const double valueWidth = width - valueLeft - kMargin;
    const double addressHeight = m_storeAddressViewHeightConstraint->constant();
    m_storeAddressView->setFrame({0, top, width, addressHeight});
    m_storeAddressTitleLabel->setFrame(
        {kMargin, 10, kTitleColumn - 8, m_storeAddressTitleLabelHeightConstraint->constant()});
    m_storeAddressValueLabel->setFrame(
        {valueLeft, 10, valueWidth, m_storeAddressValueLabelHeightConstraint->constant()});
    top += addressHeight + (addressHeight > 0 ? 1 : 0);
    const double hoursHeight = m_storeHoursViewHeightConstraint->constant();
    m_storeHoursView->setFrame({0, top, width, hoursHeight});
    m_storeHoursTitleLabel->setFrame({kMargin, 5, kTitleColumn - 8, 18});
    m_storeHoursValueLabel->setFrame(
        {valueLeft, 5, valueWidth, m_storeHoursValueLabelHeightConstraint->constant()});
    top += hoursHeight + (hoursHeight > 0 ? 1 : 0);
    const double phoneHeight = m_phoneViewHeightConstraint->constant();
    m_phoneView->setFrame({0, top, width, phoneHeight});
    if (auto phoneTitle = m_phoneView->viewWithTag(1))
        phoneTitle->setFrame({kMargin, 0, kTitleColumn - 8, phoneHeight});
    // The number stops 60 points short so the 60-wide CALL button fits at the right edge.
    m_phoneNumberLabel->setFrame({valueLeft, 0, valueWidth - 60, phoneHeight});
    m_callStoreButton->setFrame({width - kMargin - 60, 0, 60, phoneHeight});
    top += phoneHeight + (phoneHeight > 0 ? 1 : 0);
    // The directions button exists only with the store header. A 0 store header gives it a 0
    // frame, hides it and drops the gap after it.
    const double directionsHeight = storeHeight > 0 ? kDirectionsHeight : 0;
    m_directionsButton->setFrame({0, top, width, directionsHeight});
    m_directionsButton->setHidden(directionsHeight <= 0);
    top += directionsHeight + (directionsHeight > 0 ? kGap : 0);

    // Delivery and the customer-service contact.
    const double personHeight = m_personAddressViewHeightConstraint->constant();
    m_personAddressView->setFrame({0, top, width, personHeight});
    m_personAddressTitleLabel->setFrame(
        {kMargin, 10, kTitleColumn - 8, m_personAddressTitleLabelHeightConstraint->constant()});
    m_personAddressValueLabel->setFrame(
        {valueLeft, 10, valueWidth, m_personAddressValueLabelHeightConstraint->constant()});
    top += personHeight + (personHeight > 0 ? 1 : 0);
    const double changeHeight = m_changeOrderViewHeightConstraint->constant();
    m_changeOrderView->setFrame({0, top, width, changeHeight});
    m_changeOrderNumberLabel->setFrame({kMargin, 0, inner, changeHeight});
    m_changeOrderButton->setFrame({0, 0, width, changeHeight});
    top += changeHeight + (changeHeight > 0 ? kGap : 0);

    // Legal text.
    const double legalHeight = m_legalLabelHeightConstraint->constant();
    m_legalView->setFrame({0, top, width, legalHeight + 24});
    m_legalLabel->setFrame({kMargin, 8, inner, legalHeight});
    top += legalHeight + 24;

    // The content and the scroll range end at the summed height, so collapsing a section shortens
    // the page, but only once layoutPage runs again after its constant changes.
    m_contentView->setFrame({0, 0, width, top});
    m_scrollView->setContentSize({width, top});
}
