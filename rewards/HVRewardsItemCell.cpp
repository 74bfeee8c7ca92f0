/*
 * A table cell that shows one reward: its picture, title, an optional category line, and its
 * points cost. create constructs the cell and builds its subviews; registerNib registers a factory
 * under kNibName that calls create. The two load methods set the texts, image and
 * height-constraint constants. layoutSubviews then positions everything from those constants and
 * the cell's current bounds. The catalog load zeroes the category line's height, which hides it,
 * while the search load keeps it and also stores the item.
 */
#include "rewards/HVRewardsItemCell.h"

#include "rewards/HVRewardsStyle.h"

#include "core/model/RewardsItem.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"

#include <algorithm>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::Rect;
namespace style = rewardsstyle;

namespace {

constexpr double kNibWidth = 320;
constexpr double kMargin = 12;
constexpr double kPicture = 72;
// The text column starts after the margin, the picture and a 12-point gap: 12 + 72 + 12 = 96.
constexpr double kTextLeft = kMargin + kPicture + 12;
constexpr double kPriceWidth = 70;
constexpr double kTitleSize = 14;

} // namespace

// The constructor takes a Private token. create pairs construction with build, so the subviews and
// constraints exist before any load or layout touches them.
std::shared_ptr<HVRewardsItemCell> HVRewardsItemCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<HVRewardsItemCell>(Private(), reuseIdentifier);
    cell->build();
    return cell;
}

HVRewardsItemCell::HVRewardsItemCell(Private, const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    // The starting frame until the table sizes the cell. The title's first frame below assumes
    // this 320 width: 320 - 96 - 12 - 70 = 142.
    setFrame(Rect(0, 0, kNibWidth, kNibHeight));
}

void HVRewardsItemCell::registerNib() {
    // The factory ignores the view controller it is given and returns a newly built cell each
    // time.
    platform::SceneRegistry::shared().registerNib(
        kNibName, [](platform::ViewController*) { return std::shared_ptr<platform::View>(create()); });
}

void HVRewardsItemCell::build() {
    setBackgroundColor(platform::Color::whiteColor());
    auto content = contentView();
    m_rewardImage = std::make_shared<platform::ImageView>();
    m_rewardImage->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_rewardImage->setBackgroundColor(style::offWhite());
    m_rewardImage->layer().setCornerRadius(3);
    m_rewardImage->setClipsToBounds(true);
    content->addSubview(m_rewardImage);

    m_rewardTitleLabel = style::makeLabel("", style::kBold, kTitleSize, style::darkGrey());
    m_rewardTitleLabel->setNumberOfLines(0);
    m_rewardTitleLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_rewardTitleLabel->setFrame(Rect(kTextLeft, 0, kNibWidth - kTextLeft - kMargin - kPriceWidth, 18));
    // The title height is refitted on every fill. layoutSubviews reads it back, capped by the room
    // left in the row.
    m_rewardTitleHeightConstraint = LayoutConstraint::make(m_rewardTitleLabel, LayoutAttribute::Height, 18,
                                                           "rewardTitleHeightConstraint");
    content->addSubview(m_rewardTitleLabel);

    m_rewardTypeLabel = style::makeLabel("", style::kBook, 12, style::grey());
    // The category line's height is stored in a constraint. A constant of 0 both hides the line
    // and drops its share of the vertical centring.
    m_rewardTypeHeightConstraint = LayoutConstraint::make(m_rewardTypeLabel, LayoutAttribute::Height,
                                                          kTypeLineHeight, "rewardTypeHeightConstraint");
    content->addSubview(m_rewardTypeLabel);

    m_rewardPriceLabel = style::makeLabel("", style::kBold, 16, style::red());
    m_rewardPriceLabel->setTextAlignment(platform::TextAlignment::Right);
    content->addSubview(m_rewardPriceLabel);
    m_pointsCaption = style::makeLabel("POINTS", style::kBold, 10, style::grey());
    m_pointsCaption->setTextAlignment(platform::TextAlignment::Right);
    content->addSubview(m_pointsCaption);

    m_separator = std::make_shared<platform::View>();
    m_separator->setBackgroundColor(style::lightGrey());
    content->addSubview(m_separator);
}

// A null item changes nothing. Unlike the search load, this one does not store the item.
void HVRewardsItemCell::loadRewardItemForCatalog(const std::shared_ptr<RewardsItem>& item) {
    if (!item)
        return;
    fill(*item);
    m_rewardTypeHeightConstraint->setConstant(0);
    setNeedsLayout();
}

// The item is stored before the null check, so a null item clears it while leaving the labels
// showing their previous texts.
void HVRewardsItemCell::loadRewardItemForSearch(const std::shared_ptr<RewardsItem>& item) {
    m_rewardItem = item;
    if (!item)
        return;
    fill(*item);
    setNeedsLayout();
}

void HVRewardsItemCell::fill(const RewardsItem& item) {
    // The picture loads only when a ServiceFacade instance already exists. Otherwise the image
    // view keeps whatever it last showed.
    if (auto facade = ServiceFacade::existingInstance())
        facade->loadImageFromURL(item.smallImageURL(), m_rewardImage);
    m_rewardTitleLabel->setText(item.title());
    m_rewardTitleHeightConstraint->setConstant(style::fittedHeight(*m_rewardTitleLabel, style::kBold));
    m_rewardTypeLabel->setText(item.categoryType());
    // Decimal style adds grouping, so a cost of 12500 shows with the locale's separators, such as
    // 12,500.
    m_rewardPriceLabel->setText(platform::NumberFormatter(platform::NumberFormatter::Style::Decimal)
                                    .stringFromNumber(static_cast<double>(item.pointCost())));
}

// The title and the category line sit together in the middle of the row; the cost on the right.
void HVRewardsItemCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect bounds = contentView()->bounds();
    m_rewardImage->setFrame(Rect(kMargin, (bounds.height() - kPicture) / 2, kPicture, kPicture));
    const double textWidth = std::max(0.0, bounds.width() - kTextLeft - kMargin - kPriceWidth);
    // The title may use the row height less both margins and the category line. For a row 96 high
    // with a 16-point line, that cap is 56.
    const double maxTitle = bounds.height() - 2 * kMargin - m_rewardTypeHeightConstraint->constant();
    const double title = std::min(m_rewardTitleHeightConstraint->constant(), std::max(0.0, maxTitle));
    const double type = m_rewardTypeHeightConstraint->constant();
    // The title and the category line, with a gap of 2 between them, are centred as a block. For
    // example, a 54-high title and a 16-high line in a 96-high row give top = (96 - 54 - 18) / 2 =
    // 12, which puts the line at 68.
    const double top = (bounds.height() - title - (type > 0 ? type + 2 : 0)) / 2;
    m_rewardTitleLabel->setFrame(Rect(kTextLeft, top, textWidth, title));
    m_rewardTypeLabel->setFrame(Rect(kTextLeft, top + title + 2, textWidth, type));
    m_rewardTypeLabel->setHidden(type <= 0);
    const double priceX = bounds.width() - kMargin - kPriceWidth;
    // The price is 20 high and ends at the row's middle plus 4. The caption starts there, so the
    // pair straddles the centre.
    m_rewardPriceLabel->setFrame(Rect(priceX, bounds.height() / 2 - 16, kPriceWidth, 20));
    m_pointsCaption->setFrame(Rect(priceX, bounds.height() / 2 + 4, kPriceWidth, 12));
    m_separator->setFrame(Rect(kMargin, bounds.height() - 0.5, bounds.width() - kMargin, 0.5));
}
