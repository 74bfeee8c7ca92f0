/*
 * Builds one checkable option of the condition questions in code: a 290 by 44 row with a mark
 * image, a two-line question label and a full-row button on top. initWithFrame wires the button to
 * onSelectionAction, and loadQuestion shows a question and its current state. Each tap flips the
 * state, mirrors it on the mark and the question, and tells the delegate.
 */
#include "trade/HVTCConditionOptionsView.h"

#include "shell/widgets/HVScreenAction.h"

#include "trade/HVTradeStyle.h"

#include "core/model/TradeCenterQuestion.h"
#include "core/service/TouchEventManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace style = tradestyle;

namespace {

constexpr double kRowWidth = 290;
constexpr double kRowHeight = 44;
constexpr double kMarkSide = 22;
constexpr double kTextX = 36;

// The views made by loadNib, handed to the constructor, which keeps them.
struct ConditionOptionsNib {
    std::shared_ptr<platform::View> root;
    std::shared_ptr<platform::Label> label;
    std::shared_ptr<platform::ImageView> mark;
    std::shared_ptr<platform::Button> button;
};

ConditionOptionsNib loadNib() {
    ConditionOptionsNib nib;
    nib.root = std::make_shared<platform::View>(platform::Rect(0, 0, kRowWidth, kRowHeight));
    nib.root->setBackgroundColor(platform::Color::clearColor());
    // The mark is centred vertically, (44 - 22) / 2 = 11 from the top, and sits 4 points from the
    // left.
    nib.mark = std::make_shared<platform::ImageView>(
        platform::Rect(4, (kRowHeight - kMarkSide) / 2, kMarkSide, kMarkSide));
    nib.mark->setImage(platform::Image::imageNamed(HVTCConditionOptionsView::kCheckImage));
    // The plain image shows unchecked and the highlighted one shows checked; setHighlighted
    // switches between them.
    nib.mark->setHighlightedImage(platform::Image::imageNamed(HVTCConditionOptionsView::kCheckedImage));
    nib.mark->setContentMode(platform::ContentMode::ScaleAspectFit);
    nib.label = style::makeLabel("", style::kBook, 14, style::darkGrey(), 2);
    nib.label->setFrame({{kTextX, 2}, {kRowWidth - kTextX - 4, kRowHeight - 4}});
    // The button is added last, so it lies over the mark and label and takes taps anywhere on the
    // row.
    nib.button = std::make_shared<platform::Button>(platform::Rect(0, 0, kRowWidth, kRowHeight));
    nib.root->addSubview(nib.mark);
    nib.root->addSubview(nib.label);
    nib.root->addSubview(nib.button);
    return nib;
}

} // namespace

// The frame is the row's own 290 by 44 size.
std::shared_ptr<HVTCConditionOptionsView> HVTCConditionOptionsView::init() {
    return initWithFrame({0, 0, kRowWidth, kRowHeight});
}

std::shared_ptr<HVTCConditionOptionsView>
HVTCConditionOptionsView::initWithFrame(const platform::Rect& frame) {
    auto view = std::make_shared<HVTCConditionOptionsView>(Private(), &frame);
    if (auto button = view->selectionButton()) {
        std::weak_ptr<HVTCConditionOptionsView> weak = view;
        button->addTarget(view.get(),
                          HVScreenAction::calling(weak.lock(), &HVTCConditionOptionsView::onSelectionAction),
                          platform::ControlEvents::TouchUpInside);
    }
    return view;
}

HVTCConditionOptionsView::HVTCConditionOptionsView(Private, const platform::Rect* frame) {
    ConditionOptionsNib nib = loadNib();
    m_mainView = nib.root;
    m_questionLabel = nib.label;
    m_questionSelectedImageView = nib.mark;
    m_selectionButton = nib.button;
    // A null frame falls back to the root's frame; the root is then added at its own origin.
    setFrame(frame ? *frame : nib.root->frame());
    addSubview(m_mainView);
}

void HVTCConditionOptionsView::loadQuestion(const std::shared_ptr<TradeCenterQuestion>& question) {
    m_question = question;
    if (auto label = questionLabel())
        label->setText(question ? question->question() : "");
    // A null question counts as unchecked.
    m_isSelected = question && question->currentState();
    if (auto mark = questionSelectedImageView())
        mark->setHighlighted(m_isSelected);
}

void HVTCConditionOptionsView::onSelectionAction() {
    TouchEventManager::trackTouchEvent("-[HVTCConditionOptionsView onSelectionAction:]");
    m_isSelected = !m_isSelected;
    if (auto mark = questionSelectedImageView())
        mark->setHighlighted(m_isSelected);
    // The local state flips even with no question loaded; the question and the delegate are
    // updated only when one is loaded.
    if (m_question)
        m_question->setCurrentState(m_isSelected);
    if (auto listener = delegate(); listener && m_question)
        listener->questionChecked(m_question);
}
