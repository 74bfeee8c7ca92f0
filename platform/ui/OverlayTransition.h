#pragma once
// The short animations of alerts and action sheets, on the run loop's clock. Coming up, the dimmed
// overlay fades in while its content grows from slightly larger (an alert) or rises from the bottom
// edge (a sheet). Leaving, the overlay leaves the view tree at once (its buttons answer no more) while a
// stand-in with its look, holding the content, fades out (an alert's content shrinking a little, a
// sheet's sliding down) and then goes.
#include <memory>

namespace platform {

class View;

class OverlayTransition {
public:
    enum class Kind { Alert, Sheet };
    static constexpr double kAlertDuration = 0.2;
    static constexpr double kSheetDuration = 0.25;

    static void appear(View& overlay, View& content, Kind kind);
    // Call before removing `overlay` from its superview; `content` is a subview of it.
    static void leave(View& overlay, const std::shared_ptr<View>& content, Kind kind);
};

} // namespace platform
