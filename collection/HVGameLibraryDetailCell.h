#pragma once
// One library alert (prototype "GameLibraryDetailCell"): box art, title, platforms, the line naming
// the purchase, trade or return behind the suggestion, a button naming the suggested list (accept)
// and a close button (dismiss), both reported to the delegate with the row.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class GameLibraryItem;
class HVGameLibraryDetailCell;

class HVGameLibraryDetailCellDelegate {
public:
    virtual ~HVGameLibraryDetailCellDelegate() = default;
    virtual void onCellActionButton(HVGameLibraryDetailCell& cell) = 0;
    virtual void onCellClose(HVGameLibraryDetailCell& cell) = 0;
};

class HVGameLibraryDetailCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "GameLibraryDetailCell";
    static constexpr double kHeight = 128;

    HVGameLibraryDetailCell();
    std::string className() const override { return "HVGameLibraryDetailCell"; }

    void loadAlert(const std::shared_ptr<GameLibraryItem>& alert);
    const std::shared_ptr<GameLibraryItem>& alert() const { return m_alert; }
    // "Purchased on 02/03/2015" and its kin; "" without a date or a known event.
    static std::string purchaseDateText(const GameLibraryItem& alert);
    // "I HAVE", "I WANT" or "I HAD".
    static std::string actionTitle(int suggestedListType);

    void setDelegate(std::weak_ptr<HVGameLibraryDetailCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    void onActionBtn();
    void onCloseBtnAction();

    const std::shared_ptr<platform::Label>& titleLbl() const { return m_titleLbl; }
    const std::shared_ptr<platform::Label>& platformLbl() const { return m_platformLbl; }
    const std::shared_ptr<platform::Label>& purchaseDateLbl() const { return m_purchaseDateLbl; }
    const std::shared_ptr<platform::ImageView>& boxArtImgView() const { return m_boxArtImgView; }
    const std::shared_ptr<platform::Button>& actionBtn() const { return m_actionBtn; }
    const std::shared_ptr<platform::Button>& closeBtn() const { return m_closeBtn; }

    void layoutSubviews() override;

private:
    std::shared_ptr<GameLibraryItem> m_alert;
    std::weak_ptr<HVGameLibraryDetailCellDelegate> m_delegate;
    std::shared_ptr<platform::Label> m_titleLbl;
    std::shared_ptr<platform::Label> m_platformLbl;
    std::shared_ptr<platform::Label> m_purchaseDateLbl;
    std::shared_ptr<platform::Label> m_suggestionLbl;
    std::shared_ptr<platform::ImageView> m_boxArtImgView;
    std::shared_ptr<platform::Button> m_actionBtn;
    std::shared_ptr<platform::Button> m_closeBtn;
};
