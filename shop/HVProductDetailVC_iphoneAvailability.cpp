// The product page's availability and pick-up: the home-store panel (a spinner while the page asks
// whether the home store can hold the product, then a mark for New and one for Pre-Owned, or a line
// saying it cannot), the nearby row that opens the pick-up store list, the hold choice sheet, and the
// blurred backdrop the page lays under its sheets.
#include "shop/HVProductDetailVC_iphone.h"

#include "shell/HVStoreListLinking.h"
#include "shop/HVHOPSVC_iphone.h"

#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/Product.h"
#include "core/model/ProductVariant.h"
#include "core/model/Store.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/LocationService.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

using platform::Rect;
using platform::View;

namespace {

// Builds and runs the product page's in-store availability. buildAvailabilityViews lays out the
// home-store panel and the nearby row; setUpAvailability then asks the location service for a
// position unless the product is online-only and, when there is a home store, spins the loading
// cover while checkHomeStoreAvailability asks the facade about that store, which ends in either
// the condition marks or the no-availability line. A location update or a tap on the nearby row
// fetches nearby stores, one request at a time, into m_storeAvailability and m_totalAvailability,
// which makeStoreList hands to the store list that launchHOPSView and selectPickUpAtStore push. A
// tap on the home panel pushes a hold at once, or, when both conditions can be held, slides up a
// choice sheet over a blurred backdrop that handleCartDismissTouch slides away.
constexpr const char* kStoreListStoryboard = "StoreLocator~iphone";
constexpr const char* kStoreListIdentifier = "StoreListViewController";
constexpr const char* kNewName = "New";
constexpr const char* kPreOwnedName = "Pre-Owned";
constexpr double kLoadingFadeDuration = 0.5;
constexpr double kSheetSlideDuration = 0.5;
constexpr double kDismissDuration = 0.4;
constexpr double kBlurFadeDuration = 0.25;
constexpr double kBlurRadius = 5;
constexpr double kArrowShift = 35;
constexpr double kNoHomeStoreInset = 30;
// One turn every two seconds: the half turn a second of a cumulative spin.
constexpr double kSpinSeconds = 2.0;

// Formats with %f, so six decimals always: 40.7 becomes "40.700000". These strings are what both
// availability requests send as the position.
std::string coordinateText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return text;
}

// A coordinate a store can have been found at. A store the server gave no position reads 0,0.
bool isUsableCoordinate(const GeoCoordinate& coordinate) {
    // Rejects NaN and infinities, values outside ±90 latitude or ±180 longitude, and the exact 0,0
    // pair: (0, 0) and (91, 10) both fail, while (0, 10) passes because only the pair together
    // counts as missing.
    return std::isfinite(coordinate.latitude) && std::isfinite(coordinate.longitude) &&
           std::fabs(coordinate.latitude) <= 90 && std::fabs(coordinate.longitude) <= 180 &&
           !(coordinate.latitude == 0 && coordinate.longitude == 0);
}

// The condition can be held at the store: in stock there and hold-enabled.
bool canHold(const std::map<std::string, std::shared_ptr<ProductVariant>>& status, const char* condition) {
    // A missing key or a null variant both count as not holdable, so a status map without the
    // condition simply leaves its mark off.
    const auto found = status.find(condition);
    return found != status.end() && found->second && found->second->isInStock() &&
           found->second->variantHopsEnabled();
}

std::shared_ptr<Store> homeStore() {
    // Each link from facade to user to profile may be null; any gap yields no home store, which
    // set-up treats as having none and hides the panel.
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade ? facade->user() : nullptr;
    return user && user->profile() ? user->profile()->homeStore() : nullptr;
}

std::optional<GeoCoordinate> cachedCoordinate() {
    auto service = LocationService::sharedInstance();
    return service ? service->getCachedCoordinate() : std::nullopt;
}

std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const Rect& frame,
                                           const std::string& text) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    label->setText(text);
    label->setUserInteractionEnabled(false);
    return label;
}

