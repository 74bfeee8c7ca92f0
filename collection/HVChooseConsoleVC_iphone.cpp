/*
 * Lets the customer tick the consoles they own and mark one of them as primary, saving the profile
 * after every change. viewDidLoad builds the row names from consoleTable, then rebuilds the ticked
 * rows and the primary row from the stored profile. The cell delegate callbacks then edit
 * m_selectedIdxs and m_currentPrimaryConsole, refresh the header through updateSelectConsoleView
 * and write everything back with onSaveAction. The header picture follows the primary console's
 * type code through consoleForType. Each row is an index path in section 0 whose row indexes both
 * m_consoles and consoleTable, so the two must stay in the same order.
 */
#include "collection/HVChooseConsoleVC_iphone.h"

#include "collection/HVCollectionStyle.h"

#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/CaseInsenstiveEquality.h"
#include "shell/HVUtilsUI.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

// The current customer's profile, or null when there is no service facade, no user or no profile;
// callers treat null as nothing to load or save.
std::shared_ptr<Profile> currentProfile() {
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    return user ? user->profile() : nullptr;
}

} // namespace

// The platforms by the names the catalogue and the trade-in give them. The codes, backgrounds and logos
// are those profiles already store, so a saved primary console keeps its header.
const std::vector<HVChooseConsoleVC_iphone::Console>& HVChooseConsoleVC_iphone::consoleTable() {
    // A function-local static, built on the first call and shared after that. Its order is the
    // table's row order, and each type code is the value profiles store as the primary console
    // type. The last field chooses aspect-fill rather than stretch for the header background.
    static const std::vector<Console> table = {
        {"Switchback Trio", 5, "grad_nintendo_3ds", "select_console_3ds_logo", false},
        {"Switchback Duo", 6, "grad_nintendo_ds", "select_console_ds_logo", false},
        {"Switchback", 7, "grad_nintendo", "select_console_wii_logo", false},
        {"Switchback Plus", 8, "grad_nintendo", "select_console_wiiu_logo", false},
        {"PC", 1, "pc_dashboard_background", "select_console_pc_logo", true},
        {"Nova 4", 9, "grad_ps", "select_console_ps3_logo", false},
        {"Nova 5", 10, "grad_ps", "select_console_ps4_logo", false},
        {"Nova Go 2", 11, "grad_ps", "select_console_psvita_logo", false},
        {"Nova Go", 12, "grad_ps", "select_console_psp_logo", false},
        {"Pulse One", 13, "grad_xbox_360", "select_console_xb360_logo", false},
        {"Pulse X", 14, "grad_xbox_one", "select_console_xbo_logo", false},
        {"Retro/Arcade", 15, "arcade_background", "select_console_arcade_logo", true},
    };
    return table;
}

// Searches the table linearly by type code. Type 0 (no primary console) and any code missing from
// the table both get the empty-named generic entry, so the header always has a background and a
// logo to show.
HVChooseConsoleVC_iphone::Console HVChooseConsoleVC_iphone::consoleForType(int type) {
    for (const auto& console : consoleTable())
        if (console.type == type)
            return console;
    return {"", 0, "grad_generic", "select_console_unknown_logo", false};
}

std::shared_ptr<HVChooseConsoleVC_iphone> HVChooseConsoleVC_iphone::create() {
    return std::make_shared<HVChooseConsoleVC_iphone>();
}

HVChooseConsoleVC_iphone::HVChooseConsoleVC_iphone() {
    navigationItem().setTitle(kTitle);
    setTitle(kTitle);
}

