// The locator's map: one pin per listed store, fitted to the first eleven, the callout of one pin at a
// time that opens the store's details, the my-location button, and the area search after a drag.
#include "stores/HVStoreVC_iphone.h"

#include "stores/views/HVAnnotationView.h"
#include "stores/views/HVMapAnnotation.h"
#include "stores/views/HVStoreMapView.h"

#include "shell/widgets/HVBrandFont.h"

#include "core/model/Store.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapGeometry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kPinRectSize = 0.1;
constexpr double kFitPadding = 20;
constexpr double kCalloutMargin = 4;

// A store the answer gave no position reads as 0,0: it is listed but gets no pin (which would pull the
// fitted map out to the ocean).
bool hasPosition(const GeoCoordinate& position) {
    return position != GeoCoordinate{} && std::isfinite(position.latitude) &&
           std::isfinite(position.longitude) && position.latitude >= -90 && position.latitude <= 90 &&
           position.longitude >= -180 && position.longitude <= 180;
}

// Hands the map's calls to the screen.
class HVStoreMapDelegate : public platform::MapViewDelegate {
public:
    // The screen is held weakly, so the delegate never keeps it alive; once it is gone, each
    // callback does nothing and the view request returns null.
    explicit HVStoreMapDelegate(std::weak_ptr<HVStoreVC_iphone> screen) : m_screen(std::move(screen)) {}
    std::shared_ptr<platform::AnnotationView>
    mapViewViewForAnnotation(platform::MapView&,
                             const std::shared_ptr<platform::Annotation>& annotation) override {
        auto screen = m_screen.lock();
        return screen ? screen->mapViewViewForAnnotation(annotation) : nullptr;
    }
    void mapViewRegionDidChange(platform::MapView&, bool) override {
        if (auto screen = m_screen.lock())
            screen->mapViewRegionDidChange();
    }
    void mapViewDidSelectAnnotationView(platform::MapView&, platform::AnnotationView& view) override {
        if (auto screen = m_screen.lock())
            screen->mapViewDidSelectAnnotationView(view);
    }
    void mapViewDidDeselectAnnotationView(platform::MapView&, platform::AnnotationView& view) override {
        if (auto screen = m_screen.lock())
            screen->mapViewDidDeselectAnnotationView(view);
    }

private:
    std::weak_ptr<HVStoreVC_iphone> m_screen;
};

} // namespace

// The delegate is stored in m_mapDelegate so its lifetime follows the screen's, whatever the map
// keeps of it.
void HVStoreVC_iphone::makeMapDelegate() {
    m_mapDelegate = std::make_shared<HVStoreMapDelegate>(self());
    m_mapView->setDelegate(m_mapDelegate);
    m_mapView->setShowsUserLocation(true);
}

// Does nothing until the map exists; the app's coordinate is copied field by field into the map's
// own coordinate type.
void HVStoreVC_iphone::showUserLocation(GeoCoordinate coordinate) {
    if (m_mapView)
        m_mapView->updateUserLocation({coordinate.latitude, coordinate.longitude});
}

// Gives a default coordinate when there is no map; handleRedoSearchInArea checks m_mapView first,
// so it never searches there.
GeoCoordinate HVStoreVC_iphone::mapCentre() const {
    if (!m_mapView)
        return {};
    const auto centre = m_mapView->centerCoordinate();
    return {centre.latitude, centre.longitude};
}

// The same span in metres is used north-south and east-west, so the region is square around the
// coordinate.
void HVStoreVC_iphone::centreMapOn(GeoCoordinate coordinate, double meters) {
    if (!m_mapView)
        return;
    m_mapView->setRegion(
        platform::regionMakeWithDistance({coordinate.latitude, coordinate.longitude}, meters, meters), true);
    m_mapView->setShowsUserLocation(true);
}

