#pragma once
// The bar at the top of a navigation controller: a real view showing the top item's title (or title
// view), its left and right items, and a back button when an item lies below and the top item neither
// hides it nor has a left item. Screens may add views of their own and move or hide the bar; the room
// such views take at the bar's ends is reserved, so that the title keeps clear of them.
//
// The title keeps a clear gap from the buttons on either side. It stands in the middle of the bar when
// the buttons leave room for that (giving up a little of its size if that is all it takes), else as
// near the middle as the room between them allows, drawn smaller when even that room is too narrow,
// and cut with an ellipsis only when its smallest size does not fit. The divider line hangs just below
// the bar, so nothing laid over the bar hides it.
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <functional>

namespace platform {

class Button;
class Image;
class Label;

class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;

    NavigationBar();
    std::string className() const override { return "NavigationBar"; }

    // The items, bottom to top (the controller sets them from its stack). Items are not owned.
    void setItems(std::vector<NavigationItem*> items);
    NavigationItem* topItem() const { return m_items.empty() ? nullptr : m_items.back(); }
    NavigationItem* backItem() const { return m_items.size() < 2 ? nullptr : m_items[m_items.size() - 2]; }

    Color barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const Color& color);
    void setBackgroundImage(ImagePtr image);
    const ImagePtr& backgroundImage() const { return m_backgroundImage; }
    void setTitleTextAttributes(TitleTextAttributes attributes);
    const TitleTextAttributes& titleTextAttributes() const { return m_titleAttributes; }
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent) { m_translucent = translucent; }

    // Room at the left and right ends taken by views laid over the bar by others (points from each end).
    void setReservedEdges(double left, double right);
    double reservedLeft() const { return m_reservedLeft; }
    double reservedRight() const { return m_reservedRight; }

    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    // The back button when shown, else null.
    std::shared_ptr<Button> backButton() const;
    // Run when the back button is tapped.
    void setBackAction(std::function<void()> action) { m_backAction = std::move(action); }

    void layoutSubviews() override;
    void draw(GraphicsContext& context, const Rect& rect) override;

private:
    void rebuild();
    std::vector<NavigationItem*> m_items;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Button> m_backButton;
    std::vector<std::shared_ptr<View>> m_itemViews; // left and right item views currently shown
    std::shared_ptr<View> m_titleView;
    std::vector<std::shared_ptr<View>> m_leftViews;
    std::vector<std::shared_ptr<View>> m_rightViews;
    Color m_barTintColor = Color::withWhite(0.97);
    ImagePtr m_backgroundImage;
    TitleTextAttributes m_titleAttributes;
    bool m_translucent = true;
    double m_reservedLeft = 0;
    double m_reservedRight = 0;
    std::function<void()> m_backAction;
};

} // namespace platform
