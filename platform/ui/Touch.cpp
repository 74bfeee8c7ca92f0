/*
 * Converts a touch's stored window-coordinate locations into a view's bounds coordinates, and
 * picks out an event's touches that began in a given view's subtree.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"

namespace platform {

// A new touch's previous location equals its location, so its first movement reads as zero.
Touch::Touch(int identifier, Point windowLocation, double timestamp)
    : m_identifier(identifier), m_location(windowLocation), m_previousLocation(windowLocation),
      m_timestamp(timestamp) {}

Point Touch::locationInView(const View* view) const {
    // A null view gets the stored point unchanged.
    return view ? view->convertPointFromView(m_location, nullptr) : m_location;
}

Point Touch::previousLocationInView(const View* view) const {
    return view ? view->convertPointFromView(m_previousLocation, nullptr) : m_previousLocation;
}

TouchSet Event::touchesForView(const View* view) const {
    TouchSet touches;
    for (const auto& touch : m_touches) {
        auto touched = touch->view();
        // Touches whose view has been released are dropped, and the view itself counts as part of
        // its subtree.
        if (touched && (touched.get() == view || touched->isDescendantOfView(view)))
            touches.push_back(touch);
    }
    return touches;
}

} // namespace platform
