/*
 * Shows a product's pictures in a grid that does not scroll, and opens a full-screen pager when
 * one is tapped. setImages turns the JSON entries into URL strings in m_images, which supplies the
 * item count, the cells and the pager. loadView builds the grid and makes this controller its data
 * source and delegate. The root view's layout handler reflows the tiles to the current width.
 * Because the grid does not scroll, viewWillAppear reports its full height to the segment
 * controller's delegate. The controller must already be owned by a shared_ptr, as create() makes
 * it, before loadView runs.
 */
#include "shop/HVProductImageVC.h"

#include "shop/HVSegmentVC.h"

#include "shell/HVImagePaging.h"
#include "shell/HVUtilsUI.h"

#include "core/model/Product.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"

#include <nlohmann/json.hpp>

#include <cmath>

using platform::Rect;

namespace {

// Space between tiles, and between the outer tiles and the grid's sides.
constexpr double kGap = 4;
constexpr const char* kStagingHost = "staging.";

// A grid item: the picture on a light tile.
class ProductImageCell : public platform::CollectionViewCell {
public:
    // The picture is tagged kImageTag so collectionViewCellForItemAtIndexPath can find it in a
    // reused cell. Its starting frame is replaced by layoutSubviews.
    explicit ProductImageCell(const std::string& identifier) : CollectionViewCell(identifier) {
        setBackgroundColor(platform::Color(0.97, 0.97, 0.97, 1));
        m_image = std::make_shared<platform::ImageView>(Rect(0, 0, 90, 70));
        m_image->setTag(HVProductImageVC::kImageTag);
        m_image->setContentMode(platform::ContentMode::ScaleAspectFill);
        m_image->setClipsToBounds(true);
        contentView()->addSubview(m_image);
    }
    void layoutSubviews() override {
        CollectionViewCell::layoutSubviews();
        m_image->setFrame(contentView()->bounds());
    }

private:
    std::shared_ptr<platform::ImageView> m_image;
};

// Erases each match and searches again from the same index, so back-to-back matches all go:
// "a.staging.staging.b" becomes "a.staging.b" and then "a.b".
std::string withoutStaging(std::string url) {
    for (auto at = url.find(kStagingHost); at != std::string::npos; at = url.find(kStagingHost, at))
        url.erase(at, std::char_traits<char>::length(kStagingHost));
    return url;
}

} // namespace

std::shared_ptr<HVProductImageVC> HVProductImageVC::create() {
    return std::make_shared<HVProductImageVC>();
}

void HVProductImageVC::loadView() {
    auto root = std::make_shared<platform::ContainerView>(Rect(0, 0, 320, kRowHeight));
    root->setBackgroundColor(platform::Color::whiteColor());
    setView(root);
    m_collectionView = std::make_shared<platform::CollectionView>(root->bounds());
    m_collectionView->setBackgroundColor(platform::Color::whiteColor());
    // Scrolling is off because viewWillAppear asks the page to make room for every row instead.
    m_collectionView->setScrollEnabled(false);
    m_collectionView->registerCellFactory(kCellIdentifier, [](const std::string& identifier) {
        return std::make_shared<ProductImageCell>(identifier);
    });
    root->addSubview(m_collectionView);
    // shared_from_this needs the controller to already be owned by a shared_ptr, as create() makes
    // it. The grid holds its data source and delegate only weakly.
    auto self = std::static_pointer_cast<HVProductImageVC>(shared_from_this());
    m_collectionView->setDataSource(std::weak_ptr<platform::CollectionViewDataSource>(self));
    m_collectionView->setDelegate(std::weak_ptr<platform::CollectionViewDelegate>(self));
    std::weak_ptr<HVProductImageVC> weak = self;
    // The handler captures a weak pointer so the root view, which the controller owns, does not
    // keep the controller alive.
    root->setLayoutHandler([weak] {
        if (auto tab = weak.lock())
            tab->layoutGrid();
    });
}

