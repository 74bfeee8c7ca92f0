#include "platform/ui/StatusBar.h"

#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace platform {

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
    return m_hidden ? Rect() : Rect(0, 0, Screen::main().bounds().width(), kHeight);
}

void StatusBar::reset() {
    m_hidden = false;
    m_style = StatusBarStyle::Default;
    m_networkActivity = false;
}

} // namespace platform
