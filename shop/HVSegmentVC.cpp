/*
 * Builds and runs the product page's tab container: a row of titles, a thin rule, a red selection
 * line, and a clipped content area below them that shows one tab's screen at a time. setProduct
 * loads the view, builds a tab only for each kind of content the product has, and hands each tab
 * its content and a weak link back to this container. A title tap moves the line and cross-fades
 * to the chosen tab. m_currIdx and m_isSwappingViewControllers keep the selection and the fade in
 * step. The two line constraints only store the line's x and width; layoutHeader reads them on
 * every layout.
 */
#include "shop/HVSegmentVC.h"

#include "shop/HVDetailsVC_iphone.h"
#include "shop/HVProductImageVC.h"
#include "shop/HVVideosVC.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/Product.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::Rect;
using platform::View;
using platform::ViewController;

namespace {

constexpr double kTitleSize = 20;
constexpr const char* kPinIdentifier = "segmentPin";

bool hasElement(const platform::Json& value) {
    return value.is_array() && !value.empty();
}

} // namespace

std::shared_ptr<HVSegmentVC> HVSegmentVC::create() {
    return std::make_shared<HVSegmentVC>();
}

std::shared_ptr<HVSegmentVC> HVSegmentVC::initWithProduct(std::shared_ptr<Product> product) {
    auto container = create();
    container->setProduct(std::move(product));
    return container;
}

void HVSegmentVC::loadView() {
    // The 320 by 300 frame is a starting size only. The layout handler recomputes every frame from
    // the real bounds.
    auto root = std::make_shared<platform::ContainerView>(Rect(0, 0, 320, 300));
    root->setBackgroundColor(platform::Color::whiteColor());
    root->setClipsToBounds(true);
    setView(root);
    m_segmentControl = std::make_shared<platform::SegmentedControl>(Rect(0, 0, 320, kControlHeight));
    root->addSubview(m_segmentControl);
    m_rule = std::make_shared<View>(Rect(0, kControlHeight, 320, 1));
    m_rule->setBackgroundColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));
    root->addSubview(m_rule);
    // The line starts one point above the bottom of the title row, so it overlaps the row by one
    // point and ends two points below it.
    m_segLine = std::make_shared<View>(Rect(0, kControlHeight - 1, 320, kLineHeight));
    m_segLine->setBackgroundColor(HVWidgetColor::ui(HVUtils::RedColor()));
    root->addSubview(m_segLine);
    // Neither constraint is attached to a view here. They only hold numbers, and layoutHeader
    // copies them into the line's frame.
    m_lineX = std::make_shared<LayoutConstraint>(m_segLine, LayoutAttribute::Leading, 0, "segContLineX");
    m_lineWidth =
        std::make_shared<LayoutConstraint>(m_segLine, LayoutAttribute::Width, 320, "segContLineWidth");
    m_containerView = std::make_shared<View>(Rect(0, kContentTop, 320, 300 - kContentTop));
    m_containerView->setClipsToBounds(true);
    root->addSubview(m_containerView);
    // The handler holds only a weak reference, so the root view does not keep this container
    // alive. Once the container is gone, layout does nothing.
    std::weak_ptr<HVSegmentVC> weak = std::static_pointer_cast<HVSegmentVC>(shared_from_this());
    root->setLayoutHandler([weak] {
        if (auto self = weak.lock())
            self->layoutHeader();
    });
}

void HVSegmentVC::layoutHeader() {
    const Rect bounds = view()->bounds();
    m_segmentControl->setFrame(Rect(0, 0, bounds.width(), kControlHeight));
    m_rule->setFrame(Rect(0, kControlHeight + 1, bounds.width(), 1));
    m_segLine->setFrame(Rect(m_lineX->constant(), kControlHeight - 1, m_lineWidth->constant(), kLineHeight));
    // The content area fills whatever lies below the header. With a 300-point height it gets 252
    // points. With a 40-point height it gets 0, because the max keeps the height from going
    // negative.
    m_containerView->setFrame(
        Rect(0, kContentTop, bounds.width(), std::max(0.0, bounds.height() - kContentTop)));
}

void HVSegmentVC::viewDidLoad() {
    ViewController::viewDidLoad();
    // The selection starts on the first tab. It is reset here in case it was changed before the
    // view loaded.
    m_currIdx = 0;
    m_isSwappingViewControllers = false;
    // Titles only: no outline, no tinted fill behind the selected one.
    m_segmentControl->setTintColor(platform::Color::clearColor());
    const auto font = HVBrandFont::fontWithName(HVBrandFont::kCondensedBook, kTitleSize);
    m_segmentControl->setTitleTextAttributes(font, HVWidgetColor::ui(HVUtils::RedColor()),
                                             platform::ControlState::Normal);
    m_segmentControl->setTitleTextAttributes(font, HVWidgetColor::ui(HVUtils::GrayColor()),
                                             platform::ControlState::Selected);
    std::weak_ptr<HVSegmentVC> weak = std::static_pointer_cast<HVSegmentVC>(shared_from_this());
    m_segmentControl->addTarget(this, HVScreenAction::calling(weak.lock(), &HVSegmentVC::valueChanged),
                                platform::ControlEvents::ValueChanged);
}

