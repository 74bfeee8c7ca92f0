/*
 * Builds all four tutorial pages once inside a single collection cell and switches among them by
 * showing one at a time. build creates, for each row of kPageTexts, a card through
 * HVTutorialPage::make, its labels and a red start button, adds the card to the content view, and
 * then shows page 0. layoutSubviews stacks the picture and the labels from the top, places the
 * button near the bottom, and sizes the shadow card to enclose them. The loadPage methods go
 * through showPage, which records the page and brings its view to the front. A start button tap
 * asks the delegate to dismiss the tutorial.
 */
#include "trade/HVTCTutorialPageCell.h"

#include "trade/HVTradeStyle.h"

#include "core/service/TouchEventManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace style = tradestyle;

namespace {

// One page's picture name and texts. Rows of kPageTexts are in page order.
struct PageText {
    const char* picture;
    const char* title;
    const char* sub;
    const char* bottom; // null: the page has none
};

// The array has exactly kPageCount rows, so each index that build uses has a row.
constexpr PageText kPageTexts[HVTCTutorialPageCell::kPageCount] = {
    {"icon_trade_red", "Trade Center", "We buy your games and more!",
     "Find the value of your games\nand electronics, get an offer,\nand trade them in."},
    {"icon_stores_red", "Bring It In", "Bring us your games, systems,\nsmartphones, tablets, and more!",
     "Don\u2019t have the original box? System not\nworking? Scratched disc? Not a problem!"},
    {"green_check_mark_solid", "Get Paid",
     "Get store credit or cash instantly. Apply towards any purchase or take it with you.",
     "Get more for your trades as a\nLumora Rewards Pro member."},
    {"icon_trade_accent", "Gear Up", "Get exactly what you want for\nless when you trade!", nullptr},
};

// The card sits 16 points in from the cell edges, and its content sits 16 points in from the card.
constexpr double kCardInset = 16;
constexpr double kPadding = 16;
constexpr double kPictureSize = 72;
constexpr double kButtonHeight = 44;
constexpr double kCardShadowOpacity = 0.3;

} // namespace

std::shared_ptr<HVTCTutorialPageCell> HVTCTutorialPageCell::create() {
    auto cell = std::make_shared<HVTCTutorialPageCell>();
    cell->build();
    return cell;
}

HVTCTutorialPageCell::HVTCTutorialPageCell() : platform::CollectionViewCell(kReuseIdentifier) {}

void HVTCTutorialPageCell::build() {
    // m_pages has kPageCount entries (4), matching kPageTexts.
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const PageText& text = kPageTexts[i];
        HVTutorialPage& page = m_pages[i];
        // Replaces the slot with a fresh page that has its picture and a shadow opacity of 0.3.
        page = HVTutorialPage::make(text.picture, kCardShadowOpacity);
        page.title = style::makeLabel(text.title, style::kCondensedBold, 26, style::red(), 0);
        page.sub = style::makeLabel(text.sub, style::kBold, 15, style::darkGrey(), 0);
        // The last page has no bottom text, so its bottom label stays null. layoutSubviews skips
        // null labels.
        if (text.bottom)
            page.bottom = style::makeLabel(text.bottom, style::kBook, 13, style::grey(), 0);
        page.addLabels();
        auto& start = m_startButtons[i];
        start = style::makeRedButton("START TRADING");
        // build runs from create after make_shared, so weak_from_this has an owner. The button's
        // closure holds the cell only weakly and casts it back to this class.
        std::weak_ptr<platform::View> weak = weak_from_this();
        start->addTarget(
            this,
            [weak](platform::Control&) {
                if (auto cell = std::static_pointer_cast<HVTCTutorialPageCell>(weak.lock()))
                    cell->onStartTradingAction();
            },
            platform::ControlEvents::TouchUpInside);
        page.view->addSubview(start);
        contentView()->addSubview(page.view);
    }
    // Page 0 is the page shown before the hub asks for another.
    showPage(0);
}

void HVTCTutorialPageCell::layoutSubviews() {
    platform::CollectionViewCell::layoutSubviews();
    const auto size = bounds().size;
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        const HVTutorialPage& page = m_pages[i];
        const auto& start = m_startButtons[i];
        // Skips pages with no view, such as when a layout pass comes before build.
        if (!page.view)
            continue;
        page.view->setFrame({{0, 0}, size});
        // On a 375-point cell the card is 375 - 32 = 343 wide, the inner width is 343 - 32 = 311,
        // and content starts at x 32.
        const double cardWidth = std::max(0.0, size.width - 2 * kCardInset);
        const double inner = std::max(0.0, cardWidth - 2 * kPadding);
        const double left = kCardInset + kPadding;
        double y = kCardInset + kPadding;
        // The picture is centered horizontally: (375 - 72) / 2 = 151.5, at y 32.
        page.picture->setFrame({{(size.width - kPictureSize) / 2, y}, {kPictureSize, kPictureSize}});
        y += kPictureSize + 14;
        for (const auto& label : {page.title, page.sub, page.bottom}) {
            if (!label)
                continue;
            // Each label is measured at the inner width, with the font face it was created with
            // and its own point size.
            const double height = style::textHeight(label->text(),
                                                    label == page.title ? style::kCondensedBold
                                                    : label == page.sub ? style::kBold
                                                                        : style::kBook,
                                                    label->font().pointSize(), inner, true);
            label->setFrame({{left, y}, {inner, height}});
            y += height + 14;
        }
        // The button is pinned to the card's bottom but stays at least 6 points below the last
        // label. In a 667-tall cell it sits at 667 - 16 - 16 - 44 = 591 unless the text runs
        // lower.
        const double buttonY = std::max(y + 6, size.height - kCardInset - kPadding - kButtonHeight);
        start->setFrame({{left, buttonY}, {inner, kButtonHeight}});
        // The shadow card starts at (16, 16) and ends kPadding below the button. Its height is
        // buttonY + 44 + 16 - 16.
        page.shadow->setFrame(
            {{kCardInset, kCardInset}, {cardWidth, buttonY + kButtonHeight + kPadding - kCardInset}});
    }
}

void HVTCTutorialPageCell::showPage(int page) {
    // The page must be 0 to 3, because at indexes the array without a check.
    // HVTutorialPage::showOnly is handed every page and this index.
    m_currentPage = page;
    HVTutorialPage::showOnly(m_pages, page);
    if (const auto& view = at(page).view)
        contentView()->bringSubviewToFront(view.get());
}

void HVTCTutorialPageCell::loadPageZero() {
    showPage(0);
}
void HVTCTutorialPageCell::loadPageOne() {
    showPage(1);
}
void HVTCTutorialPageCell::loadPageTwo() {
    showPage(2);
}
void HVTCTutorialPageCell::loadPageThree() {
    showPage(3);
}

void HVTCTutorialPageCell::onStartTradingAction() {
    TouchEventManager::trackTouchEvent("-[HVTCTutorialPageCell onStartTradingAction:]");
    // With no delegate, or one already released, the tap only records the touch event.
    if (auto target = delegate())
        target->dismissTutorial();
}
