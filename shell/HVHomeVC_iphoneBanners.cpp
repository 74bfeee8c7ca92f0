// The home screen's banners: the built-in and the server's promotions, the retry timer, the
// carousel with its drag effect and paging, the call-to-action button and what a banner tap does.
#include "shell/HVHomeVC_iphone.h"

#include "core/model/Promo.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVPromoImageView.h"
#include "shell/HVSearchPerforming.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Durations in seconds for ViewAnimator::animate: the carousel's reload, the call-to-action
// button's resize and fade-in, and its fade-out when a drag begins.
constexpr double kReloadDuration = 0.01;
constexpr double kAlignDuration = 0.5;
constexpr double kFadeDuration = 0.5;
// Room left at the sides of the screen for the arrow and the pill round the words.
constexpr double kCallToActionMargin = 70;

// One built-in banner. loadDefaultPromos copies each field into a Promo. An empty string stands
// where the banner's type needs no url, filter or category.
struct DefaultPromo {
    const char* promoId;
    const char* callToAction;
    const char* imageName;
    PromoType type;
    const char* url;
    const char* filter;
    const char* category;
};

// The home screen's own promotions, shown while the server has none.
constexpr DefaultPromo kDefaultPromos[] = {
    {"promo0", "START TRADING", HVHomeVC_iphone::kTradePlaceholderImage, PromoType::TradeCenter, "", "", ""},
    {"promo1", "LEARN HOW", HVHomeVC_iphone::kRewardsPlaceholderImage, PromoType::WebExternal,
     "https://m.vantorra.com/LumoraRewards/Home/Benefits", "", ""},
    {"promo2", "BUY NOW", HVHomeVC_iphone::kPreownedPlaceholderImage, PromoType::FacetSearch, "", "Condition",
     "Pre-Owned"},
};

// True only when both lists have the same length and each pair at the same position is non-null
// and agrees on promoId, imgURL and callToAction. The pictures themselves are not compared. A null
// entry on either side makes the lists differ. Two empty lists count as the same.
bool sameBanners(const std::vector<std::shared_ptr<Promo>>& a, const std::vector<std::shared_ptr<Promo>>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const std::shared_ptr<Promo>& x, const std::shared_ptr<Promo>& y) {
                          return x && y && x->promoId() == y->promoId() && x->imgURL() == y->imgURL() &&
                                 x->callToAction() == y->callToAction();
                      });
}

} // namespace

// MARK: The banner lists

void HVHomeVC_iphone::setPromos(std::vector<std::shared_ptr<Promo>> promos) {
    // Every new list, from the server or built in, goes through replacePromos.
    replacePromos(std::move(promos));
}

void HVHomeVC_iphone::replacePromos(std::vector<std::shared_ptr<Promo>> promos) {
    // The same list made again (the built-in one, after another empty answer) stays where it is;
    // any other list starts at its first banner, so no position outlives the list it belonged to.
    const bool changed = !sameBanners(m_promos, promos);
    // The comparison above must run before this move, which overwrites the old list it reads.
    m_promos = std::move(promos);
    if (changed)
        showPage(0);
    // The reload runs even when the list is unchanged, so pictures that have newly arrived for
    // equal banners still show.
    reloadCarousel();
}

// The carousel, page control and button at banner `page`, without animation.
void HVHomeVC_iphone::showPage(int page) {
    // The index and the drag bookkeeping are reset even before the view loads. The next drag's
    // delta is then measured from this page, not from the old list's offset.
    m_collectionViewCurrIdx = page;
    m_lastXContentOffset = 0;
    m_lastXContentOffsetDelta = 0;
    if (!isViewLoaded())
        return;
    m_homePageControl->setCurrentPage(page);
    // One page is one collection-view width, as collectionViewSizeForItemAtIndexPath makes each
    // item. With page 2 and a width of 320, the offset is 640.
    const double width = m_collectionView->bounds().width();
    m_collectionView->setContentOffset(platform::Point(page * width, 0), false);
    m_lastXContentOffset = page * width;
}

int HVHomeVC_iphone::shownPromoCount() const {
    // The number of banners the carousel reports, kept within the list. An m_promoCount of 5 with
    // 3 banners gives 3; a negative count gives 0.
    return std::clamp(m_promoCount, 0, static_cast<int>(m_promos.size()));
}

