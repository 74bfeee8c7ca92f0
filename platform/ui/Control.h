#pragma once
// The base of controls: enabled, selected and highlighted states, touch tracking, and target-action for
// control events. A disabled control takes no touches (they go to the view below it).
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

enum class ControlEvents : std::uint32_t {
    None = 0,
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllTouchEvents = 0x00000FFFu,
    AllEditingEvents = 0x000F0000u,
    AllEvents = 0xFFFFFFFFu,
};

constexpr ControlEvents operator|(ControlEvents a, ControlEvents b) {
    return static_cast<ControlEvents>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool containsEvents(ControlEvents set, ControlEvents events) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(events)) != 0;
}

// Control states combine: Highlighted | Selected looks up that exact combination first.
enum class ControlState : std::uint32_t { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
constexpr ControlState operator|(ControlState a, ControlState b) {
    return static_cast<ControlState>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;
    // How far outside its bounds a touch still counts as inside while tracking.
    static constexpr double kTrackingSlop = 70;

    using View::View;
    std::string className() const override { return "Control"; }

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    ControlState state() const;
    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }
    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_horizontalAlignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return m_verticalAlignment; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    // `target` identifies the action for removal (usually the screen's `this`); actions run in the order
    // added.
    void addTarget(const void* target, Action action, ControlEvents events);
    // Removes the target's actions for any of the events (a null target: every target's).
    void removeTarget(const void* target, ControlEvents events = ControlEvents::AllEvents);
    std::size_t actionCount(ControlEvents events) const;
    // Sends each action registered for any of the events, in the order added, through sendAction.
    void sendActionsForControlEvents(ControlEvents events);

    // Tracking hooks for subclasses (sliders, switches); the default tracks a press.
    virtual bool beginTracking(const Touch& touch, const Event& event) { return true; }
    virtual bool continueTracking(const Touch& touch, const Event& event) { return true; }
    virtual void endTracking(const Touch* touch, const Event& event) {}
    virtual void cancelTracking(const Event& event) {}

    std::shared_ptr<View> hitTest(Point point, const Event* event) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    // Sends one registered action (`target` as it was added); subclasses may hold an action back, for
    // example to let a pressed look show before a screen changes. The default calls it at once.
    virtual void sendAction(const Action& action, const void* target, ControlEvents events);
    // Called when enabled, selected or highlighted changed.
    virtual void stateDidChange() { setNeedsDisplay(); }
    bool isInsideForTracking(Point location) const;

private:
    struct Entry {
        const void* target;
        Action action;
        ControlEvents events;
    };
    std::vector<Entry> m_actions;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
    bool m_touchInside = false;
    ContentHorizontalAlignment m_horizontalAlignment = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment m_verticalAlignment = ContentVerticalAlignment::Center;
};

} // namespace platform
