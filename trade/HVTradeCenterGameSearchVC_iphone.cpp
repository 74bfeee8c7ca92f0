/*
 * Builds the games search screen in code and switches it between its two faces by changing
 * constraint constants, which layoutMainView then turns into frames. On the search face the search
 * bar's top is 0 and the result header's top is minus the header height; the result face reverses
 * this. Fetching and paging come from the trade search base, and this screen only reacts to their
 * outcome in didUpdateDataWithSearchTerm. The keyboard is raised and dropped through takeKeyboard
 * and giveUpKeyboard, with a retry once the screen has appeared. The scanner opens through a
 * segue, and its code returns to zxResult, where it is searched in product-code mode.
 */
#include "trade/HVTradeCenterGameSearchVC_iphone.h"

#include "trade/HVTradeCenterOfferVC_iphone.h"
#include "trade/HVTradeSearchViews.h"
#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/model/TradeCenterProductNonDevice.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using platform::Rect;
using tradesearch::trimSpacesAndTabs;

std::shared_ptr<HVTradeCenterGameSearchVC_iphone> HVTradeCenterGameSearchVC_iphone::create() {
    // Private can only be named inside the class, so outside code must go through create. The
    // screen is therefore always owned by a shared_ptr, which weakSelf's shared_from_this
    // requires.
    return std::make_shared<HVTradeCenterGameSearchVC_iphone>(Private());
}

HVTradeCenterGameSearchVC_iphone::HVTradeCenterGameSearchVC_iphone(Private) {
    setSearchType(0);
    setSceneOrigin(kStoryboard, kIdentifier);
}

// MARK: Views

void HVTradeCenterGameSearchVC_iphone::loadView() {
    // The root view takes the main screen's full bounds; the main search view is built to the same
    // bounds.
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(tradestyle::paleBackground());
    buildMainView(root->bounds(), true);
    const auto& main = m_mainSearchView;
    root->addSubview(main);
    setView(root);

    // The table is added before the selector, the header and the bar, so those three sit above it
    // in the main view's stacking order.
    buildSearchTable(tradestyle::paleBackground());
    main->addSubview(m_searchTable);

    // The promotion banner of the scene is never shown: only its constraints remain.
    m_promoTopSpaceConstraint = layoutOnly(main, LayoutAttribute::Top, 0, "promoTopSpace");
    // Both promo constants start at 0, so promoBottom in layoutMainView stays 0 until
    // handleNavBarBack moves the promo top.
    m_promoHeightConstraint = layoutOnly(main, LayoutAttribute::Height, 0, "promoHeight");

    // The selector stays hidden and is laid out 0 high, so its constraint only matters as a value
    // handleNavBarBack sets.
    m_selectConsolesView = std::make_shared<platform::View>();
    m_selectConsolesView->setHidden(true);
    m_selectConsolesViewTopSpaceConstraint =
        layoutOnly(m_selectConsolesView, LayoutAttribute::Top, 0, "selectConsolesViewTopSpace");
    main->addSubview(m_selectConsolesView);

    buildResultsHeader();
    buildSearchBar();
}

void HVTradeCenterGameSearchVC_iphone::buildSearchBar() {
    // The scan action holds the screen weakly, so the bar's closure does not keep the screen
    // alive.
    std::weak_ptr<HVTradeCenterGameSearchVC_iphone> weak = weakSelf();
    auto bar = tradesearch::makeSearchBar(kSearchBarHeight, "Search game titles", this, [weak] {
        if (auto self = weak.lock())
            self->onBarcodePicker();
    });
    m_searchBarView = bar.view;
    m_searchTextField = bar.field;
    m_scanButton = bar.scanButton;
    // This constraint's constant is what layoutMainView reads as the bar's top; the two faces
    // differ only in this value and the header's.
    m_searchBarTopSpaceConstraints =
        layoutOnly(m_searchBarView, LayoutAttribute::Top, 0, "searchBarTopSpace");
    m_mainSearchView->addSubview(m_searchBarView);
}

