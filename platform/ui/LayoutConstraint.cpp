/*
 * Creates constraints, attaches them to their view, and turns changes of constant or active state
 * into layout requests on the view and its superview.
 */
#include "platform/ui/LayoutConstraint.h"

#include "platform/ui/View.h"

namespace platform {

std::shared_ptr<LayoutConstraint> LayoutConstraint::make(const std::shared_ptr<View>& item,
                                                         LayoutAttribute attribute, double constant,
                                                         std::string identifier) {
    // The view receives the constraint only once it is fully built; a null item gives a detached
    // constraint.
    auto constraint = std::make_shared<LayoutConstraint>(item, attribute, constant, std::move(identifier));
    if (item)
        item->addConstraint(constraint);
    return constraint;
}

LayoutConstraint::LayoutConstraint(const std::shared_ptr<View>& item, LayoutAttribute attribute,
                                   double constant, std::string identifier)
    : m_item(item), m_attribute(attribute), m_constant(constant), m_identifier(std::move(identifier)) {}

void LayoutConstraint::setConstant(double constant) {
    // An unchanged value returns early, so repeated sets cause no extra layout passes.
    if (m_constant == constant)
        return;
    m_constant = constant;
    requestLayout();
}

void LayoutConstraint::setActive(bool active) {
    if (m_active == active)
        return;
    m_active = active;
    requestLayout();
}

// Marks the superview too, because the superview's layout places this view from its constraints; a
// view already destroyed does nothing.
void LayoutConstraint::requestLayout() const {
    auto item = m_item.lock();
    if (!item)
        return;
    item->setNeedsLayout();
    if (View* superview = item->superview())
        superview->setNeedsLayout();
}

} // namespace platform