void HVProductImageVC::layoutGrid() {
    const Rect bounds = view()->bounds();
    const int columns = imagesPerRow();
    platform::CollectionViewFlowLayout layout;
    // A width of 320 gives 3 columns, so each tile is floor((320 - 4 * 4) / 3) = 101 points. The
    // max below keeps the size at least 1 point on a very narrow view.
    const double itemWidth = std::floor((bounds.width() - kGap * (columns + 1)) / columns);
    layout.setItemSize({std::max(1.0, itemWidth), kRowHeight - kGap});
    layout.setMinimumLineSpacing(kGap);
    layout.setMinimumInteritemSpacing(kGap);
    layout.setSectionInset(platform::EdgeInsets(0, kGap, 0, kGap));
    // The layout is replaced only when the tile size or the frame changed, so repeated passes at
    // the same width leave the grid alone.
    if (layout.itemSize() != m_collectionView->collectionViewLayout().itemSize() ||
        m_collectionView->frame() != bounds) {
        m_collectionView->setFrame(bounds);
        m_collectionView->setCollectionViewLayout(layout);
    }
}

int HVProductImageVC::imagesPerRow() const {
    // A tab narrower than a column still shows one picture per row.
    const double width = const_cast<HVProductImageVC*>(this)->view()->frame().width();
    // 320 / 95 gives 3 columns; a width of 80 gives 0, which is raised to 1.
    return std::max(1, static_cast<int>(width / kColumnWidth));
}

void HVProductImageVC::setImages(const platform::Json& images) {
    // Starts empty on each call, so input that is not an array leaves no pictures.
    m_images.clear();
    if (images.is_array())
        for (const auto& entry : images) {
            if (!entry.is_object() || entry.empty())
                continue;
            const auto& url = entry.value("LargeUrl", platform::Json());
            // An entry whose LargeUrl is missing or not a string still adds an empty URL. This
            // keeps one tile per non-empty object entry.
            m_images.push_back(withoutStaging(url.is_string() ? url.get<std::string>() : std::string()));
        }
    // Before loadView there is no grid to reload; the cells read m_images once the view exists.
    if (isViewLoaded())
        m_collectionView->reloadData();
}

void HVProductImageVC::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    const int perRow = imagesPerRow();
    // Rounds up: 7 pictures at 3 per row make 3 rows, reported as 3 * 74 + 50 = 272 points.
    const int rows = (static_cast<int>(m_images.size()) + perRow - 1) / perRow;
    if (auto container = m_segmentController.lock())
        if (auto page = container->delegate())
            page->updateContainterSize(static_cast<float>(rows * kRowHeight + kHeaderRoom));
    m_collectionView->reloadData();
}

int HVProductImageVC::collectionViewNumberOfItemsInSection(platform::CollectionView&, int) {
    return static_cast<int>(m_images.size());
}

std::shared_ptr<platform::CollectionViewCell>
HVProductImageVC::collectionViewCellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                       const platform::IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath);
    const auto item = static_cast<std::size_t>(indexPath.item());
    // No image load is started for an item past the end of m_images, for a cell without the tagged
    // picture, or when there is no facade.
    if (auto image = std::dynamic_pointer_cast<platform::ImageView>(cell->viewWithTag(kImageTag));
        image && item < m_images.size())
        if (auto facade = ServiceFacade::sharedInstance())
            facade->loadImageFromURL(std::optional<std::string>(m_images[item]), image);
    return cell;
}

void HVProductImageVC::collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                              const platform::IndexPath& indexPath) {
    TouchEventManager::trackTouchEvent("-[HVProductImageVC collectionView:didSelectItemAtIndexPath:]");
    auto container = m_segmentController.lock();
    if (container && container->product())
        AnalyticsEventFactory::productViewScreenshotsForProductId(container->product()->productID());
    // The pager gets every picture and starts at the tapped one. It is presented inside a
    // navigation controller, without animation, even when it is not an HVImagePaging.
    auto pager = HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier(
        "sImageScrollerViewController");
    if (auto paging = std::dynamic_pointer_cast<HVImagePaging>(pager))
        paging->initalizeWithImages(m_images, indexPath.item());
    if (pager) {
        auto navigation = platform::NavigationController::create(pager);
        presentViewController(navigation, false);
    }
    // Sent after presenting, and only while the segment controller and its delegate are still
    // alive.
    if (container)
        if (auto page = container->delegate())
            page->segmentControllerPushingViewController();
}
