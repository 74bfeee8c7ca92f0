#pragma once
// The suggestion list that a screen lays under or over its own search field while the customer
// types. Type 0 suggests catalogue product titles ("TypeAhead") and hands back the chosen title;
// type 1 suggests trade-in products ("GetTCSearch") and hands back the chosen product. The owning
// screen adds the list's view to its own views, asks for suggestions as the text changes and is the
// list's delegate (held weakly).
//
// Only the answer to the latest question is shown: an answer that comes back after a newer question
// was asked is dropped, so a slow answer for an older text never replaces a newer one.
#include "platform/foundation/Json.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TradeCenterProductNonDevice;

// Both methods are optional: a delegate answers the one of its list's type.
class HVTypeAheadDelegate {
public:
    virtual ~HVTypeAheadDelegate() = default;
    // A title of a type-0 list (or of any type but 1) was chosen.
    virtual void didSelectString(const std::string& string, const platform::IndexPath& indexPath) {}
    // A product of a type-1 list was chosen.
    virtual void didSelectValue(const std::shared_ptr<TradeCenterProductNonDevice>& value,
                                const platform::IndexPath& indexPath) {}
};

class HVTypeAheadVC : public platform::ViewController,
                      public platform::TableViewDataSource,
                      public platform::TableViewDelegate {
public:
    static constexpr int kTypeProductTitles = 0;
    static constexpr int kTypeTradeProducts = 1;
    static constexpr const char* kCellIdentifier = "TypeAheadCell";
    static constexpr const char* kFailureMessage = "Unable to load Type-A-Head.";
    static constexpr double kDeselectDelay = 0.2;
    static constexpr double kFontSize = 15.0;

    // The list's view takes `frame`.
    static std::shared_ptr<HVTypeAheadVC> initWithTypeAndFrame(int type, const platform::Rect& frame);
    // The list is sized to `table`'s frame (x and y 0).
    static std::shared_ptr<HVTypeAheadVC> initWithTypeAndTableView(int type, const platform::TableView& table);

    explicit HVTypeAheadVC(int type = kTypeProductTitles, const platform::Rect& frame = {});

    // Type 0 only: asks for the product titles matching the text (trimmed of white space and line
    // ends). Other types send nothing.
    void performTypeAheadWithString(const std::string& text);
    // Type 1 only: asks for the trade-in products matching the trade search values ("keyword",
    // "offset", ...), sent as given. Other types send nothing.
    void performTypeAheadWithParameters(const platform::Json& parameters);
    // Empties the suggestions (and, for type 1, their products).
    void clearCachedResults();

    int type() const { return m_type; }
    void setType(int type);
    std::shared_ptr<HVTypeAheadDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVTypeAheadDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::vector<std::string>& results() const { return m_results; }
    void setResults(std::vector<std::string> results);
    const std::vector<std::shared_ptr<TradeCenterProductNonDevice>>& tradeCenterProducts() const {
        return m_tradeCenterProducts;
    }
    void setTradeCenterProducts(std::vector<std::shared_ptr<TradeCenterProductNonDevice>> products);

    // The list's table (its view); made with the view.
    std::shared_ptr<platform::TableView> tableView();

    // TableViewDataSource
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                            const platform::IndexPath&) override;
    // TableViewDelegate
    void tableViewWillDisplayCell(platform::TableView&, platform::TableViewCell& cell,
                                  const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;
    double tableViewHeightForFooterInSection(platform::TableView&, int) override { return 0; }
    std::shared_ptr<platform::View> tableViewViewForFooterInSection(platform::TableView&, int) override;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    // A new question: the number its answer must carry to be shown.
    std::uint64_t nextQuestion() { return ++m_question; }
    void reloadTable();

    int m_type;
    platform::Rect m_frame;
    std::weak_ptr<HVTypeAheadDelegate> m_delegate;
    std::vector<std::string> m_results;
    std::vector<std::shared_ptr<TradeCenterProductNonDevice>> m_tradeCenterProducts;
    std::uint64_t m_question = 0;
};
