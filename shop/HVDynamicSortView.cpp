/*
 * Builds a sort bar in code: a white strip with a 2-point red foot and three equal slots, each a
 * button under a label and an arrow that let touches through. wire hooks each slot's button to its
 * press, cancel and tap handlers through weak captures, and it needs a shared owner, so it runs
 * after construction; initWithFrame does both. A press paints a slot red with white text, and a
 * cancel restores it from its selected flag. A tap on slot two or three selects that slot and
 * clears the other two.
 */
#include "shop/HVDynamicSortView.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/SortByOption.h"
#include "core/service/TouchEventManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <cmath>

using platform::ControlEvents;
using platform::Rect;

namespace {

// The interface file: a white bar with a red line along its foot and three slots.
constexpr double kNibWidth = 320;
constexpr double kNibHeight = 40;
constexpr double kRedLine = 2;
constexpr double kArrowSide = 10;
constexpr double kArrowRight = 8;
constexpr double kFontSize = 12;
constexpr const char* kSlotTexts[] = {"Release Date", "Title", "Price"};

platform::Color red() {
    return HVWidgetColor::ui(HVUtils::RedColor());
}

struct SlotParts {
    std::shared_ptr<platform::View> view;
    std::shared_ptr<platform::Button> button;
    std::shared_ptr<platform::Label> label;
    std::shared_ptr<platform::ImageView> arrow;
};

SlotParts makeSlot(const Rect& frame, const char* text) {
    SlotParts slot;
    slot.view = std::make_shared<platform::View>(frame);
    // The button stops short of the red line, so a pressed slot never paints over it.
    slot.button = std::make_shared<platform::Button>(Rect(0, 0, frame.width(), frame.height() - kRedLine));
    slot.label = std::make_shared<platform::Label>(
        Rect(6, 0, frame.width() - 12 - kArrowSide - kArrowRight, frame.height() - kRedLine));
    slot.label->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, kFontSize));
    slot.label->setTextColor(red());
    slot.label->setTextAlignment(platform::TextAlignment::Center);
    slot.label->setAdjustsFontSizeToFitWidth(true);
    // Long titles shrink to 80 percent of 12 points before they are cut.
    slot.label->setMinimumScaleFactor(0.8);
    // The label and arrow ignore touches, so presses on them reach the button below.
    slot.label->setUserInteractionEnabled(false);
    slot.label->setText(text);
    // The arrow sits 8 points from the right edge, centered in the height above the red line: (40
    // - 2 - 10) / 2 = 14.
    slot.arrow = std::make_shared<platform::ImageView>(Rect(frame.width() - kArrowRight - kArrowSide,
                                                            (frame.height() - kRedLine - kArrowSide) / 2,
                                                            kArrowSide, kArrowSide));
    slot.arrow->setImage(platform::Image::imageNamed(HVDynamicSortView::kArrowDownImage));
    slot.arrow->setContentMode(platform::ContentMode::ScaleAspectFit);
    slot.arrow->setUserInteractionEnabled(false);
    slot.view->addSubview(slot.button);
    slot.view->addSubview(slot.label);
    slot.view->addSubview(slot.arrow);
    return slot;
}

} // namespace

std::shared_ptr<HVDynamicSortView> HVDynamicSortView::initWithFrame(const Rect& frame) {
    auto bar = std::make_shared<HVDynamicSortView>(Private(), frame);
    bar->wire();
    return bar;
}

HVDynamicSortView::HVDynamicSortView(Private, const Rect& frame)
    : View(Rect(0, 0, frame.width(), frame.height())) {
    // Contents are placed against the fixed 320×40 layout. The background takes the frame's size
    // only afterwards.
    m_backgroundView = std::make_shared<platform::View>(Rect(0, 0, kNibWidth, kNibHeight));
    m_backgroundView->setBackgroundColor(platform::Color::whiteColor());
    auto redLine = std::make_shared<platform::View>(Rect(0, kNibHeight - kRedLine, kNibWidth, kRedLine));
    redLine->setBackgroundColor(red());
    m_backgroundView->addSubview(redLine);
    // Kept weak, like every slot part, so these outlets keep nothing alive by themselves.
    m_redBackgroundView = redLine;
    for (std::size_t i = 0; i < 3; ++i) {
        // Slot edges are rounded thirds of 320 (0, 107, 213, 320), which gives widths of 107, 106
        // and 107.
        const double left = std::round(kNibWidth * static_cast<double>(i) / 3);
        const double right = std::round(kNibWidth * static_cast<double>(i + 1) / 3);
        SlotParts parts = makeSlot(Rect(left, 0, right - left, kNibHeight), kSlotTexts[i]);
        m_backgroundView->addSubview(parts.view);
        m_slots[i].view = parts.view;
        m_slots[i].button = parts.button;
        m_slots[i].label = parts.label;
        m_slots[i].arrow = parts.arrow;
    }
    setBackgroundColor(platform::Color::blueColor());
    m_backgroundView->setFrame(Rect(0, 0, frame.width(), frame.height()));
    addSubview(m_backgroundView);
}

HVDynamicSortView::~HVDynamicSortView() = default;

