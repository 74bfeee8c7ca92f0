// The store details' views (what its storyboard scene holds), their layout, and the map with the
// store's pin. The behaviour is in HVStoreDetailVC_iphone.cpp.
#include "stores/HVStoreDetailVC_iphone.h"

#include "stores/views/HVAnnotationView.h"
#include "stores/views/HVMapAnnotation.h"
#include "stores/views/HVStoreMapView.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"

#include "core/model/Store.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace {

// Layout sizes in points, read only by layoutScreen and layoutActionButton; kHoursTop is where the
// hairline and the hours block start inside the store block.
constexpr double kMargin = 15;
constexpr double kHoursTop = 108;
constexpr double kMapHeight = 140;
constexpr double kActionsHeight = 68;
constexpr double kHomeStoreHeight = 54;
constexpr double kCheckInInset = 10;
constexpr double kBottomMargin = 16;
// Tags let layoutActionButton find a button's icon and caption, and let layoutScreen find the
// hairline, without keeping fields for them.
constexpr int kActionIconTag = 1;
constexpr int kActionCaptionTag = 2;
constexpr int kHairlineTag = 3;

platform::Color brand(const Color& colour) {
    return HVUtilsUI::uiColor(colour);
}

std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const Color& colour) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(brand(colour));
    label->setBackgroundColor(platform::Color::clearColor());
    label->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    return label;
}

// A one-point separator; its frame is set in layoutScreen.
std::shared_ptr<platform::View> hairline() {
    auto line = std::make_shared<platform::View>();
    line->setBackgroundColor(brand(HVUtils::LightGrayColor()));
    return line;
}

// A column of the actions row: an icon over a caption, the whole column a button.
std::shared_ptr<platform::Button> makeActionButton(const char* image, const char* caption) {
    auto button = std::make_shared<platform::Button>();
    button->setBackgroundColor(platform::Color::whiteColor());
    auto icon = std::make_shared<platform::ImageView>();
    icon->setImage(platform::Image::imageNamed(image));
    icon->setUserInteractionEnabled(false);
    icon->setTag(kActionIconTag);
    button->addSubview(icon);
    auto label = makeLabel(HVBrandFont::kBold, 11, HVUtils::DarkGrayColor());
    label->setText(caption);
    label->setTextAlignment(platform::TextAlignment::Center);
    // Icon and caption ignore touches, so a tap anywhere in the column reaches the button.
    label->setUserInteractionEnabled(false);
    label->setTag(kActionCaptionTag);
    button->addSubview(label);
    return button;
}

// The icon is 24×24 and centred near the top; in a 106-wide column it sits at x 41. The caption
// runs from y 42 with 2 points inset on each side.
void layoutActionButton(platform::Button& button, const platform::Rect& frame) {
    button.setFrame(frame);
    if (auto icon = button.viewWithTag(kActionIconTag))
        icon->setFrame({{frame.width() / 2 - 12, 12}, {24, 24}});
    if (auto caption = button.viewWithTag(kActionCaptionTag))
        caption->setFrame({{2, 42}, {frame.width() - 4, 16}});
}

// Makes the pin's view: the store pin, with the home-store picture for the home store.
class StorePinDelegate : public platform::MapViewDelegate {
public:
    // Weak, because the screen holds this delegate through m_mapDelegate; a strong pointer back
    // would keep both alive.
    explicit StorePinDelegate(std::weak_ptr<HVStoreDetailVC_iphone> screen) : m_screen(std::move(screen)) {}

