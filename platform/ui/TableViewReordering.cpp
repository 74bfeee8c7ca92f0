// Reordering by the grip: the held row follows the finger within what shows, the others make room
// where it would land, and a finger held near the top or bottom of what shows scrolls the table that
// way, stepped on the run loop's clock, the held row going along.
#include "platform/ui/TableView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// How deep the bands at the top and bottom of what shows are, at most a third of it each.
constexpr double kAutoscrollBand = 50;
// Points a second with the finger at a band's edge (as a share of the fastest) and at the table's edge.
constexpr double kAutoscrollSlowest = 0.1;
constexpr double kAutoscrollFastest = 600;
// A step never makes up for more time than this (the program's clock may fall behind).
constexpr double kAutoscrollLongestStep = 4 * ScrollView::kStep;

double autoscrollSpeedAt(double depth, double band) {
    return kAutoscrollFastest * std::clamp(depth / band, kAutoscrollSlowest, 1.0);
}
} // namespace

void TableView::handleReorder(TableViewCell* cell, PanGestureRecognizer& pan) {
    const auto state = pan.state();
    // Let go or taken away: the row is the table's to place again.
    const bool wasLifted = m_lifted == cell;
    if (state != GestureRecognizer::State::Began && state != GestureRecognizer::State::Changed) {
        m_lifted = nullptr;
        if (wasLifted)
            stopAutoscroll();
    }
    auto from = indexPathForCell(cell);
    if (!from)
        return;
    switch (state) {
    case GestureRecognizer::State::Began: {
        // Lifted: the frames drawn while the finger moves lay the table out, and that must not put
        // the row back in its place.
        m_lifted = cell;
        m_reorderFrom = *from;
        m_reorderTarget = *from;
        // The row keeps the hold the finger took on it where it went down.
        const Point down = pan.locationInView(this) - pan.translationInView(this);
        m_reorderGrab = cell->center().y - down.y;
        bringSubviewToFront(cell);
        [[fallthrough]];
    }
    case GestureRecognizer::State::Changed:
        if (m_lifted != cell)
            break;
        m_reorderFinger = pan.locationInView(nullptr);
        followFinger(*cell);
        updateAutoscroll();
        break;
    case GestureRecognizer::State::Ended: {
        // It lands in the slot the others opened for it where the finger let go.
        IndexPath target = *from;
        if (wasLifted) {
            m_reorderFinger = pan.locationInView(nullptr);
            cell->setCenter({cell->center().x, heldRowCentreY(*cell)});
            target = reorderTargetFor(*cell, *from);
        }
        if (target != *from) {
            if (auto ds = dataSource())
                ds->tableViewMoveRowAtIndexPath(*this, *from, target);
            moveRowAtIndexPath(*from, target);
        } else {
            tile(true);
        }
        break;
    }
    case GestureRecognizer::State::Cancelled:
        tile(true);
        break;
    default:
        break;
    }
}

void TableView::followFinger(TableViewCell& lifted) {
    lifted.setCenter({lifted.center().x, heldRowCentreY(lifted)});
    // The others make room where it would land, as it passes their middles.
    const IndexPath target = reorderTargetFor(lifted, m_reorderFrom);
    if (target != m_reorderTarget) {
        m_reorderTarget = target;
        tile(true);
    }
}

Rect TableView::shownArea() const {
    const Rect b = bounds();
    const EdgeInsets inset = contentInset();
    return Rect(b.x(), b.y() + inset.top, b.width(), std::max(0.0, b.height() - inset.top - inset.bottom));
}

double TableView::heldRowCentreY(const TableViewCell& lifted) const {
    const double finger = convertPointFromView(m_reorderFinger, nullptr).y;
    // Never under a bar: a row taller than what shows keeps its top in view.
    const Rect area = shownArea();
    const double half = lifted.bounds().height() / 2;
    const double highest = area.minY() + half;
    const double lowest = std::max(highest, area.maxY() - half);
    return std::clamp(finger + m_reorderGrab, highest, lowest);
}

