/*
 * Shows a product description in a label that is measured against kCollapsedTextHeight. Short text
 * shows whole and hides More. Tall text is cut and gets More with a turning arrow. The wanted
 * height goes up through the segment controller's delegate. More and Less ask the parent's
 * delegate for a resize and flip m_isExpanded only after that call, so the delegate sees the state
 * from before the tap. The root view's layout handler places the label, button and arrow from the
 * root's bounds and the labelBot constant.
 */
#include "shop/HVDetailsVC_iphone.h"

#include "shop/HVSegmentVC.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimator.h"

#include <cmath>
#include <numbers>

using platform::Rect;

namespace {

constexpr double kSide = 15;
constexpr double kTextTop = 10;
// Room under the text for the More button while it shows.
constexpr double kButtonRoom = 40;
constexpr double kButtonWidth = 70;
constexpr double kButtonHeight = 30;
constexpr double kArrowSide = 12;
constexpr double kButtonTitleSize = 14;
constexpr const char* kArrowImage = "pdp_more_arrow";

} // namespace

std::shared_ptr<HVDetailsVC_iphone> HVDetailsVC_iphone::create() {
    return std::make_shared<HVDetailsVC_iphone>();
}

void HVDetailsVC_iphone::loadView() {
    auto root = std::make_shared<platform::ContainerView>(Rect(0, 0, 320, 200));
    root->setBackgroundColor(platform::Color::whiteColor());
    root->setClipsToBounds(true);
    setView(root);
    m_textLabel = std::make_shared<platform::Label>(Rect(kSide, kTextTop, 320 - 2 * kSide, 150));
    m_textLabel->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    root->addSubview(m_textLabel);
    m_moreBtn = std::make_shared<platform::Button>(Rect(0, 0, kButtonWidth, kButtonHeight));
    m_moreBtn->setTitle("More", platform::ControlState::Normal);
    m_moreBtn->setTitleColor(HVWidgetColor::ui(HVUtils::RedColor()), platform::ControlState::Normal);
    m_moreBtn->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, kButtonTitleSize));
    root->addSubview(m_moreBtn);
    m_imageArrow = std::make_shared<platform::ImageView>(platform::Image::imageNamed(kArrowImage));
    m_imageArrow->setContentMode(platform::ContentMode::Center);
    root->addSubview(m_imageArrow);
    // Holds the room kept under the label, starting at the 40 points the More button needs.
    // layoutTab subtracts it from the label's height.
    m_labelBot = std::make_shared<platform::LayoutConstraint>(m_textLabel, platform::LayoutAttribute::Bottom,
                                                              kButtonRoom, "labelBot");
    // The captured pointer is weak, so the root's layout handler holds no strong reference to the
    // controller that owns the root.
    std::weak_ptr<HVDetailsVC_iphone> weak = std::static_pointer_cast<HVDetailsVC_iphone>(shared_from_this());
    root->setLayoutHandler([weak] {
        if (auto self = weak.lock())
            self->layoutTab();
    });
    m_moreBtn->addTarget(this, HVScreenAction::calling(weak.lock(), &HVDetailsVC_iphone::moreBtnPressed),
                         platform::ControlEvents::TouchUpInside);
}

void HVDetailsVC_iphone::layoutTab() {
    const Rect bounds = view()->bounds();
    // Clamped at zero so a view narrower than both 15-point sides gives an empty label, not a
    // negative width.
    const double width = std::max(0.0, bounds.width() - 2 * kSide);
    m_textLabel->setFrame(
        Rect(kSide, kTextTop, width, std::max(0.0, bounds.height() - kTextTop - m_labelBot->constant())));
    // Centers the button in the bottom 40-point band: in a view 440 high, y = 400 + 5 = 405.
    const double buttonY = bounds.height() - kButtonRoom + (kButtonRoom - kButtonHeight) / 2;
    // Button and arrow are centered as one group, with the arrow overlapping the button's last 8
    // points. For a width of 320, x = (320 - 70 - 12) / 2 = 119 and the arrow sits at 181.
    const double buttonX = (bounds.width() - kButtonWidth - kArrowSide) / 2;
    m_moreBtn->setFrame(Rect(buttonX, buttonY, kButtonWidth, kButtonHeight));
    m_imageArrow->setFrame(
        Rect(buttonX + kButtonWidth - 8, buttonY + (kButtonHeight - kArrowSide) / 2, kArrowSide, kArrowSide));
}

