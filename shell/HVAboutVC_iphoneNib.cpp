/*
 * Builds the about screen's view tree in code and registers it as the nib "HVAboutVC~iphone",
 * filling the outlets struct while building. A SectionStack fills the view; it holds the band, the
 * labels and the hidden button at fixed positions, followed by the three sections. Each section is
 * a clipped view whose height constraint the screen changes. SectionStack's layout then puts every
 * later section right under the one before, so the stack is decided only by the privacy section's
 * top constraint and the three heights. The frames set here match the all-closed layout before the
 * first layout pass.
 */
#include "shell/HVAboutVC_iphoneNib.h"

#include "core/util/HVUtils.h"
#include "shell/HVNibLayout.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVControl.h"
#include "shell/widgets/SolidoBoldLabel.h"
#include "shell/widgets/SolidoBookLabel.h"
#include "shell/widgets/SolidoCondensedBoldLabel.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"

#include <vector>

using HVNibLayout::addChevron;
using HVNibLayout::addHairline;
using HVNibLayout::ink;
using HVNibLayout::pinned;
using HVNibLayout::quietInk;
using HVNibLayout::spanning;
using platform::LayoutAttribute;
using platform::LayoutConstraint;

namespace {

// Every frame below is drawn for this width, and all sections and rows stretch across it.
constexpr double kWidth = 320;
// The nib is drawn for the space under the navigation bar.
constexpr double kBarsHeight = 64;
// Left and right margin of the header titles and the sign; feedback rows indent their labels 10
// points further.
constexpr double kInset = 15;
// Height of the dark band at the top; the title label starts 10 points below it, at 96.
constexpr double kBandHeight = 86;
constexpr double kSignSize = 20;

// The area the sections share: each section keeps its own height, and every section after the first
// sits right under the one before it, so opening one moves the others down.
class SectionStack : public platform::View {
public:
    using platform::View::View;
    std::string className() const override { return "HVAboutMainView"; }
    // Order matters: the first entry keeps its own frame and each later one follows it. Entries
    // are held weakly, so a section that is gone is skipped.
    void setSections(std::vector<std::weak_ptr<platform::View>> sections) {
        m_sections = std::move(sections);
    }