void HVTradeCenterGameSearchVC_iphone::buildResultsHeader() {
    m_resultsHeader = tradesearch::makeResultsHeader(Rect(), kResultsHeaderHeight);
    m_mainSearchView->addSubview(m_resultsHeader.view);
}

// From the top: the search bar and the result header (one of them moved out above), the list below
// whichever shows, ending above the keyboard by the table's bottom constant.
void HVTradeCenterGameSearchVC_iphone::layoutMainView() {
    // Example: on the result face the bar's top is -kSearchBarHeight, so its maxY is 0, and the
    // header's maxY is kResultsHeaderHeight. The list then starts there. With a 600-point view and
    // a bottom constant of 216, the list gets 600 - kResultsHeaderHeight - 216.
    const Rect bounds = m_mainSearchView->bounds();
    m_searchBarView->setFrame(
        Rect(0, m_searchBarTopSpaceConstraints->constant(), bounds.width(), kSearchBarHeight));
    m_selectConsolesView->setFrame(
        Rect(0, m_selectConsolesViewTopSpaceConstraint->constant(), bounds.width(), 0));
    m_resultsHeader.view->setFrame(
        Rect(0, m_resultsHeader.topSpace->constant(), bounds.width(), kResultsHeaderHeight));
    // The header's own subviews are laid out after its frame is set, so they fit the new width.
    layoutResultsHeader();
    const double promoBottom = m_promoTopSpaceConstraint->constant() + m_promoHeightConstraint->constant();
    const double top =
        std::max({0.0, m_searchBarView->frame().maxY(), m_resultsHeader.view->frame().maxY(), promoBottom});
    const double height = bounds.height() - top - m_searchTableBottomConstraint->constant();
    // The height is clamped at 0, because a tall keyboard constant could otherwise make it
    // negative.
    m_searchTable->setFrame(Rect(0, top, bounds.width(), std::max(0.0, height)));
    // When type-ahead suggestions are showing, their list covers exactly the search table's frame.
    if (auto list = typeAheadVC(); list && list->isViewLoaded())
        list->view()->setFrame(m_searchTable->frame());
}

// Tries to raise the keyboard at once. When the field is missing or refuses, the flag makes
// viewDidAppear try again.
void HVTradeCenterGameSearchVC_iphone::takeKeyboard() {
    // A field not yet in the window takes the keyboard once the screen has appeared.
    m_takeKeyboardOnAppear = m_searchTextField && !m_searchTextField->becomeFirstResponder();
}

// Clearing the flag stops a pending retry in viewDidAppear from raising the keyboard after the
// screen has chosen to put it away.
void HVTradeCenterGameSearchVC_iphone::giveUpKeyboard() {
    m_takeKeyboardOnAppear = false;
    if (m_searchTextField)
        m_searchTextField->resignFirstResponder();
}

// MARK: Appearance

void HVTradeCenterGameSearchVC_iphone::viewDidLoad() {
    HVTradeCenterSearchVC::viewDidLoad();
    // The main search view is brought above anything the base's viewDidLoad added to the same
    // superview.
    m_mainSearchView->superview()->bringSubviewToFront(m_mainSearchView.get());
    // The field keeps its storyboard point size and takes only the brand's book face.
    m_searchTextField->setFont(
        HVBrandFont::fontWithName(HVBrandFont::kBook, m_searchTextField->font().pointSize()));
    m_promoHeightConstraint->setConstant(0);

    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<HVTradeCenterGameSearchVC_iphone> weak = weakSelf();
    // The observers are tied to the screen's lifetime through this weak owner, and each closure
    // also locks the screen weakly before use.
    auto owner = std::weak_ptr<const void>(weak.lock());
    center.addObserver(owner, "DashboardOpening", [weak] {
        if (auto self = weak.lock())
            self->dashBoardOpening();
    });
    center.addObserver(owner, "DashboardClosing", [weak] {
        if (auto self = weak.lock())
            self->dashBoardClosing();
    });

    // A term handed in before the load, through performSearchWithSearchTerm, opens the result face
    // directly with the keyboard down. m_firstAppearance makes viewWillAppear drop the keyboard
    // once more.
    if (m_deepLinkSearchTerm) {
        m_firstAppearance = true;
        giveUpKeyboard();
        didUpdateDataWithSearchTerm(*m_deepLinkSearchTerm);
    } else {
        // Without a term the screen opens on the search face: keyboard up, suggestions on, bar at
        // the top and header moved up out of view.
        takeKeyboard();
        setEnableTypeAhead(true);
        m_firstSearch = true;
        m_searchBarTopSpaceConstraints->setConstant(0);
        m_resultsHeader.topSpace->setConstant(-kResultsHeaderHeight);
    }
    // The layout is forced now, so the first frames already match the constants chosen above.
    m_mainSearchView->setNeedsLayout();
    m_mainSearchView->layoutIfNeeded();
}

