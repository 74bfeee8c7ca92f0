/*
 * Lets the user pick an avatar from a grid of 43 named images, shown large above the user's name.
 * A tap writes the name and picture to the profile at once and posts the avatar-updated
 * notification. It also slides up a save bar, which sets the picture and posts again, then leaves
 * the screen. create() loads the view before filling the header from the service facade's current
 * user. The grid's names and cell factory arrive in viewWillAppear, so the grid is empty until
 * then.
 */
#include "rewards/HVSelectAvatarVC_iphone.h"

#include "rewards/HVAvatarCollectCell.h"
#include "rewards/HVRewardsStyle.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "shell/HVNavigationController.h"
#include "shell/HVUtilsUI.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimator.h"

#include <cstdio>

namespace style = rewardsstyle;

namespace {

// The header runs to 170: the avatar at 16 plus 110, an 8 pt gap and the 24 pt name make 158,
// leaving 12 above the grid.
constexpr double kHeaderHeight = 170;
constexpr double kLargeAvatar = 110;
constexpr double kItem = 64;

// Null when there is no service facade instance, no user or no profile, so callers check once.
std::shared_ptr<Profile> currentProfile() {
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    return user ? user->profile() : nullptr;
}

} // namespace

// Names run v3 01–15, then v2 01–08, then the first set 01–20, 43 in all. Grid rows index this
// order. %02d pads the number, so 3 gives "avatar_icon_v3_03".
std::vector<std::string> HVSelectAvatarVC_iphone::makeAvatarNames() {
    std::vector<std::string> names;
    const auto add = [&names](const char* format, int count) {
        for (int n = 1; n <= count; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, format, n);
            names.emplace_back(name);
        }
    };
    add("avatar_icon_v3_%02d", 15);
    add("avatar_icon_v2_%02d", 8);
    add("avatar_icon_%02d", 20);
    return names;
}

std::shared_ptr<HVSelectAvatarVC_iphone> HVSelectAvatarVC_iphone::create() {
    auto screen = std::make_shared<HVSelectAvatarVC_iphone>();
    // -1 means nothing chosen yet, which makes cellForItemAtIndexPath compare each cell's name
    // with the profile's saved one.
    screen->m_selectedIndex = -1;
    screen->setTitle(kTitle);
    screen->navigationItem().setTitle(kTitle);
    // Asking for the view runs loadView now, so the image view, name label and bar constraint
    // exist before they are filled below.
    screen->view();
    auto profile = currentProfile();
    screen->m_userCurrentAvaterImageView->setImage(profile ? profile->avatar() : nullptr);
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    screen->m_userNameLabel->setText(user ? user->displayName() : std::string());
    // The bar waits below the bottom edge until the first tap.
    screen->m_saveBtnViewBottomConstraint->setConstant(-kSaveBarHeight);
    return screen;
}

void HVSelectAvatarVC_iphone::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(style::offWhite());
    root->setClipsToBounds(true);
    setView(root);

    m_userCurrentAvaterImageView = std::make_shared<platform::ImageView>(nullptr);
    m_userCurrentAvaterImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_userCurrentAvaterImageView->layer().setCornerRadius(kLargeAvatar / 2);
    m_userCurrentAvaterImageView->setClipsToBounds(true);
    root->addSubview(m_userCurrentAvaterImageView);
    m_userNameLabel = style::makeLabel("", style::kBold, 18, style::darkGrey());
    m_userNameLabel->setTextAlignment(platform::TextAlignment::Center);
    root->addSubview(m_userNameLabel);

    platform::CollectionViewFlowLayout layout;
    layout.setItemSize({kItem, kItem});
    layout.setMinimumLineSpacing(12);
    layout.setMinimumInteritemSpacing(8);
    layout.setSectionInset({12, 20, 80, 20});
    m_avatarCollectionView = std::make_shared<platform::CollectionView>(platform::Rect(), layout);
    m_avatarCollectionView->setBackgroundColor(platform::Color::whiteColor());
    // shared_from_this needs the screen owned by a shared_ptr, as create() gives. The data source
    // and delegate are passed as weak pointers.
    auto self = std::static_pointer_cast<HVSelectAvatarVC_iphone>(shared_from_this());
    m_avatarCollectionView->setDataSource(std::weak_ptr<platform::CollectionViewDataSource>(self));
    m_avatarCollectionView->setDelegate(std::weak_ptr<platform::CollectionViewDelegate>(self));
    root->addSubview(m_avatarCollectionView);

    m_saveBtnView = std::make_shared<platform::View>();
    m_saveBtnView->setBackgroundColor(platform::Color::whiteColor());
    m_saveBtnView->layer().setBorderColor(style::lightGrey());
    m_saveBtnView->layer().setBorderWidth(0.5);
    m_saveBtnViewBottomConstraint = std::make_shared<platform::LayoutConstraint>(
        m_saveBtnView, platform::LayoutAttribute::Bottom, 0, "saveBtnViewBottomConstraint");
    root->addSubview(m_saveBtnView);
    m_saveButton = style::makeRedButton("SAVE AVATAR", 16);
    // The handler holds the screen weakly and does nothing once the screen is gone.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    m_saveButton->addTarget(
        m_saveButton.get(),
        [weak](platform::Control&) {
            if (auto screen = std::static_pointer_cast<HVSelectAvatarVC_iphone>(weak.lock()))
                screen->onUpdateAvatarAction();
        },
        platform::ControlEvents::TouchUpInside);
    m_saveBtnView->addSubview(m_saveButton);
}

void HVSelectAvatarVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    m_userCurrentAvaterImageView->setFrame({(width - kLargeAvatar) / 2, 16, kLargeAvatar, kLargeAvatar});
    m_userNameLabel->setFrame({16, 16 + kLargeAvatar + 8, width - 32, 24});
    m_avatarCollectionView->setFrame(
        {0, kHeaderHeight, width, std::max(0.0, bounds.height() - kHeaderHeight)});
    // The bar's top is the view height less the bar height less the constant. With -kSaveBarHeight
    // that is the full height, just below the bottom edge; with 0 the bar sits flush with the
    // bottom.
    const double barY = bounds.height() - kSaveBarHeight - m_saveBtnViewBottomConstraint->constant();
    m_saveBtnView->setFrame({0, barY, width, kSaveBarHeight});
    m_saveButton->setFrame({20, 10, width - 40, kSaveBarHeight - 20});
}

void HVSelectAvatarVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Names are rebuilt and the grid reloaded on each appearance, but the chosen index is kept.
    m_avatarCollectionView->registerCellFactory(
        HVAvatarCollectCell::kReuseIdentifier,
        [](const std::string&) { return std::make_shared<HVAvatarCollectCell>(); });
    m_avatarNames = makeAvatarNames();
    m_avatarCollectionView->reloadData();
}

int HVSelectAvatarVC_iphone::collectionViewNumberOfItemsInSection(platform::CollectionView&, int) {
    return static_cast<int>(m_avatarNames.size());
}

std::shared_ptr<platform::CollectionViewCell>
HVSelectAvatarVC_iphone::collectionViewCellForItemAtIndexPath(platform::CollectionView& grid,
                                                              const platform::IndexPath& path) {
    const int index = path.row;
    // An out-of-range row gets a plain empty cell.
    if (index < 0 || static_cast<std::size_t>(index) >= m_avatarNames.size())
        return std::make_shared<platform::CollectionViewCell>();
    auto cell = std::dynamic_pointer_cast<HVAvatarCollectCell>(
        grid.dequeueReusableCellWithReuseIdentifier(HVAvatarCollectCell::kReuseIdentifier, path));
    // If the dequeue gives no avatar cell, a new one is made.
    if (!cell)
        cell = std::make_shared<HVAvatarCollectCell>();
    cell->loadImage(m_avatarNames[static_cast<std::size_t>(index)]);
    if (m_selectedIndex == -1) {
        // Found by the name the profile keeps with its avatar, which survives a restart (the picture
        // restored from storage is another object than the grid's).
        auto profile = currentProfile();
        if (profile && profile->getAvatarImageName() == m_avatarNames[static_cast<std::size_t>(index)]) {
            m_selectedIndex = index;
            m_selectedCell = cell;
            cell->animateSelected();
        } else {
            cell->animateUnselected();
        }
    } else if (index == m_selectedIndex) {
        m_selectedCell = cell;
        cell->animateSelected();
    } else {
        cell->animateUnselected();
    }
    return cell;
}

