/*
 * Defines the virtual destructor of the Archivable interface, so records can be destroyed through
 * an Archivable pointer.
 */
#include "platform/foundation/Archivable.h"

namespace platform {

Archivable::~Archivable() = default;

} // namespace platform