void HVTradeCenterGameSearchVC_iphone::viewWillAppear(bool animated) {
    HVTradeCenterSearchVC::viewWillAppear(animated);
    // The keyboard is dropped only on the first appearance after a deep-link load; later
    // appearances leave it alone.
    if (m_deepLinkSearchTerm && m_firstAppearance)
        giveUpKeyboard();
    m_firstAppearance = false;
    setTitle(kTitle);
}

void HVTradeCenterGameSearchVC_iphone::viewDidAppear(bool animated) {
    HVTradeCenterSearchVC::viewDidAppear(animated);
    if (m_takeKeyboardOnAppear)
        takeKeyboard();
}

// MARK: Searches

void HVTradeCenterGameSearchVC_iphone::performSearchWithSearchTerm(const std::optional<std::string>& term) {
    // The term is stored before the base runs, so a call made before the view loads still leaves
    // it for viewDidLoad.
    m_deepLinkSearchTerm = term;
    HVTradeCenterSearchVC::performSearchWithSearchTerm(term);
}

void HVTradeCenterGameSearchVC_iphone::preformSearch() {
    performSearchWithSearchTerm(m_searchTextField->text());
    giveUpKeyboard();
}

void HVTradeCenterGameSearchVC_iphone::didUpdateDataWithSearchTerm(const std::string& term) {
    // The result face: suggestions off, the bar moved up by its height, the header at the top, and
    // the list down to the bottom edge.
    setEnableTypeAhead(false);
    m_deepLinkSearchTerm = term;
    m_firstSearch = false;
    m_searchBarTopSpaceConstraints->setConstant(-kSearchBarHeight);
    m_resultsHeader.topSpace->setConstant(0);
    showResultsCount(getTotalNumberOfResults());
    // A term made only of spaces and tabs shows the screen title instead. Example: "  \t" shows
    // "GAMES", while "halo" shows "halo".
    m_resultsHeader.valueLabel->setText(trimSpacesAndTabs(term).empty() ? std::string(kTitle) : term);
    giveUpKeyboard();
    // The keyboard is down here, so the bottom constant goes back to 0 and the list reaches the
    // bottom edge.
    m_searchTableBottomConstraint->setConstant(0);
    m_mainSearchView->setNeedsLayout();
    m_mainSearchView->layoutIfNeeded();
}

