/*
 * Formats `degrees` as "%f" under a "C" numeric locale set for this thread only, then puts back
 * the thread's previous locale.
 */
#include "stores/StoreCoordinateText.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace storecoordinate {

std::string text(double degrees) {
    char text[64];
    if (auto c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
        const locale_t previous = uselocale(c);
        std::snprintf(text, sizeof text, "%f", degrees);
        uselocale(previous);
        freelocale(c);
    } else {
        // If the "C" locale can't be created, the current locale's decimal separator may appear.
        std::snprintf(text, sizeof text, "%f", degrees);
    }
    return text;
}

} // namespace storecoordinate