void HVHomeVC_iphone::reloadCarousel() {
    // Before the view loads there is nothing to reload. The block holds the collection view
    // weakly, so it does nothing once the view is gone.
    if (!isViewLoaded())
        return;
    std::weak_ptr<platform::CollectionView> weak = m_collectionView;
    platform::ViewAnimator::animate(kReloadDuration, [weak] {
        if (auto collection = weak.lock())
            collection->reloadData();
    });
}

void HVHomeVC_iphone::preloadDefaultPromoArtwork() {
    // One jthread per built-in entry loads its named image and drops the result. The jthreads join
    // when the vector is destroyed, so this returns only after every load has ended.
    std::vector<std::jthread> decoders;
    for (const auto& entry : kDefaultPromos)
        decoders.emplace_back([name = entry.imageName] { platform::Image::imageNamed(name); });
}

void HVHomeVC_iphone::loadDefaultPromos() {
    // The request time is recorded and the retry timer is started. The server is then asked again
    // every kBannerRetryInterval until firstPromoImageLoaded stops the timer. A timer already
    // running is kept.
    m_lastPromoRequest = platform::Clock::shared().wallNow();
    startBannerTimer();
    std::vector<std::shared_ptr<Promo>> promos;
    for (const auto& entry : kDefaultPromos) {
        auto promo = std::make_shared<Promo>();
        promo->setPromoId(entry.promoId);
        promo->setCallToAction(entry.callToAction);
        promo->setImage(platform::Image::imageNamed(entry.imageName));
        promo->setType(entry.type);
        promo->setUrl(entry.url);
        promo->setFilter(entry.filter);
        promo->setCategory(entry.category);
        promos.push_back(std::move(promo));
    }
    // The count is set before replacePromos, so the reload inside it reports all the built-in
    // banners.
    m_promoCount = static_cast<int>(promos.size());
    replacePromos(std::move(promos));
    if (isViewLoaded())
        m_homePageControl->setNumberOfPages(m_promoCount);
    // Because the count is set first, the button takes the title of the banner on screen. That is
    // page 0 when the list changed.
    alignCollectionViewArrowWithText(m_collectionViewCurrIdx);
    m_splashViewHidden = true;
    removeSplash();
}

void HVHomeVC_iphone::firstPromoImageLoaded(const std::shared_ptr<Promo>& promo) {
    // A server list shows at most kMaximumServerBanners banners. shownPromoCount and the page
    // control both follow this count.
    m_promoCount = std::min(static_cast<int>(m_promos.size()), kMaximumServerBanners);
    // The other banners' pictures, each once per list; a banner past the fifth is never shown.
    std::weak_ptr<HVHomeVC_iphone> weak = std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this());
    for (int index = 0; index < m_promoCount; ++index) {
        const auto& banner = m_promos[static_cast<std::size_t>(index)];
        // Null entries are skipped, as is the banner whose picture has already arrived.
        if (!banner || banner == promo)
            continue;
        ServiceFacade::sharedInstance()->loadImageFromURL(
            banner->imgURL(),
            [weak, banner](platform::ImagePtr image, const std::optional<platform::HttpResponse>&) {
                // A picture from the cache answers on the asking thread; the screen is the main one's.
                platform::runOnMain([weak, banner, image] {
                    // The banner is held strongly, so it keeps its picture even if the screen is
                    // gone. The carousel is reloaded only while the screen lives.
                    banner->setImage(image);
                    if (auto self = weak.lock())
                        self->reloadCarousel();
                });
            },
            // The loader hands its placeholder to the success callback instead.
            [](const platform::NetError&, const std::optional<platform::HttpResponse>&) {});
    }
    if (isViewLoaded())
        m_homePageControl->setNumberOfPages(m_promoCount);
    reloadCarousel();
    alignCollectionViewArrowWithText(m_collectionViewCurrIdx);
    m_splashViewHidden = true;
    removeSplash();
    // Once the server list is showing, the request time is cleared and the retry timer stops.
    m_lastPromoRequest.reset();
    stopBannerTimer();
}

void HVHomeVC_iphone::updateHomeBanners() {
    // Nothing is fetched when there is no app delegate.
    if (auto delegate = HVAppDelegate::shared())
        delegate->fetchHomeScreenBanners();
}

