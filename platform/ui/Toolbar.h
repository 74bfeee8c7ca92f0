/*
 * Declares the toolbar view and its two bar styles. The items are kept as given, while m_itemViews
 * records the views the toolbar itself added as subviews, so the next setItems can take exactly
 * those away. The appearance setters only request a redraw.
 */
#pragma once
// A bar of items laid out left to right; flexible spaces share the room left over, fixed spaces keep
// their width.
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

#include <vector>

namespace platform {

enum class BarStyle { Default, Black };

class Toolbar : public View {
public:
    // The height sizeThatFits always reports; the default constructor's frame uses it too.
    static constexpr double kHeight = 44;

    Toolbar();
    explicit Toolbar(const Rect& frame);
    std::string className() const override { return "Toolbar"; }

    const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return m_items; }
    void setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    std::optional<Color> barTintColor() const { return m_barTint; }
    void setBarTintColor(std::optional<Color> color);
    BarStyle barStyle() const { return m_barStyle; }
    void setBarStyle(BarStyle style);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;

private:
    std::vector<std::shared_ptr<BarButtonItem>> m_items;
    // The views of m_items that were added as subviews, in item order; items without a view have
    // no entry.
    std::vector<std::shared_ptr<View>> m_itemViews;
    std::optional<Color> m_barTint;
    BarStyle m_barStyle = BarStyle::Default;
    bool m_translucent = true;
};

} // namespace platform
