#pragma once
// One facet value as a check-box tile in an open facet row: the value's name beside a check box.
// A tap flips the value's stored selection at once (so whoever hears of the tap can read it) and
// tells the delegate, the row. The content is the nib "HVFilterOptionsView"; its background's size
// is the tile's size, from which the row computes its grid.
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class FilterItem;

class HVFilterOptionsViewDelegate {
public:
    virtual ~HVFilterOptionsViewDelegate() = default;
    // A tap checked the value.
    virtual void filterSelected(const std::string& filterId, const std::string& filterName) = 0;
    // A tap unchecked the value.
    virtual void filterUnselected(const std::string& filterId, const std::string& filterName) = 0;
};

class HVFilterOptionsView : public platform::View {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVFilterOptionsView";
    static constexpr const char* kCheckBoxImage = "filter_checkbox_off";
    static constexpr const char* kCheckedBoxImage = "filter_checkbox_on";

    // The template tile, without a value (its size is the grid's tile size). Only the frame's
    // origin counts; the size is the nib's.
    static std::shared_ptr<HVFilterOptionsView> initWithFrame(const platform::Rect& frame);
    // A tile showing the value, checked when its stored selection is on.
    static std::shared_ptr<HVFilterOptionsView> initWithFrame(const platform::Rect& frame,
                                                              std::shared_ptr<FilterItem> filterItem);
    HVFilterOptionsView(Private, const platform::Rect& frame);
    std::string className() const override { return "HVFilterOptionsView"; }

    // The tap: flips the check, stores it and tells the delegate.
    void onSelectAction();

    const std::shared_ptr<FilterItem>& filterItem() const { return m_filterItem; }
    bool filterSelected() const { return m_filterSelected; }
    // The flag only: neither the check box nor the stored selection changes.
    void setFilterSelected(bool selected) { m_filterSelected = selected; }
    std::shared_ptr<HVFilterOptionsViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVFilterOptionsViewDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // The nib's outlets.
    const std::shared_ptr<platform::View>& backgroundView() const { return m_backgroundView; }
    const std::shared_ptr<platform::Label>& sortTitleLabel() const { return m_sortTitleLabel; }
    const std::shared_ptr<platform::ImageView>& sortCheckBoxImageView() const {
        return m_sortCheckBoxImageView;
    }
    const std::shared_ptr<platform::Button>& sortButton() const { return m_sortButton; }

private:
    void wireButton();
    void showChecked(bool checked);

    std::shared_ptr<FilterItem> m_filterItem;
    bool m_filterSelected = false;
    std::weak_ptr<HVFilterOptionsViewDelegate> m_delegate;
    std::shared_ptr<platform::View> m_backgroundView;
    std::shared_ptr<platform::Label> m_sortTitleLabel;
    std::shared_ptr<platform::ImageView> m_sortCheckBoxImageView;
    std::shared_ptr<platform::Button> m_sortButton;
};