void HVHomeVC_iphone::startBannerTimer() {
    // The guard keeps a second call from scheduling a second repeating timer.
    if (m_homeBannerTimer)
        return;
    std::weak_ptr<HVHomeVC_iphone> weak = std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this());
    // A repeating timer. Its closure holds the screen weakly, so the timer never keeps the screen
    // alive.
    m_homeBannerTimer = platform::Timer::scheduledTimer(kBannerRetryInterval, true, [weak](platform::Timer&) {
        if (auto self = weak.lock())
            self->updateHomeBanners();
    });
}

void HVHomeVC_iphone::stopBannerTimer() {
    // Does nothing when no timer is running. Otherwise the timer is invalidated before the pointer
    // is dropped, so it fires no more.
    if (!m_homeBannerTimer)
        return;
    m_homeBannerTimer->invalidate();
    m_homeBannerTimer.reset();
}

void HVHomeVC_iphone::removeSplash() {
    if (auto delegate = HVAppDelegate::shared())
        delegate->killSplash();
}

// MARK: The call-to-action button

void HVHomeVC_iphone::alignCollectionViewArrowWithText(int index) {
    if (!isViewLoaded())
        return;
    std::string title;
    if (!m_promos.empty()) {
        // The index is clamped to the list, so 7 with three banners reads banner 2. An empty list
        // or a null banner leaves the title empty.
        const auto& promo =
            m_promos[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(m_promos.size()) - 1))];
        if (promo)
            title = platform::text::trimWhitespaceAndNewlines(promo->callToAction());
    }
    m_callToActionButton->setTitle(title, platform::ControlState::Normal);
    // The largest float is used as a size with no limit, so the measure returns the text's natural
    // width.
    constexpr double unbounded = std::numeric_limits<float>::max();
    const double measured =
        platform::TextLayout::measure(title, m_callToActionButton->titleLabel()->font(),
                                      {unbounded, unbounded}, platform::LineBreakMode::WordWrap)
            .width;
    // A long text is cut short rather than pushed off the screen.
    const double widest = std::max(10.0, view()->bounds().width() - 2 * kCallToActionMargin);
    // The width is the measured width rounded up plus 10, capped by the screen. On a 320-wide
    // view, widest is 320 - 140 = 180. A title measuring 95.3 gets 96 + 10 = 106.
    m_callToActionButtonWidthConstraint->setConstant(std::min(std::ceil(measured) + 10, widest));
    std::weak_ptr<HVHomeVC_iphone> weak = std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this());
    // The new width is laid out inside an animation, and the button and arrow fade back to full
    // alpha. This undoes the fade to 0 made in scrollViewWillBeginDragging.
    platform::ViewAnimator::animate(kAlignDuration, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->view()->layoutIfNeeded();
        self->m_callToActionView->layoutIfNeeded();
        self->m_callToActionButton->setAlpha(1);
        self->m_callToActionArrow->setAlpha(1);
    });
}

// MARK: A banner's action

void HVHomeVC_iphone::callToAction() {
    // The touch is tracked even when the view is not loaded and nothing else happens.
    TouchEventManager::trackTouchEvent("-[HVHomeVC_iphone callToAction:]");
    if (!isViewLoaded())
        return;
    auto visible = m_collectionView->indexPathsForVisibleItems();
    if (visible.empty())
        return;
    // After sorting, the lowest index path comes first. Mid-swipe, with two banners visible, the
    // left one is the one acted on.
    std::sort(visible.begin(), visible.end());
    const int row = visible.front().item();
    if (row < 0 || row >= static_cast<int>(m_promos.size()))
        return;
    const auto promo = m_promos[static_cast<std::size_t>(row)];
    if (!promo)
        return;
    switch (promo->type()) {
    case PromoType::TradeCenter:
        // The trade tab is selected only when a root tab bar controller exists.
        if (auto tabs = HVUtilsUI::getRootTabBarController())
            tabs->setSelectedIndex(kTradeTabIndex);
        break;
    case PromoType::WebExternal:
        // The address comes from the server: only the opener's allowed schemes leave the program.
        platform::URLOpener::shared().openURL(promo->url());
        break;
    case PromoType::FacetSearch:
        // pushSearchScreen returns null when this screen is not on top or the push did not take. A
        // screen that does not implement HVSearchPerforming gets no search.
        if (auto search = dynamic_cast<HVSearchPerforming*>(pushSearchScreen().get()))
            search->performSearchFilterCategoryName(promo->filter(), promo->category(), false);
        break;
    case PromoType::Search:
        if (auto search = dynamic_cast<HVSearchPerforming*>(pushSearchScreen().get()))
            search->performSearchWithSearchTerm(promo->url(), "", {}, false);
        break;
    case PromoType::None:
        break;
    }
    // The click is recorded for every type, including None, and even when no search screen opened.
    AnalyticsEventFactory::bannerClicked(promo->imgURL(), promo->url(), promo->promoTypeStr(),
                                         promo->callToAction(), row);
}

