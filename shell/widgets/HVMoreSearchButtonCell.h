#pragma once
// The more-results row at the end of every paged list: a refresh icon that spins without end beside
// a button. A tap on the button asks the list (the delegate, held weakly) for its next page; many
// lists also ask as soon as they build the row. A fresh or reused row spins from the start; a list
// stops the spin when its page request fails and leaves the row for another try.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class HVMoreSearchButtonCellDelegate {
public:
    virtual ~HVMoreSearchButtonCellDelegate() = default;
    // Load the next page of the list.
    virtual void moreSearchResults() = 0;
};

class HVMoreSearchButtonCell : public platform::TableViewCell {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVMoreSearchButtonCell";
    static constexpr const char* kReuseIdentifier = "MoreSearchButtonCell";
    static constexpr const char* kRotationAnimationKey = "rotationAnimation";
    static constexpr const char* kIconName = "icon_more_results";
    static constexpr double kCellHeight = 44.0;
    static constexpr double kSpinDuration = 1.0;
    static constexpr double kSpinRepeatCount = 3.4028235e38;

    // The row as its nib makes it (awakeFromNib has run: it spins).
    static std::shared_ptr<HVMoreSearchButtonCell>
    create(const std::string& reuseIdentifier = kReuseIdentifier);
    HVMoreSearchButtonCell(Private, const std::string& reuseIdentifier);
    std::string className() const override { return "HVMoreSearchButtonCell"; }

    // A row height for lists that do not measure the row.
    static double getCellHeight() { return kCellHeight; }
    // The nib under kNibName in the scene registry.
    static void registerNib();

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;
    std::shared_ptr<HVMoreSearchButtonCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVMoreSearchButtonCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }
    void onMoreAction();

    const std::shared_ptr<platform::ImageView>& refreshIconImageView() const {
        return m_refreshIconImageView;
    }
    const std::shared_ptr<platform::Button>& moreButton() const { return m_moreButton; }

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void awakeFromNib();

    std::shared_ptr<platform::ImageView> m_refreshIconImageView;
    std::shared_ptr<platform::Button> m_moreButton;
    std::weak_ptr<HVMoreSearchButtonCellDelegate> m_delegate;
};
