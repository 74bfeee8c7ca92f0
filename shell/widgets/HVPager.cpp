#include "shell/widgets/HVPager.h"

#include "shell/widgets/HVBrandStyle.h"

#include "platform/ui/CollectionViewFlowLayout.h"

namespace HVPager {

std::shared_ptr<platform::CollectionView> makePager() {
    platform::CollectionViewFlowLayout layout;
    layout.setScrollDirection(platform::ScrollDirection::Horizontal);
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

} // namespace HVPager
