/*
 * Shows three tutorial pages in a horizontal pager, with page dots and a sign-up button in a fixed
 * area below. The controller serves as the pager's own data source and delegate: it gives three
 * items, fills each cell by its row and sizes every cell to the pager's frame, so one page fills
 * the view. When a swipe settles, the settled page is passed to the dots and to
 * m_collectionViewCurrIdx. The button follows a segue to the join-now page.
 */
#include "rewards/HVRewardsLearnMoreVC_iphone.h"

#include "core/service/TouchEventManager.h"
#include "rewards/HVRewardsStyle.h"
#include "rewards/HVRewardsTutorialPageCell.h"

#include "shell/widgets/HVPager.h"
#include "shell/widgets/HVScreenAction.h"

#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"

namespace {
// Height kept below the pager: dots 24 high at its top, then the 44-point button starting 30
// points down, leaving 22 points under it.
constexpr double kBottomArea = 96;
} // namespace

std::shared_ptr<HVRewardsLearnMoreVC_iphone> HVRewardsLearnMoreVC_iphone::create() {
    return std::make_shared<HVRewardsLearnMoreVC_iphone>();
}

void HVRewardsLearnMoreVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("REWARDS");
    view()->setBackgroundColor(rewardsstyle::offWhite());

    m_tutorialCollectionView = HVPager::makePager();
    m_tutorialCollectionView->setBackgroundColor(platform::Color::clearColor());
    // Lets dequeueReusableCellWithReuseIdentifier produce tutorial page cells for this reuse
    // identifier.
    m_tutorialCollectionView->registerCellFactory(
        HVRewardsTutorialPageCell::kReuseIdentifier, [](const std::string&) {
            return std::static_pointer_cast<platform::CollectionViewCell>(
                HVRewardsTutorialPageCell::create());
        });
    // A shared pointer to this controller, handed to the pager as data source and delegate and to
    // the button action.
    auto self = std::static_pointer_cast<HVRewardsLearnMoreVC_iphone>(shared_from_this());
    m_tutorialCollectionView->setDataSource(
        std::static_pointer_cast<platform::CollectionViewDataSource>(self));
    m_tutorialCollectionView->setDelegate(std::static_pointer_cast<platform::CollectionViewDelegate>(self));
    view()->addSubview(m_tutorialCollectionView);

    m_tutorialPageControl = HVPager::makePageDots();
    m_tutorialPageControl->setNumberOfPages(kPageCount);
    m_tutorialPageControl->setCurrentPage(0);
    view()->addSubview(m_tutorialPageControl);

    m_signUpButton = rewardsstyle::makeRedButton("HOW DO I SIGN UP?");
    m_signUpButton->addTarget(
        this, HVScreenAction::calling(self, &HVRewardsLearnMoreVC_iphone::onHowDoISignUpAction),
        platform::ControlEvents::TouchUpInside);
    view()->addSubview(m_signUpButton);
}

void HVRewardsLearnMoreVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    // Clamped to zero when the view is shorter than the 96-point bottom area.
    const double pagerHeight = std::max(0.0, bounds.height() - kBottomArea);
    const platform::Rect pager{{0, 0}, {bounds.width(), pagerHeight}};
    // Cells are sized to the pager frame, so a new frame needs the layout invalidated and the data
    // reloaded; skipping this when the frame is unchanged avoids a reload on every layout pass.
    if (m_tutorialCollectionView->frame() != pager) {
        m_tutorialCollectionView->setFrame(pager);
        m_tutorialCollectionView->invalidateLayout();
        m_tutorialCollectionView->reloadData();
    }
    m_tutorialPageControl->setFrame({{0, pagerHeight}, {bounds.width(), 24}});
    m_signUpButton->setFrame({{16, pagerHeight + 30}, {bounds.width() - 32, 44}});
}

void HVRewardsLearnMoreVC_iphone::onHowDoISignUpAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsLearnMoreVC_iphone onHowDoISignUpAction:]");
    performSegueWithIdentifier(kJoinNowSegue);
}

int HVRewardsLearnMoreVC_iphone::collectionViewNumberOfItemsInSection(platform::CollectionView&, int) {
    return kPageCount;
}

std::shared_ptr<platform::CollectionViewCell>
HVRewardsLearnMoreVC_iphone::collectionViewCellForItemAtIndexPath(platform::CollectionView& view,
                                                                  const platform::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<HVRewardsTutorialPageCell>(
        view.dequeueReusableCellWithReuseIdentifier(HVRewardsTutorialPageCell::kReuseIdentifier, path));
    if (!cell)
        return nullptr;
    // kPageCount is 3, so rows 0 to 2 are the only ones asked for; any other row keeps the
    // dequeued cell as it is.
    switch (path.row) {
    case 0:
        cell->loadPageZero();
        break;
    case 1:
        cell->loadPageOne();
        break;
    case 2:
        cell->loadPageTwo();
        break;
    default:
        break;
    }
    return cell;
}

platform::Size
HVRewardsLearnMoreVC_iphone::collectionViewSizeForItemAtIndexPath(platform::CollectionView& view,
                                                                  const platform::IndexPath&) {
    // Every page is exactly as large as the pager, so one swipe moves one page.
    return view.frame().size;
}

void HVRewardsLearnMoreVC_iphone::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    // When no settled page is given, the dots and the stored index stay as they were.
    const auto page = HVPager::settledPage(scrollView);
    if (!page)
        return;
    m_tutorialPageControl->setCurrentPage(*page);
    m_collectionViewCurrIdx = *page;
}