std::shared_ptr<platform::ImageView> makeCheckmark(const Rect& frame) {
    // The mark is built from an off image and an on image, and setHighlighted later switches
    // between them to show whether a condition can be held.
    auto mark = std::make_shared<platform::ImageView>(platform::Image::imageNamed("store_availability_off"),
                                                      platform::Image::imageNamed("store_availability_on"));
    mark->setFrame(frame);
    mark->setContentMode(platform::ContentMode::Center);
    mark->setUserInteractionEnabled(false);
    return mark;
}

} // namespace

void HVProductDetailVC_iphone::buildAvailabilityViews() {
    // The home-store panel: the home-store mark at the left, a caption, and a mark for each condition.
    auto& panel = *m_availabilityViewContainer;
    const double width = panel.bounds().width();
    const double height = panel.bounds().height();
    panel.setBackgroundColor(platform::Color::whiteColor());
    panel.layer().setBorderWidth(1);
    panel.layer().setBorderColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));
    panel.layer().setCornerRadius(3);
    auto icon = std::make_shared<platform::ImageView>(platform::Image::imageNamed("store_home_icon"));
    // The home mark sits at x 6 to 26, which is why the loading cover and the no-availability line
    // both start at the 30 inset and leave it showing.
    icon->setFrame(Rect(6, (height - 20) / 2, 20, 20));
    icon->setContentMode(platform::ContentMode::ScaleAspectFit);
    panel.addSubview(icon);
    panel.addSubview(
        makeLabel(HVBrandFont::kCondensedBold, 13, Rect(34, 6, width - 60, 18), "HOLD AT HOME STORE"));
    // The marks and captions sit in one row at y 30: New mark at 34, its caption at 58, Pre-Owned
    // mark at 124, its caption at 148.
    m_availabilityCheckmarkNew = makeCheckmark(Rect(34, 30, 20, 20));
    panel.addSubview(m_availabilityCheckmarkNew);
    panel.addSubview(makeLabel(HVBrandFont::kBook, 13, Rect(58, 30, 60, 20), "New"));
    m_availabilityCheckmarkUsed = makeCheckmark(Rect(124, 30, 20, 20));
    panel.addSubview(m_availabilityCheckmarkUsed);
    panel.addSubview(makeLabel(HVBrandFont::kBook, 13, Rect(148, 30, 90, 20), "Pre-Owned"));
    auto arrow = std::make_shared<platform::ImageView>(platform::Image::imageNamed("store_disclosure_arrow"));
    arrow->setFrame(Rect(width - 22, (height - 14) / 2, 10, 14));
    arrow->setContentMode(platform::ContentMode::ScaleAspectFit);
    panel.addSubview(arrow);
    // The button covers the whole panel and is added after the marks and captions, whose touches
    // are turned off, so every tap on the panel reaches onPickUpAtHomeStore.
    m_homeStoreAvailabilityBtn = std::make_shared<platform::Button>(panel.bounds());
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    m_homeStoreAvailabilityBtn->addTarget(
        this, HVScreenAction::calling(weak.lock(), &HVProductDetailVC_iphone::onPickUpAtHomeStore),
        platform::ControlEvents::TouchUpInside);
    panel.addSubview(m_homeStoreAvailabilityBtn);
    // The loading cover lies over everything but the home-store mark, and takes the touches.
    m_homeStoreAvailabilityLoadingView =
        std::make_shared<View>(Rect(kNoHomeStoreInset, 1, width - kNoHomeStoreInset - 1, height - 2));
    m_homeStoreAvailabilityLoadingView->setBackgroundColor(platform::Color::whiteColor());
    auto spinner = std::make_shared<platform::ImageView>(platform::Image::imageNamed("loading_spinner"));
    // Centred in the cover: with a 300-point panel the cover is 269 wide and the 24-point spinner
    // starts at x 122.5.
    spinner->setFrame(
        Rect((m_homeStoreAvailabilityLoadingView->bounds().width() - 24) / 2, (height - 2 - 24) / 2, 24, 24));
    spinner->setContentMode(platform::ContentMode::ScaleAspectFit);
    // The tag is how setUpAvailability finds the spinner again to start its rotation.
    spinner->setTag(kAvailabilitySpinnerTag);
    m_homeStoreAvailabilityLoadingView->addSubview(spinner);
    panel.addSubview(m_homeStoreAvailabilityLoadingView);

    // The nearby row: the stores mark, the label, the arrow, and a button over all of it.
    auto& nearby = *m_nearbyAvailabilityView;
    // The longer text assumes the home panel shows; hideHomeStoreAvailability swaps in
    // kCheckStoreText when it does not.
    m_nearbyAvailabilityLbl->setText("CHECK NEARBY STORES");
    auto storesIcon = std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_stores_red"));
    storesIcon->setFrame(Rect(6, (nearby.bounds().height() - 20) / 2, 20, 20));
    storesIcon->setContentMode(platform::ContentMode::ScaleAspectFit);
    nearby.addSubview(storesIcon);
    auto chevron =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("store_disclosure_arrow"));
    chevron->setFrame(m_nearbyAvailabilityArrow->bounds());
    chevron->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_nearbyAvailabilityArrow->addSubview(chevron);
    // Added last, over the icon, label and arrow, so a tap anywhere on the row runs
    // checkAvailability.
    m_nearbyAvailabilityBtn = std::make_shared<platform::Button>(nearby.bounds());
    m_nearbyAvailabilityBtn->addTarget(
        this, HVScreenAction::calling(weak.lock(), &HVProductDetailVC_iphone::checkAvailability),
        platform::ControlEvents::TouchUpInside);
    nearby.addSubview(m_nearbyAvailabilityBtn);
}