// MARK: The carousel

int HVHomeVC_iphone::collectionViewNumberOfItemsInSection(platform::CollectionView&, int) {
    // The carousel shows shownPromoCount banners, not the whole list.
    return shownPromoCount();
}

std::shared_ptr<platform::CollectionViewCell>
HVHomeVC_iphone::collectionViewCellForItemAtIndexPath(platform::CollectionView& collection,
                                                      const platform::IndexPath& indexPath) {
    // When nothing is dequeued, a bare cell is returned without a picture.
    auto cell = collection.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath);
    if (!cell)
        return std::make_shared<platform::CollectionViewCell>(kCellIdentifier);
    // A cell the drag effect moved or faded comes back to its own place.
    platform::Rect frame = cell->frame();
    // A reused cell may still carry the offset the drag effect gave it. It goes back to width ×
    // item, so with a width of 320 item 2 sits at x 640.
    const double home = frame.width() * indexPath.item();
    if (frame.x() != home) {
        frame.origin.x = home;
        cell->setFrame(frame);
    }
    // scrollViewDidScroll may have dimmed the cell to as low as 0.5.
    cell->setAlpha(1);
    const int row = indexPath.item();
    // The picture is set only when the tagged subview is an HVPromoImageView and the row holds a
    // non-null banner.
    auto picture = std::dynamic_pointer_cast<HVPromoImageView>(cell->viewWithTag(kCellImageTag));
    if (picture && row >= 0 && row < static_cast<int>(m_promos.size()) &&
        m_promos[static_cast<std::size_t>(row)])
        picture->setImage(m_promos[static_cast<std::size_t>(row)]->image());
    return cell;
}

platform::Size HVHomeVC_iphone::collectionViewSizeForItemAtIndexPath(platform::CollectionView& collection,
                                                                     const platform::IndexPath&) {
    // Each banner fills the collection view. The page arithmetic in showPage and
    // scrollViewDidEndDecelerating relies on this.
    return collection.bounds().size;
}

void HVHomeVC_iphone::collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                             const platform::IndexPath&) {
    // The tap goes through callToAction, which uses the leftmost visible banner rather than this
    // index path.
    callToAction();
}

namespace {

// The two visible cells ordered by x (on a tie the first visible counts as left), with their rows.
struct CellPair {
    std::shared_ptr<platform::CollectionViewCell> left;
    std::shared_ptr<platform::CollectionViewCell> right;
};

// Gives nothing unless exactly two cells are visible, which is the case only between pages.
std::optional<CellPair> twoVisibleCells(const platform::CollectionView& collection) {
    const auto cells = collection.visibleCells();
    if (cells.size() != 2)
        return std::nullopt;
    CellPair pair{cells[0], cells[1]};
    if (pair.right->frame().x() < pair.left->frame().x())
        std::swap(pair.left, pair.right);
    return pair;
}

} // namespace

void HVHomeVC_iphone::scrollViewWillBeginDragging(platform::ScrollView& scrollView) {
    // Acts only when resting on a page, with one cell visible.
    const auto cells = m_collectionView->visibleCells();
    if (cells.size() != 1)
        return;
    const double offset = scrollView.contentOffset().x;
    const double translation = scrollView.panGestureRecognizer()->translationInView(&scrollView).x;
    // Dragging before the first banner or past the last one moves nothing: the button stays.
    if (offset == 0 && translation > 0)
        return;
    // Resting on the last page, the offset plus one cell width equals the content width. A
    // leftward pull there leaves the button in place.
    if (offset + cells.front()->frame().width() == scrollView.contentSize().width && translation < 0)
        return;
    // This makes the next scrollViewDidScroll use its first-frame placement for the left cell.
    m_firstTimeScrolling = true;
    std::weak_ptr<HVHomeVC_iphone> weak = std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this());
    platform::ViewAnimator::animate(kFadeDuration, [weak] {
        if (auto self = weak.lock()) {
            self->m_callToActionButton->setAlpha(0);
            self->m_callToActionArrow->setAlpha(0);
        }
    });
}