void HVSegmentVC::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // This applies the line constraints' current values to the frames before the container is
    // shown.
    view()->layoutIfNeeded();
    m_segmentControl->layoutIfNeeded();
}

void HVSegmentVC::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Segments are inserted without selecting one, so the stored index is applied here once the
    // titles are on screen.
    m_segmentControl->setSelectedSegmentIndex(m_currIdx);
}

std::string HVSegmentVC::stringByStrippingHTML(const std::string& text) {
    return HVUtils::stringByStrippingHTML(text);
}

void HVSegmentVC::setProduct(std::shared_ptr<Product> product) {
    m_product = std::move(product);
    // Calling view() forces the view to load, so the title row and the content area exist before
    // the tabs are built into them.
    view();
    setupViewControllers();
    std::weak_ptr<HVSegmentVC> weak = std::static_pointer_cast<HVSegmentVC>(shared_from_this());
    for (const auto& controller : m_viewControllers) {
        if (auto details = std::dynamic_pointer_cast<HVDetailsVC_iphone>(controller)) {
            details->setSegmentController(weak);
            // The HTML-free description, trimmed of edge whitespace and newlines, is what the
            // DETAILS tab displays.
            const std::string description = platform::text::trimWhitespaceAndNewlines(
                stringByStrippingHTML(m_product->getStringAttributeForKey("Description")));
            details->setDescriptionText(description);
        } else if (auto videos = std::dynamic_pointer_cast<HVVideosVC>(controller)) {
            videos->setSegmentController(weak);
            videos->setVideos(m_product->getArrayAttributeForKey("Videos"));
        } else if (auto images = std::dynamic_pointer_cast<HVProductImageVC>(controller)) {
            images->setSegmentController(weak);
            images->setImages(m_product->getArrayAttributeForKey("Images"));
        }
    }
}

void HVSegmentVC::setupViewControllers() {
    const auto storyboard = HVUtilsUI::getMainStoryboard();
    // Rebuilding starts from an empty row, so a second product does not add titles after the first
    // product's titles.
    m_segmentControl->removeAllSegments();
    struct Tab {
        const char* title;
        const char* identifier;
        bool exists;
    };
    // The tabs always keep this order: DETAILS, VIDEOS, IMAGES. A tab counts as present only if
    // the product exists and has a non-empty description, or a non-empty Videos or Images array.
    const Tab tabs[] = {
        {kDetailsTitle, HVDetailsVC_iphone::kIdentifier,
         m_product && !m_product->getStringAttributeForKey("Description").empty()},
        {kVideosTitle, HVVideosVC::kIdentifier,
         m_product && hasElement(m_product->getArrayAttributeForKey("Videos"))},
        {kImagesTitle, HVProductImageVC::kIdentifier,
         m_product && hasElement(m_product->getArrayAttributeForKey("Images"))},
    };
    std::vector<std::shared_ptr<ViewController>> list;
    for (const auto& tab : tabs) {
        if (!tab.exists)
            continue;
        auto controller = storyboard.instantiateViewControllerWithIdentifier(tab.identifier);
        // A tab that the storyboard cannot make gets no title either. This keeps each segment
        // index equal to its controller's index in m_viewControllers.
        if (!controller)
            continue;
        const auto& tabView = controller->view();
        // The tab's width matches the content area. Its own height is kept.
        tabView->setFrame(Rect(0, 0, m_containerView->frame().width(), tabView->frame().height()));
        list.push_back(controller);
        m_segmentControl->insertSegmentWithTitle(tab.title, m_segmentControl->numberOfSegments(), false);
    }
    // Only the first tab becomes a child and has its view put in place now. The others join when
    // they are first selected.
    if (!list.empty()) {
        m_viewControllers = list;
        addConstraintsForViewController(*list.front());
        addChildViewController(list.front());
        list.front()->didMoveToParentViewController(this);
        setupSegLine();
    } else {
        // With no content at all, the container hides and tells the page it needs zero height.
        view()->setHidden(true);
        if (auto owner = delegate())
            owner->updateContainterSize(0);
    }
}

