#pragma once
// A constraint that only carries a number for the screen's own layout code: the screen reads and moves
// its constant and places the view itself, so the default placement must never apply it. Screens that
// lay out by hand (the Trade Center's pages, their cells) keep their movable sizes and offsets in these.
#include "platform/ui/LayoutConstraint.h"

#include <memory>

namespace platform {
class View;
} // namespace platform

namespace HVLayoutOnly {

// Made on `item` under `identifier`, and switched off at once.
inline std::shared_ptr<platform::LayoutConstraint> make(const std::shared_ptr<platform::View>& item,
                                                        platform::LayoutAttribute attribute, double constant,
                                                        const char* identifier) {
    auto constraint = platform::LayoutConstraint::make(item, attribute, constant, identifier);
    constraint->setActive(false);
    return constraint;
}

} // namespace HVLayoutOnly