    std::shared_ptr<platform::AnnotationView>
    mapViewViewForAnnotation(platform::MapView& map,
                             const std::shared_ptr<platform::Annotation>& annotation) override {
        // Annotations of any other type get nullptr here.
        auto pin = std::dynamic_pointer_cast<HVMapAnnotation>(annotation);
        if (!pin)
            return nullptr;
        auto view = std::dynamic_pointer_cast<HVAnnotationView>(
            map.dequeueReusableAnnotationViewWithIdentifier(HVMapAnnotation::kReuseIdentifier));
        // A reused view gets its annotation and the plain pin image back, so a view last used for
        // the home store does not keep that picture.
        if (view) {
            view->setAnnotation(pin);
            view->setImage(platform::Image::imageNamed(HVMapAnnotation::kPinImage));
        } else {
            view = pin->annotationView();
        }
        // The home picture is used only while the screen is alive and its home store's id equals
        // the pin's id.
        auto screen = m_screen.lock();
        const auto& home = screen ? screen->homeStore() : nullptr;
        if (home && pin->storeIdString() == home->storeId())
            view->setImage(platform::Image::imageNamed(HVMapAnnotation::kHomeStoreImage));
        return view;
    }

private:
    std::weak_ptr<HVStoreDetailVC_iphone> m_screen;
};

// These lookups match the ones in HVStoreDetailVC_iphone.cpp; each anonymous namespace keeps its
// own copy for its file.
std::shared_ptr<Store> profileHomeStore() {
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    auto profile = user ? user->profile() : nullptr;
    return profile ? profile->homeStore() : nullptr;
}

bool isMember() {
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    return user && user->isLMRUser();
}

} // namespace

// Creates every view once, from viewDidLoad. setupUI, layoutScreen and updateCheckInControl all
// read these fields, so none of them may run before this.
void HVStoreDetailVC_iphone::buildViews() {
    view()->setBackgroundColor(brand(HVUtils::OffWhiteColor()));
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setBackgroundColor(platform::Color::clearColor());
    view()->addSubview(m_scrollView);

    m_storeView = std::make_shared<platform::View>();
    m_storeView->setBackgroundColor(platform::Color::whiteColor());
    m_scrollView->addSubview(m_storeView);
    // Read by layoutScreen, which places every view itself: not attached for the default layout.
    m_storeViewHeightConstraint = std::make_shared<platform::LayoutConstraint>(
        m_storeView, platform::LayoutAttribute::Height, kStoreViewBaseHeight, "storeViewHeightConstraint");
    m_titleLbl = makeLabel(HVBrandFont::kBold, 18, HVUtils::DarkGrayColor());
    m_addressLbl = makeLabel(HVBrandFont::kBook, 14, HVUtils::GrayColor());
    m_cityStateLbl = makeLabel(HVBrandFont::kBook, 14, HVUtils::GrayColor());
    m_phoneLbl = makeLabel(HVBrandFont::kBold, 15, HVUtils::RedColor());
    for (const auto& label : {m_titleLbl, m_addressLbl, m_cityStateLbl, m_phoneLbl})
        m_storeView->addSubview(label);
    m_storeHoursView = std::make_shared<platform::View>();
    m_storeHoursView->setBackgroundColor(platform::Color::clearColor());
    m_storeView->addSubview(m_storeHoursView);
    auto line = hairline();
    line->setTag(kHairlineTag);
    m_storeView->addSubview(line);
    m_storeHoursLabel = makeLabel(HVBrandFont::kBold, 13, HVUtils::DarkGrayColor());
    m_storeHoursLabel->setText("STORE HOURS");
    m_storeHoursView->addSubview(m_storeHoursLabel);

    m_mapView = std::make_shared<HVStoreMapView>();
    m_mapView->setScrollEnabled(false);
    // self() needs the shared ownership that create guarantees; the delegate keeps only a weak
    // pointer to the screen.
    m_mapDelegate = std::make_shared<StorePinDelegate>(self());
    m_mapView->setDelegate(m_mapDelegate);
    m_scrollView->addSubview(m_mapView);

    m_actionsView = std::make_shared<platform::View>();
    m_actionsView->setBackgroundColor(brand(HVUtils::LightGrayColor()));
    m_callButton = makeActionButton("icon_store_call", "CALL STORE");
    m_directionsButton = makeActionButton("icon_store_directions", "DIRECTIONS");
    m_mapsButton = makeActionButton("icon_store_maps", "OPEN IN MAPS");
    for (const auto& button : {m_callButton, m_directionsButton, m_mapsButton})
        m_actionsView->addSubview(button);
    m_scrollView->addSubview(m_actionsView);

    m_homeStoreControl = std::make_shared<platform::Button>();
    m_homeStoreControl->setBackgroundColor(platform::Color::whiteColor());
    m_homeStoreIcon = std::make_shared<platform::ImageView>();
    m_homeStoreIcon->setImage(platform::Image::imageNamed("icon_homestore_unset"));
    m_currentHomeStoreIcon = std::make_shared<platform::ImageView>();
    m_currentHomeStoreIcon->setImage(platform::Image::imageNamed("icon_homestore_set"));
    // Hidden until setupHomeStoreView finds that this store is the home store, which swaps the two
    // icons.
    m_currentHomeStoreIcon->setHidden(true);
    m_homeStoreLabel = makeLabel(HVBrandFont::kBold, 14, HVUtils::RedColor());
    m_homeStoreLabel->setText(kMakeHomeStoreText);
    for (const auto& part : std::vector<std::shared_ptr<platform::View>>{
             m_homeStoreIcon, m_currentHomeStoreIcon, m_homeStoreLabel}) {
        // The parts ignore touches, so the whole row acts as the button.
        part->setUserInteractionEnabled(false);
        m_homeStoreControl->addSubview(part);
    }
    m_scrollView->addSubview(m_homeStoreControl);

    m_checkInControl = std::make_shared<platform::Button>();
    m_checkInControl->setBackgroundColor(brand(HVUtils::RedColor()));
    m_checkInControl->layer().setCornerRadius(3);
    m_checkInControl->setClipsToBounds(true);
    m_checkInControl->setTitle(kCheckInText, platform::ControlState::Normal);
    m_checkInControl->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    // The dimmed disabled title is what the customer sees while updateCheckInControl has the
    // control disabled during a check-in.
    m_checkInControl->setTitleColor(platform::Color::whiteColor().withAlpha(0.6),
                                    platform::ControlState::Disabled);
    m_checkInControl->setImage(platform::Image::imageNamed("icon_checkin_white"),
                               platform::ControlState::Normal);
    m_checkInControl->setTitleEdgeInsets({0, 10, 0, 0});
    m_checkInControl->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, 17));
    // Hidden and 0 high until setupUI offers the check-in; layoutScreen reads the height constant,
    // not the constraint.
    m_checkInControl->setHidden(true);
    m_checkInHeightConstraint = std::make_shared<platform::LayoutConstraint>(
        m_checkInControl, platform::LayoutAttribute::Height, 0, "checkInHeightConstraint");
    m_scrollView->addSubview(m_checkInControl);
    // Applies the current in-flight state to the new control.
    updateCheckInControl();
}

