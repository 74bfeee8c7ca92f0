#pragma once
// A latitude or longitude as the store searches send it: "%f", with a decimal point whatever the
// program's locale (a comma would make the service read another place, or none).
#include <string>

namespace storecoordinate {

std::string text(double degrees);

} // namespace storecoordinate
