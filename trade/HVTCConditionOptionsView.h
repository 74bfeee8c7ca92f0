#pragma once
// One yes/no question of a device's condition grade on the trade estimate: the question's text beside
// a check mark (checked means the answer is yes). A tap anywhere on the row flips the answer, writes
// it into the question and tells the delegate, which moves the amounts.
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform
class TradeCenterQuestion;

class HVTCConditionOptionsViewDelegate {
public:
    virtual ~HVTCConditionOptionsViewDelegate() = default;
    // After the customer changed the question's answer (its currentState).
    virtual void questionChecked(const std::shared_ptr<TradeCenterQuestion>& question) = 0;
};

class HVTCConditionOptionsView : public platform::View {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVTCConditionOptionsView";
    static constexpr const char* kCheckImage = "checkbox_off";
    static constexpr const char* kCheckedImage = "checkbox_on";

    // At the nib's own size, at the origin.
    static std::shared_ptr<HVTCConditionOptionsView> init();
    static std::shared_ptr<HVTCConditionOptionsView> initWithFrame(const platform::Rect& frame);
    HVTCConditionOptionsView(Private, const platform::Rect* frame);
    std::string className() const override { return "HVTCConditionOptionsView"; }

    void loadQuestion(const std::shared_ptr<TradeCenterQuestion>& question);
    // The row's tap.
    void onSelectionAction();

    const std::shared_ptr<TradeCenterQuestion>& question() const { return m_question; }
    bool isSelected() const { return m_isSelected; }
    std::shared_ptr<HVTCConditionOptionsViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVTCConditionOptionsViewDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // Outlets.
    const std::shared_ptr<platform::View>& mainView() const { return m_mainView; }
    std::shared_ptr<platform::Label> questionLabel() const { return m_questionLabel.lock(); }
    std::shared_ptr<platform::ImageView> questionSelectedImageView() const {
        return m_questionSelectedImageView.lock();
    }
    std::shared_ptr<platform::Button> selectionButton() const { return m_selectionButton.lock(); }

private:
    std::shared_ptr<platform::View> m_mainView;
    std::weak_ptr<platform::Label> m_questionLabel;
    std::weak_ptr<platform::ImageView> m_questionSelectedImageView;
    std::weak_ptr<platform::Button> m_selectionButton;
    std::shared_ptr<TradeCenterQuestion> m_question;
    bool m_isSelected = false;
    std::weak_ptr<HVTCConditionOptionsViewDelegate> m_delegate;
};