void HVDetailsVC_iphone::viewDidLoad() {
    ViewController::viewDidLoad();
    m_isExpanded = false;
    // Keeps the button title's point size and switches only the face, replacing the Bold face set
    // in loadView with Book.
    m_moreBtn->titleLabel()->setFont(
        HVBrandFont::fontWithName(HVBrandFont::kBook, m_moreBtn->titleLabel()->font().pointSize()));
    m_textLabel->setText("");
    m_textLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, kTextSize));
    m_textLabel->setNumberOfLines(0);
    m_textLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
}

void HVDetailsVC_iphone::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Measures again on each appearance, against the view's current width.
    calculateViewSize();
}

void HVDetailsVC_iphone::willMoveToParentViewController(platform::ViewController* parent) {
    ViewController::willMoveToParentViewController(parent);
    // Only a segment container adds constraints for this view; other parents leave its frame
    // alone.
    if (auto container = dynamic_cast<HVSegmentVC*>(parent))
        container->addConstraintsForViewController(*this);
}

void HVDetailsVC_iphone::setDescriptionText(const std::string& text) {
    view();
    m_textLabel->setText(text);
    calculateViewSize();
}

platform::Size HVDetailsVC_iphone::sizeOfMultiLineLabel(platform::Label& label) {
    // Before the first layout the label's width is still zero, so the width falls back to the
    // view's width less both sides.
    const double width =
        label.frame().width() > 0 ? label.frame().width() : view()->frame().width() - 2 * kSide;
    // The 1e7 bound leaves the height open, and word wrap counts every line instead of stopping at
    // the truncated tail.
    return platform::TextLayout::measure(label.text(), label.font(), {width, 1e7},
                                         platform::LineBreakMode::WordWrap);
}

void HVDetailsVC_iphone::calculateViewSize() {
    view()->layoutIfNeeded();
    const double height = sizeOfMultiLineLabel(*m_textLabel).height;
    auto container = segmentController();
    auto page = container ? container->delegate() : nullptr;
    // Text measuring 320 hides More, sets the room to 5 and asks for 320 + 80 = 400. Text
    // measuring 600 keeps More and asks for 400.
    if (height <= kCollapsedTextHeight) {
        m_moreBtn->setHidden(true);
        m_imageArrow->setHidden(true);
        m_labelBot->setConstant(5);
        if (page)
            page->updateContainterSize(static_cast<float>(height + kExpandedMargin));
    } else {
        m_moreBtn->setHidden(false);
        m_imageArrow->setHidden(false);
        if (page)
            page->updateContainterSize(static_cast<float>(kCollapsedTextHeight));
    }
    view()->setNeedsLayout();
}

void HVDetailsVC_iphone::moreBtnPressed() {
    TouchEventManager::trackTouchEvent("-[HVDetailsVC_iphone moreBtnPressed:]");
    // The angle builds up by half a turn per tap (0, π, 2π, …), so every tap turns the arrow the
    // same way.
    m_arrowAngle += std::numbers::pi;
    // The arrow is captured weakly and the angle is copied, so a late animation block does nothing
    // once the arrow is gone, and later taps don't change its target.
    std::weak_ptr<platform::ImageView> arrow = m_imageArrow;
    const double angle = m_arrowAngle;
    platform::ViewAnimator::animate(kArrowTurnSeconds, [arrow, angle] {
        if (auto view = arrow.lock())
            view->setTransform(platform::AffineTransform::makeRotation(angle));
    });
    int height = 0;
    auto container = segmentController();
    // m_isExpanded still holds the state from before this tap; it flips at the end.
    if (m_isExpanded) {
        m_moreBtn->setTitle("More", platform::ControlState::Normal);
        height = static_cast<int>(kMoreHeight);
    } else {
        m_moreBtn->setTitle("Less", platform::ControlState::Normal);
        view()->layoutIfNeeded();
        // Expanding asks for the container's height (or this view's) plus the cut-off part of the
        // text plus 30. A container of 440 with 900 of text in a 390 label gives 440 + 510 + 30 =
        // 980.
        const double whole = container ? container->view()->frame().height() : view()->frame().height();
        const double hidden = sizeOfMultiLineLabel(*m_textLabel).height - m_textLabel->frame().height();
        height = static_cast<int>(whole + hidden + kLessExtra);
    }
    // Goes through the actual parent, not the stored segment controller. Without a segment parent
    // only the title and the flag change.
    if (auto parent = dynamic_cast<HVSegmentVC*>(parentViewController()))
        if (auto page = parent->delegate())
            page->segmentContainerNeedsResize(height, m_isExpanded);
    m_isExpanded = !m_isExpanded;
}
