#pragma once
// One row of the saved trades (prototypes "savedTradesCell" for active quotes and "expiredTradeCell"
// for expired ones): picture, title, details, the quote's credit and cash values by the customer's
// tier, a refresh button on expired quotes, a disclosure arrow, and a checkbox that slides in from the
// left edge while the list is in multi-select mode.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform
class HVSavedTradeCell;
class TradeOffer;

class HVSavedTradeCellDelegate {
public:
    virtual ~HVSavedTradeCellDelegate() = default;
    virtual void updateCellSelectionStatus(HVSavedTradeCell& cell) = 0;
    virtual void onRefreshOffer(HVSavedTradeCell& cell) = 0;
};

class HVSavedTradeCell : public platform::TableViewCell {
public:
    static constexpr const char* kActiveIdentifier = "savedTradesCell";
    static constexpr const char* kExpiredIdentifier = "expiredTradeCell";
    static constexpr double kHeight = 118;
    // How far the checkbox slides, and for how long.
    static constexpr double kOffset = 42;
    static constexpr double kModeChangeDuration = 0.25;

    explicit HVSavedTradeCell(const std::string& reuseIdentifier);
    std::string className() const override { return "HVSavedTradeCell"; }

    void updateFromTrade(const std::shared_ptr<TradeOffer>& trade);
    void buttonSelected();
    void onRefreshOffer();

    const std::shared_ptr<TradeOffer>& trade() const { return m_trade; }
    const std::string& cellID() const { return m_cellID; }
    bool isMultiEditing() const { return m_isMultiEditing; }
    void setIsMultiEditing(bool value) {
        m_isMultiEditing = value;
        setNeedsLayout();
    }
    bool isChecked() const;
    void setIsChecked(bool value);
    std::shared_ptr<HVSavedTradeCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVSavedTradeCellDelegate> delegate) { m_delegate = std::move(delegate); }

    // Outlets.
    const std::shared_ptr<platform::Button>& checkBtn() const { return m_checkBtn; }
    const std::shared_ptr<platform::ImageView>& image() const { return m_image; }
    const std::shared_ptr<platform::Label>& title() const { return m_title; }
    const std::shared_ptr<platform::Label>& descriptionLbl() const { return m_descriptionLbl; }
    const std::shared_ptr<platform::Label>& proValueTitle() const { return m_proValueTitle; }
    const std::shared_ptr<platform::LayoutConstraint>& proValueTitleWidthConstraint() const {
        return m_proValueTitleWidthConstraint;
    }
    const std::shared_ptr<platform::Label>& proValue() const { return m_proValue; }
    const std::shared_ptr<platform::Label>& cashValueTitle() const { return m_cashValueTitle; }
    const std::shared_ptr<platform::Label>& cashValue() const { return m_cashValue; }
    const std::shared_ptr<platform::Button>& refreshOfferButton() const { return m_refreshOfferButton; }
    const std::shared_ptr<platform::ImageView>& refreshOfferImage() const { return m_refreshOfferImage; }
    const std::shared_ptr<platform::Button>& disclosureArrowBtn() const { return m_disclosureArrowBtn; }
    const std::shared_ptr<platform::LayoutConstraint>& disclosureArrowBtnRightConstraint() const {
        return m_disclosureArrowBtnRightConstraint;
    }

    void layoutSubviews() override;
    void prepareForReuse() override;

private:
    void placeContent();

    std::shared_ptr<TradeOffer> m_trade;
    std::string m_cellID;
    std::weak_ptr<HVSavedTradeCellDelegate> m_delegate;
    bool m_isMultiEditing = false;
    bool m_expired = false;
    // Whether the last layout was the multi-select one (none before the first, or after reuse).
    std::optional<bool> m_laidOutInMultiEditing;
    std::shared_ptr<platform::Button> m_checkBtn;
    std::shared_ptr<platform::ImageView> m_image;
    std::shared_ptr<platform::Label> m_title;
    std::shared_ptr<platform::Label> m_descriptionLbl;
    std::shared_ptr<platform::Label> m_proValueTitle;
    std::shared_ptr<platform::LayoutConstraint> m_proValueTitleWidthConstraint;
    std::shared_ptr<platform::Label> m_proValue;
    std::shared_ptr<platform::Label> m_cashValueTitle;
    std::shared_ptr<platform::Label> m_cashValue;
    std::shared_ptr<platform::Button> m_refreshOfferButton;
    std::shared_ptr<platform::ImageView> m_refreshOfferImage;
    std::shared_ptr<platform::Button> m_disclosureArrowBtn;
    std::shared_ptr<platform::LayoutConstraint> m_disclosureArrowBtnRightConstraint;
};
