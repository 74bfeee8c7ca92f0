#pragma once
// Places the items of a collection view in lines: rows that wrap (vertical scrolling) or columns that
// wrap (horizontal), with spacing and section insets.
#include "platform/ui/Geometry.h"

#include <functional>
#include <vector>

namespace platform {

enum class ScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout {
public:
    Size itemSize() const { return m_itemSize; }
    void setItemSize(Size size) { m_itemSize = size; }
    double minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(double spacing) { m_lineSpacing = spacing; }
    double minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(double spacing) { m_interitemSpacing = spacing; }
    EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(const EdgeInsets& inset) { m_sectionInset = inset; }
    ScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(ScrollDirection direction) { m_direction = direction; }

    // Frames for the items of each section in a view of `bounds` size; `sizeFor` may override the item
    // size (a negative width keeps the layout's). Returns the content size.
    Size layout(Size bounds, const std::vector<int>& itemsPerSection,
                const std::function<Size(int section, int item)>& sizeFor,
                std::vector<std::vector<Rect>>& frames) const;

private:
    Size m_itemSize{50, 50};
    double m_lineSpacing = 10;
    double m_interitemSpacing = 10;
    EdgeInsets m_sectionInset;
    ScrollDirection m_direction = ScrollDirection::Vertical;
};

} // namespace platform
