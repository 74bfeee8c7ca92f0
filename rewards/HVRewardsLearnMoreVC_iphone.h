/*
 * The controller builds the pager, dots and button in viewDidLoad and places them in
 * viewDidLayoutSubviews. It also answers the pager's data-source and delegate calls.
 */
#pragma once
// The learn-more pager ("REWARDS") for guests and non-members: three explanatory pages side by side
// with a page indicator, and a button on to the join-now page.
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class PageControl;
} // namespace platform

// Derives from the collection view's data-source and delegate interfaces, so the pager's item
// count, cell, size and scroll-end calls all come back to this controller.
class HVRewardsLearnMoreVC_iphone : public platform::ViewController,
                                    public platform::CollectionViewDataSource,
                                    public platform::CollectionViewDelegate {
public:
    static constexpr const char* kSceneName = "HVRewardsLearnMoreVC_iphone";
    // Segue followed by onHowDoISignUpAction to reach the join-now page.
    static constexpr const char* kJoinNowSegue = "Learn More To Join Now Segue";
    // Used both for the pager's item count and for the number of dots; the cell switch fills rows
    // 0 to 2.
    static constexpr int kPageCount = 3;

    static std::shared_ptr<HVRewardsLearnMoreVC_iphone> create();
    std::string className() const override { return "HVRewardsLearnMoreVC_iphone"; }

    void onHowDoISignUpAction();

    const std::shared_ptr<platform::CollectionView>& tutorialCollectionView() const {
        return m_tutorialCollectionView;
    }
    const std::shared_ptr<platform::PageControl>& tutorialPageControl() const {
        return m_tutorialPageControl;
    }
    // Index of the last settled page; starts at 0 and changes only in
    // scrollViewDidEndDecelerating.
    int collectionViewCurrIdx() const { return m_collectionViewCurrIdx; }
    const std::shared_ptr<platform::Button>& signUpButton() const { return m_signUpButton; }

    // CollectionViewDataSource
    int collectionViewNumberOfItemsInSection(platform::CollectionView&, int section) override;
    // Returns nullptr when the dequeued cell is not a tutorial page cell.
    std::shared_ptr<platform::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::CollectionView& view,
                                         const platform::IndexPath& path) override;
    // CollectionViewDelegate
    platform::Size collectionViewSizeForItemAtIndexPath(platform::CollectionView& view,
                                                        const platform::IndexPath&) override;
    // Moves the page dots and the stored index to the page the swipe settled on.
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<platform::CollectionView> m_tutorialCollectionView;
    std::shared_ptr<platform::PageControl> m_tutorialPageControl;
    std::shared_ptr<platform::Button> m_signUpButton;
    int m_collectionViewCurrIdx = 0;
};
