#pragma once
// The look every navigation bar takes from the moment it is set, whichever screen set it (the bars'
// appearance proxy), kept to what the application uses: the shadow image drawn in place of the
// divider line below each bar.
#include "platform/ui/Image.h"

namespace platform {

struct NavigationBarAppearance {
    // Null: the divider line. An image without pixels takes the line away.
    ImagePtr shadowImage;

    static NavigationBarAppearance& shared();
};

} // namespace platform
