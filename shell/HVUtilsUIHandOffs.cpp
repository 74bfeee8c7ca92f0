// The store hand-offs of HVUtilsUI: the phone's dialler and Maps, through the URL opener (which
// checks every link and keeps only the digits of a phone number), each followed by its analytics
// event.
#include "shell/HVUtilsUI.h"

#include "core/model/Store.h"
#include "core/service/AnalyticsEventFactory.h"

#include "platform/services/Location.h"
#include "platform/services/MapsLinks.h"
#include "platform/services/URLOpener.h"

#include <optional>

namespace {

std::optional<platform::Coordinate> storePosition(const Store& store) {
    const GeoCoordinate geoCode = store.getGeoCode();
    const platform::Coordinate coordinate{geoCode.latitude, geoCode.longitude};
    if (!coordinate.isValid())
        return std::nullopt;
    return coordinate;
}

} // namespace

void HVUtilsUI::launchPhoneUIWithNumber(const Store& store) {
    platform::URLOpener::shared().openURL("tel://" + store.getPhoneNumber());
    AnalyticsEventFactory::callStoreEvent(store.storeId());
}

void HVUtilsUI::launchMapsWithCoordinate(const Store& store) {
    const auto position = storePosition(store);
    if (!position)
        return;
    platform::URLOpener::shared().openURL(platform::MapsLinks::directionsFromCurrentLocation(*position));
    AnalyticsEventFactory::getDirectionsEvent(store.storeId());
}

void HVUtilsUI::launchMapsWithOutDirectionsWithCoordinate(const Store& store) {
    const auto position = storePosition(store);
    if (!position)
        return;
    platform::URLOpener::shared().openURL(platform::MapsLinks::place(*position));
    AnalyticsEventFactory::getDirectionsEvent(store.storeId());
}
