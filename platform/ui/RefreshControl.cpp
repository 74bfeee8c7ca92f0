/*
 * Registers itself with the scroll view it is added to and sits just above the content, at a
 * negative y. Refreshing is a flag. Only beginRefreshing, or holdOpen called by the scroll view,
 * enlarges the scroll view's top inset by kHeight, and endRefreshing undoes that once.
 */
#include "platform/ui/RefreshControl.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace platform {

RefreshControl::RefreshControl() : Control() {
    m_label = std::make_shared<Label>();
    m_label->setTextAlignment(TextAlignment::Center);
    m_label->setFont(Font::systemFontOfSize(12));
    m_label->setTextColor(Color::grayColor());
    addSubview(m_label);
}

ScrollView* RefreshControl::scrollView() const {
    return dynamic_cast<ScrollView*>(superview());
}

void RefreshControl::setTitle(std::string title) {
    m_title = std::move(title);
    m_label->setText(m_title);
}

void RefreshControl::willMoveToSuperview(View*) {
    // Unregisters from the old scroll view only if it still points at this control, so a newer
    // control is not cleared.
    if (auto* scroll = scrollView(); scroll && scroll->refreshControl() == this)
        scroll->setRefreshControl(nullptr);
}

void RefreshControl::didMoveToSuperview() {
    if (auto* scroll = scrollView()) {
        scroll->setRefreshControl(this);
        // Places the control kHeight above the content's top, spanning the full width of the
        // scroll view.
        setFrame(Rect(0, -kHeight, scroll->bounds().width(), kHeight));
    }
}

void RefreshControl::layoutSubviews() {
    m_label->setFrame(bounds());
}

void RefreshControl::beginRefreshing() {
    if (m_refreshing)
        return;
    m_refreshing = true;
    holdOpen();
}

void RefreshControl::beginRefreshingFromPull() {
    if (m_refreshing)
        return;
    m_refreshing = true;
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void RefreshControl::holdOpen() {
    auto* scroll = scrollView();
    // m_held makes the inset grow at most once per hold.
    if (!scroll || m_held)
        return;
    m_held = true;
    EdgeInsets inset = scroll->contentInset();
    inset.top += kHeight;
    scroll->setContentInset(inset);
}

void RefreshControl::endRefreshing() {
    if (!m_refreshing)
        return;
    m_refreshing = false;
    auto* scroll = scrollView();
    // Ending with no hold leaves the inset as it is.
    if (!scroll || !m_held)
        return;
    m_held = false;
    EdgeInsets inset = scroll->contentInset();
    inset.top -= kHeight;
    // The list glides back over the control; the glide starts first so that the smaller inset does
    // not snap the list there.
    if (scroll->contentOffset().y < -inset.top)
        scroll->setContentOffset({scroll->contentOffset().x, -inset.top}, true);
    scroll->setContentInset(inset);
}

} // namespace platform
