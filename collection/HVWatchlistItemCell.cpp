/*
 * Builds and lays out the saved-search row. create makes the cell and then runs build, which adds
 * the labels, arrow, bottom line and a check-box button; loadWatchlistItem fills them from a
 * WatchListItem and sets the swipe buttons. The check box toggles on its own tap and reports to a
 * weakly held delegate. layoutSubviews slides the box into or out of view depending on editing and
 * multi-editing, then fits the texts around whether the arrow shows.
 */
#include "collection/HVWatchlistItemCell.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"

#include "core/model/WatchListItem.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr double kTextLeft = 15;
// The room the disclosure arrow takes at the right, and the margin there without it.
constexpr double kArrowRoom = 45;
constexpr double kTextMargin = 10;

} // namespace

HVWatchlistItemCell::HVWatchlistItemCell()
    : platform::SwipeableCell(platform::TableViewCellStyle::Default, kIdentifier) {}

// Building is a second step because build calls shared_from_this, which needs the cell already
// owned by a shared_ptr; constructing the cell alone leaves every subview null.
std::shared_ptr<HVWatchlistItemCell> HVWatchlistItemCell::create() {
    auto cell = std::make_shared<HVWatchlistItemCell>();
    cell->build();
    return cell;
}

void HVWatchlistItemCell::build() {
    const double width = platform::Screen::main().bounds().width();
    setFrame(Rect(0, 0, width, kHeight));
    m_titleLabel = std::make_shared<platform::Label>();
    m_titleLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 19));
    m_titleLabel->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    contentView()->addSubview(m_titleLabel);
    m_filterLabel = std::make_shared<platform::Label>();
    m_filterLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 12));
    m_filterLabel->setTextColor(HVUtilsUI::uiColor(HVUtils::GrayColor()));
    contentView()->addSubview(m_filterLabel);
    m_navArrowImage = std::make_shared<platform::ImageView>(platform::Image::imageNamed("shop_row_chevron"));
    m_navArrowImage->setContentMode(platform::ContentMode::Center);
    contentView()->addSubview(m_navArrowImage);
    m_line = std::make_shared<platform::View>();
    m_line->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
    contentView()->addSubview(m_line);

    auto off = platform::Image::imageNamed("checkbox_off");
    // The button is the off image plus a 10-point margin each way, or 10 by 10 if the image is
    // missing; a 22 by 22 image gives a 32 by 32 button at y 21 in the 74-point row.
    const platform::Size size =
        off ? platform::Size{off->size().width + 10, off->size().height + 10} : platform::Size{10, 10};
    m_checkBtn = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_checkBtn->setFrame(Rect(8, (kHeight - size.height) / 2, size.width, size.height));
    m_checkBtn->setImage(off, platform::ControlState::Normal);
    m_checkBtn->setImage(platform::Image::imageNamed("checkbox_on"), platform::ControlState::Selected);
    m_checkBtn->setAdjustsImageWhenHighlighted(false);
    std::weak_ptr<HVWatchlistItemCell> weak =
        std::static_pointer_cast<HVWatchlistItemCell>(shared_from_this());
    m_checkBtn->addTarget(this, HVScreenAction::calling(weak.lock(), &HVWatchlistItemCell::buttonSelected),
                          platform::ControlEvents::TouchUpInside);
    // The box goes on the cell itself, not the content view, so it does not shift with the content
    // while editing; layoutSubviews positions it.
    addSubview(m_checkBtn);
}

void HVWatchlistItemCell::loadWatchlistItem(const std::shared_ptr<WatchListItem>& item) {
    m_watchlistItem = item;
    // A null item is stored, but the texts, check state and swipe buttons from the row's previous
    // use are left as they were.
    if (!item)
        return;
    m_titleLabel->setText(item->title());
    m_filterLabel->setText(item->getFilterNamesString());
    setIsChecked(item->cellSelected());
    // Left to right: "Edit", then "Delete" at the row's edge.
    setRightButtons({{"Edit", platform::Color::fromRGB255(199, 199, 204)},
                     {"Delete", platform::Color::fromRGB255(255, 59, 48)}});
    // The swipe buttons keep the point size they were given and only switch to the Book face.
    for (const auto& button : rightButtons())
        button->titleLabel()->setFont(
            HVBrandFont::fontWithName(HVBrandFont::kBook, button->titleLabel()->font().pointSize()));
}

void HVWatchlistItemCell::setIsMultiEditing(bool value) {
    m_isMultiEditing = value;
    // Layout is what shows or hides the box and the arrow, so a flag change needs a new layout
    // pass.
    setNeedsLayout();
}

bool HVWatchlistItemCell::isChecked() const {
    return m_checkBtn->isSelected();
}

void HVWatchlistItemCell::setIsChecked(bool value) {
    m_checkBtn->setSelected(value);
}

void HVWatchlistItemCell::buttonSelected() {
    // The new state is set before the delegate is told, so the delegate can read isChecked to
    // learn it.
    m_checkBtn->setSelected(!m_checkBtn->isSelected());
    if (auto listener = m_cellDelegate.lock())
        listener->updateCellSelectionStatus(*this);
}

void HVWatchlistItemCell::layoutSubviews() {
    platform::SwipeableCell::layoutSubviews();
    const double centreY = contentView()->frame().y() + contentView()->frame().height() / 2;
    const Rect box = m_checkBtn->frame();
    // With kOffset 42 and a 32-wide box, multi-editing puts the box at x 5, inside the space the
    // content was moved over, and not editing parks it at x -37, left of the row; editing without
    // multi-select touches neither the box nor the arrow.
    if (isEditing() && m_isMultiEditing) {
        m_navArrowImage->setHidden(true);
        m_checkBtn->setFrame(
            Rect(kOffset / 2 - box.width() / 2, centreY - box.height() / 2, box.width(), box.height()));
    } else if (!isEditing()) {
        m_navArrowImage->setHidden(false);
        m_checkBtn->setFrame(
            Rect(-kOffset / 2 - box.width() / 2, centreY - box.height() / 2, box.width(), box.height()));
    }
    // The texts keep to the content, which the table moves right for the check box and narrows for
    // the reorder grip while the list is edited; without the arrow they may run on to the edge.
    const Rect content = contentView()->bounds();
    const double right = m_navArrowImage->isHidden() ? kTextMargin : kArrowRoom;
    // In a 320-wide content view the texts get 260 points with the arrow and 295 without; the max
    // keeps a very narrow view from giving a negative width.
    const double textWidth = std::max(0.0, content.width() - kTextLeft - right);
    m_titleLabel->setFrame(Rect(kTextLeft, 14, textWidth, 24));
    m_filterLabel->setFrame(Rect(kTextLeft, 40, textWidth, 18));
    m_navArrowImage->setFrame(Rect(content.width() - 32, (content.height() - 20) / 2, 20, 20));
    // The line under the row runs on to the row's right edge, under the grip too.
    const double lineWidth = std::max(content.width(), bounds().width() - contentView()->frame().x());
    m_line->setFrame(Rect(0, content.height() - 0.5, lineWidth, 0.5));
}
