#pragma once
// AVATAR (made in code, "Classes"/"HVSelectAvatarVC_iphone"; the dashboard drawer opens it): the
// member's avatar large with their name over a grid of the 43 avatars. A tap makes the avatar the
// profile's at once, posts "Avatar_Updated" and slides up the save bar, whose button stores it once
// more and leaves. The avatar already chosen answers a tap with its breadcrumb only.
#include "shell/HVNavigationHooks.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform
class HVAvatarCollectCell;

class HVSelectAvatarVC_iphone : public platform::ViewController,
                                public platform::CollectionViewDataSource,
                                public platform::CollectionViewDelegate,
                                public HVDismissing {
public:
    static constexpr const char* kNibName = "HVSelectAvatarVC~iphone";
    static constexpr const char* kTitle = "AVATAR";
    static constexpr const char* kAvatarUpdatedNotification = "Avatar_Updated";
    static constexpr double kSaveBarHeight = 64;
    static constexpr double kSaveBarDuration = 0.5;
    // The grid's entrance: each cell rises from one grid height below, 0.1 s after the one before.
    static constexpr double kEntranceDuration = 0.65;
    static constexpr double kEntranceStagger = 0.1;

    // The screen built (init): the current avatar and name shown, the save bar below the edge.
    static std::shared_ptr<HVSelectAvatarVC_iphone> create();
    std::string className() const override { return "HVSelectAvatarVC_iphone"; }

    // The 43 names in grid order.
    static std::vector<std::string> makeAvatarNames();

    void onUpdateAvatarAction();
    void willDismiss() override;

    const std::vector<std::string>& avatarNames() const { return m_avatarNames; }
    int selectedIndex() const { return m_selectedIndex; }
    const std::shared_ptr<platform::ImageView>& userCurrentAvaterImageView() const {
        return m_userCurrentAvaterImageView;
    }
    const std::shared_ptr<platform::Label>& userNameLabel() const { return m_userNameLabel; }
    const std::shared_ptr<platform::CollectionView>& avatarCollectionView() const {
        return m_avatarCollectionView;
    }
    const std::shared_ptr<platform::View>& saveBtnView() const { return m_saveBtnView; }
    const std::shared_ptr<platform::Button>& saveButton() const { return m_saveButton; }
    const std::shared_ptr<platform::LayoutConstraint>& saveBtnViewBottomConstraint() const {
        return m_saveBtnViewBottomConstraint;
    }

    int collectionViewNumberOfItemsInSection(platform::CollectionView&, int section) override;
    std::shared_ptr<platform::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::CollectionView& grid,
                                         const platform::IndexPath& path) override;
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView& grid,
                                                const platform::IndexPath& path) override;
    void collectionViewWillDisplayCell(platform::CollectionView& grid, platform::CollectionViewCell& cell,
                                       const platform::IndexPath& path) override;
    double delayValue() const { return m_delayValue; }

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<HVAvatarCollectCell> cellAt(int index) const;

    std::vector<std::string> m_avatarNames;
    int m_selectedIndex = -1;
    std::shared_ptr<HVAvatarCollectCell> m_selectedCell;
    double m_delayValue = 0;

    std::shared_ptr<platform::ImageView> m_userCurrentAvaterImageView;
    std::shared_ptr<platform::Label> m_userNameLabel;
    std::shared_ptr<platform::CollectionView> m_avatarCollectionView;
    std::shared_ptr<platform::View> m_saveBtnView;
    std::shared_ptr<platform::Button> m_saveButton;
    std::shared_ptr<platform::LayoutConstraint> m_saveBtnViewBottomConstraint;
};
