#pragma once
// The side-by-side pagers (the Trade Center's tutorial and condition guide, the rewards' learn-more
// pages): a collection view that scrolls one whole page at a time, sideways, with no gap between
// pages, and the row of brand-coloured dots under it that follows a swipe once it settles. The
// screens add their own cells, colours and placement.
#include "platform/ui/CollectionView.h"
#include "platform/ui/PageControl.h"

#include <memory>
#include <optional>

namespace platform {
class ScrollView;
} // namespace platform

namespace HVPager {

// Paged, horizontal, pages edge to edge; no frame until the screen lays it out.
std::shared_ptr<platform::CollectionView> makePager();
// Grey dots, the current one red.
std::shared_ptr<platform::PageControl> makePageDots();

// The page a pager came to rest on after a swipe, from its offset; none while it has no width.
std::optional<int> settledPage(const platform::ScrollView& pager);
// After a swipe settles, the dots show the page the pager stopped on.
void showSettledPage(const platform::ScrollView& pager, platform::PageControl& dots);

} // namespace HVPager
