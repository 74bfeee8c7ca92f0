/*
 * Declares the row cell with read-only accessors for each subview, for its three size constraints,
 * and for the last pre-order and status list it was filled with. Labels stay empty until
 * loadPreorder() runs after construction.
 */
#pragma once
// One row of the pre-orders list (prototype "PreOrderCell"): box art, title, platform, release date,
// the status in its configured colour with the strip beside the row, the days-left badge, the
// balance due and how the product reaches the customer (pick-up at the home store or another
// store, or delivery). Every visible property is set again on each fill, so a reused row shows
// nothing of its previous pre-order.
#include "platform/ui/TableViewCell.h"

#include "platform/foundation/Json.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
class LayoutConstraint;
} // namespace platform
class Preorder;

class HVPreordersCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PreOrderCell";
    // This is the initial frame height. layoutSubviews() places the bottom rows from the actual
    // content height instead.
    static constexpr double kHeight = 132;
    // This is the days-left badge width while the countdown shows; kBadgeHiddenWidth replaces it
    // when the countdown is off.
    static constexpr double kBadgeWidth = 57;
    static constexpr double kBadgeHiddenWidth = 16;
    // This is the limit passed when measuring the title; the title height constraint is this value
    // plus one.
    static constexpr double kTitleMaximum = 41;

    HVPreordersCell();
    ~HVPreordersCell() override;
    std::string className() const override { return "HVPreordersCell"; }

    // This fills every visible property from the pre-order and requests layout. With a null
    // pointer it only clears preorder().
    void loadPreorder(const std::shared_ptr<Preorder>& preorder);

    const std::shared_ptr<Preorder>& preorder() const { return m_preorder; }
    // The constructor sets this to an empty array, and each fill replaces it with the stored list.
    const platform::Json& preordersStatuses() const { return *m_preordersStatuses; }

    const std::shared_ptr<platform::ImageView>& productImageView() const { return m_productImageView; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& titleLabelHeightConstraint() const {
        return m_titleLabelHeightConstraint;
    }
    const std::shared_ptr<platform::View>& daysLeftView() const { return m_daysLeftView; }
    const std::shared_ptr<platform::LayoutConstraint>& daysLeftViewWidthConstraint() const {
        return m_daysLeftViewWidthConstraint;
    }
    const std::shared_ptr<platform::Label>& daysLeftValueLabel() const { return m_daysLeftValueLabel; }
    const std::shared_ptr<platform::Label>& platformLabel() const { return m_platformLabel; }
    const std::shared_ptr<platform::Label>& releaseDateLabel() const { return m_releaseDateLabel; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return m_statusLabel; }
    const std::shared_ptr<platform::Label>& balanceLabel() const { return m_balanceLabel; }
    const std::shared_ptr<platform::ImageView>& orderTypeImageView() const { return m_orderTypeImageView; }
    const std::shared_ptr<platform::LayoutConstraint>& orderTypeImageViewWidthConstraint() const {
        return m_orderTypeImageViewWidthConstraint;
    }
    const std::shared_ptr<platform::Label>& orderTypeLabel() const { return m_orderTypeLabel; }
    const std::shared_ptr<platform::View>& statusTypeView() const { return m_statusTypeView; }
    const std::shared_ptr<platform::View>& thickDividerView() const { return m_thickDividerView; }
    const std::shared_ptr<platform::ImageView>& navArrowImageView() const { return m_navArrowImageView; }
    // The name of the order-type picture shown.
    const std::string& orderTypeImageName() const { return m_orderTypeImageName; }

    // This places frames by hand from the content bounds and the current constants of the three
    // constraints.
    void layoutSubviews() override;

private:
    // Creates and adds every subview; the constructor calls it once.
    void build();

    std::shared_ptr<Preorder> m_preorder;
    // This holds the status list read on the latest fill.
    std::unique_ptr<platform::Json> m_preordersStatuses;
    std::string m_orderTypeImageName;
    std::shared_ptr<platform::ImageView> m_productImageView;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_titleLabelHeightConstraint;
    std::shared_ptr<platform::View> m_daysLeftView;
    std::shared_ptr<platform::LayoutConstraint> m_daysLeftViewWidthConstraint;
    std::shared_ptr<platform::Label> m_daysLeftValueLabel;
    std::shared_ptr<platform::Label> m_daysLeftCaption;
    std::shared_ptr<platform::Label> m_platformLabel;
    std::shared_ptr<platform::Label> m_releaseDateLabel;
    std::shared_ptr<platform::Label> m_statusLabel;
    std::shared_ptr<platform::Label> m_balanceLabel;
    std::shared_ptr<platform::ImageView> m_orderTypeImageView;
    std::shared_ptr<platform::LayoutConstraint> m_orderTypeImageViewWidthConstraint;
    std::shared_ptr<platform::Label> m_orderTypeLabel;
    std::shared_ptr<platform::View> m_statusTypeView;
    std::shared_ptr<platform::View> m_thickDividerView;
    std::shared_ptr<platform::ImageView> m_navArrowImageView;
};
