/*
 * Places items in lines along the scrolling axis. Items go across until the next one would pass
 * the section's far inset. A new line then starts after the deepest item of the previous line plus
 * the line spacing. Sections stack one after another with their insets, and the returned content
 * size keeps the bounds on the cross axis.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

namespace platform {

Size CollectionViewFlowLayout::layout(Size bounds, const std::vector<int>& itemsPerSection,
                                      const std::function<Size(int, int)>& sizeFor,
                                      std::vector<std::vector<Rect>>& frames) const {
    // Resets to one empty vector per section, so frames from an earlier call never remain.
    frames.assign(itemsPerSection.size(), {});
    const bool vertical = m_direction == ScrollDirection::Vertical;
    // Work in (along, across) coordinates: "along" is the scrolling axis.
    double along = 0;
    const double crossLength = vertical ? bounds.width : bounds.height;
    for (std::size_t s = 0; s < itemsPerSection.size(); ++s) {
        const double insetBefore = vertical ? m_sectionInset.top : m_sectionInset.left;
        const double insetAfter = vertical ? m_sectionInset.bottom : m_sectionInset.right;
        const double crossStart = vertical ? m_sectionInset.left : m_sectionInset.top;
        const double crossEnd = crossLength - (vertical ? m_sectionInset.right : m_sectionInset.bottom);
        along += insetBefore;
        double cross = crossStart;
        double lineDepth = 0;
        bool lineEmpty = true;
        for (int i = 0; i < itemsPerSection[s]; ++i) {
            Size size = sizeFor ? sizeFor(static_cast<int>(s), i) : Size{-1, -1};
            if (size.width < 0)
                size = m_itemSize;
            const double itemCross = vertical ? size.width : size.height;
            const double itemAlong = vertical ? size.height : size.width;
            // The lineEmpty check gives an item wider than the line a line of its own instead of
            // wrapping forever, and the 1e-9 tolerance keeps an exact fit on the line. Example:
            // width 320, no insets, 50-point items, spacing 10: after the fifth item cross is 300,
            // and 300 + 50 > 320, so the sixth item wraps.
            if (!lineEmpty && cross + itemCross > crossEnd + 1e-9) {
                along += lineDepth + m_lineSpacing;
                cross = crossStart;
                lineDepth = 0;
            }
            const Rect frame = vertical ? Rect(cross, along, size.width, size.height)
                                        : Rect(along, cross, size.width, size.height);
            frames[s].push_back(frame);
            // Spacing is added after every item, but the wrap test only counts the next item's own
            // extent, so trailing spacing never forces a wrap.
            cross += itemCross + m_interitemSpacing;
            lineDepth = std::max(lineDepth, itemAlong);
            lineEmpty = false;
        }
        // An empty section still adds both insets, because lineDepth stays 0.
        along += lineDepth + insetAfter;
    }
    return vertical ? Size{bounds.width, along} : Size{along, bounds.height};
}

} // namespace platform
