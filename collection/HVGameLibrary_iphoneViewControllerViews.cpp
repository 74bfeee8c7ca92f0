// The scene of the game library: the segments over the list, and the footer with the add control
// and the alerts control with its count badge.
#include "collection/HVCollectionStyle.h"
#include "collection/HVGameLibraryCellTableViewCell.h"
#include "collection/HVGameLibrary_iphoneViewController.h"
#include "shell/widgets/HVMoreRow.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVScreenAction.h"

#include "shell/widgets/HVSegmentedControl.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace style = collectionstyle;

namespace {

// Diameter of the alerts badge; the corner radius set from it, half of 22, makes the badge a
// circle.
constexpr double kBadgeSize = 22;

// Both footer controls share this look: red title when normal, grey while highlighted, condensed
// bold at 16 points.
std::shared_ptr<platform::Button> footerButton(const std::string& title) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(title, platform::ControlState::Normal);
    button->setTitleColor(style::red(), platform::ControlState::Normal);
    button->setTitleColor(style::grey(), platform::ControlState::Highlighted);
    button->titleLabel()->setFont(platform::Font::fontWithName(style::kCondensedBold, 16));
    return button;
}

} // namespace

// Creates every subview with no frames: layoutScreen places them later, after layout. The root
// view starts at the main screen's bounds.
void HVGameLibrary_iphoneViewController::buildViews() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(style::offWhite());
    setView(root);
    // Wraps a member action with a shared pointer to this screen through HVScreenAction::calling.
    // shared_from_this means the controller must already be held by a shared pointer when
    // buildViews runs.
    const auto act = [screen = std::static_pointer_cast<HVGameLibrary_iphoneViewController>(
                          shared_from_this())](void (HVGameLibrary_iphoneViewController::*action)()) {
        return HVScreenAction::calling(screen, action);
    };

    m_tableView = std::make_shared<platform::TableView>();
    m_tableView->setBackgroundColor(style::offWhite());
    m_tableView->setSeparatorColor(style::lightGrey());
    m_tableView->setSectionFooterHeight(0);
    m_tableView->setTableFooterView(std::make_shared<platform::View>());
    m_tableView->registerCellFactory(
        HVGameLibraryCellTableViewCell::kReuseIdentifier,
        [](const std::string&) { return std::make_shared<HVGameLibraryCellTableViewCell>(); });
    morerow::registerRow(*m_tableView);
    root->addSubview(m_tableView);
    setTableDelegates(*m_tableView);

    m_segControl = std::make_shared<HVSegmentedControl>();
    m_segControl->setTitleFontSize(17);
    // The titles follow kHave, kWant and kHad in that order.
    m_segControl->setSegmentTitles({"I HAVE", "I WANT", "I HAD"});
    // The control is its own target, and each value change runs valueChanged.
    m_segControl->addTarget(m_segControl.get(), act(&HVGameLibrary_iphoneViewController::valueChanged),
                            platform::ControlEvents::ValueChanged);
    root->addSubview(m_segControl);

    m_footerView = std::make_shared<platform::View>();
    m_footerView->setBackgroundColor(platform::Color::whiteColor());
    m_footerView->layer().setShadowOpacity(0.15);
    m_footerView->layer().setShadowRadius(2);
    root->addSubview(m_footerView);
    m_addItemControl = footerButton("+ ADD GAMES");
    m_addItemControl->addTarget(m_addItemControl.get(),
                                act(&HVGameLibrary_iphoneViewController::addItemBtnAction),
                                platform::ControlEvents::TouchUpInside);
    // Built with a constant of 0. layoutScreen reads this constant as the width of the alerts
    // area, so at 0 the add control takes the whole footer width.
    m_addItemControlTrailingSpace = platform::LayoutConstraint::make(
        m_addItemControl, platform::LayoutAttribute::Trailing, 0, "addItemControlTrailingSpace");
    m_footerView->addSubview(m_addItemControl);
    m_alertsControl = footerButton("ALERTS");
    // The alerts control and its badge both start hidden.
    m_alertsControl->setHidden(true);
    m_alertsControl->addTarget(m_alertsControl.get(),
                               act(&HVGameLibrary_iphoneViewController::alertBtnAction),
                               platform::ControlEvents::TouchUpInside);
    m_footerView->addSubview(m_alertsControl);
    m_iconNotificationCircle =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_notification_circle"));
    m_iconNotificationCircle->setFrame({0, 0, kBadgeSize, kBadgeSize});
    m_iconNotificationCircle->setBackgroundColor(style::red());
    m_iconNotificationCircle->layer().setCornerRadius(kBadgeSize / 2);
    m_iconNotificationCircle->setClipsToBounds(true);
    m_iconNotificationCircle->setHidden(true);
    m_footerView->addSubview(m_iconNotificationCircle);
}

// Returns early until buildViews has created the views, since every frame below uses them.
void HVGameLibrary_iphoneViewController::layoutScreen() {
    if (!m_tableView)
        return;
    const platform::Rect bounds = view()->bounds();
    const double width = bounds.width();
    const double segHeight = HVSegmentedControl::kHeight;
    // The segments sit at the top, the footer at the bottom, and the table fills the space
    // between. The table height is clamped at 0 when the view is shorter than both bars together.
    m_segControl->setFrame({0, 0, width, segHeight});
    m_footerView->setFrame({0, bounds.height() - kFooterHeight, width, kFooterHeight});
    m_tableView->setFrame({0, segHeight, width, std::max(0.0, bounds.height() - segHeight - kFooterHeight)});
    // The trailing constant splits the footer. For example, with a width of 320 and a trailing
    // constant of 120, the add control spans 0 to 200 and the alerts control spans 200 to 320.
    const double trailing = m_addItemControlTrailingSpace->constant();
    m_addItemControl->setFrame({0, 0, width - trailing, kFooterHeight});
    m_alertsControl->setFrame({width - trailing, 0, trailing, kFooterHeight});
    const double titleWidth = 60;
    // The badge sits 2 points right of a 60-point title centred in the alerts area, and is centred
    // vertically. With width 320 and trailing 120, x is 320 - 60 + 30 + 2 = 292, and y is (50 -
    // 22) / 2 = 14.
    m_iconNotificationCircle->setFrame({width - trailing / 2 + titleWidth / 2 + 2,
                                        (kFooterHeight - kBadgeSize) / 2, kBadgeSize, kBadgeSize});
}