    // The base layout runs first so the constraints place each section and give it its height;
    // only the later sections' y is then replaced. With all sections closed, privacy at 164 with
    // height 48 ends at 212, so terms goes to 212 and feedback to 260; opening terms to 300 moves
    // feedback to 512.
    void layoutSubviews() override {
        platform::View::layoutSubviews();
        std::shared_ptr<platform::View> previous;
        for (const auto& weak : m_sections) {
            auto section = weak.lock();
            // An expired section never becomes previous, so the next live section follows the last
            // live one.
            if (!section)
                continue;
            if (previous) {
                platform::Rect frame = section->frame();
                frame.origin.y = previous->frame().maxY();
                section->setFrame(frame);
            }
            previous = section;
        }
    }

private:
    std::vector<std::weak_ptr<platform::View>> m_sections;
};

// A section: clipped to its height constraint, stretched across the main area.
std::shared_ptr<platform::View> sectionView(std::shared_ptr<LayoutConstraint>& height) {
    // Starts at the header height, which is the closed size, and clips, so a closed section shows
    // only its header while the web view or rows below it stay hidden.
    auto section =
        std::make_shared<platform::View>(platform::Rect(0, 0, kWidth, HVAboutVC_iphoneNib::kHeaderHeight));
    section->setBackgroundColor(platform::Color::whiteColor());
    section->setClipsToBounds(true);
    LayoutConstraint::make(section, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(section, LayoutAttribute::Trailing, 0);
    // Handed back through the parameter: this is the constraint the screen changes to open or
    // close the section.
    height = LayoutConstraint::make(section, LayoutAttribute::Height, HVAboutVC_iphoneNib::kHeaderHeight);
    return section;
}

// A section's header: its title, and the container of its plus/minus sign at the right.
std::shared_ptr<HVControl> sectionHeader(const std::string& title,
                                         std::shared_ptr<platform::View>& signContainer) {
    auto header = spanning(std::make_shared<HVControl>(), 0, 0, HVAboutVC_iphoneNib::kHeaderHeight, kWidth);
    header->setBackgroundColor(platform::Color::whiteColor());
    signContainer = std::make_shared<platform::View>();
    LayoutConstraint::make(signContainer, LayoutAttribute::Trailing, kInset);
    LayoutConstraint::make(signContainer, LayoutAttribute::CenterY, 0);
    LayoutConstraint::make(signContainer, LayoutAttribute::Width, kSignSize);
    LayoutConstraint::make(signContainer, LayoutAttribute::Height, kSignSize);
    // With these numbers the sign sits at x = 320 − 15 − 20 = 285 and, in a 48-point header, at y
    // = (48 − 20) / 2 = 14.
    signContainer->setFrame(platform::Rect(kWidth - kInset - kSignSize,
                                           (HVAboutVC_iphoneNib::kHeaderHeight - kSignSize) / 2, kSignSize,
                                           kSignSize));
    // The container takes no touches of its own.
    signContainer->setUserInteractionEnabled(false);
    header->addSubview(signContainer);
    auto label = std::make_shared<SolidoCondensedBoldLabel>(platform::Rect(), 17);
    label->setText(title);
    label->setTextColor(ink());
    // The title width is 320 − 30 − 20 − 10 = 260, ending at 275 and leaving 10 points before the
    // sign.
    header->addSubview(pinned(label, kInset, 12, kWidth - 2 * kInset - kSignSize - 10, 24));
    addHairline(*header, LayoutAttribute::Bottom);
    header->awakeFromNib();
    return header;
}

std::shared_ptr<platform::WebView> legalWebView() {
    // Begins below the header with zero height; its top and bottom constraints make it fill
    // whatever height the section opens beyond the 48-point header.
    auto web =
        std::make_shared<platform::WebView>(platform::Rect(0, HVAboutVC_iphoneNib::kHeaderHeight, kWidth, 0));
    web->setBackgroundColor(platform::Color::whiteColor());
    LayoutConstraint::make(web, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(web, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(web, LayoutAttribute::Top, HVAboutVC_iphoneNib::kHeaderHeight);
    LayoutConstraint::make(web, LayoutAttribute::Bottom, 0);
    return web;
}

std::shared_ptr<HVControl> feedbackRow(const std::string& title, const std::string& detail, double y) {
    // The caller places the rows at 48, 92 and 136, so the three end at 180: a feedback height of
    // 180 shows all of them.
    auto row = spanning(std::make_shared<HVControl>(), 0, y, HVAboutVC_iphoneNib::kFeedbackRowHeight, kWidth);
    row->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::NavBarOffWhiteColor()));
    addChevron(*row, kInset);
    auto label = std::make_shared<SolidoBookLabel>(platform::Rect(), 15);
    label->setText(title);
    label->setTextColor(ink());
    row->addSubview(pinned(label, kInset + 10, 4, 200, 20));
    auto detailLabel = std::make_shared<SolidoBookLabel>(platform::Rect(), 11);
    detailLabel->setText(detail);
    detailLabel->setTextColor(quietInk());
    row->addSubview(pinned(detailLabel, kInset + 10, 23, 240, 16));
    addHairline(*row, LayoutAttribute::Bottom);
    row->awakeFromNib();
    return row;
}

} // namespace

// The factory ignores the controller it is given and builds a new view tree on each call.
void HVAboutVC_iphoneNib::registerNib() {
    auto& registry = platform::SceneRegistry::shared();
    if (registry.hasNib("HVAboutVC~iphone"))
        return;
    registry.registerNib("HVAboutVC~iphone",
                         [](platform::ViewController*) { return std::make_shared<HVAboutVC_iphoneNib>(); });
}

// The height is the main screen's height less the 64 points of the bars, clamped at zero: a
// 568-point screen gives 504.
HVAboutVC_iphoneNib::HVAboutVC_iphoneNib()
    : platform::View(platform::Rect(
          0, 0, kWidth, std::max(0.0, platform::Screen::main().bounds().height() - kBarsHeight))) {
    setBackgroundColor(HVUtilsUI::uiColor(HVUtils::OffWhiteColor()));
    Outlets& o = m_outlets;

    // Made at the full bounds and pinned to all four edges, so the stack always fills this view.
    auto main = std::make_shared<SectionStack>(bounds());
    for (auto attribute :
         {LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Top, LayoutAttribute::Bottom})
        LayoutConstraint::make(main, attribute, 0);
    main->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::OffWhiteColor()));
    main->setClipsToBounds(true);
    o.aboutMainView = main;
    addSubview(main);

    // The heading under the sections.
    auto band = spanning(std::make_shared<platform::View>(), 0, 0, kBandHeight, kWidth);
    band->setBackgroundColor(ink());
    auto wordmark = std::make_shared<platform::ImageView>();
    wordmark->setImage(platform::Image::imageNamed("splash_logo"));
    wordmark->setContentMode(platform::ContentMode::ScaleAspectFit);
    LayoutConstraint::make(wordmark, LayoutAttribute::CenterX, 0);
    LayoutConstraint::make(wordmark, LayoutAttribute::CenterY, 0);
    LayoutConstraint::make(wordmark, LayoutAttribute::Width, 150);
    LayoutConstraint::make(wordmark, LayoutAttribute::Height, 45);
    band->addSubview(wordmark);
    main->addSubview(band);

    auto title = std::make_shared<SolidoBoldLabel>(platform::Rect(), 17);
    title->setText("Vantorra Mobile");
    title->setTextColor(ink());
    title->setTextAlignment(platform::TextAlignment::Center);
    o.aboutTitleLabel = spanning(std::shared_ptr<platform::Label>(title), kInset, 96, 22, kWidth);
    main->addSubview(o.aboutTitleLabel);

    auto version = std::make_shared<SolidoBookLabel>(platform::Rect(), 14);
    version->setTextColor(quietInk());
    version->setTextAlignment(platform::TextAlignment::Center);
    // Left without text here.
    o.aboutVersionLabel = spanning(std::shared_ptr<platform::Label>(version), kInset, 118, 18, kWidth);
    main->addSubview(o.aboutVersionLabel);

    auto copyright = std::make_shared<SolidoBookLabel>(platform::Rect(), 11);
    copyright->setText("\u00a9 Vantorra, Inc. All rights reserved.");
    copyright->setTextColor(quietInk());
    copyright->setTextAlignment(platform::TextAlignment::Center);
    o.aboutCopyrightLabel = spanning(std::shared_ptr<platform::Label>(copyright), kInset, 138, 16, kWidth);
    main->addSubview(o.aboutCopyrightLabel);

    // Over the wordmark, a button that is hidden whenever the screen appears.
    auto hidden = std::make_shared<platform::Button>();
    // The position (320 − 150) / 2 = 85 and the size 150 × 45 match the wordmark centred in the
    // 86-point band, whose top lies at (86 − 45) / 2 = 20.5.
    o.hiddenButton = pinned(hidden, (kWidth - 150) / 2, 20, 150, 45);
    main->addSubview(o.hiddenButton);

    // The sections, stacked from the privacy policy's top constraint.
    auto privacy = sectionView(o.privacyPolicyHeightConstraint);
    // Only the first section gets a top constraint; SectionStack places the others.
    o.privacyPolicyTopConstraint = LayoutConstraint::make(privacy, LayoutAttribute::Top, kSectionsTop);
    o.privacyPolicyTitleView = sectionHeader("PRIVACY POLICY", o.privacyPolicyPMContainerView);
    o.privacyPolicyWebView = legalWebView();
    // The web view is added before the header, so the header lies above it within the section.
    privacy->addSubview(o.privacyPolicyWebView);
    privacy->addSubview(o.privacyPolicyTitleView);
    main->addSubview(privacy);

    auto terms = sectionView(o.termsAndConditionsHeightConstraint);
    // This frame matches the closed stack (164 + 48 = 212; feedback gets 164 + 96 = 260), so the
    // view is right before the first layout pass, which recomputes it.
    terms->setFrame(platform::Rect(0, kSectionsTop + kHeaderHeight, kWidth, kHeaderHeight));
    o.termsAndConditionsTitleView = sectionHeader("TERMS AND CONDITIONS", o.termsAndConditionPMContainerView);
    o.termsAndConditionsWebView = legalWebView();
    terms->addSubview(o.termsAndConditionsWebView);
    terms->addSubview(o.termsAndConditionsTitleView);
    main->addSubview(terms);

    auto feedback = sectionView(o.sendFeedBackHeightConstraint);
    feedback->setFrame(platform::Rect(0, kSectionsTop + 2 * kHeaderHeight, kWidth, kHeaderHeight));
    o.sendFeedBackView = feedback;
    o.sendFeedBackTitleView = sectionHeader("SEND FEEDBACK", o.sendFeedBackPMContainerView);
    feedback->addSubview(o.sendFeedBackTitleView);
    o.aboutOurAppTitleView =
        feedbackRow("About Our App", "Ideas, praise or a problem with the app", kHeaderHeight);
    o.aboutYourOrderTitleView = feedbackRow("About Your Order", "Questions about an order or a pre-order",
                                            kHeaderHeight + kFeedbackRowHeight);
    o.aboutAStore = feedbackRow("About a Store", "Tell us about a visit to one of our stores",
                                kHeaderHeight + 2 * kFeedbackRowHeight);
    for (const auto& rowView : {o.aboutOurAppTitleView, o.aboutYourOrderTitleView, o.aboutAStore})
        feedback->addSubview(rowView);
    main->addSubview(feedback);

    // The order here is the stacking order SectionStack follows.
    main->setSections({privacy, terms, feedback});
    // Applies the stack's layout at once, during construction.
    layoutIfNeeded();
}