void HVSelectAvatarVC_iphone::collectionViewWillDisplayCell(platform::CollectionView& grid,
                                                            platform::CollectionViewCell& cell,
                                                            const platform::IndexPath&) {
    // Cells that come into view under the finger (or while the grid coasts) simply appear.
    if (grid.isDragging() || grid.isDecelerating())
        return;
    // Each cell starts one grid height below its own frame and animates back to it. m_delayValue
    // persists across calls. It resets to 0 when the shifted top is at or above the scroll offset;
    // otherwise it grows by kEntranceStagger, so cells appearing in one pass enter one after
    // another.
    const platform::Rect own = cell.frame();
    const platform::Rect moved = own.offsetBy(0, grid.frame().height());
    cell.setFrame(moved);
    if (moved.y() <= grid.contentOffset().y)
        m_delayValue = 0;
    else
        m_delayValue += kEntranceStagger;
    platform::ViewAnimator::animate(kEntranceDuration, m_delayValue,
                                    platform::AnimationOptions::CurveEaseInOut,
                                    [&cell, own] { cell.setFrame(own); });
}

// A negative index, such as -1 before any choice, gives null. Otherwise the grid's cell is cast,
// and null comes back if the grid has none.
std::shared_ptr<HVAvatarCollectCell> HVSelectAvatarVC_iphone::cellAt(int index) const {
    if (index < 0)
        return nullptr;
    return std::dynamic_pointer_cast<HVAvatarCollectCell>(
        m_avatarCollectionView->cellForItemAtIndexPath({0, index}));
}

void HVSelectAvatarVC_iphone::collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                                     const platform::IndexPath& path) {
    TouchEventManager::trackTouchEvent("-[HVSelectAvatarVC_iphone collectionView:didSelectItemAtIndexPath:]");
    const int index = path.row;
    // Tapping the current choice again does nothing, and out-of-range rows are ignored.
    if (index == m_selectedIndex || index < 0 || static_cast<std::size_t>(index) >= m_avatarNames.size())
        return;
    if (auto previous = cellAt(m_selectedIndex))
        previous->animateUnselected();
    auto chosen = cellAt(index);
    if (chosen)
        chosen->animateSelected();
    const std::string& name = m_avatarNames[static_cast<std::size_t>(index)];
    // Without a cell to copy from, the picture is loaded by its name.
    m_userCurrentAvaterImageView->setImage(chosen ? chosen->avatarImage()->image()
                                                  : platform::Image::imageNamed(name));
    AnalyticsEventFactory::avatarSelected(name);
    m_selectedIndex = index;
    m_selectedCell = chosen;

    auto large = m_userCurrentAvaterImageView;
    // The large avatar starts at scale 0 and springs back to full size over 0.5 s with damping
    // 0.75.
    large->setTransform(platform::AffineTransform::makeScale(0, 0));
    platform::ViewAnimator::animateWithSpring(
        0.5, 0, 0.75, 0, platform::AnimationOptions::CurveLinear,
        [large] { large->setTransform(platform::AffineTransform::identity()); });

    // Pending layout is settled first so the animation starts from the bar's present frame. The
    // constant of 0 is then applied by viewDidLayoutSubviews inside the animation, bringing the
    // bar up flush.
    view()->layoutIfNeeded();
    m_saveBtnViewBottomConstraint->setConstant(0);
    auto root = view();
    platform::ViewAnimator::animate(kSaveBarDuration, [root] {
        root->setNeedsLayout();
        root->layoutIfNeeded();
    });

    // The profile gets the name and picture on every tap, before any save. The saved name is what
    // the grid matches on the next visit.
    if (auto profile = currentProfile()) {
        profile->updateAvatarImageName(name);
        profile->setAvatar(m_userCurrentAvaterImageView->image());
    }
    platform::NotificationCenter::defaultCenter().post(kAvatarUpdatedNotification);
}

// Saving sets the picture again and posts again, then leaves through HVNavigationController's back
// handling. Under any other navigation controller, or none, it fades out through willDismiss.
void HVSelectAvatarVC_iphone::onUpdateAvatarAction() {
    TouchEventManager::trackTouchEvent("-[HVSelectAvatarVC_iphone onUpdateAvatarAction:]");
    if (auto profile = currentProfile())
        profile->setAvatar(m_userCurrentAvaterImageView->image());
    platform::NotificationCenter::defaultCenter().post(kAvatarUpdatedNotification);
    if (auto navigation = std::dynamic_pointer_cast<HVNavigationController>(navigationController()))
        navigation->handleNavBarBack();
    else
        willDismiss();
}

void HVSelectAvatarVC_iphone::willDismiss() {
    HVUtilsUI::popWithFade(*this);
}
