#pragma once
// One trade catalogue hit in the trade searches' lists (the prototype "TradeProductViewCell"): the
// box art, the title in as many lines as it needs (measured, its height constraint set from the
// measure) and the platform below it. The row shows no values: those belong to the estimate.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
class LayoutConstraint;
class TableView;
class View;
} // namespace platform
class TradeCenterProductNonDevice;

class HVTCProductCell : public platform::TableViewCell {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kReuseIdentifier = "TradeProductViewCell";
    static constexpr double kPrototypeHeight = 84;
    static constexpr double kTitleFontSize = 14;

    static std::shared_ptr<HVTCProductCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    HVTCProductCell(Private, const std::string& reuseIdentifier);
    std::string className() const override { return "HVTCProductCell"; }

    // Makes the prototype available on `table` under kReuseIdentifier.
    static void registerPrototype(platform::TableView& table);

    void loadNonDevice(const std::shared_ptr<TradeCenterProductNonDevice>& product);

    const std::shared_ptr<platform::ImageView>& boxArtImage() const { return m_boxArtImage; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& titleLabelHeightConstraint() const {
        return m_titleLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& consoleLabel() const { return m_consoleLabel; }

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::ImageView> m_boxArtImage;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_titleLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_consoleLabel;
    std::shared_ptr<platform::ImageView> m_chevron;
    std::shared_ptr<platform::View> m_separator;
};
