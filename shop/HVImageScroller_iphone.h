#pragma once
// The full-screen pager of a product's pictures: one picture per page, swiped sideways, a double tap
// zooms in around the finger and out again, the title counts the pages, "Done" closes it. It may turn
// to landscape with the phone; there a single tap hides or shows the bar. Opened by the product
// page's IMAGES tab and by the rewards product page (through HVImagePaging), inside a navigation
// controller of its own. It keeps its own copy of the pictures' addresses.
#include "shell/HVImagePaging.h"
#include "shell/HVNavigationHooks.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class GestureRecognizer;
class ImageView;
class Label;
class LayoutConstraint;
class PinchGestureRecognizer;
class ScrollView;
class TapGestureRecognizer;
class View;
} // namespace platform

class HVImageScroller_iphone : public platform::ViewController,
                               public HVImagePaging,
                               public HVRotatable,
                               public platform::CollectionViewDataSource,
                               public platform::CollectionViewDelegate {
public:
    static constexpr const char* kStoryboard = "Popup~iphone";
    static constexpr const char* kIdentifier = "sImageScrollerViewController";
    static constexpr const char* kCellIdentifier = "ProductImageCell";
    static constexpr int kZoomAreaTag = 1;
    static constexpr int kContentTag = 2;
    static constexpr int kImageTag = 3;
    static constexpr double kMaximumZoom = 3;
    static constexpr double kDoubleTapZoom = 3;

    static std::shared_ptr<HVImageScroller_iphone> create();
    std::string className() const override { return "HVImageScroller_iphone"; }

    // HVImagePaging
    void initalizeWithImages(const std::vector<std::string>& images, int index) override;
    // HVRotatable: the pager may turn with the phone.
    bool canRotate() const override { return true; }

    // "Done": back to portrait, then the pager fades away.
    void dismiss();
    void handleSingleTap(platform::GestureRecognizer& recognizer);
    void handleDoubleTap(platform::GestureRecognizer& recognizer);
    void handlePinch(platform::PinchGestureRecognizer& recognizer);

    const std::vector<std::string>& images() const { return m_images; }
    int currIdx() const { return m_currIdx; }
    float currentScale() const { return m_currentScale; }
    const std::shared_ptr<platform::CollectionView>& collectionView() const { return m_collectionView; }
    const std::shared_ptr<platform::Label>& counterLabel() const { return m_counterLabel; }
    const std::shared_ptr<platform::View>& fakeBackground() const { return m_fakeBackground; }
    const std::shared_ptr<platform::ImageView>& fakeImageView() const { return m_fakeImageView; }
    // The zoom area of the page in view (nullptr when none shows).
    std::shared_ptr<platform::ScrollView> visibleZoomArea() const;

    // Collection view
    int collectionViewNumberOfItemsInSection(platform::CollectionView&, int section) override;
    std::shared_ptr<platform::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::CollectionView&, const platform::IndexPath&) override;
    platform::Size collectionViewSizeForItemAtIndexPath(platform::CollectionView&,
                                                        const platform::IndexPath&) override;
    // Scroll views: the pages and each page's zoom area.
    platform::View* viewForZoomingInScrollView(platform::ScrollView& scrollView) override;
    void scrollViewDidZoom(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

    void willRotateToInterfaceOrientation(platform::InterfaceOrientation orientation,
                                          double duration) override;
    void didRotateFromInterfaceOrientation(platform::InterfaceOrientation fromOrientation) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void layoutPager();
    void showPageTitle();
    void centreImage(platform::ScrollView& zoomArea);
    std::shared_ptr<platform::NavigationController> ownNavigation() const;

    std::vector<std::string> m_images;
    int m_currIdx = 0;
    float m_currentScale = 1;
    float m_lastScale = 1;
    std::shared_ptr<platform::CollectionView> m_collectionView;
    std::shared_ptr<platform::Label> m_counterLabel;
    std::shared_ptr<platform::View> m_fakeBackground;
    std::shared_ptr<platform::ImageView> m_fakeImageView;
    std::shared_ptr<platform::LayoutConstraint> m_fakeImageViewWidth;
    std::shared_ptr<platform::LayoutConstraint> m_fakeImageViewHeight;
    std::shared_ptr<platform::TapGestureRecognizer> m_singleTap;
    std::shared_ptr<platform::TapGestureRecognizer> m_doubleTap;
};
