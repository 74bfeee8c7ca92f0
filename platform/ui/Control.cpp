/*
 * Keeps the enabled, selected and highlighted flags and reports real changes through
 * stateDidChange. Touch callbacks become control events: a touch down highlights and starts
 * tracking, and each move tests the point against the bounds grown by kTrackingSlop and sends drag
 * events. The end of a touch sends TouchUpInside or TouchUpOutside, and a cancel sends
 * TouchCancel. Actions are stored as entries of target, action and event mask, and each one is
 * sent through the virtual sendAction.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace platform {

void Control::setEnabled(bool enabled) {
    // The setters return early when nothing changes, so stateDidChange fires only on a real
    // change.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Disabling also drops the highlight, and the one stateDidChange call covers both changes.
    if (!enabled)
        m_highlighted = false;
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateDidChange();
}

ControlState Control::state() const {
    // Bits combine; for example, an enabled control that is highlighted and selected gives 1 | 4 =
    // 5.
    std::uint32_t state = 0;
    if (m_highlighted)
        state |= static_cast<std::uint32_t>(ControlState::Highlighted);
    if (!m_enabled)
        state |= static_cast<std::uint32_t>(ControlState::Disabled);
    if (m_selected)
        state |= static_cast<std::uint32_t>(ControlState::Selected);
    return static_cast<ControlState>(state);
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    m_horizontalAlignment = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
    m_verticalAlignment = alignment;
    setNeedsLayout();
}

void Control::addTarget(const void* target, Action action, ControlEvents events) {
    if (action)
        m_actions.push_back({target, std::move(action), events});
}

void Control::removeTarget(const void* target, ControlEvents events) {
    const auto mask = static_cast<std::uint32_t>(events);
    // Clears the removed bits from each matching entry, then drops the entries left with no
    // events. An entry for TouchDown | TouchUpInside that loses TouchDown stays registered for
    // TouchUpInside.
    for (auto& entry : m_actions) {
        if (target == nullptr || entry.target == target)
            entry.events = static_cast<ControlEvents>(static_cast<std::uint32_t>(entry.events) & ~mask);
    }
    m_actions.erase(std::remove_if(m_actions.begin(), m_actions.end(),
                                   [](const Entry& entry) { return entry.events == ControlEvents::None; }),
                    m_actions.end());
}

std::size_t Control::actionCount(ControlEvents events) const {
    // Counts the entries that share any bit with events, not only those that have all of them.
    return static_cast<std::size_t>(
        std::count_if(m_actions.begin(), m_actions.end(),
                      [&](const Entry& entry) { return containsEvents(entry.events, events); }));
}

void Control::sendActionsForControlEvents(ControlEvents events) {
    auto self = weak_from_this().lock(); // an action may remove this control
    // Iterates over a copy, so actions that add or remove targets during the loop do not disturb
    // it; those changes apply to the next send.
    const auto actions = m_actions;
    for (const auto& entry : actions) {
        if (containsEvents(entry.events, events))
            sendAction(entry.action, entry.target, events);
    }
}

void Control::sendAction(const Action& action, const void*, ControlEvents) {
    action(*this);
}

std::shared_ptr<View> Control::hitTest(Point point, const Event* event) {
    if (!m_enabled)
        return nullptr;
    return View::hitTest(point, event);
}

bool Control::isInsideForTracking(Point location) const {
    return bounds().insetBy(-kTrackingSlop, -kTrackingSlop).contains(location);
}

void Control::touchesBegan(const TouchSet& touches, const Event& event) {
    // Only the first touch is used, and a disabled control ignores the touch.
    if (touches.empty() || !m_enabled)
        return;
    const Touch& touch = *touches.front();
    m_touchInside = true;
    m_tracking = beginTracking(touch, event);
    setHighlighted(true);
    // Both events are sent in one call, so an entry registered for either or both of them runs
    // once.
    if (touch.tapCount() > 1)
        sendActionsForControlEvents(ControlEvents::TouchDown | ControlEvents::TouchDownRepeat);
    else
        sendActionsForControlEvents(ControlEvents::TouchDown);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event) {
    if (touches.empty() || !m_enabled)
        return;
    const Touch& touch = *touches.front();
    const bool wasInside = m_touchInside;
    // With a slop of 70, a touch at x = 160 on a control 100 wide still counts as inside, because
    // the tested span runs from -70 to 170.
    m_touchInside = isInsideForTracking(touch.locationInView(this));
    setHighlighted(m_touchInside);
    // Once continueTracking returns false it is not asked again during this touch, but
    // highlighting and drag events continue.
    if (m_tracking)
        m_tracking = continueTracking(touch, event);
    // Enter and exit are sent only when the touch crosses the edge; inside or outside is sent on
    // every move.
    if (wasInside && !m_touchInside)
        sendActionsForControlEvents(ControlEvents::TouchDragExit);
    else if (!wasInside && m_touchInside)
        sendActionsForControlEvents(ControlEvents::TouchDragEnter);
    sendActionsForControlEvents(m_touchInside ? ControlEvents::TouchDragInside
                                              : ControlEvents::TouchDragOutside);
}

void Control::touchesEnded(const TouchSet& touches, const Event& event) {
    if (touches.empty())
        return;
    const Touch& touch = *touches.front();
    m_touchInside = isInsideForTracking(touch.locationInView(this));
    // Tracking and the highlight are reset before the enabled check, so a control disabled during
    // a touch still loses its highlight but sends no touch-up event.
    if (m_tracking)
        endTracking(&touch, event);
    m_tracking = false;
    setHighlighted(false);
    if (!m_enabled)
        return;
    sendActionsForControlEvents(m_touchInside ? ControlEvents::TouchUpInside : ControlEvents::TouchUpOutside);
}

void Control::touchesCancelled(const TouchSet&, const Event& event) {
    if (m_tracking)
        cancelTracking(event);
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    // Sent whether or not the control is enabled, unlike the touch-up events.
    sendActionsForControlEvents(ControlEvents::TouchCancel);
}

} // namespace platform