// Builds the view tree by hand: a clipped header holding the background with the logo over it,
// then the table. Frames are left empty here and set in viewDidLayoutSubviews, and
// setTableDelegates runs only once the table exists.
void HVChooseConsoleVC_iphone::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(collectionstyle::offWhite());
    m_headerView = std::make_shared<platform::View>();
    // Clipping keeps an aspect-filled background from spilling past the header's height.
    m_headerView->setClipsToBounds(true);
    m_selectConsoleBGImageView = std::make_shared<platform::ImageView>(nullptr);
    m_headerView->addSubview(m_selectConsoleBGImageView);
    m_selectConsoleLogoImageView = std::make_shared<platform::ImageView>(nullptr);
    m_selectConsoleLogoImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_headerView->addSubview(m_selectConsoleLogoImageView);
    root->addSubview(m_headerView);
    m_tableView = std::make_shared<platform::TableView>();
    m_tableView->setBackgroundColor(collectionstyle::offWhite());
    m_tableView->setSeparatorColor(collectionstyle::lightGrey());
    m_tableView->setTableFooterView(std::make_shared<platform::View>());
    root->addSubview(m_tableView);
    setView(root);
    setTableDelegates(*m_tableView);
}

// The order matters. The cell nib is registered before the table can dequeue cells, and m_consoles
// is filled before the stored profile is matched against it, because selection is kept as row
// index paths into m_consoles.
void HVChooseConsoleVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    HVSelectConsoleCell::registerNib();
    m_tableView->registerCellNib(HVSelectConsoleCell::kNibName, HVSelectConsoleCell::kReuseIdentifier);
    m_consoles.clear();
    for (const auto& console : consoleTable())
        m_consoles.push_back(console.name);
    m_selectedIdxs.clear();
    const auto profile = currentProfile();
    if (profile) {
        // Each stored platform name is compared with every row, ignoring case. The find guard
        // lists a row only once even when two stored names match it: stored "PC" and "pc" both
        // match row 4, but only {0,4} is added.
        for (const auto& stored : profile->platforms())
            for (std::size_t row = 0; row < m_consoles.size(); ++row) {
                const platform::IndexPath path{0, static_cast<int>(row)};
                if (isEqualIgnoringCase(stored, m_consoles[row]) &&
                    std::find(m_selectedIdxs.begin(), m_selectedIdxs.end(), path) == m_selectedIdxs.end())
                    m_selectedIdxs.push_back(path);
            }
        // The primary row is found by the stored name, not by the stored type code, and the first
        // matching row wins. A nonzero type whose name matches no row leaves the screen with no
        // primary console.
        if (profile->primaryConsoleType() != 0)
            for (std::size_t row = 0; row < m_consoles.size(); ++row)
                if (isEqualIgnoringCase(profile->primaryConsoleName(), m_consoles[row])) {
                    m_currentPrimaryConsole = platform::IndexPath{0, static_cast<int>(row)};
                    break;
                }
    }
    m_tableView->setScrollsToTop(true);
    // Shows the header of the primary console found above, or the generic picture when there was
    // none.
    updateSelectConsoleView();
}

void HVChooseConsoleVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    setTableAnimationStyle(kFade);
}

// Lays out from the view's bounds: the header across the top at kHeaderHeight, the logo in a
// 180-wide box centred with a 15-point margin above and below, and the table filling the rest.
// Bounds of 375 by 667 give a logo at x 97.5 sized 180 by 80, and a table 557 high.
void HVChooseConsoleVC_iphone::viewDidLayoutSubviews() {
    HVTableViewController::viewDidLayoutSubviews();
    const platform::Rect bounds = view()->bounds();
    m_headerView->setFrame({0, 0, bounds.width(), kHeaderHeight});
    m_selectConsoleBGImageView->setFrame({0, 0, bounds.width(), kHeaderHeight});
    m_selectConsoleLogoImageView->setFrame({bounds.width() / 2 - 90, 15, 180, kHeaderHeight - 30});
    // The max with 0 keeps the table's height from going negative when the view is shorter than
    // the header.
    m_tableView->setFrame({0, kHeaderHeight, bounds.width(), std::max(0.0, bounds.height() - kHeaderHeight)});
}

void HVChooseConsoleVC_iphone::willDismiss() {
    HVUtilsUI::popWithFade(*this);
}

