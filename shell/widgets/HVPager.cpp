/*
 * Factory helpers for sideways pagers and their dot indicators, plus the conversion of a pager's
 * scroll offset into a page index. A screen creates both, then calls showSettledPage when
 * scrolling ends so the dots follow the page.
 */
#include "shell/widgets/HVPager.h"

#include "shell/widgets/HVBrandStyle.h"

#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace HVPager {

std::shared_ptr<platform::CollectionView> makePager() {
    platform::CollectionViewFlowLayout layout;
    layout.setScrollDirection(platform::ScrollDirection::Horizontal);
    // Zero spacing puts each page exactly one frame width after the last, which settledPage relies
    // on when dividing the offset by the width.
    layout.setMinimumLineSpacing(0);
    layout.setMinimumInteritemSpacing(0);
    auto pager = std::make_shared<platform::CollectionView>(platform::Rect{}, layout);
    pager->setPagingEnabled(true);
    return pager;
}

std::shared_ptr<platform::PageControl> makePageDots() {
    auto dots = std::make_shared<platform::PageControl>();
    dots->setPageIndicatorTintColor(HVBrandStyle::lightGrey());
    dots->setCurrentPageIndicatorTintColor(HVBrandStyle::red());
    return dots;
}

std::optional<int> settledPage(const platform::ScrollView& pager) {
    const double width = pager.frame().width();
    if (width <= 0)
        return std::nullopt;
    // With a width of 320, an offset of 640 gives page 2, and floor makes an offset of 700 report
    // 2 as well.
    return static_cast<int>(std::floor(pager.contentOffset().x / width));
}

void showSettledPage(const platform::ScrollView& pager, platform::PageControl& dots) {
    if (const auto page = settledPage(pager))
        dots.setCurrentPage(*page);
}

} // namespace HVPager