void HVProductDetailVC_iphone::setUpAvailability() {
    // The views must exist before the branches below hide them, hand the location service a
    // target, or look up the spinner by tag.
    buildAvailabilityViews();
    // An online-only product gets neither row nor position: no location request is made, so no
    // nearby answer ever arrives from an update.
    if (m_product->isOnlineOnly()) {
        m_nearbyAvailabilityView->setHidden(true);
        hideView(m_nearbyAvailabilityView);
    } else if (auto service = LocationService::sharedInstance()) {
        service->getLocationWithTarget(std::weak_ptr<LocationServiceTarget>(
            std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this())));
    }
    if (homeStore() && !m_product->isOnlineOnly()) {
        // A 0 to 2π rotation over kSpinSeconds, repeated forever; it is only stopped in effect
        // when the cover is faded and removed.
        auto spin = platform::BasicAnimation::withKeyPath("transform.rotation.z");
        spin->setFromValue(0.0);
        spin->setToValue(2 * std::numbers::pi);
        spin->setDuration(kSpinSeconds);
        spin->setRepeatCount(platform::LayerAnimation::kRepeatForever);
        if (auto spinner = m_homeStoreAvailabilityLoadingView->viewWithTag(kAvailabilitySpinnerTag))
            spinner->layer().addAnimation(spin, "rotationAnimation");
        checkHomeStoreAvailability();
    } else {
        // Reached both with no home store and for online-only products, so the panel is hidden
        // whenever there is nothing to ask about.
        hideHomeStoreAvailability();
    }
}

void HVProductDetailVC_iphone::hideHomeStoreAvailability() {
    m_availabilityViewContainer->setHidden(true);
    hideView(m_availabilityViewContainer);
    m_nearbyAvailabilityLbl->setText(kCheckStoreText);
    // Set-up can ask twice (no home store, then a pre-release): the arrow moves once.
    if (m_homeStoreAvailabilityHidden)
        return;
    m_homeStoreAvailabilityHidden = true;
    // With the panel gone the arrow moves left by kArrowShift, 35 points, from where the layout
    // placed it.
    auto frame = m_nearbyAvailabilityArrow->frame();
    frame.origin.x -= kArrowShift;
    m_nearbyAvailabilityArrow->setFrame(frame);
}

