/*
 * Fills one pre-order's detail page and answers its buttons. viewDidLoad calls fill when a
 * pre-order is already set; fill writes the status, art, countdown, title, price and dates, then
 * goes to either fillStorePickup or fillDelivery. Each of those two fills its own sections and
 * collapses the other's by setting height constraints to 0, and fill then measures the legal text
 * and asks for layout. The product button fetches the product and pushes its page, the calendar
 * button asks for calendar access and saves an all-day event on the main run loop, and the call,
 * maps, directions and customer-service buttons go through askHandOff. askHandOff shows a Yes/No
 * alert with a tag, and alertViewDidDismissWithButtonIndex acts on that tag.
 */
#include "collection/HVPreorderDetailsVC_iphone.h"

#include "collection/HVCollectionStyle.h"
#include "collection/HVPreorderStatuses.h"

#include "core/model/Preorder.h"
#include "core/model/Product.h"
#include "core/model/Store.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVNumberFormatterUtils.h"
#include "core/util/HVUtils.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shop/HVProductDetailVC_iphone.h"
#include "stores/views/HVAnnotationView.h"
#include "stores/views/HVMapAnnotation.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/EventStore.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AnnotationView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>

namespace style = collectionstyle;

namespace {

// Upper bound, in points, on the measured height of the title and of the release date label.
constexpr double kTitleMaximum = 44;

// Where the store is on the map: a coordinate in range, and not the empty (0, 0) that a store
// answer without a "GeoCode" reads as.
std::optional<platform::Coordinate> storePosition(const Store& store) {
    // A NaN coordinate fails every comparison, so it is rejected here too; (91, 10) is out of
    // range, and exactly (0, 0) is rejected by the next check.
    const GeoCoordinate geoCode = store.getGeoCode();
    if (!(geoCode.latitude >= -90 && geoCode.latitude <= 90 && geoCode.longitude >= -180 &&
          geoCode.longitude <= 180))
        return std::nullopt;
    if (geoCode.latitude == 0 && geoCode.longitude == 0)
        return std::nullopt;
    return platform::Coordinate{geoCode.latitude, geoCode.longitude};
}

// The customer's home store has this store number.
bool isHomeStore(const std::string& storeId) {
    // Compares the pin image chosen for this store number with the home store image.
    return HVMapAnnotation::imageNameForStoreNumber(storeId) == HVMapAnnotation::kHomeStoreImage;
}

// Gives null when there is no key window or no root controller; this is the view that the product
// loading overlay covers.
platform::View* keyRootView() {
    platform::Window* window = platform::Window::keyWindow();
    if (!window)
        return nullptr;
    auto root = platform::ViewController::rootViewController(*window);
    return root ? root->view().get() : nullptr;
}

std::string currency(Money amount) {
    return HVNumberFormatterUtils::getFormattedCurrencyStringFromNumber(amount);
}

} // namespace

std::shared_ptr<HVPreorderDetailsVC_iphone> HVPreorderDetailsVC_iphone::create() {
    return std::make_shared<HVPreorderDetailsVC_iphone>();
}

// Statuses start as an empty JSON array; fill replaces them with the stored list each time it
// runs.
HVPreorderDetailsVC_iphone::HVPreorderDetailsVC_iphone()
    : m_preordersStatuses(std::make_unique<platform::Json>(platform::Json::array())) {}

HVPreorderDetailsVC_iphone::~HVPreorderDetailsVC_iphone() = default;

void HVPreorderDetailsVC_iphone::loadView() {
    buildViews();
}

void HVPreorderDetailsVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle(kTitle);
    navigationItem().setTitle(kTitle);
    // fill dereferences the pre-order, so it runs only when one was set before the view loaded.
    if (m_selectedPreorder)
        fill();
}

void HVPreorderDetailsVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutPage();
}

// Gives no date when there is no pre-order or when its release string does not parse with
// kReleaseDateFormat; both the release row and the calendar action depend on this.
std::optional<platform::Date> HVPreorderDetailsVC_iphone::releaseDate() const {
    if (!m_selectedPreorder)
        return std::nullopt;
    return platform::DateFormatter(kReleaseDateFormat)
        .dateFromString(m_selectedPreorder->releaseDateString());
}

