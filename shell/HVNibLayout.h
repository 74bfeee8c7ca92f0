#pragma once
// Small helpers for the shell's nibs built in code: a view pinned to its superview's top-left corner
// with a fixed size (as an interface file places it), or stretched across its superview's width.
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

} // namespace HVNibLayout
