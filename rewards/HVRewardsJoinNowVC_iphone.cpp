/*
 * Builds the join-now page inside a vertically bouncing scroll view: a heading, two numbered steps
 * (each a red round badge, a bold title and grey body text) and a red find-a-store button.
 * viewDidLoad creates every view and keeps the second step's body label aside. viewWillAppear
 * writes the activation text into that label, because it is built from the programme's web
 * address. viewDidLayoutSubviews then stacks everything from the top, measuring each wrapping
 * label at the available width, and sets the scroll content size to the total height.
 */
#include "rewards/HVRewardsJoinNowVC_iphone.h"

#include "core/service/TouchEventManager.h"
#include "rewards/HVRewardsFindAStore.h"
#include "rewards/HVRewardsStyle.h"
#include "rewards/HVRewardsWebPages.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace style = rewardsstyle;

namespace {

// Gap kept on the left and right of every row, and the left edge of the badges.
constexpr double kMargin = 16;

// Static text for one step; number is drawn white inside the badge.
struct StepText {
    const char* number;
    const char* title;
    const char* text;
};

// Indexed by the same i as m_steps in viewDidLoad, so it needs at least as many entries as m_steps
// has (two). The second body is empty here because viewWillAppear fills it.
constexpr StepText kSteps[] = {
    {"1", "JOIN IN ANY STORE",
     "Ask at the register to join Lumora Rewards. Basic membership is free; Pro comes with extra "
     "benefits for a yearly fee. You leave with your member card."},
    {"2", "ACTIVATE YOUR MEMBERSHIP ONLINE", ""},
};

// Height of the label's current text wrapped at width; the 10000 height bound lets any realistic
// text fit unclipped.
double textHeight(const platform::Label& label, double width) {
    return platform::TextLayout::measure(label.text(), label.font(), {width, 10000}).height;
}

} // namespace

std::shared_ptr<HVRewardsJoinNowVC_iphone> HVRewardsJoinNowVC_iphone::create() {
    return std::make_shared<HVRewardsJoinNowVC_iphone>();
}

void HVRewardsJoinNowVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("REWARDS");
    view()->setBackgroundColor(style::offWhite());
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(m_scrollView);

    m_headingLabel =
        style::makeLabel("HOW TO JOIN LUMORA REWARDS", style::kCondensedBold, 22, style::darkGrey());
    m_headingLabel->setNumberOfLines(0);
    m_scrollView->addSubview(m_headingLabel);

    // The loop bound comes from m_steps, and kSteps is read with the same index.
    for (std::size_t i = 0; i < std::size(m_steps); ++i) {
        Step& step = m_steps[i];
        step.badge = std::make_shared<platform::View>();
        step.badge->setBackgroundColor(style::red());
        // Half of the 30-point badge side, so the badge is drawn as a circle.
        step.badge->layer().setCornerRadius(15);
        auto number =
            style::makeLabel(kSteps[i].number, style::kCondensedBold, 17, platform::Color::whiteColor());
        number->setTextAlignment(platform::TextAlignment::Center);
        // The number label covers the whole badge, so centred text sits in the middle of the
        // circle.
        number->setFrame({{0, 0}, {30, 30}});
        step.badge->addSubview(number);
        m_scrollView->addSubview(step.badge);
        step.title = style::makeLabel(kSteps[i].title, style::kBold, 15, style::darkGrey());
        step.title->setNumberOfLines(0);
        m_scrollView->addSubview(step.title);
        step.text = style::makeLabel(kSteps[i].text, style::kBook, 14, style::grey());
        step.text->setNumberOfLines(0);
        m_scrollView->addSubview(step.text);
    }
    // The second step's text is the activation text, set on each appearance.
    m_activateYourMembershipOnlineSubTextLabel = m_steps[1].text;

    m_findAStoreButton = style::makeRedButton("FIND A STORE");
    // The handler holds only a weak pointer, so the button does not keep the controller alive;
    // after the controller is gone, lock fails and the tap does nothing.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    m_findAStoreButton->addTarget(
        this,
        [weak](platform::Control&) {
            if (auto self = std::static_pointer_cast<HVRewardsJoinNowVC_iphone>(weak.lock()))
                self->onFindAStoreAction();
        },
        platform::ControlEvents::TouchUpInside);
    m_scrollView->addSubview(m_findAStoreButton);
}

void HVRewardsJoinNowVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Needs viewDidLoad to have run first, since the label pointer is only set there.
    m_activateYourMembershipOnlineSubTextLabel->setText(
        std::string("Once you have enrolled, use this app or go to\n") +
        HVRewardsWebPages::kProgrammeAddress + " to activate your membership and start earning benefits.");
    // The new text can change the body's height, so the stack is laid out again.
    view()->setNeedsLayout();
}

void HVRewardsJoinNowVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    m_scrollView->setFrame(bounds);
    // For a 375-point width: inner is 343, textX is 58 (margin, badge 30, gap 12) and textWidth is
    // 301.
    double y = 24;
    const double inner = width - 2 * kMargin;
    m_headingLabel->setFrame({{kMargin, y}, {inner, textHeight(*m_headingLabel, inner)}});
    y += m_headingLabel->frame().height() + 20;
    const double textX = kMargin + 30 + 12;
    const double textWidth = width - textX - kMargin;
    for (Step& step : m_steps) {
        step.badge->setFrame({{kMargin, y}, {30, 30}});
        const double titleHeight = textHeight(*step.title, textWidth);
        step.title->setFrame({{textX, y + 6}, {textWidth, titleHeight}});
        const double bodyHeight = textHeight(*step.text, textWidth);
        step.text->setFrame({{textX, y + 6 + titleHeight + 6}, {textWidth, bodyHeight}});
        // Each step advances by at least 36 points even with empty texts, more than the 30-point
        // badge, so badges never overlap.
        y += 6 + titleHeight + 6 + bodyHeight + 24;
    }
    m_findAStoreButton->setFrame({{kMargin, y}, {inner, 44}});
    y += 44 + 24;
    // The content height ends 24 points below the button, so the button can always be scrolled
    // fully into view.
    m_scrollView->setContentSize({width, y});
}

void HVRewardsJoinNowVC_iphone::onFindAStoreAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsJoinNowVC_iphone onFindAStoreAction:]");
    // The store finder is opened through the rewards navigation helper, with this controller as
    // the starting screen.
    rewardsnavigation::findAStore(*this);
}
