/*
 * Drives a suggestion table that is the controller's own view. loadView builds the table with this
 * controller as its data source and delegate. The perform calls number each question and send it
 * with a weak handle and that number; an answer carrying the latest number replaces m_results
 * (and, for type 1, m_tradeCenterProducts) and reloads the table. The table reads its rows from
 * m_results, and a tap hands the row's title or product to the delegate, then clears the selection
 * after a delay.
 */
#include "shell/widgets/HVTypeAheadVC.h"

#include "core/model/TradeCenterProductNonDevice.h"
#include "core/model/TradeCenterSearchPage.h"
#include "core/service/ServiceFacade.h"
#include "core/util/HVUtils.h"
#include "core/util/NullValueCheck.h"
#include "shell/widgets/HVWidgetColor.h"
#include "shell/widgets/HVWidgetToast.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// Alpha of the white background each row gets before it shows, so the view behind the list shows
// faintly through the rows.
constexpr double kCellBackgroundAlpha = 0.87;

// The distinct titles of a suggestion answer (a list of objects with a "Title"), in answer order.
// Entries without a title are left out: a blank row would search for nothing.
std::vector<std::string> distinctTitles(const platform::Json& answer) {
    std::vector<std::string> titles;
    // An answer that is not an array, such as an object or null, gives no rows.
    if (!answer.is_array())
        return titles;
    for (const auto& entry : answer) {
        std::string title = getStringAttributeForKey(entry, "Title");
        // The duplicate check scans the titles kept so far; for example "A", "", "A", "B" gives
        // "A", "B".
        if (title.empty() || std::find(titles.begin(), titles.end(), title) != titles.end())
            continue;
        titles.push_back(std::move(title));
    }
    return titles;
}

} // namespace

std::shared_ptr<HVTypeAheadVC> HVTypeAheadVC::initWithTypeAndFrame(int type, const platform::Rect& frame) {
    return std::make_shared<HVTypeAheadVC>(type, frame);
}

std::shared_ptr<HVTypeAheadVC> HVTypeAheadVC::initWithTypeAndTableView(int type,
                                                                       const platform::TableView& table) {
    const platform::Rect frame = table.frame();
    // Only the table's size is kept; the list's origin is 0,0 in whatever view it is added to.
    return std::make_shared<HVTypeAheadVC>(type, platform::Rect(0, 0, frame.width(), frame.height()));
}

HVTypeAheadVC::HVTypeAheadVC(int type, const platform::Rect& frame) : m_type(type), m_frame(frame) {}

void HVTypeAheadVC::setType(int type) {
    m_type = type;
}

void HVTypeAheadVC::setResults(std::vector<std::string> results) {
    m_results = std::move(results);
}

void HVTypeAheadVC::setTradeCenterProducts(
    std::vector<std::shared_ptr<TradeCenterProductNonDevice>> products) {
    m_tradeCenterProducts = std::move(products);
}

std::shared_ptr<platform::TableView> HVTypeAheadVC::tableView() {
    // The cast relies on loadView having set a TableView as this controller's view.
    return std::static_pointer_cast<platform::TableView>(view());
}

void HVTypeAheadVC::loadView() {
    auto table = std::make_shared<platform::TableView>(m_frame, platform::TableViewStyle::Plain);
    // shared_from_this needs the controller to be held by a shared_ptr, which both factory methods
    // provide.
    auto self = std::static_pointer_cast<HVTypeAheadVC>(shared_from_this());
    // The table gets weak handles, so the view held by the controller does not keep the controller
    // alive in turn.
    table->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    table->setSeparatorInset({});
    table->setSectionFooterHeight(0);
    // An empty footer: no separator lines under the last suggestion.
    table->setTableFooterView(std::make_shared<platform::View>());
    setView(std::move(table));
}

void HVTypeAheadVC::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    auto table = tableView();
    // Rows still selected when the screen returns are cleared, with the appearance's animation.
    for (const auto& indexPath : table->indexPathsForSelectedRows())
        table->deselectRowAtIndexPath(indexPath, animated);
}

void HVTypeAheadVC::reloadTable() {
    // An answer can come before the view is loaded; then nothing is reloaded, and the table reads
    // the rows when it first loads.
    if (isViewLoaded())
        tableView()->reloadData();
}

void HVTypeAheadVC::clearCachedResults() {
    m_results.clear();
    // Type-0 answers never fill the products, so a type-0 list leaves them as they were set.
    if (m_type == kTypeTradeProducts)
        m_tradeCenterProducts.clear();
}

