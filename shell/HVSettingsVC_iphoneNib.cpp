/*
 * Builds the settings screen's view tree in code and registers it as the nib
 * "HVSettingsVC~iphone". The constructor stacks two titled sections from top to bottom at fixed y
 * positions on an off-white view 320 points wide. The helpers above it make the section titles,
 * the white rows with hairlines, the row titles and the switches. Each switch's trailing
 * constraint and the messages and reset controls are kept as members, so the screen controller can
 * move the switches and connect the actions after loading.
 */
#include "shell/HVSettingsVC_iphoneNib.h"

#include "core/util/HVUtils.h"
#include "shell/HVNibLayout.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVButton.h"
#include "shell/widgets/HVControl.h"
#include "shell/widgets/SolidoBookLabel.h"
#include "shell/widgets/SolidoCondensedBoldLabel.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"

using HVNibLayout::addChevron;
using HVNibLayout::addHairline;
using HVNibLayout::ink;
using HVNibLayout::pinned;
using HVNibLayout::quietInk;
using HVNibLayout::spanning;
using platform::LayoutAttribute;
using platform::LayoutConstraint;

namespace {

// Every row, title and note spans this fixed width, whatever the screen's own width.
constexpr double kWidth = 320;
// The nib is drawn for the space under the navigation bar.
constexpr double kBarsHeight = 64;
constexpr double kInset = 15;
constexpr double kSectionTitleHeight = 24;

// Section titles are 14-point condensed bold in the quiet ink, indented by kInset and
// kSectionTitleHeight tall at the given y.
std::shared_ptr<platform::View> sectionTitle(const std::string& text, double y) {
    auto label = std::make_shared<SolidoCondensedBoldLabel>(platform::Rect(), 14);
    label->setText(text);
    label->setTextColor(quietInk());
    return spanning(label, kInset, y, kSectionTitleHeight, kWidth);
}

// A white row with hairlines above and below.
std::shared_ptr<platform::View> row(double y) {
    auto view =
        spanning(std::make_shared<platform::View>(), 0, y, HVSettingsVC_iphoneNib::kRowHeight, kWidth);
    view->setBackgroundColor(platform::Color::whiteColor());
    addHairline(*view, LayoutAttribute::Top);
    addHairline(*view, LayoutAttribute::Bottom);
    return view;
}

// A row's title, with a smaller line under it when there is a detail.
void addTitles(platform::View& row, const std::string& title, const std::string& detail, double rightRoom) {
    // The text width leaves the left inset and rightRoom for the control on the right. With 80
    // that is 320 - 15 - 80 = 225 points.
    const double width = kWidth - kInset - rightRoom;
    auto titleLabel = std::make_shared<SolidoBookLabel>(platform::Rect(), 17);
    titleLabel->setText(title);
    titleLabel->setTextColor(ink());
    // A lone title sits at 15, which centres it in the 54-point row (15 + 24 + 15). With a detail
    // the title moves up to 8, and the detail fills 31 to 47.
    row.addSubview(pinned(titleLabel, kInset, detail.empty() ? 15 : 8, width, 24));
    if (detail.empty())
        return;
    auto detailLabel = std::make_shared<SolidoBookLabel>(platform::Rect(), 12);
    detailLabel->setText(detail);
    detailLabel->setTextColor(quietInk());
    row.addSubview(pinned(detailLabel, kInset, 31, width, 16));
}

// A switch placed from the row's right edge; returns the constraint that places it.
std::shared_ptr<LayoutConstraint> addSwitch(platform::View& row,
                                            const std::shared_ptr<platform::Switch>& control) {
    control->setOnTintColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    // Only the trailing constraint is returned; the centre, width and height constraints are not
    // kept here. The screen later changes the trailing distance on screens under 568 points high.
    auto trailing =
        LayoutConstraint::make(control, LayoutAttribute::Trailing, HVSettingsVC_iphoneNib::kSwitchTrailing);
    LayoutConstraint::make(control, LayoutAttribute::CenterY, 0);
    LayoutConstraint::make(control, LayoutAttribute::Width, platform::Switch::kWidth);
    LayoutConstraint::make(control, LayoutAttribute::Height, platform::Switch::kHeight);
    row.addSubview(control);
    return trailing;
}

} // namespace

