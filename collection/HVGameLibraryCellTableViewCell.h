#pragma once
// One game of the library (prototype "GameLibraryCell1", 120 points high): box art, title on one or
// two lines, platforms. Swiped left it uncovers three buttons: two that move the game to the other
// lists and DELETE, outermost. The row's buttons are set up for the list it shows.
#include "platform/ui/SwipeableCell.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform
class GameLibraryItem;

class HVGameLibraryCellTableViewCell : public platform::SwipeableCell {
public:
    static constexpr const char* kReuseIdentifier = "GameLibraryCell1";
    static constexpr double kHeight = 120;
    // The swipe buttons as the screen numbers them: 0 is DELETE (outermost), 1 and 2 move the game.
    static constexpr int kDeleteButton = 0;
    static constexpr int kSecondMoveButton = 1;
    static constexpr int kFirstMoveButton = 2;

    static double getCellHeight() { return kHeight; }
    static void setTableViewIsScrolling(bool) {}

    HVGameLibraryCellTableViewCell();
    std::string className() const override { return "HVGameLibraryCellTableViewCell"; }

    // The buttons for the list shown (0 I HAVE, 1 I WANT, 2 I HAD).
    void setupForListType(int listType);
    int currListType() const { return m_currListType; }
    // The list a move button sends the game to (-1 for DELETE or an unknown button).
    static int targetListForButton(int listType, int button);
    // The screen's button number for the platform's left-to-right index, and back.
    static int buttonForSwipeIndex(int index) { return 2 - index; }
    static int swipeIndexForButton(int button) { return 2 - button; }

    void loadItem(const std::shared_ptr<GameLibraryItem>& item);
    const std::shared_ptr<GameLibraryItem>& item() const { return m_item; }

    const std::shared_ptr<platform::View>& cellContentView() const { return m_cellContentView; }
    const std::shared_ptr<platform::ImageView>& boxArtImgView() const { return m_boxArtImgView; }
    const std::shared_ptr<platform::Label>& titleLbl() const { return m_titleLbl; }
    const std::shared_ptr<platform::Label>& platformLbl() const { return m_platformLbl; }
    const std::shared_ptr<platform::Label>& releaseDateLbl() const { return m_releaseDateLbl; }
    const std::shared_ptr<platform::LayoutConstraint>& titleLblHeightConstraint() const {
        return m_titleLblHeightConstraint;
    }

    void layoutSubviews() override;

private:
    std::shared_ptr<GameLibraryItem> m_item;
    int m_currListType = -1;
    std::shared_ptr<platform::View> m_cellContentView;
    std::shared_ptr<platform::ImageView> m_boxArtImgView;
    std::shared_ptr<platform::Label> m_titleLbl;
    std::shared_ptr<platform::Label> m_platformLbl;
    std::shared_ptr<platform::Label> m_releaseDateLbl;
    std::shared_ptr<platform::LayoutConstraint> m_titleLblHeightConstraint;
    std::shared_ptr<platform::ImageView> m_arrowImgView;
};
