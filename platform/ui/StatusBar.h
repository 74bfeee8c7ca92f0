#pragma once
// The phone's status bar as simulated state: hidden or shown, its style, and the network activity
// indicator. The window draws it from this state, with the clock's reading of the moment.
#include "platform/foundation/Date.h"
#include "platform/ui/Geometry.h"

#include <string>

namespace platform {

enum class StatusBarStyle { Default, LightContent };

class StatusBar {
public:
    static constexpr double kHeight = 20;
    static StatusBar& shared();

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden, bool animated = false);
    StatusBarStyle style() const { return m_style; }
    void setStyle(StatusBarStyle style, bool animated = false);
    bool isNetworkActivityIndicatorVisible() const { return m_networkActivity; }
    void setNetworkActivityIndicatorVisible(bool visible);
    Rect frame() const;
    // What the clock reads at `time` ("17:05", local time), and the seconds from `time` until that
    // reading changes (the next minute).
    static std::string clockText(Date time);
    static double secondsUntilClockChanges(Date time);
    // Back to shown, default style, no activity (between tests).
    void reset();

private:
    StatusBar() = default;
    bool m_hidden = false;
    StatusBarStyle m_style = StatusBarStyle::Default;
    bool m_networkActivity = false;
};

} // namespace platform
