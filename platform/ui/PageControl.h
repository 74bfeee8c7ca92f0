#pragma once
// A row of page dots. A tap on the left or right half moves one page and sends value-changed.
#include "platform/ui/Control.h"

namespace platform {

class PageControl : public Control {
public:
    PageControl();
    explicit PageControl(const Rect& frame);
    std::string className() const override { return "PageControl"; }

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool hides);
    Color pageIndicatorTintColor() const { return m_pageTint.value_or(Color(1, 1, 1, 0.3)); }
    void setPageIndicatorTintColor(std::optional<Color> color);
    Color currentPageIndicatorTintColor() const { return m_currentTint.value_or(Color::whiteColor()); }
    void setCurrentPageIndicatorTintColor(std::optional<Color> color);

    static Size sizeForNumberOfPages(int pages);
    // Where dot `page` is drawn (bounds coordinates).
    Rect dotRect(int page) const;

    void endTracking(const Touch* touch, const Event& event) override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    Size sizeThatFits(Size size) const override { return sizeForNumberOfPages(m_pages); }

private:
    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSinglePage = false;
    std::optional<Color> m_pageTint;
    std::optional<Color> m_currentTint;
};

} // namespace platform