void HVPreorderDetailsVC_iphone::fill() {
    const Preorder& preorder = *m_selectedPreorder;
    *m_preordersStatuses = HVPreorderStatuses::stored();
    const auto status = HVPreorderStatuses::match(*m_preordersStatuses, preorder.status());
    // When the status matches none of the stored ones, the label is empty and dark grey.
    m_statusLabel->setText(status ? status->label : std::string());
    m_statusLabel->setTextColor(status ? status->color : style::darkGrey());

    // When existingInstance gives no facade, the box art is skipped and no facade is made here.
    if (auto facade = ServiceFacade::existingInstance())
        facade->loadImageFromURL(preorder.boxArtURL(), m_productImageView);

    if (preorder.showCountDownTimer()) {
        m_daysLeftView->setHidden(false);
        char digits[32];
        // Two digits at least: 5 days shows as "05", and 123 stays "123".
        std::snprintf(digits, sizeof digits, "%02lld", static_cast<long long>(preorder.daysLeft()));
        m_daysLeftLabel->setText(digits);
        m_daysLeftLabel->setTextColor(status ? status->color : style::darkGrey());
    } else {
        m_daysLeftView->setHidden(true);
        // A zero width lets the views beside the countdown take its space.
        m_daysLeftViewWidthConstraint->setConstant(0);
    }

    // Widths are final from here on, for the heights measured below.
    layoutPage();

    const std::string& title = preorder.title();
    // Trims blanks and line breaks at both ends, so "  Halo \n" shows as "Halo", and a title of
    // only blanks shows as empty.
    const auto first = title.find_first_not_of(" \t\r\n");
    const auto last = title.find_last_not_of(" \t\r\n");
    m_titleLabel->setText(first == std::string::npos ? std::string() : title.substr(first, last - first + 1));
    // Measured height + 5, capped at 44, plus 1: a 20-point title gets 26, and a 60-point one gets
    // 45.
    m_titleLabelHeightConstraint->setConstant(std::min(style::textHeight(*m_titleLabel) + 5, kTitleMaximum) +
                                              1);
    m_platformLabel->setText(preorder.platform());
    m_originalPriceLabel->setText(currency(preorder.orginalPriceNumber()) + "*");
    // The asterisk added after the price is the one that gets styled.
    style::markFirstAsterisk(*m_originalPriceLabel);
    m_reservedDateLabel->setText("Pre-ordered " + preorder.reservedDateString());

    if (preorder.showReleaseDate()) {
        m_releaseDateLabel->setText("Release Date " + preorder.releaseDateString());
        // Same cap as the title, without the extra 5: min(height, 44) + 1.
        m_releaseDateLabelHeightConstraint->setConstant(
            std::min(style::textHeight(*m_releaseDateLabel), kTitleMaximum) + 1);
        // A past release has nothing to remind of; a date that does not read gives no event either.
        const auto release = releaseDate();
        if (!release || platform::Date::now() > *release)
            m_calendarViewHeightConstraint->setConstant(0);
    } else {
        m_releaseDateLabel->setText("");
        m_releaseDateLabelHeightConstraint->setConstant(0);
        m_calendarViewHeightConstraint->setConstant(0);
    }

    // Exactly one of the two branches fills its sections and collapses the other's.
    if (preorder.storePickup())
        fillStorePickup();
    else
        fillDelivery();
    // Measured only after the branch has set the legal text, which differs between pickup and
    // delivery.
    m_legalLabelHeightConstraint->setConstant(style::textHeight(*m_legalLabel) + 1);
    // The constraint constants set above take effect on the next layout pass.
    view()->setNeedsLayout();
}

