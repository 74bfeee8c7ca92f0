// The search screen's list: product rows, the more-results row (which asks for the next page as soon
// as it is built) and the suggestions; a tapped product is fetched and shown on the product page.
#include "shop/HVSearchVC_iphone.h"

#include "shop/HVProductDetailVC_iphone.h"
#include "shop/HVSearchProductCell.h"

#include "shell/HVNavigationController.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"

#include "core/model/Product.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"

namespace {

// Prepended to a product's ID to form the key that openProduct both records in the touch event and
// asks the service for, so ID "123" is fetched as "COM-123".
constexpr const char* kProductKeyPrefix = "COM-";

} // namespace

// In product mode the count is the product rows plus one for the more-results row when it is
// listed; in suggestion mode it is the suggestion count; otherwise the list is empty.
int HVSearchVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    if (m_showingProducts)
        return static_cast<int>(m_productCellArray.size()) + (m_moreRowListed ? 1 : 0);
    if (m_typeAHeadActive)
        return static_cast<int>(m_typeAHeadArray.size());
    return 0;
}

// Product rows share one height, read from a prototype cell that is dequeued once and kept. The
// more row uses its own frame height, and any row outside these cases gets zero.
double HVSearchVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                           const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (m_showingProducts) {
        if (row < m_productCellArray.size()) {
            if (!m_prototypeSearchCell)
                m_prototypeSearchCell =
                    std::dynamic_pointer_cast<HVSearchProductCell>(table.dequeueReusableCellWithIdentifier(
                        HVSearchProductCell::kReuseIdentifier, indexPath));
            // If the dequeued cell is not a search product cell, the prototype stays empty and the
            // row falls back to the cell's fixed height.
            return m_prototypeSearchCell ? m_prototypeSearchCell->frame().height()
                                         : HVSearchProductCell::kNibHeight;
        }
        if (row == m_productCellArray.size() && m_moreRowListed && m_moreCell)
            return m_moreCell->frame().height();
        return 0;
    }
    if (m_typeAHeadActive && row < m_typeAHeadArray.size())
        return kTypeAheadRowHeight;
    return 0;
}

std::shared_ptr<platform::TableViewCell>
HVSearchVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                  const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (m_showingProducts) {
        // A dequeue that does not yield a search product cell falls through to the blank cell at
        // the end.
        if (row < m_productCellArray.size()) {
            auto cell = std::dynamic_pointer_cast<HVSearchProductCell>(
                table.dequeueReusableCellWithIdentifier(HVSearchProductCell::kReuseIdentifier, indexPath));
            if (cell) {
                cell->loadProduct(m_productCellArray[row]);
                return cell;
            }
        } else if (row == m_productCellArray.size() && m_moreRowListed && m_moreCell) {
            // Building the row asks for the next page; the in-flight flag keeps that to one request.
            moreSearchResults();
            // It spins even when moreSearchResults returned early because a page or a
            // list-replacing search is already on its way; the answer or failure stops or replaces
            // it.
            m_moreCell->startAnimation();
            // The cell reports taps back to this screen, which is how a stopped row asks again.
            m_moreCell->setDelegate(std::weak_ptr<HVMoreSearchButtonCellDelegate>(weakSelf().lock()));
            return m_moreCell;
        }
    } else if (m_typeAHeadActive && row < m_typeAHeadArray.size()) {
        // The label and background are found by tag in the dequeued suggestion cell; a missing
        // label leaves the row's text unset.
        auto cell = table.dequeueReusableCellWithIdentifier(kTypeAheadCellIdentifier, indexPath);
        if (auto label = std::dynamic_pointer_cast<platform::Label>(cell->viewWithTag(kTypeAheadLabelTag)))
            // Shown as the result rows show titles; a chosen one is searched as the answer gave it.
            label->setText(HVUtils::stringByDecodingXMLEntities(m_typeAHeadArray[row]));
        // Clear backgrounds let the table's own background show through the suggestion rows.
        cell->setBackgroundColor(platform::Color::clearColor());
        if (auto background = cell->viewWithTag(kTypeAheadBackgroundTag))
            background->setBackgroundColor(platform::Color::clearColor());
        // A fresh view per cell gives each suggestion row an off-white highlight when selected.
        auto selected = std::make_shared<platform::View>();
        selected->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::OffWhiteColor()));
        cell->setSelectedBackgroundView(selected);
        return cell;
    }
    // Every row outside the cases above gets a blank default cell, so the table is never handed a
    // null cell.
    return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
}

void HVSearchVC_iphone::tableViewWillDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                                 const platform::IndexPath& indexPath) {
    // Suggestion rows skip the base class's display handling; product rows and the empty state
    // keep it.
    if (m_showingProducts || !m_typeAHeadActive)
        HVTableViewController::tableViewWillDisplayCell(table, cell, indexPath);
}

void HVSearchVC_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                         const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // In product mode a tap on the more row, whose index equals the product count, does nothing
    // here.
    if (m_showingProducts) {
        if (row < m_productCellArray.size())
            openProduct(m_productCellArray[row], indexPath);
        return;
    }
    if (m_typeAHeadActive && row < m_typeAHeadArray.size()) {
        // The field keeps what was typed.
        const std::string suggestion = m_typeAHeadArray[row];
        table.deselectRowAtIndexPath(indexPath, true);
        // The suggestion becomes a title-keyword search that replaces the list.
        startTermSearch(suggestion);
    }
}

void HVSearchVC_iphone::openProduct(const std::shared_ptr<Product>& product,
                                    const platform::IndexPath& indexPath) {
    auto facade = ServiceFacade::existingInstance();
    // One product at a time: further taps wait for the one under way.
    if (!product || !facade || m_openingProduct)
        return;
    // The product page is built before the fetch so the answer only has to fill it in and push it.
    auto page =
        HVUtilsUI::getMainStoryboard().instantiateViewControllerWithIdentifier("ProductDetailViewController");
    const std::string productId = kProductKeyPrefix + product->productID();
    TouchEventManager::trackTouchEventWithCustomStr("SEARCH: Select product:" + productId);
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
    // Set once the guard has passed; finish clears it on both the answer and the failure path.
    m_openingProduct = true;
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    // Shared by both callbacks: it releases the one-at-a-time guard, deselects the tapped row and
    // removes both spinners. It returns false when the screen is gone, so the failure path then
    // shows no toast.
    auto finish = [weak, indexPath] {
        auto self = weak.lock();
        if (!self)
            return false;
        self->m_openingProduct = false;
        platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
        if (self->m_searchTableView)
            self->m_searchTableView->deselectRowAtIndexPath(indexPath, true);
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        return true;
    };
    facade->getProduct(
        productId,
        [weak, page, finish](const std::shared_ptr<Product>& fetched, const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!self)
                return;
            // Without a fetched product or a page nothing is pushed, yet the guard is still
            // released and no toast is shown.
            if (fetched && page) {
                if (auto detail = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(page))
                    detail->setProduct(fetched);
                if (auto navigation = self->navController())
                    navigation->pushViewController(page, true);
            }
            // The search button is hidden on every answer, whether or not a page was pushed.
            self->hideSearchBtn();
            finish();
        },
        [finish](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // Failures are moved onto the main queue before touching the screen; the success
            // callback calls straight through.
            platform::runOnMain([finish] {
                if (finish())
                    HVUtilsUI::displayToast(kProductFailedText);
            });
        });
}
