/*
 * Lays out the bar's items in two passes over the same list. The first pass adds up item view
 * widths, fixed spaces, gaps and margins and counts the flexible spaces. The second places the
 * views left to right, centred vertically, and gives each flexible space an equal share of the
 * room left over. Drawing is a flat fill with a hairline along the top edge.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/GraphicsContext.h"

namespace platform {
namespace {
constexpr double kMargin = 8;
constexpr double kGap = 8;
} // namespace

Toolbar::Toolbar() : Toolbar(Rect(0, 0, 320, kHeight)) {}
Toolbar::Toolbar(const Rect& frame) : View(frame) {}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    // Only views this toolbar added earlier are removed. Items keep their entries in m_items even
    // when null or without a view, and layout skips those entries.
    for (auto& view : m_itemViews)
        view->removeFromSuperview();
    m_itemViews.clear();
    m_items = std::move(items);
    for (auto& item : m_items) {
        if (auto view = item ? item->view() : nullptr) {
            addSubview(view);
            m_itemViews.push_back(view);
        }
    }
    setNeedsLayout();
}

void Toolbar::setBarTintColor(std::optional<Color> color) {
    m_barTint = std::move(color);
    setNeedsDisplay();
}
void Toolbar::setBarStyle(BarStyle style) {
    m_barStyle = style;
    setNeedsDisplay();
}
void Toolbar::setTranslucent(bool translucent) {
    m_translucent = translucent;
    setNeedsDisplay();
}

void Toolbar::layoutSubviews() {
    View::layoutSubviews();
    const Rect area = bounds();
    double used = 0;
    int flexible = 0;
    int placed = 0;
    for (auto& item : m_items) {
        if (!item)
            continue;
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) {
            ++flexible;
            continue;
        }
        if (item->systemItem() == BarButtonSystemItem::FixedSpace) {
            used += item->width();
            continue;
        }
        if (auto view = item->view()) {
            used += view->frame().width();
            ++placed;
        }
    }
    // Gaps go only between placed views. Example: width 320 with two 60-wide buttons around one
    // flexible space gives used = 120 + 8 + 16 = 144 and share = 176. The buttons then land at x 8
    // and 252, ending 8 short of the right edge.
    used += kGap * std::max(0, placed - 1) + 2 * kMargin;
    // Clamped at 0 when the items overflow. With no flexible space, the leftover stays as slack on
    // the right.
    const double share = flexible > 0 ? std::max(0.0, area.width() - used) / flexible : 0;
    double x = area.minX() + kMargin;
    bool first = true;
    for (auto& item : m_items) {
        if (!item)
            continue;
        if (item->systemItem() == BarButtonSystemItem::FlexibleSpace) {
            x += share;
            continue;
        }
        if (item->systemItem() == BarButtonSystemItem::FixedSpace) {
            x += item->width();
            continue;
        }
        auto view = item->view();
        if (!view)
            continue;
        // The gap also falls between two views that are separated by spaces.
        if (!first)
            x += kGap;
        first = false;
        const Size size = view->frame().size;
        // Only the origin changes; each view keeps its own size.
        view->setFrame(Rect(x, area.midY() - size.height / 2, size.width, size.height));
        x += size.width;
    }
}

Size Toolbar::sizeThatFits(Size size) const {
    // A non-positive proposed width keeps the current width, and the height is always kHeight.
    return {size.width > 0 ? size.width : bounds().width(), kHeight};
}

void Toolbar::draw(GraphicsContext& context, const Rect&) {
    const Rect area = bounds();
    Color fill = m_barTint ? *m_barTint
                           : (m_barStyle == BarStyle::Black ? Color::withWhite(0.1) : Color::withWhite(0.97));
    // Translucency thins only the built-in fills; a tint colour is used as given.
    if (m_translucent && !m_barTint)
        fill = fill.withAlpha(0.94);
    context.setFillColor(fill);
    context.fillRect(area);
    context.setFillColor(Color(0, 0, 0, 0.3));
    // A half-point line of 30% black along the top edge.
    context.fillRect(Rect(area.minX(), area.minY(), area.width(), 0.5));
}

} // namespace platform
