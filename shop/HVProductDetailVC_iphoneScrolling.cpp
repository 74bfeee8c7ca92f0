// What moves on the product page while the customer scrolls or drags: the box art following the
// content, the stretchable header, the title banner fading in once the buy buttons have gone by, and
// the navigation bar sliding away on the way down and back on the way up; the place in the page is
// kept when the customer comes back to it.
#include "shop/HVProductDetailVC_iphone.h"

#include "shell/HVNavigationController.h"
#include "shell/widgets/HVCountingLabel.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewAnimator.h"

#include <cmath>
#include <cstdlib>

using platform::AnimationOptions;
using platform::ViewAnimator;

namespace {

constexpr double kBoxArtSeconds = 0.3;
constexpr double kBannerFadeSeconds = 0.3;
constexpr double kCollapseSeconds = 0.5;
constexpr double kExpandSeconds = 0.2;
constexpr double kBarShowFadeSeconds = 1.3;
constexpr double kBarHideFadeSeconds = 0.2;
constexpr double kBarMoveSeconds = 0.5;
constexpr double kScrollToSeconds = 1.0;
// Pulling down grows the header by up to kStretchStep per callback, scaled by how far it is from
// stretched. Pushing up shrinks it, and the box art moves, by a fixed kDragStep.
constexpr double kStretchStep = 10;
constexpr double kDragStep = 5;

// Uses the frame, so the result is in the superview's coordinates.
double bottomOf(const platform::View& view) {
    return view.frame().y() + view.frame().height();
}

} // namespace

// Box art.

void HVProductDetailVC_iphone::showBoxArt() {
    // Y is laid out before the animation, so only X visibly moves back to rest.
    m_boxArtImgY->setConstant(m_boxArtStartY);
    view()->layoutIfNeeded();
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    ViewAnimator::animate(kBoxArtSeconds, 0, AnimationOptions::CurveEaseOut, [weak] {
        if (auto page = weak.lock()) {
            page->m_boxArtImgY->setConstant(page->m_boxArtStartY);
            page->m_boxArtImgX->setConstant(kBoxArtRestX);
            page->view()->layoutIfNeeded();
        }
    });
}

// Moves the art left by its own width plus the rest offset, so it ends fully off screen. A width
// of 120 with a rest of 15 gives x = -135.
void HVProductDetailVC_iphone::hideBoxArt() {
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    ViewAnimator::animate(kBoxArtSeconds, 0, AnimationOptions::CurveEaseOut, [weak] {
        if (auto page = weak.lock()) {
            page->m_boxArtImgX->setConstant(-(page->m_boxArtImg->frame().width() + kBoxArtRestX));
            page->view()->layoutIfNeeded();
        }
    });
}

// Header.

void HVProductDetailVC_iphone::handleHeaderDrag(platform::GestureRecognizer::State state,
                                                platform::Point velocity) {
    using State = platform::GestureRecognizer::State;
    // Drags are ignored during collapse or expand. The flag is set on drag end and cleared in each
    // animation's completion.
    if (m_isHeaderAnimating)
        return;
    if (state == State::Ended || state == State::Cancelled || state == State::Failed) {
        showBoxArt();
        m_isHeaderAnimating = true;
        headerCollapseAnimation();
        return;
    }
    // Drags that are more sideways than vertical do not resize the header.
    if (std::abs(velocity.x) > std::abs(velocity.y))
        return;
    const double height = m_headerHeightConstraint->constant();
    // f is 0 at kHeaderCollapsed and 1 at kHeaderCollapsed + kHeaderRange. At f = 0.5, each
    // downward callback adds 5 points, and the overlay's alpha falls to 0.5.
    const double f = (height - kHeaderCollapsed) / kHeaderRange;
    if (height <= kHeaderStretched && height >= kHeaderCollapsed) {
        if (velocity.y > 0) {
            m_headerHeightConstraint->setConstant(height + (1 - f) * kStretchStep);
            if (m_boxArtImgX->constant() > kBoxArtLeftmostX)
                m_boxArtImgX->setConstant(m_boxArtImgX->constant() - kDragStep);
        } else {
            m_headerHeightConstraint->setConstant(height - kDragStep);
            if (m_boxArtImgX->constant() < kBoxArtRestX)
                m_boxArtImgX->setConstant(m_boxArtImgX->constant() + kDragStep);
        }
    }
    if (auto overlay = m_headerArt->viewWithTag(kHeaderOverlayTag))
        overlay->setAlpha(1 - f);
    // Steps can overshoot the limits, so the height is clamped back into range after them.
    const double now = m_headerHeightConstraint->constant();
    if (now <= kHeaderCollapsed)
        m_headerHeightConstraint->setConstant(kHeaderCollapsed);
    else if (now >= kHeaderStretched)
        m_headerHeightConstraint->setConstant(kHeaderStretched);
}

