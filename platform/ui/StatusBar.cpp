/*
 * Holds the one status bar's simulated state and turns a moment into the clock's text and the wait
 * until that text changes. Each setter stores its value, then calls Layer::noteDisplayChange so
 * the drawn bar follows; the animated flag is ignored.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace platform {

// A function-local static built on first call; the private constructor leaves it the only
// instance.
StatusBar& StatusBar::shared() {
    static StatusBar bar;
    return bar;
}

void StatusBar::setHidden(bool hidden, bool) {
    m_hidden = hidden;
    Layer::noteDisplayChange();
}

void StatusBar::setStyle(StatusBarStyle style, bool) {
    m_style = style;
    Layer::noteDisplayChange();
}

void StatusBar::setNetworkActivityIndicatorVisible(bool visible) {
    m_networkActivity = visible;
    Layer::noteDisplayChange();
}

Rect StatusBar::frame() const {
    // Empty while hidden, else a kHeight strip across the main screen.
    return m_hidden ? Rect() : Rect(0, 0, Screen::main().bounds().width(), kHeight);
}

namespace {
std::tm localTime(Date time) {
    const std::time_t seconds = static_cast<std::time_t>(std::floor(time.timeIntervalSince1970()));
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}
} // namespace

std::string StatusBar::clockText(Date time) {
    const std::tm local = localTime(time);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

double StatusBar::secondsUntilClockChanges(Date time) {
    const double t = time.timeIntervalSince1970();
    // A leap second reads as the minute's last.
    const int second = std::min(localTime(time).tm_sec, 59);
    // For t = 1000.25 with tm_sec 40 this gives 60 - 40 - 0.25 = 19.75 seconds.
    return 60 - second - (t - std::floor(t));
}

void StatusBar::reset() {
    m_hidden = false;
    m_style = StatusBarStyle::Default;
    m_networkActivity = false;
}

} // namespace platform
