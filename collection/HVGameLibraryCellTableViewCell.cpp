/*
 * Builds and lays out one library row. The constructor creates every subview once and starts the
 * title at one line. loadItem fills the row for a game, measures the title and sets the height
 * constraint's constant to one or two lines. layoutSubviews reads that constant to place the title
 * and stack the smaller labels beneath it. setupForListType builds the three swipe buttons,
 * titling the two move buttons with targetListForButton and listTitle.
 */
#include "collection/HVGameLibraryCellTableViewCell.h"

#include "collection/HVCollectionStyle.h"

#include "core/model/GameLibraryItem.h"
#include "core/service/ServiceFacade.h"
#include "core/util/HVUtils.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"

#include <limits>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = collectionstyle;

namespace {

constexpr double kArtLeft = 14;
constexpr double kArtWidth = 70;
constexpr double kArtHeight = 94;
// Text column starts at 14 + 70 + 14 = 98 points, right of the box art plus equal gaps.
constexpr double kTextLeft = kArtLeft + kArtWidth + 14;
// Title heights for one and two lines; loadItem picks one as the constraint constant.
constexpr double kOneLine = 21;
constexpr double kTwoLines = 42;

// Maps list 0, 1 and 2 to titles. Any other value, including the -1 that targetListForButton
// returns, gives an empty button title.
const char* listTitle(int list) {
    switch (list) {
    case 0:
        return "I HAVE";
    case 1:
        return "I WANT";
    case 2:
        return "I HAD";
    default:
        return "";
    }
}

} // namespace

HVGameLibraryCellTableViewCell::HVGameLibraryCellTableViewCell()
    : platform::SwipeableCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    // Starts at 320 by kHeight, so the subviews have real bounds before the table assigns the
    // row's own frame.
    setFrame({0, 0, 320, kHeight});
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_cellContentView = contentView();
    m_cellContentView->setBackgroundColor(platform::Color::whiteColor());
    m_boxArtImgView = std::make_shared<platform::ImageView>(nullptr);
    m_boxArtImgView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_cellContentView->addSubview(m_boxArtImgView);
    m_titleLbl = style::makeLabel("", style::kBold, 16, style::darkGrey());
    m_titleLbl->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    // The constant, not the label's frame, is what layoutSubviews uses as the title height.
    m_titleLblHeightConstraint =
        LayoutConstraint::make(m_titleLbl, LayoutAttribute::Height, kOneLine, "titleLblHeightConstraint");
    m_cellContentView->addSubview(m_titleLbl);
    m_platformLbl = style::makeLabel("", style::kBook, 13, style::grey());
    m_platformLbl->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    m_cellContentView->addSubview(m_platformLbl);
    // The row keeps a release-day line for the prototype's shape; the library's entries carry none.
    m_releaseDateLbl = style::makeLabel("", style::kBook, 12, style::grey());
    m_cellContentView->addSubview(m_releaseDateLbl);
    m_arrowImgView =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("Icon_NavArrow_Small"));
    m_arrowImgView->setContentMode(platform::ContentMode::Center);
    m_cellContentView->addSubview(m_arrowImgView);
}

// With the default bounds of 320 by 120 and a one-line title, the text is 320 - 98 - 30 = 192
// wide. The title sits at y 29.5, platforms at 52.5 and the release line at 70.5.
void HVGameLibraryCellTableViewCell::layoutSubviews() {
    platform::SwipeableCell::layoutSubviews();
    const platform::Rect bounds = m_cellContentView->bounds();
    const double width = bounds.width();
    m_boxArtImgView->setFrame({kArtLeft, (bounds.height() - kArtHeight) / 2, kArtWidth, kArtHeight});
    const double textWidth = width - kTextLeft - 30;
    const double titleHeight = m_titleLblHeightConstraint->constant();
    // Centres the title and both 18-point lines vertically. A two-line title gives (120 - 42 - 40)
    // / 2 = 19.
    double y = (bounds.height() - titleHeight - 40) / 2;
    m_titleLbl->setFrame({kTextLeft, y, textWidth, titleHeight});
    y += titleHeight + 2;
    m_platformLbl->setFrame({kTextLeft, y, textWidth, 18});
    y += 18;
    m_releaseDateLbl->setFrame({kTextLeft, y, textWidth, 18});
    // Arrow takes a 12-point strip 24 points from the right edge, as tall as the row and centred.
    m_arrowImgView->setFrame({width - 24, 0, 12, bounds.height()});
}

// For listType 1 the other lists are {0, 2}, so the first move button targets 0 (I HAVE) and the
// second targets 2 (I HAD). DELETE, any other button and a list outside 0 to 2 all give -1.
int HVGameLibraryCellTableViewCell::targetListForButton(int listType, int button) {
    // The other two lists in their own order: the first move button takes the earlier one.
    int others[2] = {-1, -1};
    int n = 0;
    for (int list = 0; list < 3 && n < 2; ++list)
        if (list != listType)
            others[n++] = list;
    if (listType < 0 || listType > 2)
        return -1;
    if (button == kFirstMoveButton)
        return others[0];
    if (button == kSecondMoveButton)
        return others[1];
    return -1;
}

void HVGameLibraryCellTableViewCell::setupForListType(int listType) {
    m_currListType = listType;
    const int first = targetListForButton(listType, kFirstMoveButton);
    const int second = targetListForButton(listType, kSecondMoveButton);
    // Left to right: the first move button, the second, DELETE outermost.
    setRightButtons({{listTitle(first), style::rgb(117, 106, 102)},
                     {listTitle(second), style::rgb(159, 159, 159)},
                     {"DELETE", platform::Color(1, 59 / 255.0, 48 / 255.0)}});
    // Runs after setRightButtons so it restyles the buttons just created, keeping each one's point
    // size but switching to the Book face.
    for (const auto& button : rightButtons())
        button->titleLabel()->setFont(
            platform::Font::fontWithName(style::kBook, button->titleLabel()->font().pointSize()));
}

// A null item is stored, but the art and labels keep whatever the previous item put there.
void HVGameLibraryCellTableViewCell::loadItem(const std::shared_ptr<GameLibraryItem>& item) {
    m_item = item;
    if (!item)
        return;
    // Cleared first so a reused row shows no old art while the new one loads, or when no facade
    // exists.
    m_boxArtImgView->setImage(nullptr);
    if (auto facade = ServiceFacade::existingInstance())
        facade->loadImageFromURL(item->boxArtURL(), m_boxArtImgView);
    // Brings the title label's width up to date, because the measurement below wraps at that
    // width.
    layoutIfNeeded();
    m_titleLbl->setText(HVUtils::stringByDecodingXMLEntities(item->title()));
    const double needed =
        platform::TextLayout::measure(m_titleLbl->text(), m_titleLbl->font(),
                                      {m_titleLbl->bounds().width(), std::numeric_limits<double>::max()},
                                      platform::LineBreakMode::WordWrap)
            .height;
    // Measured with unbounded height and word wrap: a title needing 38 points exceeds 21, so it
    // gets two lines at 42. Longer titles are cut in the middle.
    if (needed > kOneLine) {
        m_titleLbl->setNumberOfLines(2);
        m_titleLblHeightConstraint->setConstant(kTwoLines);
    } else {
        m_titleLbl->setNumberOfLines(1);
        m_titleLblHeightConstraint->setConstant(kOneLine);
    }
    m_platformLbl->setText(item->platformsString());
    // Makes layoutSubviews run again so the new title height takes effect.
    setNeedsLayout();
}
