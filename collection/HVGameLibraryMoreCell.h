#pragma once
// The library's more-results row (reuse identifier "MoreSearchButtonCell", 44 points high): a
// spinning refresh mark while the next page is on its way.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class HVGameLibraryMoreCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "MoreSearchButtonCell";
    static constexpr double kHeight = 44;
    static double getCellHeight() { return kHeight; }

    HVGameLibraryMoreCell();
    std::string className() const override { return "HVGameLibraryMoreCell"; }

    // Starts the spin unless it already runs.
    void startAnimation();
    bool isAnimating() const { return m_animating; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> m_refreshImageView;
    std::shared_ptr<platform::Label> m_label;
    bool m_animating = false;
};