void HVProductDetailVC_iphone::checkHomeStoreAvailability() {
    auto store = homeStore();
    if (!store) {
        // Each early exit below lands on the same no-availability line, which also removes the
        // spinning cover so the panel never stays in its loading state.
        setNoHomeStoreAvailability();
        return;
    }
    const GeoCoordinate where = store->getGeoCode();
    // A home store without a usable position cannot be asked about: say so rather than spin on.
    if (!isUsableCoordinate(where)) {
        setNoHomeStoreAvailability();
        return;
    }
    auto facade = ServiceFacade::sharedInstance();
    if (!facade) {
        setNoHomeStoreAvailability();
        return;
    }
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    // Asks about the product near the home store's own position; the answer may list several
    // stores, and only the first one flagged as the home store is used.
    facade->getProductAvailabilityWithProductID(
        m_product->productID(), coordinateText(where.latitude), coordinateText(where.longitude), 1,
        [weak](const std::vector<std::shared_ptr<Store>>& stores, const platform::HttpResponse&) {
            // The page may be gone when the answer arrives; the weak pointer keeps the request
            // from holding it alive and turns a late answer into nothing.
            auto page = weak.lock();
            if (!page)
                return;
            const auto home = std::find_if(stores.begin(), stores.end(),
                                           [](const auto& store) { return store && store->isHomeStore(); });
            if (home == stores.end()) {
                page->setNoHomeStoreAvailability();
                return;
            }
            // This may itself switch to the no-availability line, which removes the cover; the
            // superview check below then skips the fade.
            page->setHomeStoreAvailabilityStatus((*home)->availability());
            auto cover = page->m_homeStoreAvailabilityLoadingView;
            if (!cover || !cover->superview())
                return;
            // The cover fades over half a second, showing the marks beneath, and is removed from
            // the panel only once the fade ends.
            platform::ViewAnimator::animate(
                kLoadingFadeDuration, [cover] { cover->setAlpha(0); },
                [cover](bool) { cover->removeFromSuperview(); });
        },
        [weak](const auto&, const auto&) {
            if (auto page = weak.lock())
                page->setNoHomeStoreAvailability();
        });
}

void HVProductDetailVC_iphone::setHomeStoreAvailabilityStatus(
    const std::map<std::string, std::shared_ptr<ProductVariant>>& status) {
    // Either condition alone is enough to keep the marks: with New holdable and Pre-Owned not,
    // only the New mark lights.
    const bool fresh = canHold(status, kNewName);
    const bool used = canHold(status, kPreOwnedName);
    if (!fresh && !used) {
        setNoHomeStoreAvailability();
        return;
    }
    m_availabilityCheckmarkNew->setHighlighted(fresh);
    m_availabilityCheckmarkUsed->setHighlighted(used);
}

void HVProductDetailVC_iphone::setNoHomeStoreAvailability() {
    auto& panel = *m_availabilityViewContainer;
    // The line is added at most once: any of the several failure paths can land here, and a second
    // call finds the label by its text and stops.
    for (const auto& sub : panel.subviews())
        if (auto label = std::dynamic_pointer_cast<platform::Label>(sub);
            label && label->text() == kNoHomeStoreText)
            return;
    const Rect bounds = panel.bounds();
    auto label = std::make_shared<platform::Label>(
        Rect(kNoHomeStoreInset, 1, bounds.width() - kNoHomeStoreInset, bounds.height() - 1));
    label->setBackgroundColor(platform::Color::whiteColor());
    label->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 14));
    label->setTextColor(HVWidgetColor::ui(HVUtils::GrayColor()));
    label->setText(kNoHomeStoreText);
    // Disabled so that a tap on the panel no longer starts a hold for a store that has nothing to
    // hold.
    m_homeStoreAvailabilityBtn->setEnabled(false);
    m_homeStoreAvailabilityLoadingView->removeFromSuperview();
    panel.addSubview(label);
}

void HVProductDetailVC_iphone::LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) {
    // An update fetches the list quietly: the answer is stored, and the list opens only if a tap
    // asked for it meanwhile.
    getStoresWithCoordinate(coordinate, false);
}

