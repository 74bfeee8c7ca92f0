/*
 * Compares each degree value against its closed bounds, ends included.
 */
#include "platform/foundation/Coordinate.h"

namespace platform {

bool Coordinate::isValid() const {
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

} // namespace platform