// Maps the primary row back to its type code through consoleTable. No primary row, or a row
// outside the table, gives 0, which consoleForType turns into the generic header.
int HVChooseConsoleVC_iphone::getConsoleType() const {
    if (!m_currentPrimaryConsole)
        return 0;
    const auto row = static_cast<std::size_t>(m_currentPrimaryConsole->row);
    return row < consoleTable().size() ? consoleTable()[row].type : 0;
}

// Records the picture names as well as setting the images, so headerBackgroundName and
// headerLogoName report what is on screen.
void HVChooseConsoleVC_iphone::updateSelectConsoleView() {
    const Console console = consoleForType(getConsoleType());
    m_headerBackgroundName = console.background;
    m_headerLogoName = console.logo;
    m_selectConsoleBGImageView->setImage(platform::Image::imageNamed(console.background));
    m_selectConsoleBGImageView->setContentMode(console.aspectFill ? platform::ContentMode::ScaleAspectFill
                                                                  : platform::ContentMode::ScaleToFill);
    m_selectConsoleLogoImageView->setImage(platform::Image::imageNamed(console.logo));
}

// The table's cell for that row, or null when the table has none or the cell is not an
// HVSelectConsoleCell, so every caller must check it.
std::shared_ptr<HVSelectConsoleCell> HVChooseConsoleVC_iphone::visibleRow(int row) const {
    return std::dynamic_pointer_cast<HVSelectConsoleCell>(m_tableView->cellForRowAtIndexPath({0, row}));
}

// A newly ticked row becomes primary only when there is no primary yet. Ticking the first console
// of an empty profile therefore makes it primary and shows its header. The path is appended after
// that check, and the profile is saved at once.
void HVChooseConsoleVC_iphone::consoleSelected(const platform::IndexPath& indexPath) {
    if (!m_currentPrimaryConsole) {
        m_currentPrimaryConsole = indexPath;
        if (auto row = visibleRow(indexPath.row))
            row->selectedPrimaryConsole();
    }
    updateSelectConsoleView();
    m_selectedIdxs.push_back(indexPath);
    onSaveAction();
}

// Removes the last occurrence of the path from the ticked list. next(last).base() turns the
// reverse iterator into the forward iterator for that same element.
void HVChooseConsoleVC_iphone::consoleUnselected(const platform::IndexPath& indexPath) {
    const auto last = std::find(m_selectedIdxs.rbegin(), m_selectedIdxs.rend(), indexPath);
    if (last != m_selectedIdxs.rend())
        m_selectedIdxs.erase(std::next(last).base());
    auto row = visibleRow(indexPath.row);
    // Whether the unticked row was primary is read from its cell when the table has one, and
    // otherwise from the stored primary path.
    const bool wasPrimary = row ? row->isPrimaryConsole() : (m_currentPrimaryConsole == indexPath);
    if (wasPrimary) {
        if (row)
            row->unselectedPrimaryConsole();
        // The earliest remaining ticked row inherits primary. With no ticked rows left there is no
        // primary, and the header falls back to the generic picture.
        if (!m_selectedIdxs.empty()) {
            m_currentPrimaryConsole = m_selectedIdxs.front();
            if (auto next = visibleRow(m_currentPrimaryConsole->row))
                next->selectedPrimaryConsole();
        } else {
            m_currentPrimaryConsole.reset();
        }
    }
    updateSelectConsoleView();
    onSaveAction();
}

// Marking a row primary reuses primaryConsoleUnselected, which makes indexPath primary and clears
// the mark from every other cell the table holds, and then saves.
void HVChooseConsoleVC_iphone::primaryConsoleSelected(const platform::IndexPath& indexPath) {
    primaryConsoleUnselected(indexPath);
    onSaveAction();
}

