/*
 * Builds and lays out one table row, a View holding a content view plus optional labels, image,
 * accessory, backgrounds, editing controls, a delete confirmation button and separator lines. Most
 * parts are made lazily, by the label and image getters, by the setters, or when a selection first
 * lights the row. Each of those paths ends in setNeedsLayout, so layoutSubviews is the one place
 * that sets their frames. Layout works from the right inward: the reorder grip, the delete button
 * and the accessory each take space before the content view gets the rest. The table drives
 * separators through setSeparators and hears taps through the two handlers.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimator.h"

namespace platform {
namespace {
// Horizontal padding inside the content view, used both before the image and text and after the
// text.
constexpr double kMargin = 15;
// The accessory slot: a 20-point-wide view plus a 10-point gap to the content.
constexpr double kAccessoryWidth = 30;
} // namespace

// Width comes from the main screen and height is fixed at 44 until the table resizes the row; the
// content view starts out covering the whole cell.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, Screen::main().bounds().width(), 44)), m_reuseIdentifier(std::move(reuseIdentifier)),
      m_style(style) {
    setBackgroundColor(Color::whiteColor());
    m_contentView = std::make_shared<View>(bounds());
    addSubview(m_contentView);
}

const std::shared_ptr<Label>& TableViewCell::textLabel() {
    if (!m_textLabel) {
        m_textLabel = std::make_shared<Label>();
        // Subtitle rows use a smaller title so the title and detail can stack in the 44-point
        // height.
        m_textLabel->setFont(Font::systemFontOfSize(m_style == TableViewCellStyle::Subtitle ? 16 : 17));
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel;
}

const std::shared_ptr<Label>& TableViewCell::detailTextLabel() {
    if (!m_detailTextLabel) {
        m_detailTextLabel = std::make_shared<Label>();
        // Value1 right-aligns the detail so it sits against the accessory.
        m_detailTextLabel->setFont(Font::systemFontOfSize(m_style == TableViewCellStyle::Subtitle ? 12 : 17));
        m_detailTextLabel->setTextColor(Color::grayColor());
        if (m_style == TableViewCellStyle::Value1)
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
        m_contentView->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel;
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() {
    if (!m_imageView) {
        m_imageView = std::make_shared<ImageView>();
        m_contentView->addSubview(m_imageView);
        setNeedsLayout();
    }
    return m_imageView;
}

// A custom accessoryView wins: while one is set, no standard accessory is built, but the type is
// still stored so clearing the view brings the standard one back.
void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    m_accessoryType = type;
    if (m_standardAccessory)
        m_standardAccessory->removeFromSuperview();
    m_standardAccessory.reset();
    if (type != TableViewCellAccessoryType::None && !m_accessoryView) {
        auto label = std::make_shared<Label>();
        label->setText(type == TableViewCellAccessoryType::Checkmark ? "\u2713" : "\u203A");
        label->setTextColor(type == TableViewCellAccessoryType::Checkmark ? tintColor()
                                                                          : Color::lightGrayColor());
        label->setTextAlignment(TextAlignment::Center);
        m_standardAccessory = label;
        addSubview(label);
    }
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    if (m_accessoryView)
        m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    if (m_accessoryView)
        addSubview(m_accessoryView);
    // Re-running the type setter drops or rebuilds the standard accessory to match whether a
    // custom view is now present.
    setAccessoryType(m_accessoryType);
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView)
        insertSubview(m_backgroundView, 0);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->removeFromSuperview();
    m_selectedBackgroundView = std::move(view);
    updateSelectionLook();
}

void TableViewCell::setSelected(bool selected, bool) {
    m_selected = selected;
    updateSelectionLook();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    m_highlighted = highlighted;
    updateSelectionLook();
}

void TableViewCell::updateSelectionLook() {
    // Selection style None keeps the row unlit whatever m_selected and m_highlighted say.
    const bool lit = (m_selected || m_highlighted) && m_selectionStyle != TableViewCellSelectionStyle::None;
    if (m_textLabel)
        m_textLabel->setHighlighted(lit);
    if (m_detailTextLabel)
        m_detailTextLabel->setHighlighted(lit);
    // The default grey selected background is made only the first time the row lights without a
    // caller-supplied one.
    if (!m_selectedBackgroundView && lit) {
        m_selectedBackgroundView = std::make_shared<View>();
        m_selectedBackgroundView->setBackgroundColor(Color::withWhite(0.85));
    }
    if (m_selectedBackgroundView) {
        // Inserting below the content view keeps the labels drawn over the selection colour; unlit
        // rows drop it from the view tree but keep the object for reuse.
        if (lit && !m_selectedBackgroundView->superview())
            insertSubviewBelow(m_selectedBackgroundView, m_contentView.get());
        else if (!lit && m_selectedBackgroundView->superview())
            m_selectedBackgroundView->removeFromSuperview();
    }
    setNeedsLayout();
}

void TableViewCell::setEditing(bool editing, bool) {
    m_editing = editing;
    // Calling with no arguments for indents also resets m_indentsForTable to true, so a table's
    // earlier opt-out does not outlive editing mode.
    if (!editing)
        setEditingControls(false, false);
    // Any swipe confirmation is dismissed both when entering and when leaving editing.
    hideDeleteConfirmation();
    setNeedsLayout();
}

void TableViewCell::setShouldIndentWhileEditing(bool indents) {
    m_shouldIndentWhileEditing = indents;
    setNeedsLayout();
}

// Returns 38 whenever the delete control exists, even outside editing mode. Otherwise the indent
// needs editing, the row's own flag and the table's flag all true; if any is false the content
// stays at x = 0.
double TableViewCell::editingIndentation() const {
    if (m_editingControl)
        return kEditingControlWidth;
    return m_editing && m_shouldIndentWhileEditing && m_indentsForTable ? kEditingControlWidth : 0;
}

void TableViewCell::setEditingControls(bool showsDelete, bool showsReorder, bool indents) {
    m_indentsForTable = indents;
    if (showsDelete && !m_editingControl) {
        m_editingControl = std::make_shared<Button>();
        m_editingControl->setTitle("\u2296", ControlState::Normal);
        m_editingControl->setTitleColor(Color::redColor(), ControlState::Normal);
        m_editingControl->setAccessibilityLabel("Delete");
        m_editingControl->addTarget(
            this,
            [this](Control&) {
                // The handler is looked up at tap time, so the table can set or replace it after
                // the control exists.
                if (m_onEditingControl)
                    m_onEditingControl(*this);
            },
            ControlEvents::TouchUpInside);
        addSubview(m_editingControl);
        // It comes in from the left edge when the table animates into editing.
        ViewAnimator::performWithoutAnimation([&] {
            m_editingControl->setFrame(
                Rect(-kEditingControlWidth, 0, kEditingControlWidth, bounds().height()));
        });
    } else if (!showsDelete && m_editingControl) {
        m_editingControl->removeFromSuperview();
        m_editingControl.reset();
    }
    if (showsReorder && !m_reorderControl) {
        auto grip = std::make_shared<Label>();
        grip->setText("\u2261");
        grip->setTextAlignment(TextAlignment::Center);
        grip->setTextColor(Color::grayColor());
        grip->setUserInteractionEnabled(true);
        grip->setAccessibilityLabel("Reorder");
        m_reorderControl = grip;
        addSubview(grip);
        // And the grip from the right edge.
        ViewAnimator::performWithoutAnimation(
            [&] { grip->setFrame(Rect(bounds().width(), 0, kReorderControlWidth, bounds().height())); });
    } else if (!showsReorder && m_reorderControl) {
        m_reorderControl->removeFromSuperview();
        m_reorderControl.reset();
    }
    setNeedsLayout();
}

void TableViewCell::showDeleteConfirmation(const std::string& title) {
    if (m_deleteButton)
        return;
    m_deleteButton = std::make_shared<Button>();
    m_deleteButton->setTitle(title, ControlState::Normal);
    m_deleteButton->setTitleColor(Color::whiteColor(), ControlState::Normal);
    m_deleteButton->setBackgroundColor(Color::redColor());
    m_deleteButton->addTarget(
        this,
        [this](Control&) {
            if (m_onDelete)
                m_onDelete(*this);
        },
        ControlEvents::TouchUpInside);
    addSubview(m_deleteButton);
    setNeedsLayout();
    // Placing the button immediately gives it a real frame at the right edge before any animated
    // layout. A second call while one is showing returns early and does not change the title.
    layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation() {
    if (!m_deleteButton)
        return;
    m_deleteButton->removeFromSuperview();
    m_deleteButton.reset();
    setNeedsLayout();
}

void TableViewCell::prepareForReuse() {
    // Selection, highlight, swipe state, alpha and hidden are reset here; labels, accessory and
    // editing controls keep what the last row set.
    setSelected(false, false);
    setHighlighted(false, false);
    hideDeleteConfirmation();
    setAlpha(1);
    setHidden(false);
}

void TableViewCell::setSeparatorInset(std::optional<EdgeInsets> inset) {
    m_separatorInset = inset;
    setNeedsLayout();
}

void TableViewCell::setSeparators(const Color& color, std::optional<EdgeInsets> bottom, bool top) {
    // Unchanged settings return early, so repeated calls from the table cost no frame updates.
    if (m_separatorColor == color && m_bottomLineInset == bottom && m_topLine == top)
        return;
    m_separatorColor = color;
    m_bottomLineInset = bottom;
    m_topLine = top;
    placeSeparators();
}

void TableViewCell::placeSeparators() {
    // Lines that are not wanted are hidden rather than destroyed, so toggling them reuses the same
    // views.
    auto line = [this](std::shared_ptr<View>& view, bool shown) {
        if (!shown) {
            if (view)
                view->setHidden(true);
            return;
        }
        if (!view) {
            view = std::make_shared<View>();
            view->setUserInteractionEnabled(false);
        }
        view->setHidden(false);
        view->setBackgroundColor(m_separatorColor);
        // Adds the line only when it is not already this cell's child, so repeated calls from
        // layoutSubviews do not re-add it.
        if (view->superview() != this)
            addSubview(view);
    };
    line(m_bottomSeparator, m_bottomLineInset.has_value());
    line(m_topSeparator, m_topLine);
    const Rect b = bounds();
    // One device pixel: on a scale-2 screen the line is 0.5 points thick.
    const double hairline = 1.0 / Screen::main().scale();
    if (m_bottomLineInset) {
        const double left = m_bottomLineInset->left;
        // The width is clamped at zero so insets wider than the row yield an empty line rather
        // than a negative width.
        m_bottomSeparator->setFrame(Rect(left, b.height() - hairline,
                                         std::max(0.0, b.width() - left - m_bottomLineInset->right),
                                         hairline));
    }
    if (m_topLine)
        m_topSeparator->setFrame(Rect(0, 0, b.width(), hairline));
}

void TableViewCell::layoutSubviews() {
    const Rect b = bounds();
    double left = editingIndentation();
    double right = b.width();
    if (m_editingControl)
        m_editingControl->setFrame(Rect(0, 0, kEditingControlWidth, b.height()));
    if (m_reorderControl) {
        m_reorderControl->setFrame(
            Rect(b.width() - kReorderControlWidth, 0, kReorderControlWidth, b.height()));
        right -= kReorderControlWidth;
    }
    if (m_deleteButton) {
        m_deleteButton->setFrame(Rect(b.width() - kDeleteButtonWidth, 0, kDeleteButtonWidth, b.height()));
        // Content keeps its width and slides left under the button. On a 320-wide row: left = 0 -
        // 82 = -82, right = 238, so the content is 320 wide starting at -82.
        left -= kDeleteButtonWidth;
        right -= kDeleteButtonWidth;
    }
    View* accessory = m_accessoryView ? m_accessoryView.get() : m_standardAccessory.get();
    // Accessories give up their slot while editing, leaving room for the reorder grip.
    if (accessory && !m_editing) {
        Size s = accessory->frame().size;
        // Standard accessories and custom ones with an empty frame both get 20 by the row height.
        // On a 320-wide row with no controls the accessory sits at x = 290 and the content ends at
        // 290.
        if (accessory == m_standardAccessory.get() || s.isEmpty())
            s = {kAccessoryWidth - 10, b.height()};
        accessory->setFrame(Rect(right - s.width - 10, (b.height() - s.height) / 2, s.width, s.height));
        right -= s.width + 10;
    }
    if (m_backgroundView)
        m_backgroundView->setFrame(b);
    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setFrame(b);
    m_contentView->setFrame(Rect(left, 0, std::max(0.0, right - left), b.height()));
    const Rect c = m_contentView->bounds();
    double x = kMargin;
    if (m_imageView && m_imageView->image()) {
        // The image stays square, at most 40, with 4 points free above and below: a 44-high
        // content view gives side 36 and text starting at x = 15 + 36 + 15 = 66.
        const double side = std::min(c.height() - 8, 40.0);
        m_imageView->setFrame(Rect(x, (c.height() - side) / 2, side, side));
        x += side + kMargin;
    }
    const double w = std::max(0.0, c.width() - x - kMargin);
    // An empty detail label counts as absent, so Subtitle and Value1 fall back to one full-height
    // title.
    const bool hasDetail = m_detailTextLabel && !m_detailTextLabel->text().empty();
    if (m_style == TableViewCellStyle::Subtitle && hasDetail) {
        if (m_textLabel)
            m_textLabel->setFrame(Rect(x, 4, w, c.height() / 2 - 2));
        m_detailTextLabel->setFrame(Rect(x, c.height() / 2, w, c.height() / 2 - 4));
    } else if (m_style == TableViewCellStyle::Value1 && hasDetail) {
        if (m_textLabel)
            m_textLabel->setFrame(Rect(x, 0, w * 0.6, c.height()));
        // Both labels are 60% of w, the detail starting at 40%, so they share the middle 20% of
        // the row.
        m_detailTextLabel->setFrame(Rect(x + w * 0.4, 0, w * 0.6, c.height()));
    } else {
        if (m_textLabel)
            m_textLabel->setFrame(Rect(x, 0, w, c.height()));
        if (m_detailTextLabel)
            m_detailTextLabel->setFrame(Rect(x, 0, w, c.height()));
    }
    // Separators are re-placed last because their frames depend on the bounds just laid out.
    if (m_bottomSeparator || m_topSeparator)
        placeSeparators();
}

} // namespace platform
