/*
 * Declares the pre-order details controller, which also serves as the delegate of its own store
 * map and of its hand-off alerts. A caller hands it a Preorder through loadPreorder. buildViews
 * creates every section in code and binds each button to one of the action methods. layoutPage
 * stacks the sections by reading the constants of their height and width constraints, so a section
 * collapses by setting its constant to zero rather than by being removed. askHandOff takes one of
 * the k…Tag values, which is how the single dismissal callback tells the four questions apart, and
 * the public accessors expose the views and constraints so their state can be checked from
 * outside.
 */
#pragma once
// One pre-order in full ("Preorders~iphone"/"HVPreorderDetailsVC_iphone", the destination of the list's
// "Preorders Details" segue): box art, title, platform, base price, status and days-left badge; the
// reservation and release dates with a row that adds the release day to the calendar (collapsed for
// a past release and for a date that cannot be read); what is paid and what is due; then either the
// pick-up store (name, map with its pin, address, hours, telephone, directions) or the delivery
// address with the customer-service contact. "View product" fetches the product and pushes its page.
// The call, directions and Maps hand-offs each ask first; while one question is up the others wait.
#include "platform/ui/AlertView.h"
#include "platform/ui/MapView.h"
#include "platform/ui/ViewController.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class EventStore;
class ImageView;
class Label;
class LayoutConstraint;
class ScrollView;
class View;
} // namespace platform
class Preorder;