// The header is redrawn only when the primary actually changes. The loop clears the primary mark
// from every other cell the table returns; any other cell gets its mark from
// tableViewCellForRowAtIndexPath when it is next configured.
void HVChooseConsoleVC_iphone::primaryConsoleUnselected(const platform::IndexPath& indexPath) {
    if (!m_currentPrimaryConsole || *m_currentPrimaryConsole != indexPath) {
        m_currentPrimaryConsole = indexPath;
        updateSelectConsoleView();
    }
    for (int row = 0; row < static_cast<int>(m_consoles.size()); ++row)
        if (row != indexPath.row)
            if (auto cell = visibleRow(row); cell && cell->isPrimaryConsole())
                cell->unselectedPrimaryConsole();
}

// Writes the whole screen state to the profile: ticked names in tick order (rows out of range are
// skipped), then the primary's type code and name, with an empty name when there is none. Without
// a profile nothing is saved, though the touch is still tracked.
void HVChooseConsoleVC_iphone::onSaveAction() {
    TouchEventManager::trackTouchEvent("-[HVChooseConsoleVC_iphone onSaveAction:]");
    auto profile = currentProfile();
    if (!profile)
        return;
    std::vector<std::string> names;
    for (const auto& path : m_selectedIdxs)
        if (path.row >= 0 && static_cast<std::size_t>(path.row) < m_consoles.size())
            names.push_back(m_consoles[static_cast<std::size_t>(path.row)]);
    profile->setPlatforms(names);
    profile->setPrimaryConsoleType(getConsoleType());
    profile->setPrimaryConsoleName(m_currentPrimaryConsole
                                       ? m_consoles[static_cast<std::size_t>(m_currentPrimaryConsole->row)]
                                       : std::string());
}

int HVChooseConsoleVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_consoles.size());
}

// Cells are reused, so each one is configured here from the controller's state. Its name,
// delegate, primary mark and top divider are all set fresh rather than carried over from another
// row. The delegate is passed as a weak pointer.
std::shared_ptr<platform::TableViewCell>
HVChooseConsoleVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                         const platform::IndexPath& path) {
    auto cell = std::dynamic_pointer_cast<HVSelectConsoleCell>(
        table.dequeueReusableCellWithIdentifier(HVSelectConsoleCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<HVSelectConsoleCell>();
    // A negative row is clamped to 0 for indexing, and a row past the end gets an empty name.
    const auto row = static_cast<std::size_t>(std::max(0, path.row));
    cell->loadConsoleName(row < m_consoles.size() ? m_consoles[row] : std::string(), path);
    cell->setDelegate(std::weak_ptr<HVSelectConsoleCellDelegate>(
        std::static_pointer_cast<HVChooseConsoleVC_iphone>(shared_from_this())));
    if (std::find(m_selectedIdxs.begin(), m_selectedIdxs.end(), path) != m_selectedIdxs.end())
        cell->selectedConsole();
    if (m_currentPrimaryConsole && *m_currentPrimaryConsole == path)
        cell->selectedPrimaryConsole();
    else
        cell->unselectedPrimaryConsole();
    // Only the first row shows the top divider. Every other row also loses the subview tagged
    // kFirstRowOnlyTag, if its content view has one.
    if (path.row == 0) {
        cell->showTopDividerView();
    } else {
        cell->hideTopDividerView();
        if (auto extra = cell->contentView()->viewWithTag(HVSelectConsoleCell::kFirstRowOnlyTag))
            extra->removeFromSuperview();
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    return cell;
}

// All rows share one height, ignoring the index path. It is measured once from a dequeued cell's
// frame (or HVSelectConsoleCell::kHeight when none is dequeued) and cached in m_cellHeight.
double HVChooseConsoleVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                  const platform::IndexPath&) {
    if (m_cellHeight <= 0) {
        auto cell = table.dequeueReusableCellWithIdentifier(HVSelectConsoleCell::kReuseIdentifier);
        m_cellHeight = static_cast<float>(cell ? cell->frame().height() : HVSelectConsoleCell::kHeight);
    }
    return m_cellHeight;
}
