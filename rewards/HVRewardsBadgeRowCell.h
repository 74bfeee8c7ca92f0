#pragma once
// What the coupon row and the digital-locker row share: a round badge on the left, the item's title
// (two lines at the most, a longer one cut in the middle) with a line of its date under it, and a
// chevron on the right. The title is laid out two lines tall; a row measures its title within that
// height and sizes itself and places the title its own way.
#include "platform/ui/Color.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform {
class Label;
class LayoutConstraint;
} // namespace platform

class HVRewardsBadgeRowCell : public platform::TableViewCell {
public:
    static constexpr double kTitleHeight = 40;

protected:
    // How one kind of row looks.
    struct Look {
        const char* reuseIdentifier;
        double height;
        const char* badgeImage;
        platform::Color badgeColor;
        double badgeSize;
        const char* titleHeightConstraintName;
        const char* dateFont;
        platform::Color dateColor;
    };
    static constexpr double kDateGap = 4;
    static constexpr double kDateHeight = 16;

    explicit HVRewardsBadgeRowCell(const Look& look);

    // The height the title's text needs, cut in the middle within the laid-out two lines.
    double measuredTitleHeight() const;
    // The badge and the chevron in the middle of `middleHeight`; the title at `titleTop`, its date
    // under it.
    void placeViews(double middleHeight, double titleTop);

    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_titleHeightConstraint;
    std::shared_ptr<platform::Label> m_dateLabel;
    // The title's laid-out height, kept before any item changes it.
    double m_laidOutTitleHeight = kTitleHeight;

private:
    double m_badgeSize;
    std::shared_ptr<platform::View> m_badgeView;
    std::shared_ptr<platform::View> m_chevronView;
};