void HVStoreDetailVC_iphone::wireActions() {
    // Each button's TouchUpInside runs the given member function on this screen.
    auto wire = [this, screen = self()](const std::shared_ptr<platform::Button>& button,
                                        void (HVStoreDetailVC_iphone::*action)()) {
        button->addTarget(this, HVScreenAction::calling(screen, action),
                          platform::ControlEvents::TouchUpInside);
    };
    wire(m_callButton, &HVStoreDetailVC_iphone::handleCallBtn);
    wire(m_directionsButton, &HVStoreDetailVC_iphone::handleDirectionsButton);
    wire(m_mapsButton, &HVStoreDetailVC_iphone::onLaunchMapButton);
    wire(m_homeStoreControl, &HVStoreDetailVC_iphone::handleSetHomeStore);
    wire(m_checkInControl, &HVStoreDetailVC_iphone::handleCheckInBtn);
}

// Returns a copy, so callers cannot change the list layoutHours keeps.
std::vector<std::shared_ptr<platform::Label>> HVStoreDetailVC_iphone::hoursLabels() const {
    return m_hoursLabels;
}

// Can run more than once, from viewDidLoad and again from the range lookup, so each step resets
// its views rather than adding to them.
void HVStoreDetailVC_iphone::setupUI() {
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    m_homeStore = profileHomeStore();
    if (m_homeStore)
        setupHomeStoreView();

    // A member with the flag gets a 60-high control; with the flag but no membership the control
    // stays hidden and 0 high.
    const bool showCheckIn = m_isCheckIn && isMember();
    m_checkInControl->setHidden(!showCheckIn);
    m_checkInHeightConstraint->setConstant(showCheckIn ? kCheckInHeight : 0);
    updateCheckInControl();

    if (m_store) {
        m_titleLbl->setText(m_store->getMall());
        m_addressLbl->setText(m_store->getSingleLineAddress());
        m_cityStateLbl->setText(m_store->getCityStateZip());
        const std::string& phone = m_store->getPhoneNumber();
        // Only numbers of at least ten characters are formatted; a seven-character number is shown
        // as given.
        m_phoneLbl->setText(phone.size() >= 10 ? HVUtils::formatPhoneNumber(phone) : phone);
    }
    // Hours first, so the store block's height constant is current; setNeedsLayout then lets
    // layoutScreen place everything with it.
    layoutHours();
    placeStorePin();
    view()->setNeedsLayout();
}

