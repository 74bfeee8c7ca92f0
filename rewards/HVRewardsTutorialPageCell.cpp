/*
 * Builds three tutorial pages into one cell from a fixed text table and shows one at a time.
 * create() is the way to get a usable cell, because the constructor only sets the reuse identifier
 * while build() makes and adds the page views. layoutSubviews lays each page out in code as a
 * card: a picture, then three labels measured and stacked below it. Finally it sizes the shadow to
 * end just below the last label.
 */
#include "rewards/HVRewardsTutorialPageCell.h"

#include "rewards/HVRewardsStyle.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace style = rewardsstyle;

namespace {

struct PageText {
    const char* picture;
    const char* title;
    const char* sub;
    const char* bottom;
};

// The programme in three pages: earning, spending, and the two tiers.
constexpr PageText kPageTexts[] = {
    {"lmr_tutorial_earn", "EARN POINTS EVERY TIME YOU PLAY",
     "Collect points on every purchase and trade-in, in our stores and online.",
     "The more you play, the more you earn."},
    {"lmr_tutorial_redeem", "REDEEM FOR REWARDS YOU'LL LOVE",
     "Spend your points on games, gear, coupons and members-only experiences.",
     "New rewards are added every week."},
    {"lmr_tutorial_tiers", "TWO WAYS TO PLAY: BASIC AND PRO",
     "Basic is free. Pro adds bonus points, extra trade credit and a magazine subscription.",
     "Upgrade any time in a store."},
};

constexpr double kCardShadowOpacity = 0.25;

} // namespace

std::shared_ptr<HVRewardsTutorialPageCell> HVRewardsTutorialPageCell::create() {
    auto cell = std::make_shared<HVRewardsTutorialPageCell>();
    cell->build();
    return cell;
}

HVRewardsTutorialPageCell::HVRewardsTutorialPageCell() : platform::CollectionViewCell(kReuseIdentifier) {}

void HVRewardsTutorialPageCell::build() {
    // The count of 3 matches both kPageTexts and m_pages.
    for (std::size_t i = 0; i < 3; ++i) {
        HVTutorialPage& page = m_pages[i];
        page = HVTutorialPage::make(kPageTexts[i].picture, kCardShadowOpacity);
        page.title = style::makeLabel(kPageTexts[i].title, style::kCondensedBold, 19, style::red());
        page.sub = style::makeLabel(kPageTexts[i].sub, style::kBook, 14, style::darkGrey());
        page.bottom = style::makeLabel(kPageTexts[i].bottom, style::kBold, 13, style::grey());
        page.addLabels();
        contentView()->addSubview(page.view);
    }
    // Page 0 is visible from the start, so a fresh cell shows the earning page until the pager
    // picks another.
    showPage(0);
}

void HVRewardsTutorialPageCell::layoutSubviews() {
    platform::CollectionViewCell::layoutSubviews();
    const auto size = bounds().size;
    for (const HVTutorialPage& page : m_pages) {
        // Skips pages that have no view, as in a cell made without build().
        if (!page.view)
            continue;
        page.view->setFrame({{0, 0}, size});
        const double cardWidth = std::max(0.0, size.width - 32);
        const double inner = std::max(0.0, cardWidth - 32);
        double y = 20;
        // The picture takes 38% of the cell height, kept between 60 and 190: a 400 pt cell gives
        // 152, and a 600 pt cell is capped at 190.
        const double pictureHeight = std::clamp(size.height * 0.38, 60.0, 190.0);
        // The card starts 16 pt in and its content another 16 pt, hence x = 32. For a 320 pt cell
        // the card is 288 wide and the content 256.
        page.picture->setFrame({{16 + 16, y + 16}, {inner, pictureHeight}});
        y += 16 + pictureHeight + 16;
        for (const auto& label : {page.title, page.sub, page.bottom}) {
            const double height =
                platform::TextLayout::measure(label->text(), label->font(), {inner, 1000}).height;
            label->setFrame({{32, y}, {inner, height}});
            y += height + 12;
        }
        // The shadow starts at the card's top of 20. Since y already includes the last 12 pt gap,
        // the shadow ends 18 pt below the last label.
        page.shadow->setFrame({{16, 20}, {cardWidth, y - 20 + 6}});
    }
}

void HVRewardsTutorialPageCell::showPage(int page) {
    HVTutorialPage::showOnly(m_pages, page);
}

void HVRewardsTutorialPageCell::loadPageZero() {
    showPage(0);
}
void HVRewardsTutorialPageCell::loadPageOne() {
    showPage(1);
}
void HVRewardsTutorialPageCell::loadPageTwo() {
    showPage(2);
}
