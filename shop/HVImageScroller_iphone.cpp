/*
 * Shows a list of picture addresses as a sideways-paged collection view with one cell per picture,
 * and each cell wraps its picture in a zoomable scroll view of its own. initalizeWithImages stores
 * the addresses and the start page. loadView builds the pager, a hidden counter label and a hidden
 * black cover, and viewDidAppear then scrolls to the start page and attaches the tap recognizers.
 * m_currIdx is the shared page index: scrolling writes it, while layout, rotation and the titles
 * read it so that the same page stays in view. During a rotation the cover shows a still copy of
 * the current picture while the pager is laid out again beneath it, and
 * didRotateFromInterfaceOrientation hides the cover again.
 */
#include "shop/HVImageScroller_iphone.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>
#include <cstdio>

using platform::Rect;
using platform::ScrollView;
using platform::View;

namespace {

// Height taken off each page, below the pager's own height, when item sizes are computed.
constexpr double kPageGap = 10;
// Height taken off the turned screen for the rotation cover's picture, which leaves an equal strip
// above and below the picture once it is centred.
constexpr double kCoverMargin = 42;

// Builds the one-based page caption: index 0 of 5 pictures gives "1 of 5".
std::string pageTitle(int index, std::size_t count) {
    char text[64];
    std::snprintf(text, sizeof text, "%d of %i", index + 1, static_cast<int>(count));
    return text;
}

// A page: the zoom area (tag 1) holding a content view (tag 2) with the picture (tag 3).
class PagerImageCell : public platform::CollectionViewCell {
public:
    // Builds the three nested views at a placeholder size, and layoutSubviews later gives them the
    // cell's real size. The tags let the controller find these views again, since it holds only
    // the cell.
    explicit PagerImageCell(const std::string& identifier) : CollectionViewCell(identifier) {
        setBackgroundColor(platform::Color::blackColor());
        m_zoomArea = std::make_shared<ScrollView>(Rect(0, 0, 320, 400));
        m_zoomArea->setTag(HVImageScroller_iphone::kZoomAreaTag);
        m_zoomArea->setMinimumZoomScale(1);
        m_zoomArea->setMaximumZoomScale(HVImageScroller_iphone::kMaximumZoom);
        m_zoomArea->setShowsHorizontalScrollIndicator(false);
        m_zoomArea->setShowsVerticalScrollIndicator(false);
        contentView()->addSubview(m_zoomArea);
        m_content = std::make_shared<View>(Rect(0, 0, 320, 400));
        m_content->setTag(HVImageScroller_iphone::kContentTag);
        m_zoomArea->addSubview(m_content);
        m_image = std::make_shared<platform::ImageView>(Rect(0, 0, 320, 400));
        m_image->setTag(HVImageScroller_iphone::kImageTag);
        m_image->setContentMode(platform::ContentMode::ScaleAspectFit);
        m_content->addSubview(m_image);
    }
    // Resizes only when the cell's size has changed, so scrolling a zoomed page keeps its zoom.
    // Zoom is set back to 1 before the frames change, so the new frames and content size apply to
    // the unzoomed picture.
    void layoutSubviews() override {
        CollectionViewCell::layoutSubviews();
        const Rect bounds = contentView()->bounds();
        if (m_zoomArea->frame().size != bounds.size) {
            m_zoomArea->setZoomScale(1);
            m_zoomArea->setFrame(bounds);
            m_content->setFrame(Rect(0, 0, bounds.width(), bounds.height()));
            m_zoomArea->setContentSize(bounds.size);
            m_image->setFrame(Rect(0, 0, bounds.width(), bounds.height()));
        }
    }

private:
    std::shared_ptr<ScrollView> m_zoomArea;
    std::shared_ptr<View> m_content;
    std::shared_ptr<platform::ImageView> m_image;
};

// Finds a page's picture by tag, through the zoom area's content view. It returns nullptr if
// either tag is missing or if the view found is not an image view.
std::shared_ptr<platform::ImageView> imageOf(View& zoomArea) {
    auto content = zoomArea.viewWithTag(HVImageScroller_iphone::kContentTag);
    return content ? std::dynamic_pointer_cast<platform::ImageView>(
                         content->viewWithTag(HVImageScroller_iphone::kImageTag))
                   : nullptr;
}

} // namespace

std::shared_ptr<HVImageScroller_iphone> HVImageScroller_iphone::create() {
    return std::make_shared<HVImageScroller_iphone>();
}