// Needs shared_from_this, so it can only run once a shared_ptr holds the bar; that is why the
// constructor doesn't call it.
void HVDynamicSortView::wire() {
    std::weak_ptr<HVDynamicSortView> weakSelf =
        std::static_pointer_cast<HVDynamicSortView>(shared_from_this());
    struct Handlers {
        void (HVDynamicSortView::*pressed)();
        void (HVDynamicSortView::*cancelled)();
        void (HVDynamicSortView::*tapped)();
    };
    // Row i holds slot i's handlers in press, cancel, tap order.
    constexpr Handlers handlers[] = {
        {&HVDynamicSortView::onFirstSortTouchHighlighted, &HVDynamicSortView::onFirstSortHighlightedCanceled,
         &HVDynamicSortView::onFirstSortTouchAction},
        {&HVDynamicSortView::onSecondSortTouchHighlighted,
         &HVDynamicSortView::onSecondSortHighlightedCanceled, &HVDynamicSortView::onSecondSortTouchAction},
        {&HVDynamicSortView::onThirdSortTouchHighlighted, &HVDynamicSortView::onThirdSortHighlightedCanceled,
         &HVDynamicSortView::onThirdSortTouchAction},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        auto button = m_slots[i].button.lock();
        // Each target captures the bar weakly and the member pointer by value, so a handler that
        // fires after the bar is gone does nothing.
        auto on = [&](ControlEvents events, void (HVDynamicSortView::*handler)()) {
            button->addTarget(
                this,
                [weakSelf, handler](platform::Control&) {
                    if (auto bar = weakSelf.lock())
                        ((*bar).*handler)();
                },
                events);
        };
        on(ControlEvents::TouchDown, handlers[i].pressed);
        // Ending outside, cancelling or dragging out all undo the press look; dragging back in
        // does not bring it back.
        on(ControlEvents::TouchUpOutside | ControlEvents::TouchCancel | ControlEvents::TouchDragExit,
           handlers[i].cancelled);
        on(ControlEvents::TouchUpInside, handlers[i].tapped);
    }
}

void HVDynamicSortView::loadSortByOptions(const std::vector<std::shared_ptr<SortByOption>>&) {}

// The slot index must be 0 to 2, since it indexes m_slots unchecked. Any part that is already gone
// is skipped.
void HVDynamicSortView::showPressed(std::size_t slot) {
    if (auto button = m_slots[slot].button.lock())
        button->setBackgroundColor(red());
    if (auto label = m_slots[slot].label.lock())
        label->setTextColor(platform::Color::whiteColor());
}

void HVDynamicSortView::showReleased(std::size_t slot) {
    // Selected slots stay red with white text after release; the others go clear with red text.
    const bool active = m_slots[slot].selected;
    if (auto button = m_slots[slot].button.lock())
        button->setBackgroundColor(active ? red() : platform::Color::clearColor());
    if (auto label = m_slots[slot].label.lock())
        label->setTextColor(active ? platform::Color::whiteColor() : red());
}

// The chosen slot keeps its arrow and ascending flag. Every other slot is deselected, set to
// ascending and given the down arrow. Because the flags start false, a slot reads ascending only
// after some other slot has been chosen.
void HVDynamicSortView::choose(std::size_t chosen) {
    for (std::size_t i = 0; i < 3; ++i) {
        Slot& slot = m_slots[i];
        if (i == chosen) {
            slot.selected = true;
            showReleased(i);
            continue;
        }
        slot.selected = false;
        slot.ascending = true;
        showReleased(i);
        if (auto arrow = slot.arrow.lock())
            arrow->setImage(platform::Image::imageNamed(kArrowDownImage));
    }
}

// Each touch handler logs through TouchEventManager before it repaints.
void HVDynamicSortView::onFirstSortTouchHighlighted() {
    TouchEventManager::trackTouchEvent("-[HVDynamicSortView onFirstSortTouchHighlighted:]");
    showPressed(0);
}

void HVDynamicSortView::onSecondSortTouchHighlighted() {
    TouchEventManager::trackTouchEvent("-[HVDynamicSortView onSecondSortTouchHighlighted:]");
    showPressed(1);
}

void HVDynamicSortView::onThirdSortTouchHighlighted() {
    TouchEventManager::trackTouchEvent("-[HVDynamicSortView onThirdSortTouchHighlighted:]");
    showPressed(2);
}

void HVDynamicSortView::onFirstSortHighlightedCanceled() {
    TouchEventManager::trackTouchEvent("-[HVDynamicSortView onFirstSortHighlightedCanceled:]");
    showReleased(0);
}

void HVDynamicSortView::onSecondSortHighlightedCanceled() {
    TouchEventManager::trackTouchEvent("-[HVDynamicSortView onSecondSortHighlightedCanceled:]");
    showReleased(1);
}

void HVDynamicSortView::onThirdSortHighlightedCanceled() {
    TouchEventManager::trackTouchEvent("-[HVDynamicSortView onThirdSortHighlightedCanceled:]");
    showReleased(2);
}

// Press and cancel still repaint slot 0, but this tap changes nothing, so firstOptionSelected
// stays false.
void HVDynamicSortView::onFirstSortTouchAction() {}

void HVDynamicSortView::onSecondSortTouchAction() {
    TouchEventManager::trackTouchEvent("-[HVDynamicSortView onSecondSortTouchAction:]");
    choose(1);
}

void HVDynamicSortView::onThirdSortTouchAction() {
    TouchEventManager::trackTouchEvent("-[HVDynamicSortView onThirdSortTouchAction:]");
    choose(2);
}