class HVPreorderDetailsVC_iphone : public platform::ViewController,
                                   public platform::MapViewDelegate,
                                   public platform::AlertViewDelegate {
public:
    // The storyboard and scene names by which this screen is looked up; kTitle holds its heading
    // text.
    static constexpr const char* kStoryboard = "Preorders~iphone";
    static constexpr const char* kSceneName = "HVPreorderDetailsVC_iphone";
    static constexpr const char* kTitle = "PRE-ORDERS";
    // askHandOff takes one of these four tags, and the dismissal is told apart by it, so the
    // values must stay distinct from one another.
    static constexpr int kCallStoreTag = 1001;
    static constexpr int kCustomerServiceTag = 1002;
    static constexpr int kDirectionsTag = 1003;
    static constexpr int kMapsTag = 1004;
    // The retailer's customer service, as shown and as dialled.
    static constexpr const char* kCustomerServiceDisplay = "1-800-555-0199";
    // The same number as kCustomerServiceDisplay with the dashes taken out, ready to dial; change
    // both together.
    static constexpr const char* kCustomerServiceDial = "18005550199";
    // The pattern releaseDate() reads with: month, day and year separated by slashes, so the
    // release text has to come in that order.
    static constexpr const char* kReleaseDateFormat = "MM/dd/yyy";
    // Three notes for store pick-up, the last about holding the product. kDeliveryLegalText is the
    // same text without that note. Lines are split by \n, and layoutPage sizes the legal label
    // only from its height constraint, which starts at 40.
    static constexpr const char* kPickupLegalText = "*Taxes and shipping not included in price\n*The price "
                                                    "is subject to change without notice\n*The store "
                                                    "will only hold product for 48hrs after release";
    static constexpr const char* kDeliveryLegalText =
        "*Taxes and shipping not included in price\n*The price is subject to change without notice";
    static constexpr const char* kChargeNote = "*Will be charged once item is shipped";
    // These are the expanded sizes of the rows that can collapse. layoutPage reads sizes only from
    // the constraints, so reopening a row means restoring its constant to one of these.
    // kCalendarRowHeight is also the fixed height of the calendar button, which the clipped row
    // hides when its constant is 0.
    static constexpr double kCalendarRowHeight = 44;
    static constexpr double kMapHeight = 150;
    static constexpr double kStoreHeaderHeight = 44;
    static constexpr double kPhoneRowHeight = 44;
    static constexpr double kChangeOrderHeight = 64;
    // The starting width of the days-left badge; layoutPage treats the badge as 0 wide while it is
    // hidden, whatever the constraint holds.
    static constexpr double kBadgeWidth = 57;
    static constexpr double kRegionMeters = 500;

    // buildViews calls shared_from_this and binds buttons through weak pointers, so the controller
    // has to be owned by a shared_ptr; this returns one.
    static std::shared_ptr<HVPreorderDetailsVC_iphone> create();
    HVPreorderDetailsVC_iphone();
    ~HVPreorderDetailsVC_iphone() override;
    std::string className() const override { return "HVPreorderDetailsVC_iphone"; }

    // Only keeps the pointer; no label changes here, so the screen shows this pre-order only once
    // it is filled.
    void loadPreorder(const std::shared_ptr<Preorder>& preorder) { m_selectedPreorder = preorder; }
    const std::shared_ptr<Preorder>& selectedPreorder() const { return m_selectedPreorder; }

    // The calendar the next "add to calendar" uses (tests); a new one each time when none is set.
    void setEventStoreFactory(std::function<std::shared_ptr<platform::EventStore>()> factory) {
        m_eventStoreFactory = std::move(factory);
    }

    // Actions.
    void onViewProductAction();
    void onAddToCalendarAction();
    void onScrollToBottomAction();
    void onCallStoreAction();
    void onChangeOrderAction();
    void handleDirectionsButton();
    void onLaunchMapButton();

    // platform::MapViewDelegate.
    std::shared_ptr<platform::AnnotationView>
    mapViewViewForAnnotation(platform::MapView& map,
                             const std::shared_ptr<platform::Annotation>& annotation) override;
    // platform::AlertViewDelegate.
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

    bool modalShowing() const { return m_modalShowing; }
    // Dereferences m_preordersStatuses without a check, so it may be called only once that table
    // exists.
    const platform::Json& preordersStatuses() const { return *m_preordersStatuses; }
    // The release day read with "MM/dd/yyy", when it reads.
    std::optional<platform::Date> releaseDate() const;

    // The accessors below hand out the live views and constraints, so a caller can read, for
    // example, whether a row's height constant is 0 (collapsed) or what a label shows.
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::ImageView>& productImageView() const { return m_productImageView; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& titleLabelHeightConstraint() const {
        return m_titleLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& platformLabel() const { return m_platformLabel; }
    const std::shared_ptr<platform::View>& daysLeftView() const { return m_daysLeftView; }
    const std::shared_ptr<platform::LayoutConstraint>& daysLeftViewWidthConstraint() const {
        return m_daysLeftViewWidthConstraint;
    }
    const std::shared_ptr<platform::Label>& daysLeftLabel() const { return m_daysLeftLabel; }
    const std::shared_ptr<platform::Label>& originalPriceLabel() const { return m_originalPriceLabel; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return m_statusLabel; }
    const std::shared_ptr<platform::Label>& releaseDateLabel() const { return m_releaseDateLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& releaseDateLabelHeightConstraint() const {
        return m_releaseDateLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& reservedDateLabel() const { return m_reservedDateLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& calendarViewHeightConstraint() const {
        return m_calendarViewHeightConstraint;
    }
    const std::shared_ptr<platform::Button>& calendarButton() const { return m_calendarButton; }
    const std::shared_ptr<platform::Button>& viewProductButton() const { return m_viewProductButton; }
    const std::shared_ptr<platform::Label>& balancePaidValueLabel() const { return m_balancePaidValueLabel; }
    const std::shared_ptr<platform::Label>& balanceDueTitleLabel() const { return m_balanceDueTitleLabel; }
    const std::shared_ptr<platform::Label>& balanceDueValueLabel() const { return m_balanceDueValueLabel; }
    const std::shared_ptr<platform::View>& paidInFullView() const { return m_paidInFullView; }
    const std::shared_ptr<platform::Label>& paidInFullLabel() const { return m_paidInFullLabel; }
    const std::shared_ptr<platform::View>& legalView() const { return m_legalView; }
    const std::shared_ptr<platform::Label>& legalLabel() const { return m_legalLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& legalLabelHeightConstraint() const {
        return m_legalLabelHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& personAddressViewHeightConstraint() const {
        return m_personAddressViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& personAddressTitleLabel() const {
        return m_personAddressTitleLabel;
    }
    const std::shared_ptr<platform::Label>& personAddressValueLabel() const {
        return m_personAddressValueLabel;
    }
    const std::shared_ptr<platform::MapView>& storeMapView() const { return m_storeMapView; }
    const std::shared_ptr<platform::LayoutConstraint>& storeMapViewHeightConstraint() const {
        return m_storeMapViewHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& storeViewHeightConstraint() const {
        return m_storeViewHeightConstraint;
    }
    const std::shared_ptr<platform::ImageView>& storePinImageView() const { return m_storePinImageView; }
    const std::shared_ptr<platform::Label>& storeTitleLabel() const { return m_storeTitleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& storeAddressViewHeightConstraint() const {
        return m_storeAddressViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& storeAddressTitleLabel() const {
        return m_storeAddressTitleLabel;
    }
    const std::shared_ptr<platform::Label>& storeAddressValueLabel() const {
        return m_storeAddressValueLabel;
    }
    const std::shared_ptr<platform::LayoutConstraint>& storeHoursViewHeightConstraint() const {
        return m_storeHoursViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& storeHoursValueLabel() const { return m_storeHoursValueLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& storeHoursValueLabelHeightConstraint() const {
        return m_storeHoursValueLabelHeightConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& phoneViewHeightConstraint() const {
        return m_phoneViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& phoneNumberLabel() const { return m_phoneNumberLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& changeOrderViewHeightConstraint() const {
        return m_changeOrderViewHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& changeOrderNumberLabel() const {
        return m_changeOrderNumberLabel;
    }
    const std::shared_ptr<platform::Button>& callStoreButton() const { return m_callStoreButton; }
    const std::shared_ptr<platform::Button>& directionsButton() const { return m_directionsButton; }
    const std::shared_ptr<platform::Button>& mapsButton() const { return m_mapsButton; }
    const std::shared_ptr<platform::Button>& changeOrderButton() const { return m_changeOrderButton; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    // Creates every subview and binds the buttons; it replaces the controller's view with a new
    // root sized to the main screen.
    void buildViews();
    // Sets every frame by hand from the constraint constants and the view width, then sets the
    // scroll content size to the total height. It returns at once while the content view does not
    // yet exist.
    void layoutPage();
    void fill();
    void fillStorePickup();
    void fillDelivery();
    // Raises a question alert marked with tag, which is one of the four tag constants.
    void askHandOff(int tag, const std::string& title, const std::string& message);
    void calendarAccessAnswered(bool granted, const std::shared_ptr<platform::EventStore>& store);

    std::shared_ptr<Preorder> m_selectedPreorder;
    std::unique_ptr<platform::Json> m_preordersStatuses;
    bool m_modalShowing = false;
    bool m_fetchingProduct = false;
    // Empty unless setEventStoreFactory was called.
    std::function<std::shared_ptr<platform::EventStore>()> m_eventStoreFactory;

    // m_contentView holds every section; layoutPage gives it, and the scroll view's content size,
    // the same total height.
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::View> m_contentView;
    // Product.
    std::shared_ptr<platform::View> m_productView;
    std::shared_ptr<platform::ImageView> m_productImageView;
    std::shared_ptr<platform::Label> m_titleLabel;
    // Like every LayoutConstraint field here, layoutPage reads its constant directly to size a
    // frame.
    std::shared_ptr<platform::LayoutConstraint> m_titleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_platformLabel;
    std::shared_ptr<platform::View> m_daysLeftView;
    std::shared_ptr<platform::LayoutConstraint> m_daysLeftViewWidthConstraint;
    std::shared_ptr<platform::Label> m_daysLeftLabel;
    std::shared_ptr<platform::Label> m_daysLeftCaption;
    std::shared_ptr<platform::Label> m_originalPriceLabel;
    // An untitled button laid over the price text only.
    std::shared_ptr<platform::Button> m_priceButton;
    std::shared_ptr<platform::Label> m_statusLabel;
    std::shared_ptr<platform::Button> m_viewProductButton;
    // Dates.
    std::shared_ptr<platform::View> m_datesView;
    std::shared_ptr<platform::Label> m_reservedDateLabel;
    std::shared_ptr<platform::Label> m_releaseDateLabel;
    std::shared_ptr<platform::LayoutConstraint> m_releaseDateLabelHeightConstraint;
    // Clipped, so a 0 height constant hides the calendar button inside it.
    std::shared_ptr<platform::View> m_calendarView;
    std::shared_ptr<platform::LayoutConstraint> m_calendarViewHeightConstraint;
    std::shared_ptr<platform::Button> m_calendarButton;
    // Balance.
    std::shared_ptr<platform::View> m_balanceView;
    std::shared_ptr<platform::Label> m_balancePaidTitleLabel;
    std::shared_ptr<platform::Label> m_balancePaidValueLabel;
    std::shared_ptr<platform::Label> m_balanceDueTitleLabel;
    std::shared_ptr<platform::Label> m_balanceDueValueLabel;
    // Covers the balance rows while it is visible.
    std::shared_ptr<platform::View> m_paidInFullView;
    std::shared_ptr<platform::Label> m_paidInFullLabel;
    // Store.
    std::shared_ptr<platform::View> m_storeView;
    // When this is 0, layoutPage also hides the directions button.
    std::shared_ptr<platform::LayoutConstraint> m_storeViewHeightConstraint;
    std::shared_ptr<platform::ImageView> m_storePinImageView;
    std::shared_ptr<platform::Label> m_storeTitleLabel;
    // Added to the content view, not to m_storeView, so it collapses through its own constraint.
    std::shared_ptr<platform::MapView> m_storeMapView;
    std::shared_ptr<platform::LayoutConstraint> m_storeMapViewHeightConstraint;
    std::shared_ptr<platform::Button> m_mapsButton;
    std::shared_ptr<platform::View> m_storeAddressView;
    std::shared_ptr<platform::LayoutConstraint> m_storeAddressViewHeightConstraint;
    std::shared_ptr<platform::Label> m_storeAddressTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_storeAddressTitleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_storeAddressValueLabel;
    std::shared_ptr<platform::LayoutConstraint> m_storeAddressValueLabelHeightConstraint;
    std::shared_ptr<platform::Button> m_directionsButton;
    std::shared_ptr<platform::View> m_storeHoursView;
    std::shared_ptr<platform::LayoutConstraint> m_storeHoursViewHeightConstraint;
    std::shared_ptr<platform::Label> m_storeHoursTitleLabel;
    std::shared_ptr<platform::Label> m_storeHoursValueLabel;
    std::shared_ptr<platform::LayoutConstraint> m_storeHoursValueLabelHeightConstraint;
    std::shared_ptr<platform::View> m_phoneView;
    std::shared_ptr<platform::LayoutConstraint> m_phoneViewHeightConstraint;
    // Sized 60 points short of the value column, leaving room for m_callStoreButton.
    std::shared_ptr<platform::Label> m_phoneNumberLabel;
    std::shared_ptr<platform::Button> m_callStoreButton;
    // Delivery.
    std::shared_ptr<platform::View> m_personAddressView;
    std::shared_ptr<platform::LayoutConstraint> m_personAddressViewHeightConstraint;
    std::shared_ptr<platform::Label> m_personAddressTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_personAddressTitleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_personAddressValueLabel;
    std::shared_ptr<platform::LayoutConstraint> m_personAddressValueLabelHeightConstraint;
    // Changing the order.
    std::shared_ptr<platform::View> m_changeOrderView;
    // A 0 here removes both the row and the gap after it.
    std::shared_ptr<platform::LayoutConstraint> m_changeOrderViewHeightConstraint;
    std::shared_ptr<platform::Label> m_changeOrderNumberLabel;
    std::shared_ptr<platform::Button> m_changeOrderButton;
    // Legal text.
    std::shared_ptr<platform::View> m_legalView;
    std::shared_ptr<platform::Label> m_legalLabel;
    std::shared_ptr<platform::LayoutConstraint> m_legalLabelHeightConstraint;
};