double TableView::autoscrollSpeed() const {
    if (!m_lifted)
        return 0;
    const Rect area = shownArea();
    const double band = std::min(kAutoscrollBand, area.height() / 3);
    if (band <= 0)
        return 0;
    const double finger = convertPointFromView(m_reorderFinger, nullptr).y;
    const double offset = contentOffset().y;
    if (finger < area.minY() + band && offset > minimumContentOffset().y)
        return -autoscrollSpeedAt(area.minY() + band - finger, band);
    if (finger > area.maxY() - band && offset < maximumContentOffset().y)
        return autoscrollSpeedAt(finger - (area.maxY() - band), band);
    return 0;
}

void TableView::updateAutoscroll() {
    if (autoscrollSpeed() == 0) {
        stopAutoscroll();
        return;
    }
    if (m_autoscroll)
        return;
    m_autoscrollTime = Clock::shared().monotonicNow();
    std::weak_ptr<View> weakSelf = weak_from_this();
    m_autoscroll = Timer::scheduledTimer(ScrollView::kStep, true, [weakSelf](Timer& timer) {
        auto self = std::static_pointer_cast<TableView>(weakSelf.lock());
        if (!self) {
            timer.invalidate();
            return;
        }
        self->autoscrollStep();
    });
}

void TableView::autoscrollStep() {
    const double now = Clock::shared().monotonicNow();
    const double elapsed = std::clamp(now - m_autoscrollTime, 0.0, kAutoscrollLongestStep);
    m_autoscrollTime = now;
    auto lifted = cellForRowAtIndexPath(m_reorderFrom);
    const double speed = autoscrollSpeed();
    if (!lifted || lifted.get() != m_lifted || speed == 0) {
        stopAutoscroll();
        return;
    }
    const Point offset = contentOffset();
    const double y =
        std::clamp(offset.y + speed * elapsed, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({offset.x, y});
    // The held row goes along with the content, staying under the finger.
    followFinger(*lifted);
    // Come to the content's end: nothing more to step until the finger moves.
    if (autoscrollSpeed() == 0)
        stopAutoscroll();
}

void TableView::stopAutoscroll() {
    if (m_autoscroll)
        m_autoscroll->invalidate();
    m_autoscroll.reset();
}

IndexPath TableView::reorderTargetFor(const TableViewCell& lifted, const IndexPath& from) const {
    ensureGeometry();
    if (from.section < 0 || from.section >= static_cast<int>(m_sections.size()))
        return from;
    const auto& sec = m_sections[static_cast<std::size_t>(from.section)];
    const auto f = static_cast<std::size_t>(from.row);
    if (f >= sec.rowTops.size())
        return from;
    // The slot the held row would take at each place, the nearest to where it is held.
    const double held = lifted.center().y;
    const double height = sec.rowHeights[f];
    std::size_t nearest = f;
    double best = std::abs(held - (sec.rowTops[f] + height / 2));
    for (std::size_t t = 0; t < sec.rowTops.size(); ++t) {
        const double top = t <= f ? sec.rowTops[t] : sec.rowTops[t] + sec.rowHeights[t] - height;
        const double distance = std::abs(held - (top + height / 2));
        if (distance < best) {
            best = distance;
            nearest = t;
        }
    }
    IndexPath proposed(from.section, static_cast<int>(nearest));
    auto d = delegate();
    IndexPath target =
        d ? d->tableViewTargetIndexPathForMove(const_cast<TableView&>(*this), from, proposed) : proposed;
    // Rows move within their section.
    if (target.section != from.section || target.row < 0 ||
        target.row >= static_cast<int>(sec.rowTops.size()))
        target = from;
    return target;
}

Rect TableView::shownRectForRow(const IndexPath& ip) const {
    Rect rect = rectForRowAtIndexPath(ip);
    if (!m_lifted || ip.section != m_reorderFrom.section || ip == m_reorderFrom)
        return rect;
    const double height = rectForRowAtIndexPath(m_reorderFrom).height();
    if (m_reorderFrom.row < ip.row && ip.row <= m_reorderTarget.row)
        return rect.offsetBy(0, -height);
    if (m_reorderTarget.row <= ip.row && ip.row < m_reorderFrom.row)
        return rect.offsetBy(0, height);
    return rect;
}

} // namespace platform