void HVPreorderDetailsVC_iphone::fillStorePickup() {
    const Preorder& preorder = *m_selectedPreorder;
    if (!preorder.paidInFull()) {
        m_paidInFullView->setHidden(true);
        m_balanceDueValueLabel->setText(currency(preorder.balanceDueNumber()));
        m_balanceDueValueLabel->setTextColor(style::red());
        m_balancePaidValueLabel->setText(currency(preorder.balancePaidNumber()));
        // Adds an asterisk to the title's current text, and markFirstAsterisk styles the first one
        // it finds.
        m_balanceDueTitleLabel->setText(m_balanceDueTitleLabel->text() + "*");
        style::markFirstAsterisk(*m_balanceDueTitleLabel);
    } else {
        m_paidInFullView->setHidden(false);
        m_paidInFullLabel->setText("My Balance: Paid in full");
        m_paidInFullLabel->setAttributedText(
            style::markedText(*m_paidInFullLabel, "Paid in full", style::rgb(82, 205, 44)));
    }
    m_legalLabel->setText(kPickupLegalText);

    // Without a store, an empty Store fills the labels, and storePosition then decides whether a
    // pin is placed.
    const auto store = preorder.store() ? preorder.store() : std::make_shared<Store>();
    m_storeTitleLabel->setText(store->getMall());
    m_storeAddressTitleLabel->setText("Location");
    std::string address = store->getFormatedAddress();
    // Upper-cases byte by byte; the unsigned char cast keeps toupper's argument valid for bytes
    // above 127.
    for (char& c : address)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    m_storeAddressValueLabel->setText(address);
    m_storeAddressTitleLabelHeightConstraint->setConstant(style::textHeight(*m_storeAddressTitleLabel) + 1);
    m_storeAddressValueLabelHeightConstraint->setConstant(style::textHeight(*m_storeAddressValueLabel) + 1);
    // The taller of the two labels plus 21: a title 18 high and a value 40 high make the section
    // 61.
    m_storeAddressViewHeightConstraint->setConstant(
        std::max(m_storeAddressTitleLabelHeightConstraint->constant(),
                 m_storeAddressValueLabelHeightConstraint->constant()) +
        21);

    // The region and pin are set only for a usable position; otherwise the map keeps its default.
    if (const auto position = storePosition(*store)) {
        m_storeMapView->setRegion(platform::regionMakeWithDistance(*position, kRegionMeters, kRegionMeters),
                                  false);
        // The store number rides along so the pin's view can tell the home store.
        auto pin =
            HVMapAnnotation::initWithTitle(store->getMall(), {position->latitude, position->longitude});
        pin->setStoreIdString(store->storeId());
        m_storeMapView->addAnnotation(pin);
    }
    // The home image is chosen from the store number alone, whether or not a pin was placed.
    if (isHomeStore(store->storeId()))
        if (auto home = platform::Image::imageNamed(HVMapAnnotation::kHomeStoreImage))
            m_storePinImageView->setImage(home);

    const auto& hours = store->getHoursStrings();
    if (!hours.empty()) {
        std::string text;
        // Joins the lines with line breaks: ["Mon 10-9", "Tue 10-9"] becomes two lines, and the
        // section is 10 points taller than the label.
        for (const auto& line : hours)
            text += (text.empty() ? "" : "\n") + line;
        m_storeHoursValueLabel->setText(text);
        m_storeHoursValueLabelHeightConstraint->setConstant(style::textHeight(*m_storeHoursValueLabel) + 1);
        m_storeHoursViewHeightConstraint->setConstant(m_storeHoursValueLabelHeightConstraint->constant() +
                                                      10);
    } else {
        m_storeHoursViewHeightConstraint->setConstant(0);
    }
    m_phoneNumberLabel->setText(HVUtils::formatPhoneNumber(store->getPhoneNumber()));
    // Collapses the change-order and delivery address sections, which only delivery shows.
    m_changeOrderViewHeightConstraint->setConstant(0);
    m_personAddressViewHeightConstraint->setConstant(0);
}

void HVPreorderDetailsVC_iphone::fillDelivery() {
    const Preorder& preorder = *m_selectedPreorder;
    // In delivery this view always shows and carries the balance text, whether or not the balance
    // is paid.
    m_paidInFullView->setHidden(false);
    if (!preorder.paidInFull()) {
        const std::string amount = currency(preorder.balanceDueNumber());
        // Reads as "My Balance*: <amount>", a line break and the charge note; the amount is marked
        // red first.
        m_paidInFullLabel->setText("My Balance*: " + amount + "\n" + kChargeNote);
        auto text = style::markedText(*m_paidInFullLabel, amount, style::red());
        // rfind finds the note at the end; when it is not found, no note style is added.
        const auto note = m_paidInFullLabel->text().rfind(kChargeNote);
        if (note != std::string::npos)
            text.addAttributes({note, std::string(kChargeNote).size()},
                               platform::Font::fontWithName(style::kBook, 13), style::rgb(125, 117, 114));
        m_paidInFullLabel->setAttributedText(text);
    } else {
        m_paidInFullLabel->setText("My Balance: Paid in full");
        m_paidInFullLabel->setAttributedText(
            style::markedText(*m_paidInFullLabel, "Paid in full", style::rgb(0, 230, 54)));
    }
    m_legalLabel->setText(kDeliveryLegalText);
    m_personAddressTitleLabel->setText("Delivery");
    m_personAddressValueLabel->setText(preorder.userAddressString());

    // Collapses every store section, so only the delivery address remains.
    m_storeMapView->setHidden(true);
    m_storeMapViewHeightConstraint->setConstant(0);
    m_storeViewHeightConstraint->setConstant(0);
    m_storeHoursViewHeightConstraint->setConstant(0);
    m_storeHoursValueLabelHeightConstraint->setConstant(0);
    m_storeAddressViewHeightConstraint->setConstant(0);
    m_phoneViewHeightConstraint->setConstant(0);

    // The customer service number inside the label is marked red.
    m_changeOrderNumberLabel->setAttributedText(
        style::markedText(*m_changeOrderNumberLabel, kCustomerServiceDisplay, style::red()));
    m_personAddressTitleLabelHeightConstraint->setConstant(style::textHeight(*m_personAddressTitleLabel) + 1);
    m_personAddressValueLabelHeightConstraint->setConstant(style::textHeight(*m_personAddressValueLabel) + 1);
    // Same rule as the store address: the taller label plus 21.
    m_personAddressViewHeightConstraint->setConstant(
        std::max(m_personAddressTitleLabelHeightConstraint->constant(),
                 m_personAddressValueLabelHeightConstraint->constant()) +
        21);
}

