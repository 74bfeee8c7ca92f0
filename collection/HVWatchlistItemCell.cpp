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

using platform::Rect;

HVWatchlistItemCell::HVWatchlistItemCell()
    : platform::SwipeableCell(platform::TableViewCellStyle::Default, kIdentifier) {}

std::shared_ptr<HVWatchlistItemCell> HVWatchlistItemCell::create() {
    auto cell = std::make_shared<HVWatchlistItemCell>();
    cell->build();
    return cell;
}

void HVWatchlistItemCell::build() {
    const double width = platform::Screen::main().bounds().width();
    setFrame(Rect(0, 0, width, kHeight));
    m_titleLabel = std::make_shared<platform::Label>(Rect(15, 14, width - 60, 24));
    m_titleLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 19));
    m_titleLabel->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    contentView()->addSubview(m_titleLabel);
    m_filterLabel = std::make_shared<platform::Label>(Rect(15, 40, width - 60, 18));
    m_filterLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 12));
    m_filterLabel->setTextColor(HVUtilsUI::uiColor(HVUtils::GrayColor()));
    contentView()->addSubview(m_filterLabel);
    m_navArrowImage = std::make_shared<platform::ImageView>(platform::Image::imageNamed("shop_row_chevron"));
    m_navArrowImage->setFrame(Rect(width - 32, (kHeight - 20) / 2, 20, 20));
    m_navArrowImage->setContentMode(platform::ContentMode::Center);
    contentView()->addSubview(m_navArrowImage);
    auto line = std::make_shared<platform::View>(Rect(0, kHeight - 0.5, width, 0.5));
    line->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
    contentView()->addSubview(line);

    auto off = platform::Image::imageNamed("checkbox_off");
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
    addSubview(m_checkBtn);
}

void HVWatchlistItemCell::loadWatchlistItem(const std::shared_ptr<WatchListItem>& item) {
    m_watchlistItem = item;
    if (!item)
        return;
    m_titleLabel->setText(item->title());
    m_filterLabel->setText(item->getFilterNamesString());
    setIsChecked(item->cellSelected());
    setRightButtons({{"Delete", platform::Color::fromRGB255(255, 59, 48)},
                     {"Edit", platform::Color::fromRGB255(199, 199, 204)}});
}

void HVWatchlistItemCell::setIsMultiEditing(bool value) {
    m_isMultiEditing = value;
    setNeedsLayout();
}

bool HVWatchlistItemCell::isChecked() const {
    return m_checkBtn->isSelected();
}

void HVWatchlistItemCell::setIsChecked(bool value) {
    m_checkBtn->setSelected(value);
}

void HVWatchlistItemCell::buttonSelected() {
    m_checkBtn->setSelected(!m_checkBtn->isSelected());
    if (auto listener = m_cellDelegate.lock())
        listener->updateCellSelectionStatus(*this);
}

void HVWatchlistItemCell::layoutSubviews() {
    platform::SwipeableCell::layoutSubviews();
    const double centreY = contentView()->frame().y() + contentView()->frame().height() / 2;
    const Rect box = m_checkBtn->frame();
    if (isEditing() && m_isMultiEditing) {
        m_navArrowImage->setHidden(true);
        m_checkBtn->setFrame(
            Rect(kOffset / 2 - box.width() / 2, centreY - box.height() / 2, box.width(), box.height()));
    } else if (!isEditing()) {
        m_navArrowImage->setHidden(false);
        m_checkBtn->setFrame(
            Rect(-kOffset / 2 - box.width() / 2, centreY - box.height() / 2, box.width(), box.height()));
    }
}
