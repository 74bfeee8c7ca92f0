// The pick-up list's searches and pages: a ZIP search replaces the list, the more row asks for the
// next page of whatever the listed stores came from (the ZIP code searched, or the coordinate handed
// over), and answers of a search that has been replaced are dropped.
#include "stores/HVStoreListVC_iphone.h"

#include "stores/StoreCoordinateText.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVMoreRow.h"

#include "core/model/Product.h"
#include "core/model/Store.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"

#include <algorithm>
#include <utility>

namespace {

std::int64_t totalFrom(const platform::HttpResponse& response) {
    return HVUtils::getTotalCountFromHeaderStr(response.headers.get("X-Content-Range").value_or(""));
}

void setNetworkActivity(bool visible) {
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(visible);
}

// Whether a request failed for want of a connection (rather than by the service's own answer).
bool noConnection(const std::optional<platform::NetError>& error) {
    if (!error || error->domain != platform::NetError::kURLErrorDomain)
        return false;
    switch (error->code) {
    case platform::NetError::kTimedOut:
    case platform::NetError::kCannotFindHost:
    case platform::NetError::kCannotConnectToHost:
    case platform::NetError::kNetworkConnectionLost:
    case platform::NetError::kNotConnectedToInternet:
        return true;
    default:
        return false;
    }
}

} // namespace

void HVStoreListVC_iphone::onSearch() {
    TouchEventManager::trackTouchEvent("-[HVStoreListVC_iphone onSearch]");
    const std::string zip = m_searchTextField ? m_searchTextField->text() : std::string();
    // Whatever the field holds is searched (escaped as one query value); an empty field, nothing.
    if (zip.empty()) {
        hideKeyboard();
        return;
    }
    hideKeyboard();
    m_shouldClearData = true;
    setNetworkActivity(true);
    if (auto nav = navigationController()) {
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(nav->view());
        m_overlayShown = true;
    }
    if (m_type != 1) {
        // Plain cards list the stores near the ZIP code, without a product.
        auto facade = ServiceFacade::sharedInstance();
        if (!facade) {
            finishRequest();
            return;
        }
        const int generation = ++m_generation;
        m_requestInFlight = true;
        std::weak_ptr<HVStoreListVC_iphone> weak = self();
        facade->getStoresByZip(
            zip, 1,
            [weak, generation, zip](const std::vector<std::shared_ptr<Store>>& stores,
                                    const platform::HttpResponse& response) {
                auto screen = weak.lock();
                if (!screen || screen->m_generation != generation) {
                    setNetworkActivity(false);
                    return;
                }
                screen->m_listedZip = zip;
                screen->appendPage(stores, totalFrom(response), 1, true);
                screen->finishRequest();
                screen->handleNoDataView();
            },
            [weak, generation](const auto&, const auto&) {
                auto screen = weak.lock();
                if (!screen || screen->m_generation != generation) {
                    setNetworkActivity(false);
                    return;
                }
                screen->finishRequest();
            });
        return;
    }
    zipcodeSearch(1);
}

void HVStoreListVC_iphone::callWebservices() {
    // One page request at a time, and none once the list is complete.
    if (m_requestInFlight || !hasMoreRow())
        return;
    const int page = m_shouldClearData ? 1 : m_nextPage;
    if (!m_listedZip.empty())
        zipcodeSearch(page);
    else
        coordinateSearch(page);
}

