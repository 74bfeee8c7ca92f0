/*
 * Builds the Shop tab's menu as a fixed table of seven hand-made cells. A tap on a row leads
 * either to the watchlist segue or to a catalogue search on the pop-up search screen. kRows and
 * kRowFilters are parallel tables indexed by row. loadView creates the table and calls buildCells,
 * and viewDidLoad then relies on the row-0 image view that buildCells made. Each appearance
 * reloads the table, so row 1's height follows the current profile, and tableViewWillDisplayCell
 * staggers the fly-in using m_delayValue, which viewWillAppear resets.
 */
#include "shop/HVShopTVC_iphone.h"

#include "shell/HVSearchPerforming.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"

#include "core/service/AnalyticsEventFactory.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>

using platform::Rect;

namespace {

// One static menu row holds the analytics section name, the shown title and subtitle, and the
// icon's image name, which is null for row 0 because that row draws a background image instead.
struct MenuRow {
    const char* section;
    const char* title;
    const char* subtitle;
    const char* icon;
};

// The storyboard's static cells.
constexpr MenuRow kRows[HVShopTVC_iphone::kRowCount] = {
    {"my saved searches", "MY SAVED SEARCHES", "", nullptr},
    {"preferred consoles", "MY CONSOLES", "Games and more for the consoles you own", "shop_icon_my_consoles"},
    {"coming soon", "COMING SOON", "Pre-order the newest releases", "shop_icon_coming_soon"},
    {"games", "GAMES", "New and pre-owned games", "shop_icon_games"},
    {"consoles", "CONSOLES", "The latest consoles and bundles", "shop_icon_consoles"},
    {"electronics", "ELECTRONICS", "Tablets, phones, headsets and more", "shop_icon_electronics"},
    {"accessories", "ACCESSORIES", "Controllers, chargers and cases", "shop_icon_accessories"},
};

// The facet value each preset row searches with. Rows 0 and 1 have none here: row 0 opens the
// watchlist, and row 1 builds its values from the profile.
constexpr const char* kRowFilters[HVShopTVC_iphone::kRowCount] = {
    nullptr,
    nullptr,
    "Availability:Pre-Release",
    "Products:Games",
    "Products:Consoles",
    "Platform:Electronics",
    "Category:Accessories",
};

} // namespace

std::shared_ptr<HVShopTVC_iphone> HVShopTVC_iphone::create() {
    return std::make_shared<HVShopTVC_iphone>();
}

// Out-of-range rows give an empty name instead of reading past kRows.
const char* HVShopTVC_iphone::sectionNameForRow(int row) {
    return row >= 0 && row < kRowCount ? kRows[row].section : "";
}

// Row 1 turns each profile platform into a Platform facet and maps any casing of "PC Gaming" to
// PC: {"PS4", "pc gaming"} gives {"Platform:PS4", "Platform:PC"}, and an empty profile gives no
// filters. Rows 2 to 6 give their single kRowFilters entry. Row 0 and out-of-range rows give an
// empty list.
std::vector<std::string> HVShopTVC_iphone::filtersForRow(int row, const std::vector<std::string>& platforms) {
    if (row == 1) {
        std::vector<std::string> filters;
        for (const auto& platform : platforms) {
            const bool pc = platform::text::toUpper(platform) == "PC GAMING";
            filters.push_back(std::string("Platform:") + (pc ? std::string("PC") : platform));
        }
        return filters;
    }
    if (row > 1 && row < kRowCount)
        return {kRowFilters[row]};
    return {};
}

// No platforms, or Retro/Arcade alone, give 0 and so hide the row. {"Retro/Arcade", "PS4"} still
// gives kRowHeight, which is 74.
double HVShopTVC_iphone::preferredConsolesHeight(const std::vector<std::string>& platforms) {
    if (platforms.empty() || (platforms.size() == 1 && platforms.front() == kRetroArcade))
        return 0;
    return kRowHeight;
}

// Any missing link (no service facade yet, no user, or no profile) gives an empty list. That hides
// row 1 and gives it no filters.
std::vector<std::string> HVShopTVC_iphone::profilePlatforms() const {
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    return user && user->profile() ? user->profile()->platforms() : std::vector<std::string>();
}

