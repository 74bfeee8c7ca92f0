#pragma once
// One row of the filter panel (nib "HVMessageFilterCell", reuse identifier "MessageFilterCell"): a
// colour swatch, the entry's name and a tick. A tap on the row reports the row's key to its delegate
// (filterSelected when it was unticked, filterUnselected when ticked) and flips the tick, but only
// when the delegate takes the callback; otherwise the tick stays.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class HVMessageFilterCellDelegate {
public:
    virtual ~HVMessageFilterCellDelegate() = default;
    virtual void filterSelected(const std::string& key) = 0;
    virtual void filterUnselected(const std::string& key) = 0;
    // Whether the callbacks reach anyone (the row keeps its tick when they do not).
    virtual bool respondsToFilterCallbacks() const { return true; }
};

class HVMessageFilterCell : public platform::TableViewCell {
public:
    static constexpr const char* kNibName = "HVMessageFilterCell";
    static constexpr const char* kReuseIdentifier = "MessageFilterCell";
    static constexpr const char* kTickOffImage = "filter_checkbox_off";
    static constexpr const char* kTickOnImage = "filter_checkbox_on";
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 44;

    // Registers the nib unless one of that name is registered already.
    static void registerNib();
    // The row as its nib makes it, its tap control wired.
    static std::shared_ptr<HVMessageFilterCell> create();
    HVMessageFilterCell();
    std::string className() const override { return "HVMessageFilterCell"; }

    // A message category: the name in the book face and the colour; ticked.
    void loadFilterNameAndColorAndType(const std::string& name, const platform::Color& color,
                                       const std::string& key);
    // A pre-order status: the name in the bold face and the nib's text colour; unticked.
    void loadStatusesNameAndColorAndType(const std::string& name, const platform::Color& color,
                                         const std::string& key);
    // The tap control's action.
    void onFilterSelectedAction();

    bool isTicked() const;
    const std::string& type() const { return m_type; }
    std::shared_ptr<HVMessageFilterCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVMessageFilterCellDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // Outlets.
    const std::shared_ptr<platform::Label>& filterTitle() const { return m_filterTitle; }
    const std::shared_ptr<platform::ImageView>& filterCheckBoxImg() const { return m_filterCheckBoxImg; }
    const std::shared_ptr<platform::View>& highlightView() const { return m_highlightView; }
    const std::shared_ptr<platform::Button>& tapControl() const { return m_tapControl; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::Label> m_filterTitle;
    std::shared_ptr<platform::ImageView> m_filterCheckBoxImg;
    std::shared_ptr<platform::View> m_highlightView;
    std::shared_ptr<platform::Button> m_tapControl;
    std::string m_type;
    std::weak_ptr<HVMessageFilterCellDelegate> m_delegate;
};
