#pragma once
// A saved search in the list: its title, its facet value names, a disclosure arrow, and in
// multi-select mode a check box at the left. Swiped, it shows "Edit" and "Delete" at its edge.
#include "platform/ui/SwipeableCell.h"

#include <memory>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class HVWatchlistItemCell;
class WatchListItem;

class HVWatchlistItemCellDelegate {
public:
    virtual ~HVWatchlistItemCellDelegate() = default;
    virtual void updateCellSelectionStatus(HVWatchlistItemCell& cell) = 0;
};

class HVWatchlistItemCell : public platform::SwipeableCell {
public:
    static constexpr const char* kIdentifier = "WatchlistItem";
    static constexpr double kHeight = 74;
    static constexpr double kOffset = 42;
    // The swipe buttons by their numbers: 0 "Delete" outermost, 1 "Edit" inside it.
    static constexpr int kDeleteButton = 0;
    static constexpr int kEditButton = 1;
    // The button number for the swipeable row's left-to-right index.
    static int buttonForSwipeIndex(int index) { return kEditButton - index; }

    HVWatchlistItemCell();
    static std::shared_ptr<HVWatchlistItemCell> create();
    std::string className() const override { return "HVWatchlistItemCell"; }

    void loadWatchlistItem(const std::shared_ptr<WatchListItem>& item);
    const std::shared_ptr<WatchListItem>& watchlistItem() const { return m_watchlistItem; }
    void setCellDelegate(std::weak_ptr<HVWatchlistItemCellDelegate> delegate) {
        m_cellDelegate = std::move(delegate);
    }
    bool isMultiEditing() const { return m_isMultiEditing; }
    void setIsMultiEditing(bool value);
    bool isChecked() const;
    void setIsChecked(bool value);
    void buttonSelected();

    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::Label>& filterLabel() const { return m_filterLabel; }
    const std::shared_ptr<platform::Button>& checkBtn() const { return m_checkBtn; }
    const std::shared_ptr<platform::ImageView>& navArrowImage() const { return m_navArrowImage; }

    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<WatchListItem> m_watchlistItem;
    std::weak_ptr<HVWatchlistItemCellDelegate> m_cellDelegate;
    bool m_isMultiEditing = false;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Label> m_filterLabel;
    std::shared_ptr<platform::Button> m_checkBtn;
    std::shared_ptr<platform::ImageView> m_navArrowImage;
    std::shared_ptr<platform::View> m_line;
};
