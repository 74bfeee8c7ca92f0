#pragma once
// Small helpers for the shell's nibs built in code: a view pinned to its superview's top-left corner
// with a fixed size (as an interface file places it), or stretched across its superview's width; the
// inks of the settings-like screens, the hairline under or over a row, and the chevron at the end of
// a row that opens something further.
#include "platform/ui/Color.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

#include <memory>

namespace HVNibLayout {

// Leading, top, width and height; returns the view for chaining into addSubview.
template <typename T>
std::shared_ptr<T> pinned(std::shared_ptr<T> view, double x, double y, double width, double height) {
    using platform::LayoutAttribute;
    using platform::LayoutConstraint;
    LayoutConstraint::make(view, LayoutAttribute::Leading, x);
    LayoutConstraint::make(view, LayoutAttribute::Top, y);
    LayoutConstraint::make(view, LayoutAttribute::Width, width);
    LayoutConstraint::make(view, LayoutAttribute::Height, height);
    view->setFrame(platform::Rect(x, y, width, height));
    return view;
}

// Leading and trailing insets, top and height.
template <typename T>
std::shared_ptr<T> spanning(std::shared_ptr<T> view, double inset, double y, double height, double width) {
    using platform::LayoutAttribute;
    using platform::LayoutConstraint;
    LayoutConstraint::make(view, LayoutAttribute::Leading, inset);
    LayoutConstraint::make(view, LayoutAttribute::Trailing, inset);
    LayoutConstraint::make(view, LayoutAttribute::Top, y);
    LayoutConstraint::make(view, LayoutAttribute::Height, height);
    view->setFrame(platform::Rect(inset, y, width - 2 * inset, height));
    return view;
}

// Row titles, and the quieter text of details and section titles.
platform::Color ink();
platform::Color quietInk();
// A half-point line across the view at the edge (Top or Bottom).
void addHairline(platform::View& view, platform::LayoutAttribute edge);
// The grey chevron, placed at the trailing inset and centred vertically.
void addChevron(platform::View& row, double trailingInset);

} // namespace HVNibLayout
