/*
 * Builds one row of the home-store list: a tick image and five labels made once in the
 * constructor, filled from a Store by initWithStore, and placed by layoutSubviews using fixed
 * frames against the content view. forceSelectCell and forceUnSelectCell move the row between its
 * two looks together. Each sets the tick's highlighted flag, recolours the mall and miles labels,
 * and sets the cell's own selected state. wholeMiles is a static text helper that initWithStore
 * uses for the miles figure.
 */
#include "stores/HVHomeStoreCell.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"

#include "core/model/Store.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// Every text in the row shares this set-up: a brand font at the given size, the app colour
// converted for the platform, a clear background, and tail truncation, so a long mall or address
// ends in an ellipsis instead of wrapping.
std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const Color& colour) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(HVUtilsUI::uiColor(colour));
    label->setBackgroundColor(platform::Color::clearColor());
    label->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    return label;
}

} // namespace

HVHomeStoreCell::HVHomeStoreCell(std::string reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    m_checkMarkImgView = std::make_shared<platform::ImageView>();
    // The tick shows one of these two images according to its highlighted flag, which only the two
    // force methods change.
    m_checkMarkImgView->setImage(platform::Image::imageNamed("store_availability_off"));
    m_checkMarkImgView->setHighlightedImage(platform::Image::imageNamed("store_availability_on"));
    m_mallLbl = makeLabel(HVBrandFont::kBold, 15, HVUtils::DarkGrayColor());
    m_addressLbl = makeLabel(HVBrandFont::kBook, 13, HVUtils::GrayColor());
    m_cityStateProvence = makeLabel(HVBrandFont::kBook, 13, HVUtils::GrayColor());
    // Dark grey here must match forceUnSelectCell, so an unselected row looks the same as a
    // freshly made one.
    m_milesLbl = makeLabel(HVBrandFont::kBold, 22, HVUtils::DarkGrayColor());
    m_milesLbl->setTextAlignment(platform::TextAlignment::Center);
    m_milesUnitLbl = makeLabel(HVBrandFont::kBook, 11, HVUtils::GrayColor());
    m_milesUnitLbl->setText("MILES");
    m_milesUnitLbl->setTextAlignment(platform::TextAlignment::Center);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             m_checkMarkImgView, m_mallLbl, m_addressLbl, m_cityStateProvence, m_milesLbl, m_milesUnitLbl})
        contentView()->addSubview(view);
}

// Cuts at the first dot without rounding: "12.7" gives "12", "0.9" gives "0", a text with no dot
// comes back whole and an empty text stays empty.
std::string HVHomeStoreCell::wholeMiles(const std::string& distance) {
    const auto dot = distance.find('.');
    return dot == std::string::npos ? distance : distance.substr(0, dot);
}

void HVHomeStoreCell::initWithStore(const Store& store) {
    m_mallLbl->setText(store.getMall());
    m_addressLbl->setText(store.getSingleLineAddress());
    m_cityStateProvence->setText(store.getCityStateZip());
    m_milesLbl->setText(wholeMiles(store.getDistanceInMiles()));
}

void HVHomeStoreCell::forceSelectCell() {
    m_checkMarkImgView->setHighlighted(true);
    m_mallLbl->setTextColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    m_milesLbl->setTextColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    setSelected(true, false);
}

void HVHomeStoreCell::forceUnSelectCell() {
    m_checkMarkImgView->setHighlighted(false);
    m_mallLbl->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    m_milesLbl->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    setSelected(false, false);
}

// With a 320-wide content view and kHeight 84, the tick sits at x 14, y (84-18)/2 = 33. The three
// text lines get 320-44-56-8 = 212 points from x 44. The miles and its unit take 56 points from x
// 260. The width is clamped at 0, so a very narrow cell gives no negative size.
void HVHomeStoreCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const auto b = contentView()->bounds();
    const double milesWidth = 56;
    m_checkMarkImgView->setFrame({{14, (b.height() - 18) / 2}, {18, 18}});
    const double x = 44;
    const double width = std::max(0.0, b.width() - x - milesWidth - 8);
    m_mallLbl->setFrame({{x, 14}, {width, 20}});
    m_addressLbl->setFrame({{x, 36}, {width, 17}});
    m_cityStateProvence->setFrame({{x, 53}, {width, 17}});
    m_milesLbl->setFrame({{b.width() - milesWidth - 4, 18}, {milesWidth, 28}});
    m_milesUnitLbl->setFrame({{b.width() - milesWidth - 4, 46}, {milesWidth, 14}});
}
