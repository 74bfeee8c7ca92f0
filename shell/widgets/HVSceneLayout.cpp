/*
 * Creates a constraint and deactivates it at once, so it only stores a constant for the screen's
 * own layout code.
 */
#include "shell/widgets/HVSceneLayout.h"

namespace HVSceneLayout {

std::shared_ptr<platform::LayoutConstraint> layoutOnly(const std::shared_ptr<platform::View>& item,
                                                       platform::LayoutAttribute attribute, double constant,
                                                       const char* identifier) {
    auto constraint = platform::LayoutConstraint::make(item, attribute, constant, identifier);
    constraint->setActive(false);
    return constraint;
}

} // namespace HVSceneLayout
