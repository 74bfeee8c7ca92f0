/*
 * Builds a trade search result row: box art at the left, the title with the platform line under it
 * centered vertically beside the art, a chevron and a bottom separator. create constructs the cell
 * and runs build once, and registerPrototype gives the table a factory that goes through create.
 * loadNonDevice fills in the texts, stores the measured title height in the height constraint and
 * asks the shared service facade to load the art into the image view. layoutSubviews places
 * everything from that constraint. prepareForReuse clears the art, so a reused row does not show
 * the previous product's picture while the new one loads.
 */
#include "trade/HVTCProductCell.h"

#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVSceneLayout.h"

#include "core/model/TradeCenterProductNonDevice.h"
#include "core/service/ServiceFacade.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr double kMargin = 10;
constexpr double kBoxArtWidth = 48;
constexpr double kBoxArtHeight = 64;
// The text starts right of the box art: 10 + 48 + 12 = 70 points.
constexpr double kTextLeft = kMargin + kBoxArtWidth + 12;
constexpr double kChevronWidth = 8;
constexpr double kChevronHeight = 13;
constexpr double kLineHeight = 17;
constexpr double kConsoleFontSize = 12;

} // namespace

std::shared_ptr<HVTCProductCell> HVTCProductCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<HVTCProductCell>(Private(), reuseIdentifier);
    cell->build();
    return cell;
}

HVTCProductCell::HVTCProductCell(Private, const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    // Starts at screen width and the prototype's 84-point height.
    setFrame(Rect(0, 0, platform::Screen::main().bounds().width(), kPrototypeHeight));
}

void HVTCProductCell::registerPrototype(platform::TableView& table) {
    // Going through create means every cell the table makes has had build run.
    table.registerCellFactory(kReuseIdentifier, [](const std::string& identifier) {
        return std::shared_ptr<platform::TableViewCell>(create(identifier));
    });
}

void HVTCProductCell::build() {
    setBackgroundColor(platform::Color::whiteColor());
    auto content = contentView();
    content->setFrame(bounds());
    m_boxArtImage = std::make_shared<platform::ImageView>();
    // Aspect fit keeps the whole picture visible inside the 48 by 64 box.
    m_boxArtImage->setContentMode(platform::ContentMode::ScaleAspectFit);
    content->addSubview(m_boxArtImage);

    m_titleLabel = tradestyle::makeLabel("", tradestyle::kBold, kTitleFontSize, tradestyle::darkGrey(), 0);
    m_titleLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_titleLabelHeightConstraint = HVSceneLayout::layoutOnly(m_titleLabel, platform::LayoutAttribute::Height,
                                                             kLineHeight, "titleLabelHeight");
    content->addSubview(m_titleLabel);

    m_consoleLabel = tradestyle::makeLabel("", tradestyle::kBook, kConsoleFontSize, tradestyle::grey());
    content->addSubview(m_consoleLabel);

    m_chevron = std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_chevron_gray"));
    m_chevron->setContentMode(platform::ContentMode::Center);
    content->addSubview(m_chevron);

    m_separator = std::make_shared<platform::View>();
    m_separator->setBackgroundColor(tradestyle::lightGrey());
    content->addSubview(m_separator);
    // Sets frames once so the row can be shown before loadNonDevice runs.
    layoutSubviews();
}

void HVTCProductCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    // Only the image is cleared. The texts stay until the next loadNonDevice replaces them.
    m_boxArtImage->setImage(nullptr);
}

// The title and the platform line sit together in the middle of the row, beside the box art.
void HVTCProductCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect bounds = contentView()->bounds();
    // The text width between the art and the chevron: on a 375-point row, 375 - 70 - 10 - 8 - 10 =
    // 277. It never goes below 0.
    const double textWidth = std::max(0.0, bounds.width() - kTextLeft - kMargin - kChevronWidth - kMargin);
    // The box art is centered vertically: (84 - 64) / 2 = 10.
    m_boxArtImage->setFrame(
        Rect(kMargin, (bounds.height() - kBoxArtHeight) / 2, kBoxArtWidth, kBoxArtHeight));
    // Caps the title so the platform line still fits. On an 84-point row the title is at most 84 -
    // 17 = 67 points.
    const double titleHeight =
        std::min(m_titleLabelHeightConstraint->constant(), bounds.height() - kLineHeight);
    // Centers the block of title, 2-point gap and platform line. A one-line title of 17 gives a
    // top of (84 - 17 - 2 - 17) / 2 = 24.
    const double top = std::max(0.0, (bounds.height() - titleHeight - 2 - kLineHeight) / 2);
    m_titleLabel->setFrame(Rect(kTextLeft, top, textWidth, titleHeight));
    m_consoleLabel->setFrame(Rect(kTextLeft, top + titleHeight + 2, textWidth, kLineHeight));
    // The chevron is centered vertically: (84 - 13) / 2 = 35.5.
    m_chevron->setFrame(Rect(bounds.width() - kMargin - kChevronWidth, (bounds.height() - kChevronHeight) / 2,
                             kChevronWidth, kChevronHeight));
    m_separator->setFrame(Rect(kMargin, bounds.height() - 0.5, bounds.width() - kMargin, 0.5));
}

void HVTCProductCell::loadNonDevice(const std::shared_ptr<TradeCenterProductNonDevice>& product) {
    // Laying out first gives the title label the current row's width before its text is measured
    // below.
    contentView()->setFrame(bounds());
    layoutSubviews();
    // A null product changes nothing further: no texts are set and no image is requested.
    if (!product)
        return;
    m_titleLabel->setText(product->productName());
    // The measure is taken at the label's width; the constraint lets the row lay the title out.
    m_titleLabelHeightConstraint->setConstant(tradestyle::labelTextHeight(*m_titleLabel, tradestyle::kBold) +
                                              1);
    m_consoleLabel->setText(product->platform());
    // With no facade instance the art stays empty. The image URL is passed wrapped in an optional.
    if (auto facade = ServiceFacade::existingInstance())
        facade->loadImageFromURL(std::optional<std::string>(product->imageURL()), m_boxArtImage);
    // Applies the new constraint height on the next layout pass.
    setNeedsLayout();
}