// Clamps the start page into range: with 4 pictures, an index of 7 becomes 3 and -2 becomes 0.
// With no pictures the index is 0.
void HVImageScroller_iphone::initalizeWithImages(const std::vector<std::string>& images, int index) {
    m_images = images;
    m_currIdx = m_images.empty() ? 0 : std::clamp(index, 0, static_cast<int>(m_images.size()) - 1);
}

void HVImageScroller_iphone::loadView() {
    // The root fills the main screen. The pager, the counter label and the cover are added in that
    // order, so the cover, added last, lies above the rest.
    auto root = std::make_shared<platform::ContainerView>(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::blackColor());
    setView(root);
    // With no spacing, each page is exactly the pager's width and page n starts at n times that
    // width, which every offset computation below relies on.
    platform::CollectionViewFlowLayout layout;
    layout.setScrollDirection(platform::ScrollDirection::Horizontal);
    layout.setMinimumLineSpacing(0);
    layout.setMinimumInteritemSpacing(0);
    m_collectionView = std::make_shared<platform::CollectionView>(root->bounds(), layout);
    m_collectionView->setBackgroundColor(platform::Color::blackColor());
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->registerCellFactory(kCellIdentifier, [](const std::string& identifier) {
        return std::make_shared<PagerImageCell>(identifier);
    });
    root->addSubview(m_collectionView);
    m_counterLabel = std::make_shared<platform::Label>(Rect(0, 0, 320, 20));
    m_counterLabel->setTextAlignment(platform::TextAlignment::Center);
    m_counterLabel->setTextColor(platform::Color::whiteColor());
    m_counterLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 14));
    root->addSubview(m_counterLabel);
    // The black cover is shown only while the screen turns; it stays hidden until
    // willRotateToInterfaceOrientation.
    m_fakeBackground = std::make_shared<View>(root->bounds());
    m_fakeBackground->setBackgroundColor(platform::Color::blackColor());
    m_fakeBackground->setHidden(true);
    root->addSubview(m_fakeBackground);
    m_fakeImageView = std::make_shared<platform::ImageView>(Rect(0, 0, 320, 400));
    m_fakeImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_fakeBackground->addSubview(m_fakeImageView);
    // These constraints only carry the cover picture's size: layoutPager reads their constants and
    // centres the picture itself.
    m_fakeImageViewWidth = std::make_shared<platform::LayoutConstraint>(
        m_fakeImageView, platform::LayoutAttribute::Width, 320, "w");
    m_fakeImageViewHeight = std::make_shared<platform::LayoutConstraint>(
        m_fakeImageView, platform::LayoutAttribute::Height, 400, "h");
    // shared_from_this needs the controller to be owned by a shared_ptr, as create makes it. The
    // data source, the delegate and every callback hold the controller only weakly.
    auto self = std::static_pointer_cast<HVImageScroller_iphone>(shared_from_this());
    m_collectionView->setDataSource(std::weak_ptr<platform::CollectionViewDataSource>(self));
    m_collectionView->setDelegate(std::weak_ptr<platform::CollectionViewDelegate>(self));
    std::weak_ptr<HVImageScroller_iphone> weak = self;
    root->setLayoutHandler([weak] {
        if (auto pager = weak.lock())
            pager->layoutPager();
    });
}

void HVImageScroller_iphone::layoutPager() {
    const Rect bounds = view()->bounds();
    // Only on a real size change does the pager take the root's size and have its page sizes
    // recomputed.
    if (m_collectionView->frame() != bounds) {
        m_collectionView->setFrame(bounds);
        m_collectionView->invalidateLayout();
        // The page in view stays in view at the new page width.
        m_collectionView->setContentOffset({m_currIdx * bounds.width(), 0});
    }
    m_fakeBackground->setFrame(bounds);
    // With landscape bounds of 568 by 320 and constants of 568 and 278, the cover picture lands at
    // x 0, y 21.
    const double width = m_fakeImageViewWidth->constant();
    const double height = m_fakeImageViewHeight->constant();
    m_fakeImageView->setFrame(
        Rect((bounds.width() - width) / 2, (bounds.height() - height) / 2, width, height));
}