void HVStoreListVC_iphone::zipcodeSearch(int page) {
    if (m_type != 1)
        return;
    auto product = m_product.lock();
    auto facade = ServiceFacade::sharedInstance();
    // A new search asks for what the field holds; a next page for the ZIP code already listed.
    const bool replacing = m_shouldClearData;
    const std::string zip = replacing ? m_searchTextField->text() : m_listedZip;
    if (!product || !facade || zip.empty()) {
        m_shouldClearData = false;
        finishRequest();
        return;
    }
    const int generation = replacing ? ++m_generation : m_generation;
    m_requestInFlight = true;
    setNetworkActivity(true);
    std::weak_ptr<HVStoreListVC_iphone> weak = self();
    facade->getProductAvailabilityWithProductID(
        product->productID(), zip, page,
        [weak, generation, zip, page, replacing](const std::vector<std::shared_ptr<Store>>& stores,
                                                 const platform::HttpResponse& response) {
            auto screen = weak.lock();
            if (!screen || screen->m_generation != generation) {
                setNetworkActivity(false);
                return;
            }
            if (replacing)
                screen->m_listedZip = zip;
            screen->m_shouldClearData = false;
            screen->appendPage(stores, totalFrom(response), page, replacing);
            screen->finishRequest();
            screen->handleNoDataView();
        },
        [weak, generation](const std::optional<platform::NetError>& error, const auto&) {
            auto screen = weak.lock();
            if (!screen || screen->m_generation != generation) {
                setNetworkActivity(false);
                return;
            }
            screen->m_shouldClearData = false;
            screen->finishRequest();
            HVUtilsUI::displayToast(noConnection(error) ? kNoConnectivityToast : kFailureToast);
        });
}

void HVStoreListVC_iphone::coordinateSearch(int page) {
    if (m_type != 1)
        return;
    auto product = m_product.lock();
    auto facade = ServiceFacade::sharedInstance();
    // Without a location there is nothing to page around (the list offers its ZIP search instead).
    if (!product || !facade || !m_coord)
        return;
    const int generation = m_generation;
    m_requestInFlight = true;
    setNetworkActivity(true);
    std::weak_ptr<HVStoreListVC_iphone> weak = self();
    facade->getProductAvailabilityWithProductID(
        product->productID(), storecoordinate::text(m_coord->latitude),
        storecoordinate::text(m_coord->longitude), page,
        [weak, generation, page](const std::vector<std::shared_ptr<Store>>& stores,
                                 const platform::HttpResponse& response) {
            auto screen = weak.lock();
            if (!screen || screen->m_generation != generation) {
                setNetworkActivity(false);
                return;
            }
            screen->appendPage(stores, totalFrom(response), page, false);
            screen->finishRequest();
            screen->handleNoDataView();
        },
        [weak, generation](const auto&, const auto&) {
            auto screen = weak.lock();
            if (!screen || screen->m_generation != generation) {
                setNetworkActivity(false);
                return;
            }
            // The list stays as it was; the more row asks again when it is shown again.
            screen->finishRequest();
            morerow::stopSpinning(screen->m_tableView);
        });
}

void HVStoreListVC_iphone::appendPage(const std::vector<std::shared_ptr<Store>>& page, std::int64_t total,
                                      int pageNumber, bool replace) {
    if (replace) {
        m_stores.clear();
        // A new list starts closed and at its top.
        m_selectedIdx = -1;
        m_pagingEnded = false;
        if (m_tableView)
            m_tableView->setContentOffset({0, 0});
    }
    setTotalNumResults(total);
    setReloadIdx(static_cast<int>(m_stores.size()));
    std::size_t added = 0;
    for (const auto& store : page) {
        if (!store)
            continue;
        const bool listed = std::any_of(m_stores.begin(), m_stores.end(), [&](const auto& other) {
            return other->storeId() == store->storeId();
        });
        if (listed)
            continue;
        m_stores.push_back(store);
        ++added;
    }
    m_nextPage = pageNumber + 1;
    if (page.size() < static_cast<std::size_t>(kPageSize) || added == 0 ||
        static_cast<std::int64_t>(m_stores.size()) >= total)
        m_pagingEnded = true;
    calculateCellHeights();
    if (m_tableView)
        m_tableView->reloadData();
}

void HVStoreListVC_iphone::finishRequest() {
    m_requestInFlight = false;
    setNetworkActivity(false);
    if (std::exchange(m_overlayShown, false))
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}
