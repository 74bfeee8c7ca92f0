/*
 * Shows a fixed help page about the PIN: two titles, three paragraphs and a call button.
 * viewDidLoad builds the views once. viewWillAppear colours the phone text in the first paragraph
 * red and stores each paragraph's measured height in its constraint. viewDidLayoutSubviews then
 * calls layoutPage, which stacks the views from those constants and sets the scroll height. The
 * call button shows an alert, with this page as its delegate, and a Yes answer opens a tel URL for
 * kPhoneDigits.
 */
#include "rewards/HVRewardsPINVC_iphone.h"

#include "core/util/HVUtils.h"
#include "rewards/HVRewardsStyle.h"

#include "platform/services/URLOpener.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <algorithm>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = rewardsstyle;

namespace {

constexpr double kMargin = 20;

// Only the first occurrence is coloured; if the part is not found, the text is left unchanged.
void colourFirst(platform::AttributedString& text, const std::string& part, const platform::Color& colour) {
    const auto found = text.string().find(part);
    if (found != std::string::npos)
        text.setColor(colour, {found, part.size()});
}

} // namespace

std::shared_ptr<HVRewardsPINVC_iphone> HVRewardsPINVC_iphone::create() {
    return std::make_shared<HVRewardsPINVC_iphone>();
}

HVRewardsPINVC_iphone::HVRewardsPINVC_iphone() = default;
HVRewardsPINVC_iphone::~HVRewardsPINVC_iphone() = default;

void HVRewardsPINVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("I DON'T HAVE A PIN");
    buildViews();
}

void HVRewardsPINVC_iphone::buildViews() {
    view()->setBackgroundColor(style::offWhite());
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    // layoutPage subtracts this constant from the view height. It starts at 0, so the scroll view
    // fills the view.
    m_scrollViewBottomConstraint = std::make_shared<LayoutConstraint>(m_scrollView, LayoutAttribute::Bottom,
                                                                      0, "scrollViewBottomConstraint");
    view()->addSubview(m_scrollView);
    m_contentView = std::make_shared<platform::View>();
    m_scrollView->addSubview(m_contentView);

    const auto title = [this](const char* text) {
        auto label = style::makeLabel(text, style::kCondensedBold, 20, style::darkGrey());
        m_contentView->addSubview(label);
        return label;
    };
    // Each paragraph gets a height constraint starting at 20, which viewWillAppear replaces with
    // the measured height.
    const auto paragraph = [this](const char* text, std::shared_ptr<LayoutConstraint>& height,
                                  const char* name) {
        auto label = style::makeLabel(text, style::kBook, 15, style::darkGrey());
        label->setNumberOfLines(0);
        label->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
        // This assumes a 320-point width (320 − 40 = 280) until layoutPage uses the real width.
        label->setFrame({{kMargin, 0}, {320 - 2 * kMargin, 20}});
        height = std::make_shared<LayoutConstraint>(label, LayoutAttribute::Height, 20, name);
        m_contentView->addSubview(label);
        return label;
    };
    m_firstTitleLabel = title("WHERE IS MY PIN?");
    m_firstParagraphLabel = paragraph(kFirstParagraph, m_firstParagraphLabelHeightConstraint,
                                      "firstParagraphLabelHeightConstraint");
    m_secondTitleLabel = title("WHAT IS TRADE CREDIT?");
    m_secondParagraphLabel =
        paragraph(kSecondParagraph, m_secondParagraphLabelConstraint, "secondParagraphLabelConstraint");
    m_thirdParagraphLabel = paragraph(kThirdParagraph, m_thirdParagraphLabelHeightConstraint,
                                      "thirdParagraphLabelHeightConstraint");

    m_callButton = style::makeRedButton("CALL CUSTOMER SERVICE");
    // The closure holds a weak pointer so the button does not keep the page alive; after the page
    // is gone, a tap does nothing.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    m_callButton->addTarget(
        this,
        [weak](platform::Control&) {
            if (auto self = std::static_pointer_cast<HVRewardsPINVC_iphone>(weak.lock()))
                self->onCallAction();
        },
        platform::ControlEvents::TouchUpInside);
    m_contentView->addSubview(m_callButton);
}

void HVRewardsPINVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Laying out first gives the paragraphs the page's width before fittedHeight measures them.
    // The second layout places them with the new heights.
    layoutViewIfNeeded();
    platform::AttributedString first(m_firstParagraphLabel->text(), m_firstParagraphLabel->font(),
                                     m_firstParagraphLabel->textColor());
    // Both forms of the number are coloured, each only where it first appears.
    colourFirst(first, kPhoneLetters, style::red());
    colourFirst(first, kPhoneDigits, style::red());
    m_firstParagraphLabel->setAttributedText(first);
    for (const auto& [label, height] :
         {std::pair{m_firstParagraphLabel, m_firstParagraphLabelHeightConstraint},
          std::pair{m_secondParagraphLabel, m_secondParagraphLabelConstraint},
          std::pair{m_thirdParagraphLabel, m_thirdParagraphLabelHeightConstraint}})
        height->setConstant(style::fittedHeight(*label, nullptr, 2));
    layoutViewIfNeeded();
}

void HVRewardsPINVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutPage();
}

void HVRewardsPINVC_iphone::layoutPage() {
    // The guard is needed because layout can happen before buildViews has created the views.
    if (!m_contentView)
        return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    const double inner = width - 2 * kMargin;
    // The height is clamped at 0 so a large bottom constant cannot give a negative frame.
    m_scrollView->setFrame(
        {{0, 0}, {width, std::max(0.0, bounds.height() - m_scrollViewBottomConstraint->constant())}});
    double y = 22;
    m_firstTitleLabel->setFrame({{kMargin, y}, {inner, 24}});
    y += 32;
    m_firstParagraphLabel->setFrame(
        {{kMargin, y}, {inner, m_firstParagraphLabelHeightConstraint->constant()}});
    y += m_firstParagraphLabelHeightConstraint->constant() + 22;
    m_secondTitleLabel->setFrame({{kMargin, y}, {inner, 24}});
    y += 32;
    m_secondParagraphLabel->setFrame({{kMargin, y}, {inner, m_secondParagraphLabelConstraint->constant()}});
    y += m_secondParagraphLabelConstraint->constant() + 12;
    m_thirdParagraphLabel->setFrame(
        {{kMargin, y}, {inner, m_thirdParagraphLabelHeightConstraint->constant()}});
    y += m_thirdParagraphLabelHeightConstraint->constant() + 26;
    m_callButton->setFrame({{kMargin, y}, {inner, 44}});
    y += 44 + 24;
    m_contentView->setFrame({{0, 0}, {width, y}});
    m_scrollView->setContentSize({width, y});
}

void HVRewardsPINVC_iphone::onCallAction() {
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // "No" is the cancel button at index 0 and "Yes" is index 1, which
    // alertViewDidDismissWithButtonIndex relies on.
    platform::AlertView::create("Call Customer Service?", kPhoneDigits,
                                std::static_pointer_cast<HVRewardsPINVC_iphone>(weak.lock()),
                                std::string("No"), {"Yes"})
        ->show();
}

void HVRewardsPINVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView&, int buttonIndex) {
    // Any index above the cancel button dials, so adding more buttons would make each of them dial
    // too.
    if (buttonIndex > 0)
        platform::URLOpener::shared().openURL(std::string("tel://") + kPhoneDigits);
}
