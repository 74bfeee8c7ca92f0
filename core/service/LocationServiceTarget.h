#pragma once
// What a screen implements to be told the device's location by LocationService (see its header for
// how and when each call comes). Every call comes on the main thread.
#include "core/util/GeoCoordinate.h"

class LocationServiceTarget {
public:
    virtual ~LocationServiceTarget() = default;

    // The location, once per request. The default passes it on as two numbers, so a target may
    // implement either form.
    virtual void LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) {
        LocationServiceDidUpdateWithLat(coordinate.latitude, coordinate.longitude);
    }
    virtual void LocationServiceDidUpdateWithLat(double latitude, double longitude) {}

    // Locating failed (permission refused, no position to be had). The request stays open: the next
    // fix answers it, so a target need not ask again.
    virtual void LocationServiceFailedToUpdate() {}
};
