#pragma once
// Orders of a list of views: by tag, or by where they sit. Each returns a new list and leaves the
// one given unchanged; the order of views with equal keys is not fixed. Works on any list of
// pointers to views (anything with tag() and frame()).
#include <algorithm>
#include <vector>

// Ascending by each view's tag.
template <class ViewPtr> std::vector<ViewPtr> sortByObjectTag(std::vector<ViewPtr> views) {
    std::sort(views.begin(), views.end(),
              [](const ViewPtr& a, const ViewPtr& b) { return a->tag() < b->tag(); });
    return views;
}

// Ascending by each view's frame origin x.
template <class ViewPtr> std::vector<ViewPtr> sortByUIViewOriginX(std::vector<ViewPtr> views) {
    std::sort(views.begin(), views.end(),
              [](const ViewPtr& a, const ViewPtr& b) { return a->frame().origin.x < b->frame().origin.x; });
    return views;
}

// Ascending by each view's frame origin y.
template <class ViewPtr> std::vector<ViewPtr> sortByUIViewOriginY(std::vector<ViewPtr> views) {
    std::sort(views.begin(), views.end(),
              [](const ViewPtr& a, const ViewPtr& b) { return a->frame().origin.y < b->frame().origin.y; });
    return views;
}
