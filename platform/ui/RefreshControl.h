#pragma once
// Pull to refresh: added to a scroll view (a table), it starts refreshing when the content is pulled
// down past the trigger distance during a drag, sends ValueChanged once, and keeps the content inset open
// above the first row until endRefreshing.
#include "platform/ui/Control.h"

#include <string>

namespace platform {

class Label;
class ScrollView;

class RefreshControl : public Control {
public:
    static constexpr double kTriggerDistance = 60;
    static constexpr double kHeight = 60;

    RefreshControl();
    std::string className() const override { return "RefreshControl"; }

    bool isRefreshing() const { return m_refreshing; }
    // Shows the control refreshing without sending ValueChanged (as when refreshing starts in code).
    void beginRefreshing();
    void endRefreshing();
    const std::string& title() const { return m_title; }
    void setTitle(std::string title);

    // Called by the scroll view.
    void beginRefreshingFromPull();
    void holdOpen();

    void didMoveToSuperview() override;
    void willMoveToSuperview(View* newSuperview) override;
    void layoutSubviews() override;

private:
    ScrollView* scrollView() const;
    std::shared_ptr<Label> m_label;
    std::string m_title;
    bool m_refreshing = false;
    bool m_held = false;
};

} // namespace platform