void HVProductDetailVC_iphone::getStoresWithCoordinate(const GeoCoordinate& coordinate, bool launchHOPS) {
    // One request at a time: a customer who asks while one runs gets the list from its answer.
    if (m_nearbyRequestInFlight) {
        // The flag is OR-ed so a tap during a quiet update turns it on and a later quiet call
        // cannot turn it off.
        m_launchOnNearbyAnswer = m_launchOnNearbyAnswer || launchHOPS;
        return;
    }
    auto facade = ServiceFacade::sharedInstance();
    // With no facade nothing is sent and the in-flight flag stays clear, so a later tap can try
    // again.
    if (!facade)
        return;
    m_nearbyRequestInFlight = true;
    m_launchOnNearbyAnswer = launchHOPS;
    // The status-bar activity indicator is shown for as long as the request runs and turned off in
    // both callbacks before anything else.
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(true);
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    facade->getProductAvailabilityWithProductID(
        m_product->productID(), coordinateText(coordinate.latitude), coordinateText(coordinate.longitude), 1,
        [weak](const std::vector<std::shared_ptr<Store>>& stores, const platform::HttpResponse& response) {
            platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
            auto page = weak.lock();
            if (!page)
                return;
            page->m_nearbyRequestInFlight = false;
            // The total count is read from the X-Content-Range header, with an empty string passed
            // when the header is absent; the store list gets it next to the stores.
            page->m_totalAvailability =
                HVUtils::getTotalCountFromHeaderStr(response.headers.get("X-Content-Range").value_or(""));
            page->m_storeAvailability = stores;
            // std::exchange clears the flag while reading it, so the list opens once per answer
            // that was waited on.
            if (std::exchange(page->m_launchOnNearbyAnswer, false))
                page->launchHOPSView();
        },
        [weak](const auto&, const auto&) {
            platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
            auto page = weak.lock();
            if (!page)
                return;
            // The home-store panel keeps its own answer: this request was about other stores.
            page->m_nearbyRequestInFlight = false;
            if (std::exchange(page->m_launchOnNearbyAnswer, false))
                HVUtilsUI::displayToast(kNoConnectivityToast);
        });
}

void HVProductDetailVC_iphone::checkAvailability() {
    TouchEventManager::trackTouchEvent("-[HVProductDetailVC_iphone checkAvailability:]");
    // Any stored answer, even an empty one, opens the list straight away without asking again.
    if (m_storeAvailability) {
        launchHOPSView();
        return;
    }
    // A tap while a fetch runs only marks it to open the list when the answer comes, rather than
    // sending a second request.
    if (m_nearbyRequestInFlight) {
        m_launchOnNearbyAnswer = true;
        return;
    }
    // Without a location there is nothing to ask around: the list opens empty and offers its ZIP
    // search.
    const auto coordinate = cachedCoordinate();
    if (!coordinate) {
        launchHOPSView();
        return;
    }
    // Passing true opens the list when this request's answer arrives.
    getStoresWithCoordinate(*coordinate, true);
}

std::shared_ptr<platform::ViewController> HVProductDetailVC_iphone::makeStoreList(int conditionStatus) {
    std::shared_ptr<platform::ViewController> list;
    // A scene that fails to instantiate gives a null list, which both callers take as a reason to
    // push nothing.
    try {
        list = platform::SceneRegistry::shared().instantiate(kStoreListStoryboard, kStoreListIdentifier);
    } catch (...) {
        return nullptr;
    }
    auto linking = std::dynamic_pointer_cast<HVStoreListLinking>(list);
    // A controller that is not a store list is still returned and pushed, just without stores,
    // product or condition.
    if (!linking)
        return list;
    linking->setType(1);
    // Before any nearby answer the list gets no stores; the cached position is passed whether or
    // not one exists.
    linking->setStores(m_storeAvailability.value_or(std::vector<std::shared_ptr<Store>>{}),
                       m_totalAvailability, cachedCoordinate());
    linking->setProduct(m_product);
    // Zero, which launchHOPSView passes, leaves the list's condition as it was.
    if (conditionStatus)
        linking->setConditionStatus(conditionStatus);
    return list;
}

void HVProductDetailVC_iphone::launchHOPSView() {
    auto nav = navigationController();
    auto list = makeStoreList(0);
    if (!nav || !list)
        return;
    nav->pushViewController(list, true);
    // Logged only after a push; a missing navigation controller or list skips both.
    AnalyticsEventFactory::productCheckAvailability(m_product->productID());
}