void HVImageScroller_iphone::viewDidLoad() {
    ViewController::viewDidLoad();
    setTitle("IMAGES");
    navigationItem().setTitle("IMAGES");
    std::weak_ptr<HVImageScroller_iphone> weak =
        std::static_pointer_cast<HVImageScroller_iphone>(shared_from_this());
    auto done = platform::BarButtonItem::withTitle("Done", platform::BarButtonItemStyle::Done,
                                                   [weak](platform::BarButtonItem&) {
                                                       if (auto pager = weak.lock())
                                                           pager->dismiss();
                                                   });
    done->setTintColor(HVWidgetColor::ui(HVUtils::RedColor()));
    navigationItem().setRightBarButtonItem(done);
}

void HVImageScroller_iphone::showPageTitle() {
    const std::string title = pageTitle(m_currIdx, m_images.size());
    setTitle(title);
    navigationItem().setTitle(title);
}

void HVImageScroller_iphone::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    view()->layoutIfNeeded();
    // Lays out first so the pager's frame is final, then turns on paging and jumps to the start
    // page: with m_currIdx 2 and a 320-wide pager, the offset is 640.
    m_collectionView->setPagingEnabled(true);
    m_collectionView->setContentOffset({m_currIdx * m_collectionView->frame().width(), 0});
    m_counterLabel->setText(pageTitle(m_currIdx, m_images.size()));
    auto frame = m_counterLabel->frame();
    // The counter label is placed one label height below the pager's top and then hidden; the page
    // count shows in the navigation title instead.
    frame.origin.y = m_collectionView->frame().y() + frame.height();
    m_counterLabel->setFrame(frame);
    m_counterLabel->setHidden(true);
    showPageTitle();

    // viewDidAppear runs on every appearance, but the recognizers are made only once so that taps
    // are not handled twice.
    if (m_doubleTap)
        return;
    std::weak_ptr<HVImageScroller_iphone> weak =
        std::static_pointer_cast<HVImageScroller_iphone>(shared_from_this());
    m_doubleTap =
        std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer& recognizer) {
            if (auto pager = weak.lock())
                pager->handleDoubleTap(recognizer);
        });
    m_doubleTap->setNumberOfTapsRequired(2);
    m_collectionView->addGestureRecognizer(m_doubleTap);
    m_singleTap =
        std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer& recognizer) {
            if (auto pager = weak.lock())
                pager->handleSingleTap(recognizer);
        });
    m_singleTap->setNumberOfTapsRequired(1);
    // A single tap waits for the double tap to fail, so a double tap only zooms and does not also
    // toggle the bar.
    m_singleTap->requireGestureRecognizerToFail(m_doubleTap);
    m_collectionView->addGestureRecognizer(m_singleTap);
}

std::shared_ptr<platform::NavigationController> HVImageScroller_iphone::ownNavigation() const {
    return navigationController();
}

int HVImageScroller_iphone::collectionViewNumberOfItemsInSection(platform::CollectionView&, int) {
    return static_cast<int>(m_images.size());
}

platform::Size
HVImageScroller_iphone::collectionViewSizeForItemAtIndexPath(platform::CollectionView& collectionView,
                                                             const platform::IndexPath&) {
    const Rect frame = collectionView.frame();
    // Each page is the pager's full width and 10 points shorter than its height, never below 0: a
    // 320 by 568 pager gives 320 by 558 pages.
    return {frame.width(), std::max(0.0, frame.height() - kPageGap)};
}

std::shared_ptr<platform::CollectionViewCell>
HVImageScroller_iphone::collectionViewCellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                             const platform::IndexPath& indexPath) {
    // Cells are reused, so every page is reset here. It is first laid out to the cell's size so
    // that centring uses real bounds. Then its zoom delegate is pointed at this controller, its
    // zoom goes back to 1 and the pinch scales are cleared. The picture loads from its address
    // only if the item is inside the list.
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath);
    cell->layoutIfNeeded();
    auto zoomArea = std::dynamic_pointer_cast<ScrollView>(cell->viewWithTag(kZoomAreaTag));
    if (!zoomArea)
        return cell;
    zoomArea->setDelegate(std::weak_ptr<platform::ScrollViewDelegate>(
        std::static_pointer_cast<HVImageScroller_iphone>(shared_from_this())));
    zoomArea->setZoomScale(1);
    centreImage(*zoomArea);
    m_currentScale = m_lastScale = 1;
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (auto image = imageOf(*zoomArea); image && item < m_images.size())
        if (auto facade = ServiceFacade::sharedInstance())
            facade->loadImageFromURL(std::optional<std::string>(m_images[item]), image);
    return cell;
}