void HVShopTVC_iphone::loadView() {
    // The table fills the main screen and becomes the controller's view. The cells are built once
    // here, and every later reload reuses them.
    m_shopTableView = std::make_shared<platform::TableView>(platform::Screen::main().bounds());
    m_shopTableView->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::NavBarOffWhiteColor()));
    m_shopTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_shopTableView->setTableFooterView(std::make_shared<platform::View>());
    setView(m_shopTableView);
    buildCells();
}

void HVShopTVC_iphone::buildCells() {
    const double width = platform::Screen::main().bounds().width();
    // Row 0 is 40 points tall with a background image and a white title. Rows 1 to 6 are 74 tall,
    // with an icon, title, subtitle and bottom hairline. On a 320-point screen the icon sits at y
    // (74-50)/2 = 12, the titles span 210 points from x 74, and the chevron sits at x 288.
    for (int row = 0; row < kRowCount; ++row) {
        const MenuRow& menu = kRows[row];
        auto cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
        // Clipping keeps row 1's content hidden when the profile gives that row a height of 0.
        cell->setClipsToBounds(true);
        const double height = row == 0 ? kSavedSearchesHeight : kRowHeight;
        cell->setFrame(Rect(0, 0, width, height));
        auto content = cell->contentView();
        if (row == 0) {
            // The image view is kept in a member because viewDidLoad later gives it the watchlist
            // pattern.
            m_watchlistBackgroundImageView = std::make_shared<platform::ImageView>(Rect(0, 0, width, height));
            content->addSubview(m_watchlistBackgroundImageView);
            auto title = std::make_shared<platform::Label>(Rect(15, 0, width - 60, height));
            title->setText(menu.title);
            title->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 17));
            title->setTextColor(platform::Color::whiteColor());
            content->addSubview(title);
        } else {
            cell->setBackgroundColor(platform::Color::whiteColor());
            auto icon = std::make_shared<platform::ImageView>(platform::Image::imageNamed(menu.icon));
            icon->setFrame(Rect(12, (height - 50) / 2, 50, 50));
            icon->setContentMode(platform::ContentMode::Center);
            content->addSubview(icon);
            auto title = std::make_shared<platform::Label>(Rect(74, 15, width - 110, 24));
            title->setText(menu.title);
            title->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 20));
            title->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
            content->addSubview(title);
            auto subtitle = std::make_shared<platform::Label>(Rect(74, 40, width - 110, 18));
            subtitle->setText(menu.subtitle);
            subtitle->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 12));
            subtitle->setTextColor(HVUtilsUI::uiColor(HVUtils::GrayColor()));
            content->addSubview(subtitle);
            // A half-point line on the cell's bottom edge draws the row divider, since loadView
            // turns off the table's separators.
            auto line = std::make_shared<platform::View>(Rect(0, height - 0.5, width, 0.5));
            line->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
            content->addSubview(line);
        }
        auto chevron = std::make_shared<platform::ImageView>(
            platform::Image::imageNamed(row == 0 ? "shop_row_chevron_white" : "shop_row_chevron"));
        // The chevron is centred vertically: y = (40-20)/2 = 10 on row 0 and (74-20)/2 = 27 on the
        // other rows.
        chevron->setFrame(Rect(width - 32, (height - 20) / 2, 20, 20));
        chevron->setContentMode(platform::ContentMode::Center);
        content->addSubview(chevron);
        m_tableCells.push_back(cell);
    }
}

void HVShopTVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("SHOP");
    // shared_from_this needs the controller to be owned by a shared_ptr, as create() makes it. The
    // table is given only weak references, so it does not keep the controller alive.
    auto self = std::static_pointer_cast<HVShopTVC_iphone>(shared_from_this());
    m_shopTableView->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    m_shopTableView->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    for (const auto& cell : m_tableCells) {
        auto selected = std::make_shared<platform::View>();
        selected->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::OffWhiteColor()));
        cell->setSelectedBackgroundView(selected);
    }
    // This depends on buildCells having run in loadView, which made this image view for row 0.
    m_watchlistBackgroundImageView->setBackgroundColor(
        platform::Color::patternImage(platform::Image::imageNamed("watchlist_background")));
}

void HVShopTVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Resetting the delay lets the rows fly in again from the first step. Reloading asks for row
    // 1's height again, in case the profile's platforms have changed.
    m_delayValue = 0;
    m_shopTableView->reloadData();
}

void HVShopTVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    // Each appearance scrolls the menu back to the top.
    m_shopTableView->setContentOffset({0, 0});
}

