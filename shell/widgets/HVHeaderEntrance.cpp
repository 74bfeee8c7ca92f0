/*
 * Fades a section header in after a delay that grows with each header in a run; the caller keeps
 * the count in headerDelay between calls.
 */
#include "shell/widgets/HVHeaderEntrance.h"

#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimator.h"

namespace HVHeaderEntrance {
namespace {
constexpr int kLongestRun = 10;
constexpr double kLongestWait = 0.99;
} // namespace

void fadeIn(int& headerDelay, platform::TableView& table, platform::View& header, double duration) {
    if (table.isDragging() || table.isDecelerating()) {
        headerDelay = 0;
        header.setAlpha(1);
        return;
    }
    header.setAlpha(0);
    if (header.frame().y() > table.contentOffset().y)
        ++headerDelay;
    else
        headerDelay = 0;
    // Example: the third header in a run waits 0.3 s, and from the tenth on the wait is capped at
    // 0.99 s.
    const double delay = headerDelay >= kLongestRun ? kLongestWait : headerDelay / 10.0;
    std::weak_ptr<platform::View> weak = header.weak_from_this();
    platform::ViewAnimator::animate(duration, delay, platform::AnimationOptions::CurveEaseInOut, [weak] {
        if (auto shown = weak.lock())
            shown->setAlpha(1);
    });
}

} // namespace HVHeaderEntrance