void HVTypeAheadVC::performTypeAheadWithString(const std::string& text) {
    if (m_type != kTypeProductTitles)
        return;
    // Example: questions 5 and 6 are asked; when the answer to 5 arrives m_question is already 6,
    // so that answer is dropped.
    const std::uint64_t question = nextQuestion();
    // A weak handle, so a pending request does not keep a dismissed list alive; an answer after
    // that is ignored.
    std::weak_ptr<HVTypeAheadVC> weak = std::static_pointer_cast<HVTypeAheadVC>(shared_from_this());
    ServiceFacade::sharedInstance()->getTypeAhead(
        platform::text::trimWhitespaceAndNewlines(text),
        [weak, question](const platform::Json& answer, const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!self || question != self->m_question)
                return;
            // The answer replaces the rows wholesale; one without usable titles empties the list.
            self->m_results = distinctTitles(answer);
            self->reloadTable();
        },
        [weak, question](const std::optional<platform::NetError>&,
                         const std::optional<platform::HttpResponse>&) {
            // An answer that decodes to nothing fails on the request's own queue.
            platform::runOnMain([weak, question] {
                auto self = weak.lock();
                // The number is checked again after the hop, so no toast shows for a question that
                // a newer one has replaced.
                if (self && question == self->m_question)
                    HVWidgetToast::display(kFailureMessage);
            });
        });
}

void HVTypeAheadVC::performTypeAheadWithParameters(const platform::Json& parameters) {
    if (m_type != kTypeTradeProducts)
        return;
    const std::uint64_t question = nextQuestion();
    std::weak_ptr<HVTypeAheadVC> weak = std::static_pointer_cast<HVTypeAheadVC>(shared_from_this());
    ServiceFacade::sharedInstance()->getTCSearch(
        parameters,
        [weak, question](const TradeCenterSearchPage& page, const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!self || question != self->m_question)
                return;
            // The titles, and the products while the type is still 1, are emptied before
            // refilling, so index i of each list names the same product.
            self->clearCachedResults();
            // The rows and their products stay side by side: a product without a name has no row.
            for (const auto& product : page.tradeCenterProduct) {
                if (!product || product->productName().empty())
                    continue;
                self->m_results.push_back(product->productName());
                self->m_tradeCenterProducts.push_back(product);
            }
            self->reloadTable();
        },
        // The list keeps what it shows, without a word.
        [](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {});
}

int HVTypeAheadVC::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // The count comes from the titles alone; for type 1 the products line up with them by index.
    return static_cast<int>(m_results.size());
}

std::shared_ptr<platform::TableViewCell>
HVTypeAheadVC::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                              const platform::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // Styling happens only when a cell is made; a reused cell keeps its font and colour.
    if (!cell) {
        cell =
            std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, kCellIdentifier);
        const auto& label = cell->textLabel();
        label->setFont(platform::Font::fontWithName("SolidoHV-Book", kFontSize));
        label->setTextColor(HVWidgetColor::ui(HVUtils::GrayColor()));
    }
    // A row past the titles, possible if they changed before the table reloaded, shows empty text.
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Titles come with XML entities ("&amp;"): the row shows them decoded, the choice goes back as given.
    cell->textLabel()->setText(row < m_results.size() ? HVUtils::stringByDecodingXMLEntities(m_results[row])
                                                      : std::string());
    return cell;
}

void HVTypeAheadVC::tableViewWillDisplayCell(platform::TableView&, platform::TableViewCell& cell,
                                             const platform::IndexPath&) {
    cell.setBackgroundColor(platform::Color::whiteColor().withAlpha(kCellBackgroundAlpha));
}

std::shared_ptr<platform::View> HVTypeAheadVC::tableViewViewForFooterInSection(platform::TableView&, int) {
    // An empty, zero-height footer, so sections show no footer.
    return std::make_shared<platform::View>();
}

void HVTypeAheadVC::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                     const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Without a live delegate nothing is handed over, but the row is still deselected below.
    if (auto delegate = m_delegate.lock()) {
        // Type 1 hands the product at the row's index; any other type hands the title.
        if (m_type == kTypeTradeProducts) {
            if (row < m_tradeCenterProducts.size())
                delegate->didSelectValue(m_tradeCenterProducts[row], indexPath);
        } else if (row < m_results.size()) {
            delegate->didSelectString(m_results[row], indexPath);
        }
    }
    // The row keeps its highlight a moment, then loses it without animation.
    std::weak_ptr<platform::TableView> weakTable =
        std::static_pointer_cast<platform::TableView>(table.shared_from_this());
    // The table is held weakly across the 0.2 s wait; if it is gone by then, nothing happens.
    platform::RunLoop::main().after(kDeselectDelay, [weakTable, indexPath] {
        if (auto table = weakTable.lock())
            table->deselectRowAtIndexPath(indexPath, false);
    });
}