void HVTradeCenterGameSearchVC_iphone::handleNavBarBack() {
    // On the search face Back leaves the screen; on the result face it returns to an empty search
    // face.
    if (m_firstSearch) {
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    setTitle(kTitle);
    m_firstSearch = true;
    m_searchBarTopSpaceConstraints->setConstant(0);
    // The selector and the header move up by their current heights. The selector is laid out 0
    // high, so its constant becomes 0.
    m_selectConsolesViewTopSpaceConstraint->setConstant(-m_selectConsolesView->frame().height());
    m_resultsHeader.topSpace->setConstant(-m_resultsHeader.view->frame().height());
    // The promo height is 0, so the promo's bottom equals the bar's height, which is the same edge
    // as the bar's bottom.
    m_promoTopSpaceConstraint->setConstant(m_searchBarView->frame().height());
    // Editing again empties the list (the base's begin-editing rule).
    m_searchTextField->becomeFirstResponder();
    // Suggestions come back on, and the reload redraws the list emptied by the editing that began
    // above.
    setEnableTypeAhead(true);
    m_searchTable->reloadData();
    m_mainSearchView->setNeedsLayout();
    m_mainSearchView->layoutIfNeeded();
}

// MARK: Drawer

void HVTradeCenterGameSearchVC_iphone::dashBoardOpening() {
    giveUpKeyboard();
}

void HVTradeCenterGameSearchVC_iphone::dashBoardClosing() {
    // The result face keeps its list in place; only the search face takes the keyboard back.
    if (m_firstSearch)
        takeKeyboard();
}

// MARK: Rows and segues

void HVTradeCenterGameSearchVC_iphone::tableViewDidSelectRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
    table.deselectRowAtIndexPath(indexPath, false);
    // The sender is the address of the local product pointer. prepareForSegue reads it back as a
    // shared_ptr to TradeCenterProductNonDevice, so both sides must keep that type.
    if (auto product = getValueAtIndex(indexPath.row))
        performSegueIfRegistered(kGamesOfferSegue, &product);
}

void HVTradeCenterGameSearchVC_iphone::prepareForSegue(platform::Segue& segue, const void* sender) {
    if (segue.identifier() == kGamesOfferSegue) {
        // A null sender hands the estimate a null product.
        const auto* product = static_cast<const std::shared_ptr<TradeCenterProductNonDevice>*>(sender);
        if (auto estimate =
                std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(segue.destinationViewController()))
            estimate->nonDeviceTradeProduct(product ? *product : nullptr, true);
    } else if (segue.identifier() == kBarcodeScanSegue) {
        // The base hands the scanner scene this screen as its delegate, so the scanned code comes
        // back to zxResult.
        adoptScanner(segue);
    }
}

// MARK: Scanning

void HVTradeCenterGameSearchVC_iphone::onBarcodePicker() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterGameSearchVC_iphone onBarcodePicker:]");
    giveUpKeyboard();
    // The bottom constant drops to 0 before the animated layout, so the list slides down as the
    // keyboard goes away.
    m_searchTableBottomConstraint->setConstant(0);
    std::weak_ptr<HVTradeCenterGameSearchVC_iphone> weak = weakSelf();
    platform::ViewAnimator::animate(kSlideDuration, [weak] {
        if (auto self = weak.lock())
            self->m_mainSearchView->layoutIfNeeded();
    });
    // The scanner is the shop's scene; without it the button does nothing.
    performSegueIfRegistered(kBarcodeScanSegue, this);
}

void HVTradeCenterGameSearchVC_iphone::dismissSpecialPromoAction() {
    // Only the dismissal is recorded, as true under kHidePromoKey in the standard user defaults.
    platform::UserDefaults::standard().setBool(true, kHidePromoKey);
}

void HVTradeCenterGameSearchVC_iphone::zxResult(const std::string& text) {
    // A scanned web address is opened as a page and nothing is searched.
    if (openScannedWebAddress(text))
        return;
    giveUpKeyboard();
    m_searchTableBottomConstraint->setConstant(0);
    std::weak_ptr<HVTradeCenterGameSearchVC_iphone> weak = weakSelf();
    // The code is searched only in the completion, once the list has finished sliding down; both
    // closures hold the screen weakly.
    platform::ViewAnimator::animate(
        kSlideDuration,
        [weak] {
            if (auto self = weak.lock())
                self->m_mainSearchView->layoutIfNeeded();
        },
        [weak, text](bool) {
            if (auto self = weak.lock())
                self->searchScannedCode(text);
        });
}

void HVTradeCenterGameSearchVC_iphone::searchScannedCode(const std::string& code) {
    // Old results are cleared first, so the code's results do not mix with the previous term's
    // pages.
    clearCurrentData();
    m_deepLinkSearchTerm = code;
    auto params = buildParamsWithSearchTerm(code);
    // The base's parameters for the code are kept, and only the mode is set to "UPC".
    params["searchMode"] = "UPC";
    // The next pages of the code repeat its values, the mode included.
    rememberSearchTerm(code);
    performSearchWithParams(&params);
}
