/*
 * Builds a 145 x 40 radio-option row in code: a mark that switches between its normal and
 * highlighted image, a two-line shrinking label, and a full-row button added last so it lies above
 * both. initWithFrame creates the row through a private-key constructor, then wires the button to
 * onSelectionAction through a weak pointer. The row keeps its own selection flag.
 * onSelectionAction sets the flag and tells the delegate, while unselectOption clears it silently.
 */
#include "shell/widgets/HVRadioOpitionView.h"

#include "shell/widgets/HVWidgetColor.h"
#include "shell/widgets/SolidoBookLabel.h"

#include "core/service/TouchEventManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr double kRowWidth = 145;
constexpr double kRowHeight = 40;
constexpr double kMarkSide = 20;

struct RadioOptionNib {
    std::shared_ptr<platform::View> backgroundView;
    std::shared_ptr<platform::ImageView> mark;
    std::shared_ptr<platform::Label> label;
    std::shared_ptr<platform::Button> button;
};

RadioOptionNib loadNib() {
    RadioOptionNib nib;
    nib.backgroundView = std::make_shared<platform::View>(platform::Rect(0, 0, kRowWidth, kRowHeight));
    nib.mark = std::make_shared<platform::ImageView>(
        platform::Rect(6, (kRowHeight - kMarkSide) / 2, kMarkSide, kMarkSide));
    nib.mark->setImage(platform::Image::imageNamed(HVRadioOpitionView::kMarkImage));
    nib.mark->setHighlightedImage(platform::Image::imageNamed(HVRadioOpitionView::kChosenMarkImage));
    nib.mark->setContentMode(platform::ContentMode::ScaleAspectFit);
    // The label starts at x 32, past the mark's 6 + 20 points, and is 145 - 36 = 109 points wide.
    auto label = std::make_shared<SolidoBookLabel>(platform::Rect(32, 0, kRowWidth - 36, kRowHeight), 13);
    label->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    label->setNumberOfLines(2);
    label->setAdjustsFontSizeToFitWidth(true);
    // Text that does not fit may shrink to three quarters of 13 points, about 9.75.
    label->setMinimumScaleFactor(0.75);
    nib.label = label;
    nib.button = std::make_shared<platform::Button>(platform::Rect(0, 0, kRowWidth, kRowHeight));
    nib.backgroundView->addSubview(nib.mark);
    nib.backgroundView->addSubview(nib.label);
    nib.backgroundView->addSubview(nib.button);
    return nib;
}

} // namespace

std::shared_ptr<HVRadioOpitionView> HVRadioOpitionView::initWithFrame(const platform::Rect& frame,
                                                                      const std::string& optionName) {
    // Only the class can make a Private, so code outside it creates rows through initWithFrame,
    // which also wires the button.
    auto view = std::make_shared<HVRadioOpitionView>(Private(), frame, optionName);
    if (auto button = view->selectionButton()) {
        // The action captures the row weakly and does nothing once the row is gone.
        std::weak_ptr<HVRadioOpitionView> weakView = view;
        button->addTarget(
            view.get(),
            [weakView](platform::Control&) {
                if (auto strong = weakView.lock())
                    strong->onSelectionAction();
            },
            platform::ControlEvents::TouchUpInside);
    }
    return view;
}

HVRadioOpitionView::HVRadioOpitionView(Private, const platform::Rect& frame, const std::string& optionName)
    : View(frame) {
    RadioOptionNib nib = loadNib();
    m_backgroundView = nib.backgroundView;
    m_radioButtonImageView = nib.mark;
    m_optionLabel = nib.label;
    m_selectionButton = nib.button;
    setClipsToBounds(true);
    setFrame(platform::Rect(frame.origin, m_backgroundView->frame().size));
    addSubview(m_backgroundView);
    m_optionName = optionName;
    nib.label->setText(optionName);
}

void HVRadioOpitionView::onSelectionAction() {
    TouchEventManager::trackTouchEvent("-[HVRadioOpitionView onSelectionAction:]");
    // A tap on an already selected row is still tracked above, but it neither relights the mark
    // nor notifies the delegate again.
    if (m_optionSelected)
        return;
    m_optionSelected = true;
    if (auto mark = radioButtonImageView())
        mark->setHighlighted(true);
    // The delegate is held weakly; with none set, the row is still selected and lit.
    if (auto listener = delegate())
        listener->optionSelected(m_optionName);
}

void HVRadioOpitionView::unselectOption() {
    // Unlike setOptionSelected, which only changes the flag, this also turns off the mark's
    // highlight.
    m_optionSelected = false;
    if (auto mark = radioButtonImageView())
        mark->setHighlighted(false);
}
