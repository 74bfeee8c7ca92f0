/*
 * A table cell whose content view slides left over a strip of buttons. The slide comes from a
 * sideways pan, from open and close, or from a tap that closes it. m_offset is the one slide
 * distance: slideTo clamps it, and layoutSubviews turns it into frames for the content, the strip
 * and the buttons. open and close tell the delegate only when m_open actually changes. While the
 * row is slid at all, the touch overrides keep a tap from the base cell and use it to close the
 * row.
 */
#include "platform/ui/SwipeableCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Sideways only, and never while the row is edited: then its grip and check box are the finger's.
class SidewaysPan : public PanGestureRecognizer {
public:
    explicit SidewaysPan(const TableViewCell* cell) : m_cell(cell) {}

protected:
    bool canBeginWithTranslation(Point t) const override {
        // A translation of (-12, 5) may begin; (3, 8) may not.
        return !m_cell->isEditing() && std::fabs(t.x) > std::fabs(t.y);
    }

private:
    const TableViewCell* m_cell;
};
} // namespace

SwipeableCell::SwipeableCell(TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    // Keeps slid-off content and the button strip inside the row.
    setClipsToBounds(true);
    contentView()->setBackgroundColor(Color::whiteColor());
    // The buttons stand still while the content slides off them; this strip shows only the part
    // uncovered, so no edge of a covered button bleeds past the content's (a row between pixels).
    m_buttonStrip = std::make_shared<View>();
    m_buttonStrip->setClipsToBounds(true);
    // Below the content view, so the content covers the strip until it slides.
    insertSubviewBelow(m_buttonStrip, contentView().get());
    m_pan = std::make_shared<SidewaysPan>(this);
    m_pan->addTarget(this, [this](GestureRecognizer&) { handlePan(); });
    addGestureRecognizer(m_pan);
}

void SwipeableCell::setRightButtons(const std::vector<std::pair<std::string, Color>>& buttons) {
    // Old buttons are removed from the strip, so calling this again replaces rather than adds.
    for (auto& b : m_buttons)
        b->removeFromSuperview();
    m_buttons.clear();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto button = std::make_shared<Button>();
        button->setTitle(buttons[i].first, ControlState::Normal);
        button->setTitleColor(Color::whiteColor(), ControlState::Normal);
        button->setBackgroundColor(buttons[i].second);
        const int index = static_cast<int>(i);
        button->addTarget(
            this,
            [this, index](Control&) {
                // Each button's lambda keeps its own index; the delegate is told before the
                // handler, and either may be absent.
                if (auto d = m_delegate.lock())
                    d->swipeableCellDidTapRightButtonAtIndex(*this, index);
                if (m_handler)
                    m_handler(*this, index);
            },
            ControlEvents::TouchUpInside);
        m_buttonStrip->addSubview(button);
        m_buttons.push_back(button);
    }
    setNeedsLayout();
}

void SwipeableCell::slideTo(double offset, bool animated) {
    // With two buttons revealWidth is 148: a request of 200 becomes 148 and -10 becomes 0.
    m_offset = std::clamp(offset, 0.0, revealWidth());
    // Animated runs layout inside the animation block so the frame changes animate; otherwise
    // layout is only marked, and layoutIfNeeded applies it at once.
    if (animated)
        ViewAnimator::animate(0.2, [this] { layoutSubviews(); });
    else
        setNeedsLayout();
    layoutIfNeeded();
}

void SwipeableCell::open(bool animated) {
    slideTo(revealWidth(), animated);
    if (!m_open) {
        m_open = true;
        if (auto d = m_delegate.lock())
            d->swipeableCellDidOpen(*this);
    }
}

void SwipeableCell::close(bool animated) {
    slideTo(0, animated);
    if (m_open) {
        m_open = false;
        if (auto d = m_delegate.lock())
            d->swipeableCellDidClose(*this);
    }
}

void SwipeableCell::handlePan() {
    switch (m_pan->state()) {
    case GestureRecognizer::State::Began:
        // Moves relative to where the row stood: a leftward drag has negative x, so start 0 with
        // translation -50 gives offset 50.
        m_panStart = m_offset;
        [[fallthrough]];
    case GestureRecognizer::State::Changed:
        slideTo(m_panStart - m_pan->translationInView(this).x, false);
        break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Cancelled:
        // With one button (74 wide) an offset above 37 opens the row; 37 or less closes it.
        if (m_offset > revealWidth() / 2)
            open(true);
        else
            close(true);
        break;
    default:
        break;
    }
}

void SwipeableCell::setEditing(bool editing, bool animated) {
    // Editing puts check boxes and grips on the row: its buttons go first.
    if (editing && (m_open || m_offset > 0))
        close(animated);
    TableViewCell::setEditing(editing, animated);
}

void SwipeableCell::touchesBegan(const TouchSet& touches, const Event& event) {
    // Decided once when the touch starts; a slid row keeps the touch from the base cell.
    m_closingTap = m_open || m_offset > 0;
    if (!m_closingTap)
        TableViewCell::touchesBegan(touches, event);
}

void SwipeableCell::touchesMoved(const TouchSet& touches, const Event& event) {
    if (!m_closingTap)
        TableViewCell::touchesMoved(touches, event);
}

void SwipeableCell::touchesEnded(const TouchSet& touches, const Event& event) {
    if (!m_closingTap) {
        TableViewCell::touchesEnded(touches, event);
        return;
    }
    m_closingTap = false;
    close(true);
}

void SwipeableCell::touchesCancelled(const TouchSet& touches, const Event& event) {
    if (!m_closingTap) {
        TableViewCell::touchesCancelled(touches, event);
        return;
    }
    // Taken by a swipe: the swipe decides where the row ends.
    m_closingTap = false;
}

void SwipeableCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    // Reset without delegate calls, so a reused cell starts closed and silent.
    m_open = false;
    m_closingTap = false;
    m_offset = 0;
    setNeedsLayout();
}

void SwipeableCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect b = bounds();
    Rect content = contentView()->frame();
    // Base layout first, then the content is shifted left by the offset.
    contentView()->setFrame(content.offsetBy(-m_offset, 0));
    // Buttons keep cell positions while the strip reveals only the slid part. Width 320, two
    // buttons, offset 74: stripX 246, buttons at 172 and 246 in the cell, so -74 and 0 in the
    // strip; only the right one shows.
    const double stripX = b.width() - m_offset;
    m_buttonStrip->setFrame(Rect(stripX, 0, m_offset, b.height()));
    double x = b.width() - revealWidth();
    for (auto& button : m_buttons) {
        button->setFrame(Rect(x - stripX, 0, kButtonWidth, b.height()));
        x += kButtonWidth;
    }
}

} // namespace platform
