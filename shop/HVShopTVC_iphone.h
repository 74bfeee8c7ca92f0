#pragma once
// The Shop tab's menu ("Shop~iphone", the root of the tab): the customer's saved searches, then six
// preset catalogue searches (preferred consoles from the profile's platforms, coming soon, games,
// consoles, electronics, accessories), each opening the search screen with its facet values. The
// preferred-consoles row is hidden when the profile lists no platform, or only "Retro/Arcade". Rows
// shown together fly in from below, 0.1 s apart.
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ImageView;
class TableViewCell;
} // namespace platform

class HVShopTVC_iphone : public platform::ViewController,
                         public platform::TableViewDataSource,
                         public platform::TableViewDelegate {
public:
    static constexpr const char* kStoryboard = "Shop~iphone";
    static constexpr const char* kSceneName = "HVShopTVC_iphone";
    static constexpr const char* kWatchlistSegue = "Shop To Watchlist Segue";
    static constexpr const char* kWatchlistScene = "HVEditWatchlistVC_iphone";
    static constexpr int kRowCount = 7;
    static constexpr double kSavedSearchesHeight = 40.0;
    static constexpr double kRowHeight = 74.0;
    static constexpr double kFlyInDuration = 0.35;
    static constexpr double kFlyInStep = 0.1;
    static constexpr double kFlyInLimit = 1.0;
    static constexpr double kFlyInLastDelay = 0.99;
    static constexpr const char* kRetroArcade = "Retro/Arcade";

    static std::shared_ptr<HVShopTVC_iphone> create();
    std::string className() const override { return "HVShopTVC_iphone"; }

    // The facet-value texts a row searches with (row 1 from the customer's profile).
    static std::vector<std::string> filtersForRow(int row, const std::vector<std::string>& platforms);
    // The preferred-consoles row's height for these profile platforms.
    static double preferredConsolesHeight(const std::vector<std::string>& platforms);
    static const char* sectionNameForRow(int row);

    void pushViewController(const std::shared_ptr<platform::ViewController>& controller);
    double delayValue() const { return m_delayValue; }
    const std::shared_ptr<platform::TableView>& shopTableView() const { return m_shopTableView; }
    const std::vector<std::shared_ptr<platform::TableViewCell>>& tableCells() const { return m_tableCells; }
    const std::shared_ptr<platform::ImageView>& watchlistBackgroundImageView() const {
        return m_watchlistBackgroundImageView;
    }

    // The table.
    int tableViewNumberOfRowsInSection(platform::TableView&, int) override { return kRowCount; }
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewWillDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                  const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;
    double tableViewHeightForFooterInSection(platform::TableView&, int) override { return 0; }
    std::shared_ptr<platform::View> tableViewViewForFooterInSection(platform::TableView&, int) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void buildCells();
    std::vector<std::string> profilePlatforms() const;

    std::shared_ptr<platform::TableView> m_shopTableView;
    std::vector<std::shared_ptr<platform::TableViewCell>> m_tableCells;
    std::shared_ptr<platform::ImageView> m_watchlistBackgroundImageView;
    double m_delayValue = 0;
};
