#include "platform/ui/NavigationBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBarAppearance.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr double kMargin = 8;
constexpr double kSpacing = 6;
} // namespace

NavigationBar::NavigationBar() : View(Rect(0, 0, Screen::main().bounds().width(), kHeight)) {
    View::setBackgroundColor(m_barTintColor);
    m_titleLabel = std::make_shared<Label>();
    m_titleLabel->setFont(Font::boldSystemFontOfSize(17));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    addSubview(m_titleLabel);
}

void NavigationBar::setItems(std::vector<NavigationItem*> items) {
    for (auto* item : m_items)
        item->setChangeHandler(nullptr);
    m_items = std::move(items);
    if (auto* top = topItem())
        top->setChangeHandler([this] { rebuild(); });
    rebuild();
}

void NavigationBar::setBarTintColor(const Color& color) {
    m_barTintColor = color;
    View::setBackgroundColor(color);
}

void NavigationBar::setBackgroundImage(ImagePtr image) {
    m_backgroundImage = std::move(image);
    setNeedsDisplay();
}

void NavigationBar::setTitleTextAttributes(TitleTextAttributes attributes) {
    m_titleAttributes = std::move(attributes);
    rebuild();
}

std::shared_ptr<Button> NavigationBar::backButton() const {
    return m_backButton && m_backButton->superview() == this ? m_backButton : nullptr;
}

void NavigationBar::rebuild() {
    for (auto& v : m_leftViews)
        if (v->superview() == this)
            v->removeFromSuperview();
    for (auto& v : m_rightViews)
        if (v->superview() == this)
            v->removeFromSuperview();
    if (m_titleView && m_titleView->superview() == this)
        m_titleView->removeFromSuperview();
    if (m_backButton)
        m_backButton->removeFromSuperview();
    m_leftViews.clear();
    m_rightViews.clear();
    m_titleView.reset();

    NavigationItem* top = topItem();
    m_titleLabel->setText(top ? top->title() : std::string());
    m_titleLabel->setFont(m_titleAttributes.font.value_or(Font::boldSystemFontOfSize(17)));
    m_titleLabel->setTextColor(m_titleAttributes.color.value_or(Color::blackColor()));
    if (!top) {
        setNeedsLayout();
        return;
    }
    if (top->titleView()) {
        m_titleView = top->titleView();
        m_titleLabel->setHidden(true);
        addSubview(m_titleView);
    } else {
        m_titleLabel->setHidden(false);
    }
    for (auto& item : top->leftBarButtonItems())
        if (auto v = item->view())
            m_leftViews.push_back(v);
    for (auto& item : top->rightBarButtonItems())
        if (auto v = item->view())
            m_rightViews.push_back(v);
    if (m_leftViews.empty() && backItem() && !top->hidesBackButton()) {
        NavigationItem* below = backItem();
        std::string title = below->backBarButtonItem() ? below->backBarButtonItem()->title() : below->title();
        if (title.empty())
            title = "Back";
        m_backButton = Button::buttonWithType(ButtonType::System);
        m_backButton->setTitle(title, ControlState::Normal);
        m_backButton->setAccessibilityLabel("Back");
        m_backButton->addTarget(
            this,
            [this](Control&) {
                if (m_backAction)
                    m_backAction();
            },
            ControlEvents::TouchUpInside);
        addSubview(m_backButton);
    }
    for (auto& v : m_leftViews)
        addSubview(v);
    for (auto& v : m_rightViews)
        addSubview(v);
    setNeedsLayout();
}

void NavigationBar::layoutSubviews() {
    const Rect b = bounds();
    auto place = [&](const std::shared_ptr<View>& v, double x) {
        Size s = v->frame().size;
        if (s.isEmpty()) {
            v->sizeToFit();
            s = v->frame().size;
        }
        v->setFrame(Rect(x, (b.height() - s.height) / 2, s.width, s.height));
        return s.width;
    };
    double left = kMargin;
    if (backButton())
        left += place(m_backButton, left) + kSpacing;
    for (auto& v : m_leftViews)
        left += place(v, left) + kSpacing;
    double right = b.width() - kMargin;
    for (auto& v : m_rightViews) {
        Size s = v->frame().size;
        if (s.isEmpty()) {
            v->sizeToFit();
            s = v->frame().size;
        }
        right -= s.width;
        place(v, right);
        right -= kSpacing;
    }
    if (m_reservedLeft > 0)
        left = std::max(left, m_reservedLeft + kSpacing);
    if (m_reservedRight > 0)
        right = std::min(right, b.width() - m_reservedRight - kSpacing);
    const Rect room(left, 0, std::max(0.0, right - left), b.height());
    // In the middle of the bar when it fits there, else pushed aside just enough, else cut to the room.
    auto placed = [&](double width) {
        if (width >= room.width())
            return room;
        const double x = std::clamp(b.midX() - width / 2, room.minX(), room.maxX() - width);
        return Rect(x, 0, width, b.height());
    };
    if (m_titleView)
        m_titleView->setCenter(placed(m_titleView->frame().width()).center());
    const double textWidth =
        m_titleLabel->text().empty() ? 0 : TextLayout::lineWidth(m_titleLabel->text(), m_titleLabel->font());
    m_titleLabel->setFrame(placed(std::ceil(textWidth)));
}

void NavigationBar::setReservedEdges(double left, double right) {
    if (left == m_reservedLeft && right == m_reservedRight)
        return;
    m_reservedLeft = std::max(0.0, left);
    m_reservedRight = std::max(0.0, right);
    setNeedsLayout();
}

NavigationBarAppearance& NavigationBarAppearance::shared() {
    static NavigationBarAppearance appearance;
    return appearance;
}

void NavigationBar::draw(GraphicsContext& context, const Rect& rect) {
    // Below the bar's own area, where no view laid over the bar can cover it.
    const ImagePtr& shadow = NavigationBarAppearance::shared().shadowImage;
    if (!shadow) {
        context.setFillColor(Color::withWhite(0, 0.3));
        context.fillRect(Rect(0, bounds().height(), bounds().width(), 0.5));
    } else if (shadow->size().height > 0 && shadow->size().width > 0) {
        context.drawImageStretched(*shadow,
                                   Rect(0, bounds().height(), bounds().width(), shadow->size().height));
    }
}

} // namespace platform
