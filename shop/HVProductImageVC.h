#pragma once
// The IMAGES tab of the product page's media tabs: the product's screenshots in a grid; a tap opens
// the full-screen image pager at that picture.
#include "platform/foundation/Json.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

class HVSegmentVC;

class HVProductImageVC : public platform::ViewController,
                         public platform::CollectionViewDataSource,
                         public platform::CollectionViewDelegate {
public:
    static constexpr const char* kStoryboard = "Main~iphone";
    static constexpr const char* kIdentifier = "Product_Images";
    static constexpr const char* kCellIdentifier = "ProductImageCell";
    static constexpr int kImageTag = 1;
    // Columns are this wide at least; rows this high.
    static constexpr double kColumnWidth = 95;
    static constexpr double kRowHeight = 74;
    static constexpr double kHeaderRoom = 50;

    static std::shared_ptr<HVProductImageVC> create();
    std::string className() const override { return "HVProductImageVC"; }

    void setSegmentController(std::weak_ptr<HVSegmentVC> controller) {
        m_segmentController = std::move(controller);
    }
    // The "Images" entries' "LargeUrl"s ("staging." taken out); null and empty entries skipped.
    void setImages(const platform::Json& images);
    const std::vector<std::string>& images() const { return m_images; }
    // Images per row in the tab's width: at least 1.
    int imagesPerRow() const;

    const std::shared_ptr<platform::CollectionView>& collectionView() const { return m_collectionView; }

    int collectionViewNumberOfItemsInSection(platform::CollectionView&, int section) override;
    std::shared_ptr<platform::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::CollectionView&, const platform::IndexPath&) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                const platform::IndexPath&) override;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    void layoutGrid();

    std::weak_ptr<HVSegmentVC> m_segmentController;
    std::vector<std::string> m_images;
    std::shared_ptr<platform::CollectionView> m_collectionView;
};
