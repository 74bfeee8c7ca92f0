// The locator's searches: near the device, near a ZIP code, or around the map's centre after a drag.
// One query owns the list; a new one starts a new generation and loads its page 1, the more row loads
// its next page (one request at a time, the page advancing only when a page arrives), and an answer of
// an older generation is dropped.
#include "stores/HVStoreVC_iphone.h"

#include "stores/StoreCoordinateText.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVMoreRow.h"
#include "shell/widgets/HVNoDataView.h"

#include "core/model/Store.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/LocationService.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "core/util/ZipCode.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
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

} // namespace

// MARK: Starting

void HVStoreVC_iphone::askForLocation() {
    LocationService::sharedInstance()->getLocationWithTarget(std::weak_ptr<LocationServiceTarget>(self()));
}

void HVStoreVC_iphone::LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) {
    m_currCoord = coordinate;
    showUserLocation(coordinate);
    if (m_userLocationBtn && !(m_searchField && m_searchField->isFirstResponder()))
        m_userLocationBtn->setHidden(false);
    // The device's position owns the list only until another query does; coming back to the screen
    // answers at once from the last fix and must not page or replace what is listed.
    const bool deviceListEmpty =
        m_query && m_query->kind == QueryKind::Device && m_stores.empty() && !m_isParsingStores;
    if (m_query && !deviceListEmpty) {
        setNetworkActivity(m_isParsingStores);
        return;
    }
    removeAllPins();
    startQuery({QueryKind::Device, coordinate, {}});
    AnalyticsEventFactory::geoLocationWithLatitutde(
        coordinate.latitude, coordinate.longitude,
        LocationService::sharedInstance()->getHorizontalAccuracy());
}

void HVStoreVC_iphone::LocationServiceFailedToUpdate() {
    if (m_userLocationBtn)
        m_userLocationBtn->setHidden(true);
    if (!m_isParsingStores)
        setNetworkActivity(false);
}

void HVStoreVC_iphone::onSearch() {
    TouchEventManager::trackTouchEvent("-[HVStoreVC_iphone onSearch]");
    const std::string zip = m_searchField ? m_searchField->text() : std::string();
    // Only five characters go out (escaped as one query value): a shorter or longer text is refused.
    if (!ZipCode::hasFiveCharacters(zip)) {
        platform::AlertView::create("Error", kZipLengthMessage, {}, "OK")->show();
        return;
    }
    hideKeyboard();
    if (auto nav = navigationController()) {
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(nav->view());
        m_overlayShown = true;
    }
    startQuery({QueryKind::Zip, {}, zip});
}

void HVStoreVC_iphone::handleRedoSearchInArea() {
    TouchEventManager::trackTouchEvent("-[HVStoreVC_iphone handleRedoSearchInArea:]");
    if (!m_mapView)
        return;
    startQuery({QueryKind::Area, mapCentre(), {}});
}

void HVStoreVC_iphone::startQuery(Query query) {
    m_query = std::move(query);
    ++m_generation;
    m_nextPage = 1;
    m_pagingEnded = false;
    m_isParsingStores = false;
    // A ZIP search starts from an empty list; the others keep showing the old list until the new
    // page replaces it.
    if (m_query->kind == QueryKind::Zip && !m_stores.empty()) {
        m_stores.clear();
        m_totalStoreCount = 0;
        if (m_storeTableView)
            m_storeTableView->reloadData();
    }
    requestPage(1);
}

void HVStoreVC_iphone::getMoreResults() {
    if (!m_query || m_isParsingStores || !hasMoreRow())
        return;
    requestPage(m_nextPage);
}

void HVStoreVC_iphone::requestPage(int page) {
    auto facade = ServiceFacade::existingInstance();
    if (!facade || !m_query) {
        finishRequest();
        return;
    }
    m_isParsingStores = true;
    setNetworkActivity(true);
    const int generation = m_generation;
    std::weak_ptr<HVStoreVC_iphone> weak = self();
    auto failure = [weak, generation, page](const std::optional<platform::NetError>&,
                                            const std::optional<platform::HttpResponse>&) {
        if (auto screen = weak.lock())
            screen->pageFailed(generation, page);
    };
    if (m_query->kind == QueryKind::Zip) {
        facade->getStoresAroundCenterByZip(
            m_query->zipCode, page,
            [weak, generation, page](const ServiceFacade::StoresAroundCenter& result,
                                     const platform::HttpResponse& response) {
                if (auto screen = weak.lock())
                    screen->pageArrived(generation, page, result.stores, totalFrom(response), result.center);
            },
            failure);
        return;
    }
    const GeoCoordinate at = m_query->coordinate;
    facade->getStoresByLatitude(
        storecoordinate::text(at.latitude), storecoordinate::text(at.longitude), page,
        [weak, generation, page, at](const std::vector<std::shared_ptr<Store>>& stores,
                                     const platform::HttpResponse& response) {
            if (auto screen = weak.lock())
                screen->pageArrived(generation, page, stores, totalFrom(response), at);
        },
        failure);
}

