/*
 * Finds the scroll view a status-bar tap would move. It lays the window out so frames are current,
 * then walks its views depth first, carrying a visible area in window coordinates that each
 * clipping view narrows for its subviews. Only a single match is returned.
 */
#include "platform/ui/StatusBarTap.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <vector>

namespace platform {
namespace {

// Views this faint are not seen and take no touches.
constexpr double kMinimumAlpha = 0.01;

void collect(View& view, const Rect& clip, std::vector<std::shared_ptr<ScrollView>>& found) {
    if (view.isHidden() || view.alpha() < kMinimumAlpha)
        return;
    const Rect shown = view.convertRectToView(view.bounds(), nullptr).intersection(clip);
    if (auto* scroll = dynamic_cast<ScrollView*>(&view); scroll && scroll->scrollsToTop() && !shown.isEmpty())
        found.push_back(std::static_pointer_cast<ScrollView>(scroll->shared_from_this()));
    // A clipping view shown nowhere hides its whole subtree, so the walk stops; a non-clipping one
    // passes the outer clip on.
    if (view.clipsToBounds() && shown.isEmpty())
        return;
    const Rect inner = view.clipsToBounds() ? shown : clip;
    for (const auto& subview : view.subviews())
        collect(*subview, inner, found);
}

} // namespace

std::shared_ptr<ScrollView> statusBarTapTarget(Window& window) {
    std::vector<std::shared_ptr<ScrollView>> found;
    window.layoutIfNeeded();
    collect(window, window.bounds(), found);
    return found.size() == 1 ? found.front() : nullptr;
}

bool scrollToTopForStatusBarTap(Window& window) {
    auto target = statusBarTapTarget(window);
    if (!target)
        return false;
    target->scrollToTop();
    return true;
}

} // namespace platform