void HVImageScroller_iphone::centreImage(ScrollView& zoomArea) {
    auto image = imageOf(zoomArea);
    if (!image)
        return;
    const Rect bounds = zoomArea.bounds();
    // Centres the picture in the zoom area's visible bounds rather than in its content.
    image->setCenter({bounds.midX(), bounds.midY()});
}

std::shared_ptr<ScrollView> HVImageScroller_iphone::visibleZoomArea() const {
    if (!m_collectionView)
        return nullptr;
    const auto cells = m_collectionView->visibleCells();
    if (cells.empty())
        return nullptr;
    // The page under the middle of the pager, else the first one built.
    for (const auto& cell : cells) {
        // For example, an offset of 640 in a 320-wide pager puts the middle at 800, so the cell
        // spanning 640 to 960 is chosen.
        const Rect frame = cell->frame();
        const double middle = m_collectionView->contentOffset().x + m_collectionView->frame().width() / 2;
        if (frame.x() <= middle && middle < frame.maxX())
            return std::dynamic_pointer_cast<ScrollView>(cell->viewWithTag(kZoomAreaTag));
    }
    return std::dynamic_pointer_cast<ScrollView>(cells.front()->viewWithTag(kZoomAreaTag));
}

// This controller is the delegate of both the pager and every page's zoom area. Returning nullptr
// keeps the pager itself from zooming, while a page zooms its picture.
View* HVImageScroller_iphone::viewForZoomingInScrollView(ScrollView& scrollView) {
    if (&scrollView == m_collectionView.get())
        return nullptr;
    auto image = imageOf(scrollView);
    return image.get();
}

void HVImageScroller_iphone::scrollViewDidZoom(ScrollView& scrollView) {
    // Only a page's zoom area re-centres its picture, and only at scale 1 or below; above 1 the
    // zoomed content scrolls freely.
    if (&scrollView != m_collectionView.get() && scrollView.zoomScale() <= 1)
        centreImage(scrollView);
}

void HVImageScroller_iphone::scrollViewDidEndDecelerating(ScrollView& scrollView) {
    if (&scrollView != m_collectionView.get())
        return;
    const double width = m_collectionView->frame().width();
    // The page is the offset divided by the page width, truncated and then clamped. An offset of
    // 960 in a 320-wide pager gives page 3, lowered to the last page if there are fewer. A zero
    // width leaves the index unchanged.
    if (width > 0)
        m_currIdx = std::clamp(static_cast<int>(m_collectionView->contentOffset().x / width), 0,
                               std::max(0, static_cast<int>(m_images.size()) - 1));
    showPageTitle();
}

// A double tap on a zoomed page zooms back out. Otherwise it zooms in on a rect centred on the
// tap, sized by the double-tap factor capped at the area's maximum: with a factor of 3 and a 320
// by 558 area, the rect is about 107 by 186.
void HVImageScroller_iphone::handleDoubleTap(platform::GestureRecognizer& recognizer) {
    TouchEventManager::trackTouchEvent("-[HVImageScroller_iphone handleDoubleTap:]");
    auto zoomArea = visibleZoomArea();
    if (!zoomArea)
        return;
    if (zoomArea->zoomScale() > 1) {
        zoomArea->setZoomScale(1, true);
        return;
    }
    const double scale = std::min(kDoubleTapZoom, zoomArea->maximumZoomScale());
    const platform::Point tap = recognizer.locationInView(zoomArea.get());
    const double width = zoomArea->bounds().width() / scale;
    const double height = zoomArea->bounds().height() / scale;
    zoomArea->zoomToRect(Rect(tap.x - width / 2, tap.y - height / 2, width, height), true);
    zoomArea->setZoomScale(zoomArea->maximumZoomScale(), true);
}

void HVImageScroller_iphone::handleSingleTap(platform::GestureRecognizer&) {
    TouchEventManager::trackTouchEvent("-[HVImageScroller_iphone handleSingleTap:]");
    auto navigation = ownNavigation();
    if (!navigation)
        return;
    // In landscape each single tap hides or shows the navigation bar, while in portrait a single
    // tap only ever shows it.
    if (platform::Device::current().isLandscape())
        navigation->setNavigationBarHidden(!navigation->isNavigationBarHidden(), true);
    else
        navigation->setNavigationBarHidden(false, true);
}