// MARK: Answers

void HVStoreVC_iphone::pageArrived(int generation, int page,
                                   const std::vector<std::shared_ptr<Store>>& stores, std::int64_t total,
                                   std::optional<GeoCoordinate> center) {
    if (generation != m_generation || !m_query)
        return;
    const QueryKind kind = m_query->kind;
    finishRequest();
    if (kind == QueryKind::Area)
        m_mapNeedsUpdate = false;
    HVNoDataView::sharedInstance()->removeNoDataView();
    if (kind == QueryKind::Zip && !center) {
        // No place answers to this ZIP code.
        m_pagingEnded = true;
        if (page == 1) {
            m_stores.clear();
            m_totalStoreCount = 0;
            if (m_storeTableView)
                m_storeTableView->reloadData();
            removeAllPins();
            updateNoDataView();
        }
        handleNoResults();
        return;
    }
    const bool wasEmpty = m_stores.empty();
    if (page == 1)
        m_stores.clear();
    m_totalStoreCount = total;
    setReloadIdx(static_cast<int>(m_stores.size()) + firstStoreRow());
    const std::size_t added = insertNewStoreObjects(stores);
    m_nextPage = page + 1;
    // A short page ends the list, and so does a full one that brought nothing new (it would be asked
    // for again and again).
    if (stores.size() < static_cast<std::size_t>(kPageSize) || added == 0)
        m_pagingEnded = true;
    if (m_storeTableView)
        m_storeTableView->reloadData();
    const bool fit = kind == QueryKind::Zip && page == 1;
    handleAnnotations();
    if (fit)
        fitMapToAnnotations();
    updateNoDataView();
    if (kind == QueryKind::Zip && page == 1) {
        if (m_stores.empty())
            handleNoResults();
        if (wasEmpty && m_storeTableView)
            m_storeTableView->setContentOffset({0, 0}, true);
    }
}

void HVStoreVC_iphone::pageFailed(int generation, int page) {
    if (generation != m_generation || !m_query)
        return;
    const QueryKind kind = m_query->kind;
    finishRequest();
    stopMoreRowSpin();
    switch (kind) {
    case QueryKind::Zip:
        if (!m_stores.empty())
            HVUtilsUI::displayToast(kStoresToast);
        else
            updateNoDataView();
        break;
    case QueryKind::Device:
        if (!m_isInListView || !m_stores.empty())
            HVUtilsUI::displayToast(kStoreInformationToast);
        if (m_currCoord)
            centreMapOn(*m_currCoord, kFailureRegionMeters);
        updateNoDataView();
        break;
    case QueryKind::Area:
        m_mapNeedsUpdate = false;
        break;
    }
    (void)page;
}

void HVStoreVC_iphone::finishRequest() {
    m_isParsingStores = false;
    setNetworkActivity(false);
    if (std::exchange(m_overlayShown, false))
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVStoreVC_iphone::handleNoResults() {
    platform::AlertView::create(kUnknownLocationTitle, kUnknownLocationMessage, {}, "OK")->show();
}

std::size_t HVStoreVC_iphone::insertNewStoreObjects(const std::vector<std::shared_ptr<Store>>& stores) {
    std::size_t added = 0;
    for (const auto& store : stores) {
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
    return added;
}

void HVStoreVC_iphone::resetTableViewData() {
    // Emptying the ZIP field leaves its search: the toggle or the next location answer lists the
    // device's stores again. The pins go with the list (a pin of no listed store would open nothing).
    m_stores.clear();
    m_totalStoreCount = 0;
    m_query.reset();
    ++m_generation;
    finishRequest();
    removeAllPins();
    if (m_storeTableView)
        m_storeTableView->reloadData();
}

void HVStoreVC_iphone::updateNoDataView() {
    if (!m_listContainer)
        return;
    if (m_stores.empty() && !m_isParsingStores)
        HVNoDataView::sharedInstance()->showNoDataView(m_listContainer);
    else
        HVNoDataView::sharedInstance()->removeNoDataView();
}

void HVStoreVC_iphone::stopMoreRowSpin() {
    morerow::stopSpinning(m_storeTableView);
}