// The outgoing banner slides at half speed under the incoming one and darkens as it goes.
void HVHomeVC_iphone::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // Without two visible cells there is no outgoing banner to move.
    const auto pair = twoVisibleCells(*m_collectionView);
    if (!pair)
        return;
    const auto& left = pair->left;
    const auto& right = pair->right;
    const double offset = scrollView.contentOffset().x;
    // The delta is the last offset minus the current one. It is negative while moving forward to
    // later banners and positive while moving back.
    const double delta = m_lastXContentOffset - offset;
    m_lastXContentOffsetDelta = delta;
    // The incoming right cell is drawn over the left one.
    m_collectionView->bringSubviewToFront(right.get());

    platform::Rect frame = left->frame();
    const double width = frame.width();
    const double rightX = right->frame().x();
    if (delta < 0) {
        // Moving forward, the left cell is pushed forward by half the offset change, so it recedes
        // at half speed. An offset change of +20 gives a delta of -20, which moves the cell 10.
        frame.origin.x += -0.5 * delta;
    } else {
        double u = 0;
        if (m_firstTimeScrolling) {
            // On the first frame of a drag back, the left cell starts 0.4 of a width to the right
            // of its place.
            u = frame.x() + 0.4 * width;
        } else {
            u = frame.x() - 0.5 * delta;
            // Moving back by half the delta, a cell that would reach the visible edge, or leave a
            // gap of a whole width to the right cell, is snapped flush against the right cell.
            if (u >= offset || rightX - u >= width)
                u = rightX - width;
        }
        // Within 35 points of the right cell reaching the left edge, the left cell is held 0.6 of
        // a width before it.
        if (offset + 25 >= rightX - 10)
            u = rightX - width + 0.4 * width;
        frame.origin.x = u;
    }
    left->setFrame(frame);
    const double rightWidth = right->frame().width();
    // Alpha is the right cell's share still off the left edge, floored at 0.5. With the right cell
    // at 640, a width of 320 and an offset of 400, alpha is 0.75. At 480 it is 0.5.
    left->setAlpha(std::max(0.5, rightWidth > 0 ? (rightX - offset) / rightWidth : 1.0));
    m_firstTimeScrolling = false;
    m_lastXContentOffset = offset;
}

void HVHomeVC_iphone::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    const auto pair = twoVisibleCells(*m_collectionView);
    if (!pair) {
        // When the drag does not end between two cells, the button returns for the current page.
        alignCollectionViewArrowWithText(m_collectionViewCurrIdx);
        return;
    }
    // The page follows the last direction. Moving forward it is the right cell, otherwise the left
    // one. If the cell has no index path, the current page is kept.
    const auto& chosen = m_lastXContentOffsetDelta < 0 ? pair->right : pair->left;
    const auto indexPath = m_collectionView->indexPathForCell(chosen.get());
    const int page = indexPath ? indexPath->item() : m_collectionViewCurrIdx;
    m_homePageControl->setCurrentPage(page);
    alignCollectionViewArrowWithText(page);
    m_collectionViewCurrIdx = page;
    // The next drag's delta is measured from where this one ended.
    m_lastXContentOffset = scrollView.contentOffset().x;
}

void HVHomeVC_iphone::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    const double width = scrollView.bounds().width();
    // A zero width would divide by zero below.
    if (width <= 0)
        return;
    const int last = std::max(0, shownPromoCount() - 1);
    // The offset divided by the width is truncated and clamped to the shown banners. An offset of
    // 655 with a width of 320 gives 2.04, which is page 2.
    const int page = std::clamp(static_cast<int>(scrollView.contentOffset().x / width), 0, last);
    m_homePageControl->setCurrentPage(page);
    alignCollectionViewArrowWithText(page);
    m_collectionViewCurrIdx = page;
}
