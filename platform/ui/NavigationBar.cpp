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
// Clear space between the title and the buttons beside it, so the two never read as one.
constexpr double kTitleGap = 10;
// A title a little too wide for the middle gives up this much of its size to stay there.
constexpr double kCentredScale = 0.9;
// The smallest a long title is drawn before it is cut.
constexpr double kMinimumTitleScale = 0.75;
} // namespace

NavigationBar::NavigationBar() : View(Rect(0, 0, Screen::main().bounds().width(), kHeight)) {
    View::setBackgroundColor(m_barTintColor);
    m_titleLabel = std::make_shared<Label>();
    m_titleLabel->setFont(Font::boldSystemFontOfSize(17));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setNumberOfLines(1);
    m_titleLabel->setLineBreakMode(LineBreakMode::TruncateTail);
    m_titleLabel->setAdjustsFontSizeToFitWidth(true);
    m_titleLabel->setMinimumScaleFactor(kMinimumTitleScale);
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
    // The ends of what stands at the left and at the right of the bar (0 and the width when nothing).
    double leftEnd = 0;
    double x = kMargin;
    if (backButton()) {
        leftEnd = x + place(m_backButton, x);
        x = leftEnd + kSpacing;
    }
    for (auto& v : m_leftViews) {
        leftEnd = x + place(v, x);
        x = leftEnd + kSpacing;
    }
    double rightEnd = b.width();
    x = b.width() - kMargin;
    for (auto& v : m_rightViews) {
        Size s = v->frame().size;
        if (s.isEmpty()) {
            v->sizeToFit();
            s = v->frame().size;
        }
        rightEnd = x - s.width;
        place(v, rightEnd);
        x = rightEnd - kSpacing;
    }
    leftEnd = std::max(leftEnd, m_reservedLeft);
    rightEnd = std::min(rightEnd, b.width() - m_reservedRight);

    // Where the title may go: clear of what stands beside it, and inside the bar whatever that takes.
    const double roomLeft = std::min(leftEnd > 0 ? leftEnd + kTitleGap : kMargin, b.width() - kMargin);
    const double roomRight =
        std::max(rightEnd < b.width() ? rightEnd - kTitleGap : b.width() - kMargin, roomLeft);
    const Rect room(roomLeft, 0, roomRight - roomLeft, b.height());
    // The widest title that can stand in the middle of the bar within the room.
    const double middleWidth = std::max(0.0, 2 * std::min(b.midX() - room.minX(), room.maxX() - b.midX()));
    auto centred = [&](double width) { return Rect(b.midX() - width / 2, 0, width, b.height()); };
    // In the middle when it fits there, else pushed aside just enough, else in all the room.
    auto placed = [&](double width) {
        if (width <= middleWidth)
            return centred(width);
        if (width >= room.width())
            return room;
        const double left = std::clamp(b.midX() - width / 2, room.minX(), room.maxX() - width);
        return Rect(left, 0, width, b.height());
    };
    if (m_titleView)
        m_titleView->setCenter(placed(m_titleView->frame().width()).center());
    const double textWidth =
        m_titleLabel->text().empty()
            ? 0
            : std::ceil(TextLayout::lineWidth(m_titleLabel->text(), m_titleLabel->font()));
    // A title just too wide for the middle is drawn a little smaller there rather than pushed aside;
    // one too wide for the room is drawn smaller still (the label shrinks it), and cut only when even
    // its smallest size does not fit.
    if (textWidth > middleWidth && textWidth * kCentredScale <= middleWidth)
        m_titleLabel->setFrame(centred(middleWidth));
    else
        m_titleLabel->setFrame(placed(textWidth));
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