// Scales the whole visible cell, but only while two fingers touch and exactly one page shows.
// m_lastScale keeps the recognizer's previous cumulative scale, so each call adds only the change:
// it is 1 at Began, and a scale of 1.5 then adds 0.5 to m_currentScale. The total is held between
// 0.25 and 4.
void HVImageScroller_iphone::handlePinch(platform::PinchGestureRecognizer& recognizer) {
    if (recognizer.numberOfTouches() != 2)
        return;
    const auto cells = m_collectionView->visibleCells();
    if (cells.size() != 1)
        return;
    if (recognizer.state() == platform::GestureRecognizer::State::Began)
        m_lastScale = 1;
    const auto scale = static_cast<float>(recognizer.scale());
    m_currentScale = scale - m_lastScale + m_currentScale;
    m_lastScale = scale;
    m_currentScale = std::clamp(m_currentScale, 0.25f, 4.0f);
    cells.front()->setTransform(platform::AffineTransform::makeScale(m_currentScale, m_currentScale));
}

void HVImageScroller_iphone::willRotateToInterfaceOrientation(platform::InterfaceOrientation orientation,
                                                              double duration) {
    // Hides the switch behind the cover. The page is unzoomed, and the cover takes the turned
    // screen's size and the current picture. Inside an animation of the turn's duration, the pager
    // then moves to the same page at the new width. For example, a portrait 320 by 568 screen
    // turning to landscape gives a 568 by 278 cover picture and an offset of 568 per page.
    ViewController::willRotateToInterfaceOrientation(orientation, duration);
    TouchEventManager::trackTouchEvent(
        "-[HVImageScroller_iphone willRotateToInterfaceOrientation:duration:]");
    // The screen as the turn leaves it: a quarter turn swaps its sides, while a half turn, from one
    // side to the other, keeps them (and the page width with them).
    const Rect screen = platform::Screen::main().bounds();
    const bool quarterTurn =
        platform::isLandscape(orientation) != platform::isLandscape(interfaceOrientation());
    const platform::Size turned = quarterTurn ? platform::Size(screen.height(), screen.width()) : screen.size;
    // Turning to portrait brings the bar back, because in portrait single taps can only show it.
    if (!platform::isLandscape(orientation))
        if (auto navigation = ownNavigation())
            navigation->setNavigationBarHidden(false, true);
    auto zoomArea = visibleZoomArea();
    if (zoomArea)
        zoomArea->setZoomScale(1, true);
    m_fakeImageViewWidth->setConstant(turned.width);
    m_fakeImageViewHeight->setConstant(turned.height - kCoverMargin);
    // The cover is placed by the pager's own layout, which a half turn would not otherwise run.
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
    m_fakeBackground->setAlpha(1);
    m_fakeBackground->setHidden(false);
    auto shownImage = zoomArea ? imageOf(*zoomArea) : nullptr;
    // With no visible page or no loaded picture, the cover shows no image.
    m_fakeImageView->setImage(shownImage ? shownImage->image() : nullptr);
    std::weak_ptr<HVImageScroller_iphone> weak =
        std::static_pointer_cast<HVImageScroller_iphone>(shared_from_this());
    const double pageWidth = turned.width;
    platform::ViewAnimator::animate(duration, [weak, pageWidth] {
        if (auto pager = weak.lock()) {
            auto offset = pager->m_collectionView->contentOffset();
            offset.x = pageWidth * pager->m_currIdx;
            pager->m_collectionView->setContentOffset(offset);
            pager->m_collectionView->invalidateLayout();
        }
    });
}

void HVImageScroller_iphone::didRotateFromInterfaceOrientation(
    platform::InterfaceOrientation fromOrientation) {
    ViewController::didRotateFromInterfaceOrientation(fromOrientation);
    // Once the turn has finished, the scales are reset and the cover is hidden, revealing the
    // newly laid out pager.
    m_currentScale = m_lastScale = 1;
    m_fakeBackground->setHidden(true);
}

void HVImageScroller_iphone::dismiss() {
    TouchEventManager::trackTouchEvent("-[HVImageScroller_iphone dismiss]");
    // Asks the device to go back to portrait, then dismisses the navigation controller if there is
    // one, or else this controller, with a cross-dissolve.
    platform::Device::current().setOrientation(platform::DeviceOrientation::Portrait);
    auto navigation = ownNavigation();
    platform::ViewController& leaving =
        navigation ? static_cast<platform::ViewController&>(*navigation) : *this;
    leaving.setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
    leaving.dismissViewController(true);
}
