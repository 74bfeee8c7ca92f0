#pragma once
// Regions of coordinates and the flat map projection (spherical Mercator over a square world of map
// points) that the map view draws on.
#include "platform/foundation/Coordinate.h"
#include "platform/ui/Geometry.h"

#include <vector>

namespace platform {

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;
};

// A region `latitudinalMeters` tall and `longitudinalMeters` wide around `center`.
CoordinateRegion regionMakeWithDistance(Coordinate center, double latitudinalMeters,
                                        double longitudinalMeters);
// Great-circle distance in metres.
double metersBetween(Coordinate a, Coordinate b);

// Map points: the whole world is kMapWorldSize on a side; x grows east, y grows south.
constexpr double kMapWorldSize = 268435456.0;
Point mapPointForCoordinate(Coordinate coordinate);
Coordinate coordinateForMapPoint(Point point);
Rect mapRectForRegion(const CoordinateRegion& region);
CoordinateRegion regionForMapRect(const Rect& rect);
// The smallest map rect holding every coordinate (a point for one).
Rect mapRectForCoordinates(const std::vector<Coordinate>& coordinates);

} // namespace platform
