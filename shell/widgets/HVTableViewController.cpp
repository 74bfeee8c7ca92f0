#include "shell/widgets/HVTableViewController.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewAnimator.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Shared by every table on the main thread. Single precision on purpose: ten steps of 0.1 reach the
// cap, so the tenth row of a batch waits 0.99 s like the ones after it.
float g_stagger = 0;

} // namespace

float HVTableViewController::staggerAccumulator() {
    return g_stagger;
}

void HVTableViewController::setStaggerAccumulator(float value) {
    g_stagger = value;
}

HVTableViewController::HVTableViewController() = default;

HVTableViewController::HVTableViewController(std::string nibName)
    : platform::ViewController(std::move(nibName)) {}

void HVTableViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    m_reloadIdx = -1;
}

void HVTableViewController::setTableDelegates(platform::TableView& table) {
    auto self = shared_from_this();
    table.setDataSource(std::dynamic_pointer_cast<platform::TableViewDataSource>(self));
    table.setDelegate(std::dynamic_pointer_cast<platform::TableViewDelegate>(self));
}

std::shared_ptr<platform::TableViewCell>
HVTableViewController::tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
    return std::make_shared<platform::TableViewCell>();
}

std::shared_ptr<platform::View> HVTableViewController::tableViewViewForFooterInSection(platform::TableView&,
                                                                                       int) {
    return std::make_shared<platform::View>(platform::Rect());
}

void HVTableViewController::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                             const platform::IndexPath& indexPath) {
    // The row stays highlighted for a moment, so the tap is seen, then lets go.
    std::weak_ptr<platform::TableView> weak =
        std::static_pointer_cast<platform::TableView>(table.shared_from_this());
    platform::DispatchQueue::main().asyncAfter(kDeselectDelay, [weak, indexPath] {
        if (auto view = weak.lock())
            view->deselectRowAtIndexPath(indexPath, false);
    });
}

void HVTableViewController::tableViewWillDisplayCell(platform::TableView& table,
                                                     platform::TableViewCell& cell,
                                                     const platform::IndexPath& indexPath) {
    // Only after the customer's last drag moved the content up, towards later rows.
    const auto& pan = table.panGestureRecognizer();
    if (!pan || pan->translationInView(&table).y >= 0)
        return;
    // Only rows below the ones on screen: a row of the page just appended, or one well before it.
    const auto visible = table.indexPathsForVisibleRows();
    const int lastVisibleRow = visible.empty() ? -1 : visible.back().row;
    const int row = indexPath.row;
    if (row <= lastVisibleRow || !(row >= m_reloadIdx || m_reloadIdx - row > 5))
        return;
    m_reloadIdx = -1;
    if (m_tableAnimationStyle == kNone)
        return;
    animateEntrance(table, cell, entranceDelay(table, cell));
}

double HVTableViewController::entranceDelay(const platform::TableView& table,
                                            const platform::TableViewCell& cell) const {
    const bool moving = table.isDragging() || table.isDecelerating();
    const bool atTop = cell.frame().y() <= table.contentOffset().y;
    if (m_tableAnimationStyle == kZoom) {
        if (moving || atTop) {
            g_stagger = 0;
            return 0;
        }
        g_stagger += 1;
        if (g_stagger >= 10)
            return kMaximumStagger;
        // A tenth of a second per step, as the text "0.<step>" read back.
        char text[32];
        std::snprintf(text, sizeof text, "0.%li", static_cast<long>(g_stagger));
        return std::strtod(text, nullptr);
    }
    if (moving) {
        // Sliding up keeps its count while the table moves; the others start again.
        if (m_tableAnimationStyle != kSlideUp)
            g_stagger = 0;
        return 0;
    }
    if (atTop) {
        g_stagger = 0;
        return 0;
    }
    g_stagger += 0.1f;
    return g_stagger < 1 ? static_cast<double>(g_stagger) : kMaximumStagger;
}

void HVTableViewController::animateEntrance(const platform::TableView& table, platform::TableViewCell& cell,
                                            double delay) const {
    const platform::Rect start = cell.frame();
    std::function<void()> finish;
    switch (m_tableAnimationStyle) {
    case kFade:
        cell.setAlpha(0);
        finish = [&cell] { cell.setAlpha(1); };
        break;
    case kSlideUp:
        cell.setFrame(start.offsetBy(0, start.height()));
        cell.setAlpha(0);
        finish = [&cell, start] {
            cell.setFrame(start);
            cell.setAlpha(1);
        };
        break;
    case kZoom:
        cell.setTransform(platform::AffineTransform::makeScale(1.05, 1.05));
        cell.setAlpha(0);
        finish = [&cell] {
            cell.setTransform(platform::AffineTransform::identity());
            cell.setAlpha(1);
        };
        break;
    default:
        cell.setFrame(platform::Rect(table.bounds().width() / 4, start.y(), start.width(), start.height()));
        cell.setAlpha(0);
        finish = [&cell, start] {
            cell.setFrame(platform::Rect(0, start.y(), start.width(), start.height()));
            cell.setAlpha(1);
        };
        break;
    }
    platform::ViewAnimator::animate(kEntranceDuration, delay, platform::AnimationOptions::None, finish);
}
