#pragma once
// A named placement rule of one view against its superview, whose constant screens read and write.
// There is no solver: a view's default layout places each subview from that subview's constraints
// (leading and trailing insets, top and bottom insets, width, height, centre offsets), and screens place
// anything more involved in their own layout code from the constants. Changing the constant asks the
// superview for a new layout, so an animated layoutIfNeeded moves the view.
#include <memory>
#include <string>

namespace platform {

class View;

enum class LayoutAttribute {
    Leading,  // x from the superview's left edge
    Trailing, // inset from the superview's right edge
    Top,      // y from the superview's top edge
    Bottom,   // inset from the superview's bottom edge
    Width,
    Height,
    CenterX, // offset of the centre from the superview's centre
    CenterY,
};

class LayoutConstraint {
public:
    // Makes the constraint and adds it to `item`.
    static std::shared_ptr<LayoutConstraint> make(const std::shared_ptr<View>& item,
                                                  LayoutAttribute attribute, double constant,
                                                  std::string identifier = {});

    LayoutConstraint(const std::shared_ptr<View>& item, LayoutAttribute attribute, double constant,
                     std::string identifier);

    double constant() const { return m_constant; }
    void setConstant(double constant);
    LayoutAttribute attribute() const { return m_attribute; }
    const std::string& identifier() const { return m_identifier; }
    void setIdentifier(std::string identifier) { m_identifier = std::move(identifier); }
    bool isActive() const { return m_active; }
    void setActive(bool active);
    double priority() const { return m_priority; }
    void setPriority(double priority) { m_priority = priority; }
    std::shared_ptr<View> item() const { return m_item.lock(); }

private:
    void requestLayout() const;

    std::weak_ptr<View> m_item;
    LayoutAttribute m_attribute;
    double m_constant;
    std::string m_identifier;
    bool m_active = true;
    double m_priority = 1000;
};

} // namespace platform