// Lays out first so the animation starts from the state the drag left.
void HVProductDetailVC_iphone::headerCollapseAnimation() {
    m_headerArt->layoutIfNeeded();
    view()->layoutIfNeeded();
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    ViewAnimator::animate(
        kCollapseSeconds, 0, AnimationOptions::CurveEaseOut,
        [weak] {
            if (auto page = weak.lock()) {
                if (auto overlay = page->m_headerArt->viewWithTag(kHeaderOverlayTag))
                    overlay->setAlpha(1);
                page->m_headerHeightConstraint->setConstant(kHeaderCollapsed);
                page->view()->layoutIfNeeded();
            }
        },
        [weak](bool) {
            if (auto page = weak.lock())
                page->m_isHeaderAnimating = false;
        });
}

// This clears m_isHeaderAnimating when done, so the caller sets it before starting.
void HVProductDetailVC_iphone::headerExpandAnimation() {
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    ViewAnimator::animate(
        kExpandSeconds, 0, AnimationOptions::CurveEaseOut,
        [weak] {
            if (auto page = weak.lock()) {
                page->m_headerHeightConstraint->setConstant(kHeaderStretched);
                if (auto overlay = page->m_headerArt->viewWithTag(kHeaderOverlayTag))
                    overlay->setAlpha(0);
                page->view()->layoutIfNeeded();
            }
        },
        [weak](bool) {
            if (auto page = weak.lock())
                page->m_isHeaderAnimating = false;
        });
}

// Navigation bar.

void HVProductDetailVC_iphone::showNavBar() {
    moveNavBar(true);
}

void HVProductDetailVC_iphone::hideNavBar() {
    moveNavBar(false);
}

// The bar slides in under the status bar (or up behind it) with the title banner following it; its
// buttons fade in slowly and out quickly. The hairline the bar draws just below itself goes with it:
// behind the status bar the bar keeps to its own bounds, so the line does not stay on screen over the
// banner or a sheet's blur. Back in place, the bar keeps to its bounds again only if it did before (a
// screen below may have taken its hairline away).
void HVProductDetailVC_iphone::moveNavBar(bool showing) {
    // The clip state is saved only on a real change. Repeated hides therefore never save the true
    // that the completion set.
    const bool wasShowing = m_isNavBarShowing;
    m_isNavBarShowing = showing;
    if (auto bar = navigationBarView(); bar && showing != wasShowing) {
        if (showing)
            bar->setClipsToBounds(m_navBarClipsToBounds);
        else
            m_navBarClipsToBounds = bar->clipsToBounds();
    }
    auto back = m_navBackView.lock();
    auto icons = m_navIconsView.lock();
    const double alpha = showing ? 1 : 0;
    ViewAnimator::animate(showing ? kBarShowFadeSeconds : kBarHideFadeSeconds, [back, icons, alpha] {
        if (back)
            back->setAlpha(alpha);
        if (icons)
            icons->setAlpha(alpha);
    });
    view()->layoutIfNeeded();
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    ViewAnimator::animate(
        kBarMoveSeconds,
        [weak, showing] {
            auto page = weak.lock();
            if (!page)
                return;
            double barHeight = platform::NavigationBar::kHeight;
            if (auto bar = page->navigationBarView()) {
                auto frame = bar->frame();
                barHeight = frame.height();
                // With a status bar of 20 and a bar of 44, showing puts the bar at y 20 and the
                // banner at 64. Hiding puts the bar at -24 and the banner at 20.
                frame.origin.y = showing ? kStatusBarHeight : kStatusBarHeight - barHeight;
                bar->setFrame(frame);
            }
            page->m_bannerY->setConstant(showing ? kStatusBarHeight + barHeight : kStatusBarHeight);
            page->view()->layoutIfNeeded();
        },
        [weak](bool) {
            // Only once the bar is up behind the status bar, and unless it was called back meanwhile.
            auto page = weak.lock();
            if (!page || page->m_isNavBarShowing)
                return;
            if (auto bar = page->navigationBarView())
                bar->setClipsToBounds(true);
        });
}

// Shows the bar before leaving so that the next screen gets it back in place.
void HVProductDetailVC_iphone::prepareForNavigation() {
    if (!m_isNavBarShowing)
        showNavBar();
}

// Scrolling.

void HVProductDetailVC_iphone::scrollViewWillBeginDragging(platform::ScrollView& scrollView) {
    // This start position is what scrollViewDidScroll measures the scroll direction against.
    m_scrollViewStartScrollPosition = scrollView.contentOffset().y;
}