// The hours lines, laid out anew each time so that a second layout adds nothing.
void HVStoreDetailVC_iphone::layoutHours() {
    for (const auto& label : m_hoursLabels)
        label->removeFromSuperview();
    m_hoursLabels.clear();
    double height = kStoreViewBaseHeight;
    if (m_store) {
        const auto& lines = m_store->getHoursStrings();
        // On a 320-wide view the lines start at x 134 and are max(156, 320-134-8 = 178) = 178
        // wide.
        const double x = view()->bounds().width() / 2 - 26;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            auto label = makeLabel(HVBrandFont::kBook, 15, HVUtils::GrayColor());
            label->setText(lines[i]);
            // At least the standard width, and the rest of the row so that long hours are not cut.
            label->setFrame({{x, kHoursLineTop + kHoursLinePitch * static_cast<double>(i)},
                             {std::max(kHoursLineWidth, view()->bounds().width() - x - 8), kHoursLinePitch}});
            m_storeHoursView->addSubview(label);
            m_hoursLabels.push_back(label);
            // The base height already holds two lines; four lines give 166 + 2×20 = 206, while
            // zero to two lines leave 166.
            if (i >= 2)
                height += kHoursLinePitch;
        }
    }
    m_storeViewHeightConstraint->setConstant(height);
}

void HVStoreDetailVC_iphone::setupHomeStoreView() {
    // Acts only when both ids are non-empty and equal, so two stores without ids never match.
    // Nothing here returns the row to its unset look.
    if (!m_store || !m_homeStore || m_store->storeId().empty() || m_homeStore->storeId().empty() ||
        m_store->storeId() != m_homeStore->storeId())
        return;
    m_homeStoreIcon->setHidden(true);
    m_currentHomeStoreIcon->setHidden(false);
    m_homeStoreLabel->setText(kYourHomeStoreText);
    m_homeStoreLabel->setTextColor(brand(HVUtils::GrayColor()));
    // The row stops taking taps, so the home store cannot be set again from this screen.
    m_homeStoreControl->setUserInteractionEnabled(false);
}

void HVStoreDetailVC_iphone::placeStorePin() {
    if (!m_mapView)
        return;
    // Clears every annotation first, so repeated calls, from setupUI and from handleSetHomeStore,
    // leave at most one pin.
    m_mapView->removeAnnotations(m_mapView->annotations());
    if (!m_store)
        return;
    const GeoCoordinate position = m_store->getGeoCode();
    const platform::Coordinate coordinate{position.latitude, position.longitude};
    // A store the answer gave no position reads as 0,0: no pin in the ocean.
    if (position == GeoCoordinate{} || coordinate.latitude < -90 || coordinate.latitude > 90 ||
        coordinate.longitude < -180 || coordinate.longitude > 180)
        return;
    // The map shows a 500 × 500 metre region centred on the store, without animation.
    m_mapView->setRegion(platform::regionMakeWithDistance(coordinate, kMapRegionMeters, kMapRegionMeters),
                         false);
    // The pin takes its title from m_titleLbl, which setupUI fills before it calls this method.
    auto pin = HVMapAnnotation::initWithTitle(m_titleLbl->text(), position);
    pin->setStoreIdString(m_store->storeId());
    m_mapView->addAnnotation(pin);
}