void HVPreorderDetailsVC_iphone::onViewProductAction() {
    // Does nothing without a pre-order or while a fetch is still running, so repeated taps send
    // one request.
    if (!m_selectedPreorder || m_fetchingProduct)
        return;
    // The page is made before the request, so when the storyboard has none, no request is sent.
    auto page = HVUtilsUI::getMainStoryboard().instantiateViewControllerWithIdentifier(
        HVProductDetailVC_iphone::kIdentifier);
    if (!page)
        return;
    // Cleared in both callbacks, and only when the screen still exists.
    m_fetchingProduct = true;
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(keyRootView());
    // A weak reference, so a pending request does not keep the screen alive; once the screen is
    // gone, only the overlay is removed.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    ServiceFacade::sharedInstance()->getProduct(
        m_selectedPreorder->productID(),
        [weak, page](const std::shared_ptr<Product>& product, const platform::HttpResponse&) {
            // The overlay is removed before the screen is checked, so it also goes away when the
            // screen is gone.
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            auto self = std::static_pointer_cast<HVPreorderDetailsVC_iphone>(weak.lock());
            if (!self)
                return;
            self->m_fetchingProduct = false;
            // The product is handed over only when the page is the product detail class; the page
            // is pushed only when there is a navigation controller.
            if (auto productPage = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(page))
                productPage->setProduct(product);
            if (auto navigation = self->navigationController())
                navigation->pushViewController(page, true);
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // The failure callback moves to the main run loop before it touches the overlay and
            // the flag.
            platform::RunLoop::main().post([weak] {
                HVActivityIndicator::sharedInstance()->removeActivityIndicator();
                if (auto self = std::static_pointer_cast<HVPreorderDetailsVC_iphone>(weak.lock()))
                    self->m_fetchingProduct = false;
            });
        });
}

void HVPreorderDetailsVC_iphone::onAddToCalendarAction() {
    if (!m_selectedPreorder)
        return;
    // The overlay shows only inside a navigation controller, while its removal later is
    // unconditional.
    if (auto navigation = navigationController())
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    // A set factory supplies the event store; otherwise a new one is made. It is captured in the
    // callback, so it lives until the answer.
    auto store = m_eventStoreFactory ? m_eventStoreFactory() : std::make_shared<platform::EventStore>();
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    store->requestAccessToEvents([weak, store](bool granted, std::optional<platform::CalendarError>) {
        // The calendar answers on its own queue; the event, the overlay and the alert belong to the main one.
        platform::RunLoop::main().post([weak, store, granted] {
            if (auto self = std::static_pointer_cast<HVPreorderDetailsVC_iphone>(weak.lock()))
                self->calendarAccessAnswered(granted, store);
            else
                HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        });
    });
}

void HVPreorderDetailsVC_iphone::calendarAccessAnswered(bool granted,
                                                        const std::shared_ptr<platform::EventStore>& store) {
    // The overlay is removed first, on every path, before any alert.
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    auto self = std::static_pointer_cast<HVPreorderDetailsVC_iphone>(shared_from_this());
    if (!granted) {
        platform::AlertView::create("Error",
                                    "This app does not have permission to add events to your calendar.",
                                    std::weak_ptr<platform::AlertViewDelegate>(self), "OK")
            ->show();
        return;
    }
    // Without a day to put it on there is no event to make.
    const auto release = releaseDate();
    // An unreadable release date ends here, with no event and no alert.
    if (!release)
        return;
    // An all-day event that starts and ends on the release date, titled "<title> Release".
    platform::CalendarEvent event;
    event.title = m_selectedPreorder->title() + " Release";
    event.startDate = *release;
    event.endDate = *release;
    event.allDay = true;
    // An error from saving shows its description; with no error, the success alert follows.
    if (const auto error = store->saveEvent(event)) {
        platform::AlertView::create("Error", error->localizedDescription,
                                    std::weak_ptr<platform::AlertViewDelegate>(self), "OK")
            ->show();
        return;
    }
    platform::AlertView::create("Success!", event.title + " has been added to your calendar.",
                                std::weak_ptr<platform::AlertViewDelegate>(self), "OK")
        ->show();
}