void HVSegmentVC::setupSegLine() {
    const double width = m_segmentControl->frame().width();
    const std::size_t segments = m_segmentControl->numberOfSegments();
    // With one tab or none, the line spans the whole row and sits at x 0.
    if (segments <= 1) {
        m_lineWidth->setConstant(width);
        m_lineX->setConstant(0);
    } else {
        // Each title gets an equal share of the row. For example, a 320-point row with 3 titles
        // gives a line about 106.7 points wide. The x is not changed here; valueChanged sets it.
        m_lineWidth->setConstant(width / static_cast<double>(segments));
    }
    view()->setNeedsLayout();
}

void HVSegmentVC::valueChanged() {
    const int selected = m_segmentControl->selectedSegmentIndex();
    // The guard ignores a tap on the current tab, a tap during a fade, and any index outside the
    // built tabs.
    if (selected == m_currIdx || m_isSwappingViewControllers || selected < 0 ||
        selected >= static_cast<int>(m_viewControllers.size()))
        return;
    // Pending layout is flushed first, so only the line's move is animated.
    view()->layoutIfNeeded();
    std::weak_ptr<HVSegmentVC> weak = std::static_pointer_cast<HVSegmentVC>(shared_from_this());
    platform::ViewAnimator::animate(kSwapSeconds, [weak, selected] {
        if (auto self = weak.lock()) {
            // The line slides under the chosen title. With a 106.7-point width, choosing index 2
            // puts it at about 213.3.
            self->m_lineX->setConstant(selected * self->m_lineWidth->constant());
            self->view()->layoutIfNeeded();
        }
    });
    swapFromViewController(m_viewControllers[static_cast<std::size_t>(m_currIdx)],
                           m_viewControllers[static_cast<std::size_t>(selected)]);
    // The index changes as soon as the fade starts. The busy flag blocks further taps until the
    // fade has finished.
    m_currIdx = selected;
}

void HVSegmentVC::swapFromViewController(const std::shared_ptr<ViewController>& from,
                                         const std::shared_ptr<ViewController>& to) {
    const auto& toView = to->view();
    toView->setFrame(Rect(0, 0, m_containerView->frame().width(), toView->frame().height()));
    toView->layoutIfNeeded();
    // The flag stays set until the transition's completion runs with finished true.
    m_isSwappingViewControllers = true;
    // The order follows child-controller containment: the old tab is told it will leave, and the
    // new tab is added as a child, before the views change.
    from->willMoveToParentViewController(nullptr);
    addChildViewController(to);
    // The tab coming up hears its appearance, so it sizes the container for its content.
    const bool shown = isVisible();
    // Appearance calls are made only when the container is on screen. The completion closes them
    // under the same condition.
    if (shown) {
        from->beginAppearanceTransition(false, true);
        to->beginAppearanceTransition(true, true);
    }
    addConstraintsForViewController(*to);
    std::weak_ptr<HVSegmentVC> weak = std::static_pointer_cast<HVSegmentVC>(shared_from_this());
    std::weak_ptr<ViewController> weakFrom = from;
    std::weak_ptr<ViewController> weakTo = to;
    platform::ViewAnimator::transition(from->view(), toView, kSwapSeconds,
                                       platform::AnimationOptions::TransitionCrossDissolve,
                                       [weak, weakFrom, weakTo, shown](bool finished) {
                                           auto self = weak.lock();
                                           auto oldTab = weakFrom.lock();
                                           auto newTab = weakTo.lock();
                                           if (oldTab) {
                                               oldTab->removeFromParentViewController();
                                               if (shown)
                                                   oldTab->endAppearanceTransition();
                                           }
                                           if (newTab && self) {
                                               newTab->didMoveToParentViewController(self.get());
                                               if (shown)
                                                   newTab->endAppearanceTransition();
                                           }
                                           // If the fade does not finish, the flag stays set, and
                                           // further title taps are ignored.
                                           if (self && finished)
                                               self->m_isSwappingViewControllers = false;
                                       });
}

void HVSegmentVC::addConstraintsForViewController(ViewController& controller) {
    const auto& childView = controller.view();
    // The view is added only if it is not already in the content area, so a tab that returns is
    // not added twice.
    if (childView->superview() != m_containerView.get())
        m_containerView->addSubview(childView);
    // Pinned once: a second call leaves the four edges as they are.
    if (childView->constraintWithIdentifier(kPinIdentifier))
        return;
    for (auto attribute :
         {LayoutAttribute::Top, LayoutAttribute::Bottom, LayoutAttribute::Leading, LayoutAttribute::Trailing})
        LayoutConstraint::make(childView, attribute, 0, kPinIdentifier);
    m_containerView->setNeedsLayout();
}

void HVSegmentVC::initializeChildViewController(const std::shared_ptr<ViewController>& controller) {
    // This is the full add sequence for a child: add it as a child, put its view in place, then
    // tell it the move is done.
    addChildViewController(controller);
    addConstraintsForViewController(*controller);
    controller->didMoveToParentViewController(this);
}
