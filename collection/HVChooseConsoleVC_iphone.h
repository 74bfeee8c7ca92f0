#pragma once
// The CONSOLES screen ("Classes"/"HVChooseConsoleVC_iphone", opened from the drawer): twelve consoles
// to tick as owned, one of them marked primary, under a header with the primary console's
// background and logo. Every change is saved at once into the customer's profile (platforms,
// primary console type and name). Stored names match their rows without regard to letter case, and
// a row is ticked once however many stored names match it, so it can always be unticked.
#include "collection/HVSelectConsoleCell.h"
#include "shell/HVNavigationHooks.h"
#include "shell/widgets/HVTableViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ImageView;
class TableView;
} // namespace platform

class HVChooseConsoleVC_iphone : public HVTableViewController,
                                 public HVSelectConsoleCellDelegate,
                                 public HVDismissing {
public:
    static constexpr const char* kStoryboard = "Classes";
    static constexpr const char* kIdentifier = "HVChooseConsoleVC_iphone";
    static constexpr const char* kTitle = "CONSOLES";
    static constexpr double kHeaderHeight = 110;

    struct Console {
        const char* name;
        int type;
        const char* background;
        const char* logo;
        bool aspectFill;
    };
    // The twelve consoles in row order.
    static const std::vector<Console>& consoleTable();
    // The background and logo of a type code (0: no primary console).
    static Console consoleForType(int type);

    static std::shared_ptr<HVChooseConsoleVC_iphone> create();
    HVChooseConsoleVC_iphone();
    std::string className() const override { return "HVChooseConsoleVC_iphone"; }

    void onSaveAction();
    void willDismiss() override;
    void updateSelectConsoleView();
    // The primary console's type code; 0 without one.
    int getConsoleType() const;

    void consoleSelected(const platform::IndexPath& indexPath) override;
    void consoleUnselected(const platform::IndexPath& indexPath) override;
    void primaryConsoleSelected(const platform::IndexPath& indexPath) override;
    void primaryConsoleUnselected(const platform::IndexPath& indexPath) override;

    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

    const std::vector<std::string>& consoles() const { return m_consoles; }
    const std::vector<platform::IndexPath>& selectedIdxs() const { return m_selectedIdxs; }
    const std::optional<platform::IndexPath>& currentPrimaryConsole() const {
        return m_currentPrimaryConsole;
    }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ImageView>& selectConsoleBGImageView() const {
        return m_selectConsoleBGImageView;
    }
    const std::shared_ptr<platform::ImageView>& selectConsoleLogoImageView() const {
        return m_selectConsoleLogoImageView;
    }
    // The picture names the header shows.
    const std::string& headerBackgroundName() const { return m_headerBackgroundName; }
    const std::string& headerLogoName() const { return m_headerLogoName; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<HVSelectConsoleCell> visibleRow(int row) const;

    std::vector<std::string> m_consoles;
    std::vector<platform::IndexPath> m_selectedIdxs;
    std::optional<platform::IndexPath> m_currentPrimaryConsole;
    float m_cellHeight = 0;
    std::string m_headerBackgroundName;
    std::string m_headerLogoName;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::View> m_headerView;
    std::shared_ptr<platform::ImageView> m_selectConsoleBGImageView;
    std::shared_ptr<platform::ImageView> m_selectConsoleLogoImageView;
};
