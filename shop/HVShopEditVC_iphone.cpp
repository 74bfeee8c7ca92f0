/*
 * Shows a fixed list of ten lines that can only be reordered. The list fills the screen and stays
 * in editing mode. Rows have no delete or insert control, so the reorder grip is the only one
 * shown. Each time the screen appears, the order is reset to the default lines. Each drag updates
 * m_editTableArray, which the row count and the cell text both read from.
 */
#include "shop/HVShopEditVC_iphone.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace {

constexpr double kTextLeft = 20;
constexpr double kFontSize = 16;

} // namespace

std::shared_ptr<HVShopEditVC_iphone> HVShopEditVC_iphone::create() {
    return std::make_shared<HVShopEditVC_iphone>();
}

// The list is built once on first call and then shared. Every appearance copies it, so a user's
// reordering never changes it.
const std::vector<std::string>& HVShopEditVC_iphone::defaultLines() {
    static const std::vector<std::string> lines = {"First Line", "Second Line", "Third Line",   "Fourth Line",
                                                   "Fifth Line", "Sixth Line",  "Seventh Line", "Eigth Line",
                                                   "Ninth Line", "Tenth Line"};
    return lines;
}

void HVShopEditVC_iphone::loadView() {
    // The scene: a list filling the screen.
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(platform::Color::whiteColor());
    m_editTableView = std::make_shared<platform::TableView>(root->bounds());
    // The four constraints pin the table to every edge of the root view.
    platform::LayoutConstraint::make(m_editTableView, platform::LayoutAttribute::Leading, 0);
    platform::LayoutConstraint::make(m_editTableView, platform::LayoutAttribute::Trailing, 0);
    platform::LayoutConstraint::make(m_editTableView, platform::LayoutAttribute::Top, 0);
    platform::LayoutConstraint::make(m_editTableView, platform::LayoutAttribute::Bottom, 0);
    root->addSubview(m_editTableView);
    setView(root);
    // This container answers the table's data and editing questions through the methods below.
    setTableDelegates(*m_editTableView);
}

void HVShopEditVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    navigationItem().setTitle(kTitle);
    m_editTableArray = defaultLines();
    // A list shown again starts from the first order.
    m_editTableView->reloadData();
}

void HVShopEditVC_iphone::viewDidAppear(bool animated) {
    HVTableViewController::viewDidAppear(animated);
    // Editing is switched on only after the screen appears. The animated flag lets the grips slide
    // in with the transition.
    m_editTableView->setEditing(true, animated);
}

int HVShopEditVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // There is one section, and its row count follows the current order.
    return static_cast<int>(m_editTableArray.size());
}

std::shared_ptr<platform::TableViewCell>
HVShopEditVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                    const platform::IndexPath& path) {
    // Ten rows: each is made afresh rather than reused.
    auto cell = std::make_shared<platform::TableViewCell>();
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const double width = table.bounds().width();
    const double height = table.rowHeight();
    cell->setFrame(platform::Rect(0, 0, width, height));
    // The list is always editing: the row's content moves right for the editing space and ends at the
    // reorder grip, and the text stays inside it.
    const double textWidth = width - platform::TableViewCell::kEditingControlWidth -
                             platform::TableViewCell::kReorderControlWidth - kTextLeft;
    auto label = std::make_shared<platform::Label>(platform::Rect(kTextLeft, 0, textWidth, height));
    label->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, kFontSize));
    label->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    // Touches pass through the label to the cell, so the grip and the row keep receiving them.
    label->setUserInteractionEnabled(false);
    // A row outside the array gets an empty label instead of reading past the end.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < m_editTableArray.size())
        label->setText(m_editTableArray[static_cast<std::size_t>(path.row)]);
    cell->contentView()->addSubview(label);
    return cell;
}

platform::TableViewCellEditingStyle
HVShopEditVC_iphone::tableViewEditingStyleForRowAtIndexPath(platform::TableView&,
                                                            const platform::IndexPath&) {
    // Returning None means no row shows a delete or insert control while editing.
    return platform::TableViewCellEditingStyle::None;
}

void HVShopEditVC_iphone::tableViewMoveRowAtIndexPath(platform::TableView&, const platform::IndexPath& from,
                                                      const platform::IndexPath& to) {
    if (from.row < 0 || static_cast<std::size_t>(from.row) >= m_editTableArray.size())
        return;
    // The moved line is copied before erasing, because erasing would otherwise destroy the text
    // that gets reinserted.
    const std::string moved = m_editTableArray[static_cast<std::size_t>(from.row)];
    // This removes by value: every entry equal to the moved line is dropped. The ten default lines
    // are all different, so exactly one is removed.
    std::erase(m_editTableArray, moved);
    const auto at =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, to.row)), 0, m_editTableArray.size());
    m_editTableArray.insert(m_editTableArray.begin() + static_cast<std::ptrdiff_t>(at), moved);
}
