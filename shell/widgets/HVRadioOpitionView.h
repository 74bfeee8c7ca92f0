#pragma once
// One row of a single-choice list: a radio mark and the option's name. A tap on an unselected row
// selects it, lights its mark and tells the delegate the name; a tap on the selected row does nothing.
// The row does not unselect its siblings: the delegate does, with unselectOption.
// The content is the nib "HVRadioOpitionView" (a 145 x 40 row).
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

class HVRadioOpitionViewDelegate {
public:
    virtual ~HVRadioOpitionViewDelegate() = default;
    virtual void optionSelected(const std::string& optionName) = 0;
};

class HVRadioOpitionView : public platform::View {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVRadioOpitionView";
    static constexpr const char* kMarkImage = "radio_option_off";
    static constexpr const char* kChosenMarkImage = "radio_option_on";

    // initWithFrame:OptionName: only the frame's origin counts; the size is the nib's.
    static std::shared_ptr<HVRadioOpitionView> initWithFrame(const platform::Rect& frame,
                                                             const std::string& optionName);
    HVRadioOpitionView(Private, const platform::Rect& frame, const std::string& optionName);
    std::string className() const override { return "HVRadioOpitionView"; }

    void onSelectionAction();
    // Clears the choice and the mark's light without telling the delegate.
    void unselectOption();

    bool optionSelected() const { return m_optionSelected; }
    void setOptionSelected(bool selected) { m_optionSelected = selected; }
    const std::string& optionName() const { return m_optionName; }
    void setOptionName(std::string name) { m_optionName = std::move(name); }
    std::shared_ptr<HVRadioOpitionViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVRadioOpitionViewDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<platform::View>& backgroundView() const { return m_backgroundView; }
    std::shared_ptr<platform::ImageView> radioButtonImageView() const {
        return m_radioButtonImageView.lock();
    }
    std::shared_ptr<platform::Label> optionLabel() const { return m_optionLabel.lock(); }
    std::shared_ptr<platform::Button> selectionButton() const { return m_selectionButton.lock(); }

private:
    bool m_optionSelected = false;
    std::string m_optionName;
    std::shared_ptr<platform::View> m_backgroundView;
    std::weak_ptr<platform::ImageView> m_radioButtonImageView;
    std::weak_ptr<platform::Label> m_optionLabel;
    std::weak_ptr<platform::Button> m_selectionButton;
    std::weak_ptr<HVRadioOpitionViewDelegate> m_delegate;
};