void HVPreorderDetailsVC_iphone::onScrollToBottomAction() {
    // When the legal section's bottom is at or below the visible bottom, this scrolls so that the
    // two line up: legal bottom 1200, view 500 and offset 300 give a visible bottom of 800, so the
    // offset becomes 700.
    const double legalBottom = m_legalView->frame().maxY();
    const double visibleBottom = m_scrollView->bounds().height() + m_scrollView->contentOffset().y;
    if (legalBottom >= visibleBottom)
        m_scrollView->setContentOffset({0, legalBottom - m_scrollView->bounds().height()}, true);
}

void HVPreorderDetailsVC_iphone::askHandOff(int tag, const std::string& title, const std::string& message) {
    // Only one hand-off alert at a time; the flag is cleared when an alert is dismissed.
    if (m_modalShowing)
        return;
    m_modalShowing = true;
    auto self = std::static_pointer_cast<HVPreorderDetailsVC_iphone>(shared_from_this());
    auto alert = platform::AlertView::create(title, message, std::weak_ptr<platform::AlertViewDelegate>(self),
                                             "No", {"Yes"});
    alert->setTag(tag);
    alert->show();
}

void HVPreorderDetailsVC_iphone::onCallStoreAction() {
    // Nothing is asked without a store, because the number comes from it.
    if (!m_selectedPreorder || !m_selectedPreorder->store())
        return;
    askHandOff(kCallStoreTag, "Call Store?",
               HVUtils::formatPhoneNumber(m_selectedPreorder->store()->getPhoneNumber()));
}

void HVPreorderDetailsVC_iphone::onChangeOrderAction() {
    askHandOff(kCustomerServiceTag, "Call Customer Service?", kCustomerServiceDisplay);
}

void HVPreorderDetailsVC_iphone::handleDirectionsButton() {
    // Records the tap under this fixed event name before asking.
    TouchEventManager::trackTouchEvent("-[HVPreorderDetailsVC_iphone handleDirectionsButton:]");
    askHandOff(kDirectionsTag, "", "Get Directions?");
}

void HVPreorderDetailsVC_iphone::onLaunchMapButton() {
    TouchEventManager::trackTouchEvent("-[HVPreorderDetailsVC_iphone onLaunchMapButton:]");
    askHandOff(kMapsTag, "", "Open in Maps?");
}

void HVPreorderDetailsVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView& alert,
                                                                    int buttonIndex) {
    // Cleared before any check, so a cancelled alert also lets the next one show.
    m_modalShowing = false;
    // Cancel and negative indexes do nothing.
    if (buttonIndex == alert.cancelButtonIndex() || buttonIndex < 0)
        return;
    // The store is read when the alert is answered, not when it was asked.
    const auto store = m_selectedPreorder ? m_selectedPreorder->store() : nullptr;
    switch (alert.tag()) {
    case kCallStoreTag:
        // The helper dials and records the call once.
        if (store)
            HVUtilsUI::launchPhoneUIWithNumber(*store);
        break;
    case kCustomerServiceTag:
        platform::URLOpener::shared().openURL(std::string("tel://") + kCustomerServiceDial);
        break;
    case kDirectionsTag:
        // The Maps helpers record the directions event themselves, once.
        if (store && storePosition(*store))
            HVUtilsUI::launchMapsWithCoordinate(*store);
        break;
    case kMapsTag:
        if (store && storePosition(*store))
            HVUtilsUI::launchMapsWithOutDirectionsWithCoordinate(*store);
        break;
    default:
        break;
    }
}

std::shared_ptr<platform::AnnotationView> HVPreorderDetailsVC_iphone::mapViewViewForAnnotation(
    platform::MapView& map, const std::shared_ptr<platform::Annotation>& annotation) {
    // Anything that is not an HVMapAnnotation gets null from here.
    auto pin = std::dynamic_pointer_cast<HVMapAnnotation>(annotation);
    if (!pin)
        return nullptr;
    auto pinView = map.dequeueReusableAnnotationViewWithIdentifier(HVMapAnnotation::kReuseIdentifier);
    // With no reusable view, the pin makes its own view; a reused view gets the pin and the image
    // for its store number, and keeps its old image when that name does not resolve.
    if (!pinView)
        return pin->annotationView();
    pinView->setAnnotation(annotation);
    if (auto image =
            platform::Image::imageNamed(HVMapAnnotation::imageNameForStoreNumber(pin->storeIdString())))
        pinView->setImage(image);
    return pinView;
}
