/*
 * Draws one dot per page, centred in the bounds, and keeps the current page clamped to the page
 * range. A tap ending on either half steps the page by one.
 */
#include "platform/ui/PageControl.h"

#include "platform/ui/GraphicsContext.h"

#include <algorithm>

namespace platform {
namespace {
constexpr double kDot = 7;
constexpr double kSpacing = 16;
} // namespace

PageControl::PageControl() : PageControl(Rect()) {}
PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    m_pages = std::max(0, pages);
    // Shrinking the page count pulls the current page back into range; with 0 pages it becomes 0.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
    m_hidesForSinglePage = hides;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(std::optional<Color> color) {
    m_pageTint = std::move(color);
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(std::optional<Color> color) {
    m_currentTint = std::move(color);
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages) {
    // Dots sit 16 apart, plus one dot width and 16 of margin, so 3 pages give 2*16+7+16 = 55 wide.
    // The height is always 37.
    return {pages > 0 ? (pages - 1) * kSpacing + kDot + 16 : 0, 37};
}

Rect PageControl::dotRect(int page) const {
    const Rect area = bounds();
    const double width = m_pages > 0 ? (m_pages - 1) * kSpacing + kDot : 0;
    // Centres the row: with 3 pages the row is 39 wide, so dot 0 starts 19.5 left of the middle
    // and dot 2 starts 12.5 right of it.
    const double x = area.midX() - width / 2 + page * kSpacing;
    return {x, area.midY() - kDot / 2, kDot, kDot};
}

void PageControl::endTracking(const Touch* touch, const Event&) {
    if (!touch || m_pages <= 1)
        return;
    const Point location = touch->locationInView(this);
    if (!bounds().contains(location))
        return;
    // A tap on the left half goes back one page and a tap on the right half goes forward; stepping
    // past either end does nothing and sends nothing.
    const int page = location.x < bounds().midX() ? m_current - 1 : m_current + 1;
    if (page < 0 || page >= m_pages)
        return;
    setCurrentPage(page);
    sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void PageControl::draw(GraphicsContext& context, const Rect&) {
    if (m_pages == 0 || (m_pages == 1 && m_hidesForSinglePage))
        return;
    for (int page = 0; page < m_pages; ++page) {
        context.setFillColor(page == m_current ? currentPageIndicatorTintColor() : pageIndicatorTintColor());
        context.fillPath(BezierPath::ovalInRect(dotRect(page)));
    }
}

} // namespace platform