void HVProductDetailVC_iphone::selectPickUpAtStore() {
    auto nav = navigationController();
    auto list = makeStoreList(m_currentConditionStatus);
    if (!nav || !list)
        return;
    // The list puts its own title in place when its view loads.
    list->navigationItem().setTitle(kPickUpTitle);
    nav->pushViewController(list, true);
}

// The condition is 1 for New and 2 for Pre-Owned, as onPickUpAtHomeStore and onHoldBtn choose it,
// and the hold is for the home store.
void HVProductDetailVC_iphone::pushHold(int condition) {
    auto nav = navigationController();
    if (!nav)
        return;
    nav->pushViewController(HVHOPSVC_iphone::initWithStore(homeStore(), m_product, condition), true);
}

void HVProductDetailVC_iphone::onPickUpAtHomeStore() {
    TouchEventManager::trackTouchEvent("-[HVProductDetailVC_iphone onPickUpAtHomeStore:]");
    // An open hold sheet makes further panel taps do nothing, so a second sheet is never stacked
    // on the first.
    if (view()->viewWithTag(kHoldSheetTag))
        return;
    // With only one mark lit the hold goes straight to that condition: Pre-Owned lit gives 2,
    // otherwise 1.
    if (!(m_availabilityCheckmarkNew->isHighlighted() && m_availabilityCheckmarkUsed->isHighlighted())) {
        pushHold(m_availabilityCheckmarkUsed->isHighlighted() ? 2 : 1);
        return;
    }
    // The blur is added before the sheet, so the sheet ends up above it.
    blurBGForOverlay();
    auto root = view();
    const double width = root->bounds().width();
    const double height = root->bounds().height();
    // The sheet starts just below the bottom edge and slides up by kHoldSheetHeight.
    auto sheet = std::make_shared<View>(Rect(0, height, width, kHoldSheetHeight));
    sheet->setBackgroundColor(platform::Color::whiteColor());
    sheet->setTag(kHoldSheetTag);
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    // Each button's tag is both how onHoldBtn tells the two apart and what it receives when the
    // button is tapped.
    auto makeButton = [&](double y, const char* title, int tag) {
        auto button = std::make_shared<platform::Button>(Rect(8, y, width - 16, 80));
        button->setBackgroundColor(HVWidgetColor::ui(HVUtils::RedColor()));
        button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 18));
        button->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
        button->setTitle(std::string(title), platform::ControlState::Normal);
        button->setTag(tag);
        button->addTarget(
            this,
            [weak, tag](platform::Control&) {
                if (auto page = weak.lock())
                    page->onHoldBtn(tag);
            },
            platform::ControlEvents::TouchUpInside);
        sheet->addSubview(button);
    };
    // Buttons are 80 high with an 8-point gap: Pre-Owned at 8 to 88, New at 96 to 176.
    makeButton(8, "HOLD PRE-OWNED", kHoldPreOwnedTag);
    makeButton(96, "HOLD NEW", kHoldNewTag);
    root->addSubview(sheet);
    platform::ViewAnimator::animate(kSheetSlideDuration, [sheet, width, height] {
        sheet->setFrame(Rect(0, height - kHoldSheetHeight, width, kHoldSheetHeight));
    });
}

void HVProductDetailVC_iphone::onHoldBtn(int senderTag) {
    // Any other tag is ignored; New maps to condition 1 and Pre-Owned to 2.
    const bool fresh = senderTag == kHoldNewTag;
    if (!fresh && senderTag != kHoldPreOwnedTag)
        return;
    TouchEventManager::trackTouchEventWithCustomStr(
        std::string("-[HVProductDetailsVC onHoldBtn] : Condition = ") + (fresh ? "NEW" : "USED"));
    pushHold(fresh ? 1 : 2);
}

