#pragma once
// What the coupon page and the digital-locker item's page share: a page on the lists' off-white whose
// scroll view (bouncing even when its content fits) fills it, the item's title and its code, the code
// drawn as a picture to show at the till (none for an empty code), and text labels measured to be as
// tall as their texts need. Each page builds, fills and lays out its own views.
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <utility>

namespace platform {
class ImageView;
class Label;
class ScrollView;
} // namespace platform

class HVRewardsCodePageVC : public platform::ViewController {
public:
    // The pages' side margin and their content's width on a screen 320 points wide.
    static constexpr double kMargin = 20;
    static constexpr double kContentWidth = 280;

    const std::shared_ptr<platform::ScrollView>& mainScrollView() const { return m_mainScrollView; }
    const std::shared_ptr<platform::Label>& detailTitleLabel() const { return m_detailTitleLabel; }
    const std::shared_ptr<platform::Label>& detailCodeLabel() const { return m_detailCodeLabel; }

protected:
    // A new page of `Page`'s kind showing `item` (kept in `slot`), titled, loaded and filled.
    template <class Page, class Item>
    static std::shared_ptr<Page> openPage(std::shared_ptr<Item> Page::*slot, std::shared_ptr<Item> item) {
        auto page = std::make_shared<Page>();
        (*page).*slot = std::move(item);
        static_cast<HVRewardsCodePageVC&>(*page).open(Page::kTitle);
        return page;
    }

    // Titles the page `title` (its navigation bar too), loads its views and fills them.
    void open(const char* title);
    void loadView() override;
    void viewDidLayoutSubviews() override;

    // Builds what the scroll view holds.
    virtual void buildNibViews() = 0;
    // Puts the item's texts and pictures in and lays the page out.
    virtual void fill() = 0;

    // The height `label`'s text needs in the label's own font within its width, broken as `mode`
    // breaks it, plus one point.
    static double measuredHeight(const platform::Label& label, platform::LineBreakMode mode);
    // `code` drawn into `picture` by `draw`; an empty code leaves no picture.
    static void drawCode(const std::string& code, platform::ImageView& picture,
                         void (*draw)(const std::string&, platform::ImageView&));

    std::shared_ptr<platform::ScrollView> m_mainScrollView;
    std::shared_ptr<platform::Label> m_detailTitleLabel;
    std::shared_ptr<platform::Label> m_detailCodeLabel;
};