// Anything on the map that is not an HVMapAnnotation is left out, so callers only ever touch store
// pins.
std::vector<std::shared_ptr<HVMapAnnotation>> HVStoreVC_iphone::storeAnnotations() const {
    std::vector<std::shared_ptr<HVMapAnnotation>> pins;
    if (!m_mapView)
        return pins;
    for (const auto& annotation : m_mapView->annotations())
        if (auto pin = std::dynamic_pointer_cast<HVMapAnnotation>(annotation))
            pins.push_back(pin);
    return pins;
}

void HVStoreVC_iphone::removeAllPins() {
    if (!m_mapView)
        return;
    const auto pins = storeAnnotations();
    m_mapView->removeAnnotations({pins.begin(), pins.end()});
    // The pin that set the flag has just been removed; clearing it here keeps later selections
    // from staying blocked when no deselect follows.
    m_blockAnnotationTouches = false;
}

// Rebuilds every pin from m_stores, so pageArrived can call it after each page and the pins always
// match the list's current order.
void HVStoreVC_iphone::handleAnnotations() {
    if (!m_mapView)
        return;
    removeAllPins();
    std::vector<std::shared_ptr<platform::Annotation>> pins;
    pins.reserve(m_stores.size());
    for (std::size_t i = 0; i < m_stores.size(); ++i) {
        const auto& store = m_stores[i];
        if (!hasPosition(store->getGeoCode()))
            continue;
        auto pin = HVMapAnnotation::initWithTitle(store->getMall(), store->getSingleLineAddress(),
                                                  store->getGeoCode());
        // The int store id is the store's position in m_stores, which the select handler and
        // showStoreDetails index by. The store's own id goes in the string field. Skipped stores
        // leave gaps: with store 1 unplaced, the pins carry 0 and 2.
        pin->setStoreId(static_cast<int>(i));
        pin->setStoreIdString(store->storeId());
        pins.push_back(pin);
    }
    m_mapView->addAnnotations(pins);
    // Only the first non-empty batch fits the map here; later pages keep the user's view, and ZIP
    // page 1 refits from pageArrived.
    if (!m_firstAnnotationsLoaded && !pins.empty()) {
        m_firstAnnotationsLoaded = true;
        fitMapToAnnotations();
    }
}

void HVStoreVC_iphone::fitMapToAnnotations() {
    if (!m_mapView)
        return;
    std::optional<platform::Rect> fitted;
    std::size_t counted = 0;
    for (const auto& pin : storeAnnotations()) {
        // counted is compared before it is incremented, so exactly kMaxFittedPins pins, in the
        // map's annotation order, join the rectangle; with no pins the optional stays empty and
        // the map is left alone.
        if (counted++ == kMaxFittedPins)
            break;
        const platform::Point point = platform::mapPointForCoordinate(pin->coordinate());
        const platform::Rect rect(point.x, point.y, kPinRectSize, kPinRectSize);
        // The first pin's rectangle seeds the union, and each later one widens it to the bounding
        // box of all counted pins.
        fitted = fitted ? fitted->unionWith(rect) : rect;
    }
    if (!fitted)
        return;
    m_mapView->setVisibleMapRect(*fitted, {kFitPadding, kFitPadding, kFitPadding, kFitPadding}, true);
}

std::shared_ptr<platform::AnnotationView>
HVStoreVC_iphone::mapViewViewForAnnotation(const std::shared_ptr<platform::Annotation>& annotation) {
    // Only store pins get a view from here; any other annotation gets null.
    if (auto pin = std::dynamic_pointer_cast<HVMapAnnotation>(annotation))
        return pin->annotationView();
    return nullptr;
}

