// The consoles and accessories search's rows: what each row of the list shows, how tall it is,
// what a tap on it does, and the estimate it opens.
#include "trade/HVTradeCenterConAccSearchVC_iphone.h"

#include "trade/HVTCProductCell.h"
#include "trade/HVTradeCenterOfferVC_iphone.h"
#include "trade/HVTradeSearchViews.h"
#include "trade/HVTradeStyle.h"

#include "shell/HVUtilsUI.h"

#include "core/model/TradeCenterProductNonDevice.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using Row = HVTradeCenterConAccSearchVC_iphone::Row;

// MARK: Rows

int HVTradeCenterConAccSearchVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_searchCellsArray.size());
}

std::shared_ptr<platform::TableViewCell>
HVTradeCenterConAccSearchVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                                   const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= m_searchCellsArray.size())
        return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
    const Row& entry = m_searchCellsArray[row];
    auto selected = std::make_shared<platform::View>();
    selected->setBackgroundColor(tradestyle::offWhite());
    if (entry.kind == Row::Kind::More) {
        if (!m_moreCell)
            return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
        // Building the row asks for the next page; the in-flight flag keeps that to one request.
        m_moreCell->startAnimation();
        moreSearchResults();
        return m_moreCell;
    }
    if (entry.kind == Row::Kind::Suggestion || (m_typeAHeadActive && entry.kind == Row::Kind::Name)) {
        auto cell = table.dequeueReusableCellWithIdentifier(kTypeAheadCellIdentifier, indexPath);
        if (auto label = std::dynamic_pointer_cast<platform::Label>(cell->viewWithTag(kLabelTag)))
            label->setText(entry.name);
        cell->setBackgroundColor(platform::Color::clearColor());
        if (auto background = cell->viewWithTag(kBackgroundTag))
            background->setBackgroundColor(platform::Color::clearColor());
        cell->setSelectedBackgroundView(selected);
        return cell;
    }
    if (entry.kind == Row::Kind::Name) {
        auto cell = table.dequeueReusableCellWithIdentifier(kSearchCellIdentifier, indexPath);
        if (auto label = std::dynamic_pointer_cast<platform::Label>(cell->viewWithTag(kLabelTag)))
            label->setText(entry.name);
        cell->setBackgroundColor(platform::Color::whiteColor());
        cell->setSelectedBackgroundView(selected);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<HVTCProductCell>(
        table.dequeueReusableCellWithIdentifier(HVTCProductCell::kReuseIdentifier, indexPath));
    if (!cell)
        return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
    cell->loadNonDevice(entry.product);
    cell->setSelectedBackgroundView(selected);
    return cell;
}

double
HVTradeCenterConAccSearchVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                     const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= m_searchCellsArray.size())
        return 0;
    const Row& entry = m_searchCellsArray[row];
    if (entry.kind == Row::Kind::More)
        return m_moreCell ? m_moreCell->frame().height() : HVMoreSearchButtonCell::getCellHeight();
    if (entry.kind == Row::Kind::Product) {
        if (!(m_tradeProductCellHeight > 0))
            if (auto cell =
                    table.dequeueReusableCellWithIdentifier(HVTCProductCell::kReuseIdentifier, indexPath))
                m_tradeProductCellHeight = cell->frame().height();
        return m_tradeProductCellHeight;
    }
    if (!(m_searchCellHeight > 0))
        if (auto cell = table.dequeueReusableCellWithIdentifier(kSearchCellIdentifier, indexPath))
            m_searchCellHeight = cell->frame().height();
    return m_searchCellHeight;
}

void HVTradeCenterConAccSearchVC_iphone::tableViewWillDisplayCell(platform::TableView& table,
                                                                  platform::TableViewCell& cell,
                                                                  const platform::IndexPath& indexPath) {
    if (!m_typeAHeadActive)
        HVTableViewController::tableViewWillDisplayCell(table, cell, indexPath);
}

// A tap is taken by what the row holds: a suggestion, a roll-up or platform name, or a product.
void HVTradeCenterConAccSearchVC_iphone::tableViewDidSelectRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
    TouchEventManager::trackTouchEvent(
        "-[HVTradeCenterConAccSearchVC_iphone tableView:didSelectRowAtIndexPath:]");
    const auto row = static_cast<std::size_t>(indexPath.row);
    const std::optional<Row> entry =
        row < m_searchCellsArray.size() ? std::optional<Row>(m_searchCellsArray[row]) : std::nullopt;
    putKeyboardAway();
    table.deselectRowAtIndexPath(indexPath, false);
    animateAction();
    if (!entry)
        return;
    switch (entry->kind) {
    case Row::Kind::Suggestion: {
        m_typeAHeadActive = false;
        const std::string name = platform::text::trimWhitespaceAndNewlines(entry->name);
        const auto match =
            std::find_if(m_typeAHeadProducts.begin(), m_typeAHeadProducts.end(),
                         [&](const auto& product) { return product->productName() == entry->name; });
        // A name without its product cannot be priced; the suggestions stay for another pick.
        if (match == m_typeAHeadProducts.end()) {
            HVUtilsUI::displayToast(kUnknownErrorToast);
            return;
        }
        (*m_searchValues)["keyword"] = name;
        m_platformSelectionActive = false;
        openEstimate(*match);
        return;
    }
    case Row::Kind::Name:
        if (m_platformRollupSelectionActive) {
            m_platformRollupSelectionActive = false;
            m_platformRollupSelected = true;
            (*m_searchValues)["platformRollup"] = entry->name;
            preformSearch();
        } else if (m_platformSelectionActive) {
            m_searchTextField->setEnabled(false);
            m_platformSelectionActive = false;
            m_platformSelected = true;
            (*m_searchValues)["platform"] = entry->name;
            preformSearch();
        }
        return;
    case Row::Kind::Product:
        openEstimate(entry->product);
        return;
    case Row::Kind::More:
        return;
    }
}

void HVTradeCenterConAccSearchVC_iphone::openEstimate(
    const std::shared_ptr<TradeCenterProductNonDevice>& product) {
    if (!product)
        return;
    m_nonDeviceproduct = product;
    performSegueIfRegistered(kOfferSegue, this);
}

void HVTradeCenterConAccSearchVC_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    if (segue.identifier() == kOfferSegue) {
        if (auto estimate =
                std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(segue.destinationViewController()))
            estimate->nonDeviceTradeProduct(m_nonDeviceproduct, false);
    } else if (segue.identifier() == kBarcodeScanSegue) {
        adoptScanner(segue);
    }
}