// Places every view by hand from the top down, using the two height constants set by layoutHours
// and setupUI.
void HVStoreDetailVC_iphone::layoutScreen() {
    if (!m_scrollView)
        return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    m_scrollView->setFrame(bounds);

    const double storeHeight = m_storeViewHeightConstraint->constant();
    m_storeView->setFrame({{0, 0}, {width, storeHeight}});
    m_titleLbl->setFrame({{kMargin, 14}, {width - 2 * kMargin, 24}});
    m_addressLbl->setFrame({{kMargin, 42}, {width - 2 * kMargin, 18}});
    m_cityStateLbl->setFrame({{kMargin, 60}, {width - 2 * kMargin, 18}});
    m_phoneLbl->setFrame({{kMargin, 82}, {width - 2 * kMargin, 20}});
    if (auto line = m_storeView->viewWithTag(kHairlineTag))
        line->setFrame({{kMargin, kHoursTop - 1}, {width - 2 * kMargin, 1}});
    m_storeHoursView->setFrame({{0, kHoursTop}, {width, storeHeight - kHoursTop}});
    m_storeHoursLabel->setFrame({{kMargin, kHoursLineTop}, {110, kHoursLinePitch}});

    // Example: a 166 store block and a 60 check-in put the control at y 176. The map then runs 246
    // to 386, the actions row 386 to 454, and after a 1-point gap the home-store row runs 455 to
    // 509.
    double y = storeHeight;
    // The check-in, when offered, comes first: it is what a customer opened the screen for.
    const double checkInHeight = m_checkInHeightConstraint->constant();
    if (checkInHeight > 0) {
        m_checkInControl->setFrame({{kMargin, y + kCheckInInset}, {width - 2 * kMargin, checkInHeight}});
        y += checkInHeight + 2 * kCheckInInset;
    } else {
        m_checkInControl->setFrame({{kMargin, y}, {width - 2 * kMargin, 0}});
    }
    m_mapView->setFrame({{0, y}, {width, kMapHeight}});
    y += kMapHeight;
    m_actionsView->setFrame({{0, y}, {width, kActionsHeight}});
    // Three columns with two 1-point gaps between them; on a 320-wide view they are 106 wide at x
    // 0, 107 and 214. The last column takes whatever remains, so rounding leaves no gap at the
    // edge.
    const double column = (width - 2) / 3;
    layoutActionButton(*m_callButton, {{0, 0}, {column, kActionsHeight}});
    layoutActionButton(*m_directionsButton, {{column + 1, 0}, {column, kActionsHeight}});
    layoutActionButton(*m_mapsButton, {{2 * column + 2, 0}, {width - 2 * column - 2, kActionsHeight}});
    y += kActionsHeight + 1;

    m_homeStoreControl->setFrame({{0, y}, {width, kHomeStoreHeight}});
    m_homeStoreIcon->setFrame({{kMargin, (kHomeStoreHeight - 20) / 2}, {22, 20}});
    m_currentHomeStoreIcon->setFrame(m_homeStoreIcon->frame());
    m_homeStoreLabel->setFrame({{kMargin + 34, (kHomeStoreHeight - 20) / 2}, {width - kMargin * 2 - 34, 20}});
    y += kHomeStoreHeight;
    // The content is never shorter than the view, so the scroll view always fills the screen; for
    // the example above on a 568-high view it is 568, not 525.
    m_scrollView->setContentSize({width, std::max(y + kBottomMargin, bounds.height())});
}