void HVSettingsVC_iphoneNib::registerNib() {
    auto& registry = platform::SceneRegistry::shared();
    // Registering only when the name is free keeps any nib already registered under it, so a
    // second call changes nothing.
    if (registry.hasNib("HVSettingsVC~iphone"))
        return;
    // The factory ignores the controller passed in and builds a fresh view tree for each load.
    registry.registerNib("HVSettingsVC~iphone", [](platform::ViewController*) {
        return std::make_shared<HVSettingsVC_iphoneNib>();
    });
}

HVSettingsVC_iphoneNib::HVSettingsVC_iphoneNib()
    : platform::View(platform::Rect(
          0, 0, kWidth, std::max(0.0, platform::Screen::main().bounds().height() - kBarsHeight))) {
    setBackgroundColor(HVUtilsUI::uiColor(HVUtils::OffWhiteColor()));

    addSubview(sectionTitle("NOTIFICATIONS", 16));
    auto pushRow = row(44);
    addTitles(*pushRow, "Push Notifications", "Deals, rewards and order news", 80);
    m_pushNotificationsSwitch = std::make_shared<platform::Switch>();
    m_pushTrailing = addSwitch(*pushRow, m_pushNotificationsSwitch);
    addSubview(pushRow);

    // The messages row starts at 97.5, half a point above the push row's end at 98 (44 + 54), and
    // it adds only a bottom hairline of its own.
    m_messagesButton = spanning(std::make_shared<HVControl>(), 0, 44 + kRowHeight - 0.5, kRowHeight, kWidth);
    m_messagesButton->setBackgroundColor(platform::Color::whiteColor());
    addChevron(*m_messagesButton, kInset);
    auto messagesTitle = std::make_shared<SolidoBookLabel>(platform::Rect(), 17);
    messagesTitle->setText("Message Settings");
    messagesTitle->setTextColor(ink());
    // The title is 320 - 30 - 20 = 270 points wide, which leaves 20 points on the right beyond the
    // inset.
    m_messagesButton->addSubview(pinned(messagesTitle, kInset, 15, kWidth - 2 * kInset - 20, 24));
    addHairline(*m_messagesButton, LayoutAttribute::Bottom);
    // awakeFromNib is called here by hand, once the control's subviews are in place.
    m_messagesButton->awakeFromNib();
    addSubview(m_messagesButton);

    // The TUTORIALS section starts at 176, below the messages row, which ends at 97.5 + 54 =
    // 151.5.
    addSubview(sectionTitle("TUTORIALS", 176));
    auto tutorialsRow = row(204);
    addTitles(*tutorialsRow, "Show Tutorials", "Tips the first time you open a screen", 80);
    m_tutorialsSwitch = std::make_shared<platform::Switch>();
    m_tutorialsTrailing = addSwitch(*tutorialsRow, m_tutorialsSwitch);
    addSubview(tutorialsRow);

    auto reset = std::make_shared<HVButton>();
    reset->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    reset->setTitle("RESET TUTORIALS", platform::ControlState::Normal);
    reset->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    reset->titleLabel()->setFont(platform::Font::systemFontOfSize(16));
    reset->layer().setCornerRadius(3);
    reset->awakeFromNib();
    // The button is stored under its base type platform::Button. It is 44 points high at y 278,
    // just below the tutorials row, which ends at 204 + 54 = 258.
    m_resetButton = spanning(std::shared_ptr<platform::Button>(reset), kInset, 278, 44, kWidth);
    addSubview(m_resetButton);

    auto note = std::make_shared<SolidoBookLabel>(platform::Rect(), 13);
    note->setText("Shows every tip, hint and tutorial of the app again, as on your first visit.");
    note->setTextColor(quietInk());
    note->setNumberOfLines(2);
    // The note allows two lines in 36 points and ends at 364, the lowest content in the view.
    addSubview(spanning(note, kInset, 328, 36, kWidth));
}