void HVProductDetailVC_iphone::blurBGForOverlay() {
    auto root = view();
    // The scroll view reaches up into the bar's place, where the page shows once the bar has slid
    // away: the blur reaches up as far, so nothing of the page stays sharp there or takes a touch.
    const Rect bounds = root->bounds();
    // A scroll view at y −64 gives top −64, so the covered rectangle starts 64 points above the
    // root's bounds and is 64 points taller; a scroll view at or below the top leaves the bounds
    // as they are.
    const double top = std::min(0.0, m_scrollView ? m_scrollView->frame().y() : 0.0);
    const Rect covered(bounds.x(), bounds.y() + top, bounds.width(), bounds.height() - top);
    auto blur = std::make_shared<platform::ImageView>(covered);
    blur->setAlpha(0);
    blur->setTag(kBlurTag);
    // The view starts clear yet takes touches at once, so the page behind is blocked even before
    // the blurred image arrives.
    blur->setUserInteractionEnabled(true);
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    auto dismiss = [weak](platform::GestureRecognizer& recognizer) {
        if (auto page = weak.lock())
            page->handleCartDismissTouch(&recognizer);
    };
    blur->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(dismiss));
    blur->addGestureRecognizer(std::make_shared<platform::PanGestureRecognizer>(dismiss));
    root->addSubview(blur);
    // Brought to the front so nothing the page added earlier can sit over it and take touches.
    root->bringSubviewToFront(blur.get());

    // What the customer sees behind the blur: the whole program's screen, from the root view down,
    // moved so that the blur's corner is the picture's corner. Drawn here on the main thread; only the
    // blur runs in the background.
    platform::View* source = nullptr;
    // The tab bar's view is drawn when it has loaded; otherwise the page's window, and with
    // neither the backdrop stays a blank cover.
    if (auto tabs = HVUtilsUI::getRootTabBarController(); tabs && tabs->isViewLoaded())
        source = tabs->view().get();
    else if (auto window = root->window())
        source = window;
    platform::ImagePtr picture;
    if (source) {
        platform::ImageContext context(covered.size);
        const platform::Point corner = root->convertPointToView(covered.origin, source);
        // Shifting by the covered corner in the source's coordinates makes that corner the
        // picture's origin, so only the covered part lands in the picture.
        context.context().translate(-corner.x, -corner.y);
        platform::ViewRenderer::renderLayer(source->layer(), context.context());
        picture = context.image();
    }
    std::weak_ptr<platform::ImageView> weakBlur = blur;
    // Holds the blur weakly: if a dismissal removes the blur before the background blur ends, the
    // result is dropped.
    auto show = [weakBlur](platform::ImagePtr image) {
        auto view = weakBlur.lock();
        if (!view)
            return;
        view->setImage(std::move(image));
        platform::ViewAnimator::animate(kBlurFadeDuration, [view] { view->setAlpha(1); });
    };
    if (!picture) {
        // Without a picture the view still fades in, empty, and keeps its tap and pan dismissal.
        show(nullptr);
        return;
    }
    platform::ImageEffects::applyBlurAsync(picture, kBlurRadius, platform::Color::withWhite(0.6, 0.7), 1,
                                           show);
}

void HVProductDetailVC_iphone::handleCartDismissTouch(const platform::GestureRecognizer* recognizer) {
    // A pan acts only as it begins, so one drag dismisses once; taps and calls with no recognizer
    // act each time.
    if (recognizer && dynamic_cast<const platform::PanGestureRecognizer*>(recognizer) &&
        recognizer->state() != platform::GestureRecognizer::State::Began)
        return;
    auto root = view();
    auto blur = root->viewWithTag(kBlurTag);
    // The cart overlay is preferred, and the hold sheet is looked for only when it is absent, so
    // one call slides away one sheet.
    auto sheet = root->viewWithTag(kCartOverlayTag);
    if (!sheet)
        sheet = root->viewWithTag(kHoldSheetTag);
    const double height = root->bounds().height();
    // Sheet and blur are moved together and removed only once the animation ends; either may be
    // missing, and the other is still handled.
    platform::ViewAnimator::animate(
        kDismissDuration,
        [blur, sheet, height] {
            if (sheet) {
                auto frame = sheet->frame();
                frame.origin.y = height;
                sheet->setFrame(frame);
            }
            if (blur)
                blur->setAlpha(0);
        },
        [blur, sheet](bool) {
            if (sheet)
                sheet->removeFromSuperview();
            if (blur)
                blur->removeFromSuperview();
        });
    TouchEventManager::trackTouchEvent("-[HVProductDetailVC_iphone handleCartDismissTouch:]");
}
