/*
 * Builds the trade instructions screen in code: a scroll view holding a heading and six steps.
 * Each step is a red round badge with its number beside a wrapped text label. viewDidLoad creates
 * the views once. viewDidLayoutSubviews sizes them for the current width, stacks the steps top to
 * bottom with measured heights, and sets the scroll content size to the final offset.
 */
#include "trade/HVTradeCenterInstructionsVC_iphone.h"

#include "trade/HVTradeStyle.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace style = tradestyle;

namespace {

// The table is sized by kStepCount, so the count and the texts must change together. The embedded
// newlines are fixed line breaks inside each label.
constexpr const char* kSteps[HVTradeCenterInstructionsVC_iphone::kStepCount] = {
    "Take your Saved Trade Summary to a Vantorra store before it expires.",
    "Make sure to bring all of the items you want to\ntrade with you to the store.",
    "Bring any cords, power chargers and related\naccessories for products you are trading.",
    "Remove any SIM cards, memory cards or\nother items not originally part of the product.",
    "Delete any sensitive or personal images,\nstored data, and/or cached data.",
    "Charge any device(s) you are bringing in\nfor trade.",
};

constexpr double kMargin = 15;
constexpr double kBadgeSize = 24;
constexpr double kStepGap = 18;
constexpr double kFontSize = 12;

} // namespace

std::shared_ptr<HVTradeCenterInstructionsVC_iphone> HVTradeCenterInstructionsVC_iphone::create() {
    // The screen is built without a storyboard scene; create is where it gets its bottom-bar
    // setting.
    auto screen = std::make_shared<HVTradeCenterInstructionsVC_iphone>();
    // The tab bar stays hidden for as long as the page is on the stack.
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

void HVTradeCenterInstructionsVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("TRADE INTRUCTIONS");
    view()->setBackgroundColor(platform::Color::whiteColor());
    m_scrollView = std::make_shared<platform::ScrollView>();
    // The list bounces vertically even when all six steps fit on screen.
    m_scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(m_scrollView);
    m_heading = style::makeLabel("Before you visit the store", style::kCondensedBold, 22, style::red());
    m_scrollView->addSubview(m_heading);
    for (std::size_t i = 0; i < kStepCount; ++i) {
        m_badges[i] = std::make_shared<platform::View>();
        m_badges[i]->setBackgroundColor(style::red());
        // A corner radius of half the side makes the badge a circle: 24 points wide with a radius
        // of 12.
        m_badges[i]->layer().setCornerRadius(kBadgeSize / 2);
        // Steps are numbered from 1: index 0 shows "1" and index 5 shows "6".
        m_numbers[i] =
            style::makeLabel(std::to_string(i + 1), style::kBold, 15, platform::Color::whiteColor());
        m_numbers[i]->setTextAlignment(platform::TextAlignment::Center);
        m_badges[i]->addSubview(m_numbers[i]);
        m_scrollView->addSubview(m_badges[i]);
        m_labels[i] = style::makeLabel("", style::kBook, kFontSize, style::darkGrey(), 0);
        m_scrollView->addSubview(m_labels[i]);
    }
    for (std::size_t i = 0; i < kStepCount; ++i)
        m_labels[i]->setText(kSteps[i]);
}

void HVTradeCenterInstructionsVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    m_scrollView->setFrame(bounds);
    // The heading sits at y 20 and is 28 high, with the side margins on both edges.
    m_heading->setFrame({{kMargin, 20}, {width - 2 * kMargin, 28}});
    // The first step starts 20 points below the heading: 20 + 28 + 20 = 68.
    double y = 20 + 28 + 20;
    // Text starts to the right of the badge with an 8-point gap: 15 + 24 + 8 = 47. On a 320-wide
    // view the text is 320 - 47 - 15 = 258 wide.
    const double textX = kMargin + kBadgeSize + 8;
    const double textWidth = std::max(0.0, width - textX - kMargin);
    for (std::size_t i = 0; i < kStepCount; ++i) {
        m_badges[i]->setFrame({{kMargin, y}, {kBadgeSize, kBadgeSize}});
        m_numbers[i]->setFrame({{0, 0}, {kBadgeSize, kBadgeSize}});
        // A step is at least as tall as its badge. Example: text measuring 15 high gives 24, so y
        // advances by 24 + 18 = 42.
        const double height = std::max(
            kBadgeSize, style::textHeight(m_labels[i]->text(), style::kBook, kFontSize, textWidth, true) + 1);
        m_labels[i]->setFrame({{textX, y}, {textWidth, height}});
        y += height + kStepGap;
    }
    // The content height is the final y, which includes the gap after the last step; the scroll
    // view can then reach every step.
    m_scrollView->setContentSize({width, y});
}
