// The store hand-offs of HVUtilsUI: the phone's dialler and Maps (the store's place), through the URL
// opener (which checks every link and keeps only the digits of a phone number), each followed by its
// analytics event.
#include "shell/HVUtilsUI.h"

#include "core/model/Store.h"
#include "core/service/AnalyticsEventFactory.h"

#include "platform/services/Location.h"
#include "platform/services/MapsLinks.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertView.h"

#include <optional>

namespace {

std::string handOffFailedMessage(platform::HandOffKind kind) {
    switch (kind) {
    case platform::HandOffKind::Phone:
        return "This computer has no program to make phone calls.";
    case platform::HandOffKind::Maps:
        return "This computer has no program to show maps.";
    case platform::HandOffKind::Mail:
        return "This computer has no program to send e-mail.";
    case platform::HandOffKind::Web:
    case platform::HandOffKind::Application:
        break;
    }
    return "This computer has no program to open web pages.";
}

// The failure alert on screen or waiting; one at a time.
std::weak_ptr<platform::AlertView>& handOffFailureAlert() {
    static std::weak_ptr<platform::AlertView> alert;
    return alert;
}

void showHandOffFailure(const platform::HandOff& handOff) {
    if (!handOffFailureAlert().expired())
        return;
    auto alert = platform::AlertView::create(HVUtilsUI::kHandOffFailedTitle,
                                             handOffFailedMessage(handOff.kind), {}, std::string("OK"));
    alert->setHandler([](platform::AlertView&, int) { handOffFailureAlert().reset(); });
    handOffFailureAlert() = alert;
    alert->show();
}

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

// Both Maps hand-offs send the coordinates alone: the mall's name after them may be looked up instead.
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

void HVUtilsUI::installHandOffFailureAlert() {
    platform::URLOpener::shared().setHandOffFailureHandler(showHandOffFailure);
}