void HVProductDetailVC_iphone::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // Only the page's main scroll view drives these effects.
    if (&scrollView != m_scrollView.get())
        return;
    const double offset = scrollView.contentOffset().y;
    const double headerBottom = bottomOf(*m_headerArt);
    if (offset < headerBottom && !m_isNavBarShowing)
        showNavBar();

    // The box art rises with the content. On a pull past the top (a negative offset) it stays at
    // its start.
    m_boxArtImgY->setConstant(offset >= 0 ? m_boxArtStartY - offset : m_boxArtStartY);

    // With the bar hidden, fade-in starts further down than fade-out. With a content top of 64, a
    // status bar of 20 and buttons ending at 400, the banner appears past 444 and disappears below
    // 400.
    const double adjust = m_isNavBarShowing ? 0 : m_scrollContentTop->constant() - kStatusBarHeight;
    const double buttonsBottom = bottomOf(*m_buyNewBtnView);
    auto banner = m_bannerView;
    if (offset > adjust + buttonsBottom && banner->alpha() < 1) {
        ViewAnimator::animate(kBannerFadeSeconds, [banner] { banner->setAlpha(1); });
    } else if (offset < buttonsBottom && banner->alpha() > 0) {
        ViewAnimator::animate(kBannerFadeSeconds, [banner] { banner->setAlpha(0); });
    }

    // The value is positive when the content has moved back up since the drag began. It is
    // truncated to int before being compared with the threshold.
    const int moved = static_cast<int>(m_scrollViewStartScrollPosition - offset);
    if (std::abs(moved) > kNavBarThreshold && offset > headerBottom) {
        if (moved > 0 && !m_isNavBarShowing)
            showNavBar();
        else if (moved <= 0 && m_isNavBarShowing)
            hideNavBar();
    }
}

void HVProductDetailVC_iphone::bannerTapped() {
    // Setting the current offset without animation stops any scroll still in motion before the
    // animated return to the top.
    m_scrollView->setContentOffset(m_scrollView->contentOffset(), false);
    showNavBar();
    view()->layoutIfNeeded();
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    ViewAnimator::animate(
        kScrollToSeconds,
        [weak] {
            if (auto page = weak.lock()) {
                page->view()->layoutIfNeeded();
                page->m_scrollView->setContentOffset({0, 0});
                page->m_boxArtImgY->setConstant(page->m_boxArtStartY);
                page->m_bannerY->setConstant(0);
            }
        },
        [weak](bool) {
            if (auto page = weak.lock()) {
                page->m_boxArtImgY->setConstant(page->m_boxArtStartY);
                page->m_boxArtImg->layoutIfNeeded();
            }
        });
}

// The target is clamped so the scroll never passes the content's end. With content of 2000, a
// visible height of 600 and the container at 1700, the target is 1400.
void HVProductDetailVC_iphone::scrollToGameLibrary() {
    double target = m_gameLibraryViewContainer->frame().y();
    const double contentHeight = m_scrollView->contentSize().height;
    const double visible = m_scrollView->bounds().height();
    if (contentHeight - target < visible)
        target = contentHeight - visible;
    view()->layoutIfNeeded();
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    ViewAnimator::animate(kScrollToSeconds, [weak, target] {
        if (auto page = weak.lock()) {
            page->view()->layoutIfNeeded();
            page->m_scrollView->setContentOffset({0, target});
        }
    });
}

// Appearance.

void HVProductDetailVC_iphone::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // On return, the banner is set directly from the offset instead of fading.
    m_bannerView->setAlpha(m_scrollView->contentOffset().y > bottomOf(*m_preOwnedBtnView) ? 1 : 0);
    // Restores the navigation icons and back view that a hidden bar faded out.
    if (auto icons = m_navIconsView.lock())
        icons->setAlpha(1);
    if (auto back = m_navBackView.lock())
        back->setAlpha(1);
}

void HVProductDetailVC_iphone::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Only the first appearance animates the art in, fills the rating and score, and captures the
    // navigation views weakly.
    if (m_isFirstLoad) {
        m_isFirstLoad = false;
        showBoxArt();
        calculateStarRating();
        countScore();
        if (auto nav = std::dynamic_pointer_cast<HVNavigationController>(navigationController())) {
            m_navBackView = nav->currBackView();
            m_navIconsView = nav->getSearchIconView();
        }
    }
    m_scrollView->setContentOffset(m_cachedSrollViewOffset);
}

void HVProductDetailVC_iphone::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Sheets and blur are removed on leaving, and the offset is saved so that viewDidAppear can
    // restore it.
    for (int tag : {kBlurTag, kHoldSheetTag, kCartOverlayTag})
        if (auto overlay = view()->viewWithTag(tag))
            overlay->removeFromSuperview();
    m_cachedSrollViewOffset = m_scrollView->contentOffset();
    prepareForNavigation();
}