std::shared_ptr<platform::TableViewCell>
HVShopTVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
    // Rows beyond the built cells get a blank new cell, so the table receives a cell for every row
    // it asks about.
    if (indexPath.row >= 0 && indexPath.row < static_cast<int>(m_tableCells.size()))
        return m_tableCells[static_cast<std::size_t>(indexPath.row)];
    return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
}

double HVShopTVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                          const platform::IndexPath& indexPath) {
    if (indexPath.row == 0)
        return kSavedSearchesHeight;
    // Row 1's height is read from the profile each time the table asks, so a change to the profile
    // shows on the next reload.
    if (indexPath.row == 1)
        return preferredConsolesHeight(profilePlatforms());
    return kRowHeight;
}

std::shared_ptr<platform::View> HVShopTVC_iphone::tableViewViewForFooterInSection(platform::TableView&, int) {
    return std::make_shared<platform::View>();
}

void HVShopTVC_iphone::tableViewWillDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                                const platform::IndexPath&) {
    // Cells brought in by the customer's own scrolling appear at once; only cells shown while the
    // table is still get the fly-in.
    if (table.isDragging() || table.isDecelerating())
        return;
    const Rect frame = cell.frame();
    const double restingY = frame.y();
    // The cell starts one cell-height lower and fully transparent, then animates back to restingY.
    cell.setFrame(Rect(frame.x(), restingY + frame.height(), frame.width(), frame.height()));
    cell.setAlpha(0);
    // The test uses the lowered frame, so the running delay restarts only when that frame's top is
    // at or above the visible top. On an appearance with offset 0, row 0's lowered top is 40, so
    // it waits 0.1 s, row 1 waits 0.2 s, and so on.
    if (cell.frame().y() <= table.contentOffset().y)
        m_delayValue = 0;
    else
        m_delayValue += kFlyInStep;
    // Once the running delay is no longer below kFlyInLimit, every later row waits
    // kFlyInLastDelay, which keeps each wait under a second.
    const double delay = m_delayValue < kFlyInLimit ? m_delayValue : kFlyInLastDelay;
    // The animation holds the cell weakly and does nothing if the cell is gone by the time it
    // runs.
    std::weak_ptr<platform::View> weakCell = cell.shared_from_this();
    platform::ViewAnimator::animate(
        kFlyInDuration, delay, platform::AnimationOptions::None, [weakCell, restingY] {
            if (auto moved = weakCell.lock()) {
                const Rect now = moved->frame();
                moved->setFrame(Rect(now.x(), restingY, now.width(), now.height()));
                moved->setAlpha(1);
            }
        });
}

void HVShopTVC_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                        const platform::IndexPath& indexPath) {
    TouchEventManager::trackTouchEvent("-[HVShopTVC_iphone tableView:didSelectRowAtIndexPath:]");
    table.deselectRowAtIndexPath(indexPath, false);
    const int row = indexPath.row;
    if (row < 0 || row >= kRowCount)
        return;
    // A second tap while the first one's screen is on its way in opens nothing more.
    if (auto navigation = navigationController(); navigation && navigation->topViewController().get() != this)
        return;
    // The analytics event is sent only after the row-range check and the navigation check have
    // passed.
    AnalyticsEventFactory::shopSection(std::string(sectionNameForRow(row)));
    if (row == 0) {
        performSegueWithIdentifier(kWatchlistSegue, this);
        return;
    }
    // Rows 1 to 6 open the search screen from the pop-up storyboard. If that screen cannot be
    // made, the tap does nothing beyond the analytics event.
    auto search = HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier("Pop_Up_Search_ID");
    if (!search)
        return;
    // The search screen's view is asked for before the push, so that it exists before
    // performSearchWithSearchTerm runs.
    search->view();
    pushViewController(search);
    // Only a screen that implements HVSearchPerforming is told to search. It gets an empty term
    // and the row's facet values, with row 1's values built from the current profile.
    if (auto performing = dynamic_cast<HVSearchPerforming*>(search.get()))
        performing->performSearchWithSearchTerm("", "", filtersForRow(row, profilePlatforms()), true);
}

void HVShopTVC_iphone::pushViewController(const std::shared_ptr<platform::ViewController>& controller) {
    // Without a navigation controller, nothing is pushed.
    if (auto navigation = navigationController())
        navigation->pushViewController(controller, true);
}