void HVStoreVC_iphone::mapViewDidSelectAnnotationView(platform::AnnotationView& view) {
    TouchEventManager::trackTouchEvent("-[HVStoreVC_iphone mapView:didSelectAnnotationView:]");
    auto pin = std::dynamic_pointer_cast<HVMapAnnotation>(view.annotation());
    // A set block flag means a callout is already open. The index check drops a pin whose position
    // no longer fits m_stores.
    if (!pin || m_blockAnnotationTouches || pin->storeId() < 0 ||
        pin->storeId() >= static_cast<int>(m_stores.size()))
        return;
    // Stays set until a deselect or removeAllPins, so only one callout is open at a time and
    // openCallout finds at most one.
    m_blockAnnotationTouches = true;
    const auto& store = m_stores[static_cast<std::size_t>(pin->storeId())];

    auto background = platform::Image::imageNamed(kCalloutImage);
    // When the background image is missing, a fixed size stands in so the layout below still
    // works.
    const platform::Size size = background ? background->size() : platform::Size{200, 50};
    auto callout = HVAnnotationView::initWithFrame(
        platform::Rect((view.bounds().width() - size.width) / 2, -size.height, size.width, size.height));
    auto backgroundView = std::make_shared<platform::ImageView>(background);
    backgroundView->setHighlightedImage(platform::Image::imageNamed(kCalloutDownImage));
    backgroundView->setFrame(callout->bounds());
    callout->addSubview(backgroundView);
    callout->setCalloutBGImg(backgroundView);
    callout->setTag(kCalloutTag);
    callout->setStoreIdx(pin->storeId());
    callout->setBackgroundColor(platform::Color::clearColor());

    // The labels stop 20 points short of the right edge, leaving room for the arrow.
    auto mall = std::make_shared<platform::Label>(platform::Rect(5, 10, size.width - 20, 12));
    mall->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 13));
    mall->setBackgroundColor(platform::Color::clearColor());
    mall->setText(store->getMall());
    callout->addSubview(mall);
    auto address = std::make_shared<platform::Label>(platform::Rect(5, 22, size.width - 20, 20));
    address->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 10));
    address->setBackgroundColor(platform::Color::clearColor());
    address->setText(store->getSingleLineAddress());
    callout->addSubview(address);
    auto arrowImage = platform::Image::imageNamed(kCalloutArrowImage);
    auto arrow = std::make_shared<platform::ImageView>(arrowImage);
    const platform::Size arrowSize = arrowImage ? arrowImage->size() : platform::Size{8, 13};
    // The arrow sits 5 points from the right and is centred over the height minus 8. With the
    // fallback sizes (200×50 callout, 8×13 arrow) that gives x = 187 and y = (50 − 13 − 8) / 2 =
    // 14.5.
    arrow->setFrame(platform::Rect(size.width - arrowSize.width - 5, (size.height - arrowSize.height - 8) / 2,
                                   arrowSize.width, arrowSize.height));
    callout->addSubview(arrow);

    // The tap captures a weak screen and a copy of the index; showStoreDetails checks the index
    // again, since the list may change before the tap.
    std::weak_ptr<HVStoreVC_iphone> weak = self();
    const int storeIdx = pin->storeId();
    auto tap = std::make_shared<platform::TapGestureRecognizer>();
    tap->addTarget(this, [weak, storeIdx](platform::GestureRecognizer&) {
        if (auto screen = weak.lock())
            screen->showStoreDetails(storeIdx);
    });
    callout->addGestureRecognizer(tap);
    view.addSubview(callout);
    // Runs after the callout is attached to the pin view, because revealCallout converts the
    // callout's frame through that view hierarchy into the map.
    revealCallout(*callout);
}

void HVStoreVC_iphone::revealCallout(platform::View& callout) {
    // A pin near the map's edge would open its callout partly outside the map: the map moves just
    // enough to show it whole, as the phone's maps do.
    const auto& map = *m_mapView;
    // Needs m_mapView to be set; it is only called from the select callback, which the map itself
    // sends.
    const platform::Rect inMap = callout.convertRectToView(callout.bounds(), &map);
    const platform::Rect area = map.bounds().insetBy(kCalloutMargin, kCalloutMargin);
    double dx = 0;
    double dy = 0;
    // A left overflow gives a negative dx and a right one a positive dx. Only the top edge is
    // checked vertically, since the callout always opens above its pin.
    if (inMap.minX() < area.minX())
        dx = inMap.minX() - area.minX();
    else if (inMap.maxX() > area.maxX())
        dx = inMap.maxX() - area.maxX();
    if (inMap.minY() < area.minY())
        dy = inMap.minY() - area.minY();
    if (dx == 0 && dy == 0)
        return;
    const platform::Rect visible = m_mapView->visibleMapRect();
    // Converts points to map units; the max keeps a zero-width map from dividing by zero. For
    // example, a callout at minX −10 with the area starting at 4 gives dx = −14; with 1000 units
    // across 320 points, the rect moves −43.75 units.
    const double scale = visible.width() / std::max(1.0, map.bounds().width());
    m_mapView->setVisibleMapRect(visible.offsetBy(dx * scale, dy * scale), false);
}

