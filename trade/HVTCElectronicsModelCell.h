#pragma once
// A variant row of the device variant picker (the prototype "DeviceModelSelectCells"): the variant's
// title, as tall as its measured text, with the same space above and below it.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Label;
class LayoutConstraint;
class TableView;
} // namespace platform

class HVTCElectronicsModelCell : public platform::TableViewCell {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kReuseIdentifier = "DeviceModelSelectCells";
    static constexpr double kTitleTop = 14;
    static constexpr double kTitleLeft = 15;
    static constexpr double kTitleFontSize = 15;

    static std::shared_ptr<HVTCElectronicsModelCell>
    create(const std::string& reuseIdentifier = kReuseIdentifier);
    HVTCElectronicsModelCell(Private, const std::string& reuseIdentifier);
    std::string className() const override { return "HVTCElectronicsModelCell"; }

    // Makes the prototype available on `table` under kReuseIdentifier.
    static void registerPrototype(platform::TableView& table);

    // Shows the title and sizes the label and the row to it.
    void loadTitle(const std::string& title);

    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& titleLabelHeightConstraint() const {
        return m_titleLabelHeightConstraint;
    }

    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_titleLabelHeightConstraint;
    std::shared_ptr<platform::View> m_chevron;
    std::shared_ptr<platform::View> m_separator;
};
