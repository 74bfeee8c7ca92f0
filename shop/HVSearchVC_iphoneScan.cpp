// The search screen's saved and scanned searches: a saved search run from the saved-search list, a
// barcode from the scanner (a product code, or a web address opened through the link check), and
// the current search handed to the saved-search editor.
#include "shop/HVSearchVC_iphone.h"

#include "shop/HVSavedSearchEditing.h"
#include "shop/HVZXingScannerVC.h"

#include "shell/HVNavigationController.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"

#include "core/model/Filter.h"
#include "core/model/WatchListItem.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/TouchEventManager.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Segue.h"

#include <nlohmann/json.hpp>

#include <algorithm>

void HVSearchVC_iphone::performSearchWithWatchListItem(const std::shared_ptr<WatchListItem>& item) {
    if (!item)
        return;
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
    giveUpKeyboard();
    m_presetSearch = true;
    m_firstSearch = true;
    *m_searchValues = platform::Json::object();
    m_searchItem = item->searchTerm();
    (*m_searchValues)["search"] = m_searchItem;
    (*m_searchValues)["sortBy"] = "Popularity";
    (*m_searchValues)["sortDirection"] = "1";
    setTitle("SHOP");
    if (item->filterList().empty()) {
        performSearch();
        return;
    }
    std::weak_ptr<HVSearchVC_iphone> weak = weakSelf();
    const std::vector<std::string> wanted = item->filterList();
    runAfterFacetFetch([weak, wanted] {
        auto self = weak.lock();
        if (!self)
            return;
        // Values the catalogue no longer has are left out; with none left the term runs alone.
        for (const auto& facet : self->m_performSearchFilters) {
            if (!facet)
                continue;
            for (const auto& value : facet->filterOrderedValues()) {
                if (!value || std::find(wanted.begin(), wanted.end(), value->filterid()) == wanted.end())
                    continue;
                value->setSelected(true);
                self->m_shopFilterItem = self->m_shopFilterItem.empty()
                                             ? value->filterid()
                                             : self->m_shopFilterItem + "+" + value->filterid();
            }
        }
        if (!self->m_shopFilterItem.empty())
            (*self->m_searchValues)["filter"] = self->m_shopFilterItem;
        self->performSearch();
    });
}

void HVSearchVC_iphone::onBarcodePicker() {
    TouchEventManager::trackTouchEvent("-[HVSearchVC_iphone onBarcodePicker:]");
    giveUpKeyboard();
    try {
        performSegueWithIdentifier(kBarcodeScanSegue, this);
    } catch (const platform::SegueNotFound&) {
        // A screen made outside its scene has no segues.
    }
}

void HVSearchVC_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    if (segue.identifier() != kBarcodeScanSegue)
        return;
    m_barCodeScanner = std::dynamic_pointer_cast<HVZXingScannerVC>(segue.destinationViewController());
    if (m_barCodeScanner)
        m_barCodeScanner->setDelegate(std::weak_ptr<HVZXingScannerVCDelegate>(weakSelf().lock()));
}

void HVSearchVC_iphone::zxResult(const std::string& text) {
    AnalyticsEventFactory::productScanBarcode(text);
    std::string link;
    if (text.starts_with("http://") || text.starts_with("https://"))
        link = text;
    else if (text.starts_with("www."))
        link = "http://" + text;
    // A code that reads as a web address is outside input: it is opened only when the link check
    // accepts it as a web page, unchanged. One the check refuses opens nothing and is not a product
    // code either, so the screen stays as it is.
    if (!link.empty()) {
        const auto accepted = platform::URLOpener::check(link);
        if (accepted && accepted->kind == platform::HandOffKind::Web)
            platform::URLOpener::shared().openURL(accepted->url);
        return;
    }
    m_returningFromBarcodeScan = true;
    giveUpKeyboard();
    m_searchItem = text;
    (*m_searchValues)["search"] = text;
    (*m_searchValues)["searchMode"] = "UPC";
    performSearch();
}

void HVSearchVC_iphone::addItemToWatchlist(const std::shared_ptr<WatchListItem>& item) {
    auto editor =
        HVUtilsUI::getShopStoryboard().instantiateViewControllerWithIdentifier(kWatchlistEditorScene);
    if (!editor)
        return;
    editor->view();
    if (auto editing = dynamic_cast<HVSavedSearchEditing*>(editor.get())) {
        editing->saveSearchWatchlist(item);
        editing->setDelegate(std::weak_ptr<HVCreateWatchlistItemVC_iphoneDelegate>(weakSelf().lock()));
    }
    m_returningFromWatchList = true;
    if (auto navigation = navController())
        navigation->presentViewController(editor, false);
}
