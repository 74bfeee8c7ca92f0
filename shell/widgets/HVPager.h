#pragma once
// The side-by-side pagers of the first-visit pages (the Trade Center's tutorial, the rewards'
// learn-more pages): a collection view that scrolls one whole page at a time, sideways, with no gap
// between pages, and the row of brand-coloured dots under it. The screens add their own cells,
// colours and placement.
#include "platform/ui/CollectionView.h"
#include "platform/ui/PageControl.h"

#include <memory>

namespace HVPager {

// Paged, horizontal, pages edge to edge; no frame until the screen lays it out.
std::shared_ptr<platform::CollectionView> makePager();
// Grey dots, the current one red.
std::shared_ptr<platform::PageControl> makePageDots();

} // namespace HVPager