// Frees the block flag and removes only the subview carrying the callout tag, leaving the pin's
// own view as it was.
void HVStoreVC_iphone::mapViewDidDeselectAnnotationView(platform::AnnotationView& view) {
    m_blockAnnotationTouches = false;
    if (auto callout = view.viewWithTag(kCalloutTag))
        callout->removeFromSuperview();
}

std::shared_ptr<HVAnnotationView> HVStoreVC_iphone::openCallout() const {
    if (!m_mapView)
        return nullptr;
    for (const auto& pin : storeAnnotations())
        if (auto view = m_mapView->viewForAnnotation(pin))
            if (auto callout = std::dynamic_pointer_cast<HVAnnotationView>(view->viewWithTag(kCalloutTag)))
                return callout;
    return nullptr;
}

void HVStoreVC_iphone::showStoreDetails(int storeIdx) {
    TouchEventManager::trackTouchEvent("-[HVStoreVC_iphone showStoreDetails:]");
    if (storeIdx < 0 || storeIdx >= static_cast<int>(m_stores.size()))
        return;
    // The table has rows before the stores, so the row is the index plus firstStoreRow. The segue
    // runs only while this screen is on top, so a second tap over an open details screen pushes
    // nothing.
    m_selectedStore = platform::IndexPath{0, storeIdx + firstStoreRow()};
    if (auto nav = navigationController(); nav && nav->topViewController().get() == this)
        performSegueWithIdentifier(kDetailSegue);
}

void HVStoreVC_iphone::handleMyLocationBtn() {
    TouchEventManager::trackTouchEvent("-[HVStoreVC_iphone handleMyLocationBtn:]");
    // Does nothing until a location fix has set m_currCoord.
    if (!m_mapView || !m_currCoord)
        return;
    m_mapView->setRegion(platform::regionMakeWithDistance({m_currCoord->latitude, m_currCoord->longitude},
                                                          kMyLocationRegionMeters, kMyLocationRegionMeters),
                         true);
}

// MARK: The area search

void HVStoreVC_iphone::didDragMap(platform::GestureRecognizer& recognizer) {
    // Only the lift counts, so each drag asks for at most one search.
    if (recognizer.state() != platform::GestureRecognizer::State::Ended)
        return;
    m_mapNeedsUpdate = true;
    // m_mapNeedsUpdate stays set until an area answer or failure clears it. m_areaSearchPending is
    // taken with std::exchange by whichever comes first, this queued block or
    // mapViewRegionDidChange, so the search starts once.
    m_areaSearchPending = true;
    // The map may report its new region before this drag watch hears the lift: the search then
    // starts on the next turn of the run loop.
    std::weak_ptr<HVStoreVC_iphone> weak = self();
    platform::DispatchQueue::main().async([weak] {
        if (auto screen = weak.lock(); screen && std::exchange(screen->m_areaSearchPending, false))
            screen->handleRedoSearchInArea();
    });
}

void HVStoreVC_iphone::mapViewRegionDidChange() {
    if (m_mapView)
        m_mapView->setShowsUserLocation(true);
    // A region change with no drag behind it, such as a fit or the my-location button, finds
    // m_areaSearchPending false and searches nothing.
    if (m_mapNeedsUpdate && std::exchange(m_areaSearchPending, false))
        handleRedoSearchInArea();
}
