/*
 * Runs the device trade search screen: a search bar, a results header that slides out from under
 * it, and a results table with a stack of pages laid over it. m_pages is the page stack.
 * viewDidLoad pushes the category page first, and each search pushes this controller itself, whose
 * results are the table's rows. Back pops one entry and reveals the one below, or leaves the
 * screen from the category page. A tapped result fetches the device's details from the service and
 * passes them to openDevice; prepareForSegue hands a device to the variant picker or the estimate.
 */
#include "trade/HVTradeCenterDeviceSearchVC_iphone.h"

#include "trade/HVDeviceCategoryTableViewController.h"
#include "trade/HVTradeCenterDetailsVC_iphone.h"
#include "trade/HVTradeCenterOfferVC_iphone.h"
#include "trade/HVTradeSearchViews.h"
#include "trade/HVTradeStyle.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductNonDevice.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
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

namespace {

constexpr double kRowInset = 15;
constexpr double kChevronWidth = 8;
// The banner hides over half a second after a tenth of a second's delay when animated.
constexpr double kPromoDuration = 0.5;
constexpr double kPromoDelay = 0.1;

// A row of a page: the name in the brand's book face with a chevron, the line under it drawn by the
// page's table.
std::shared_ptr<platform::TableViewCell> makeSearchCell(const std::string& identifier) {
    // Rows are a fixed 44 points tall and as wide as the main screen.
    auto cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, identifier);
    const double width = platform::Screen::main().bounds().width();
    cell->setFrame(Rect(0, 0, width, 44));
    cell->contentView()->setFrame(cell->bounds());
    auto label = tradestyle::makeLabel("", tradestyle::kBook, 15, tradestyle::darkGrey());
    label->setTag(HVTradeCenterDeviceSearchVC_iphone::kSearchCellLabelTag);
    // The label leaves room for both insets, the chevron and a 6-point gap: on a 320-wide screen
    // 320 - 30 - 8 - 6 = 276.
    label->setFrame(Rect(kRowInset, 0, width - 2 * kRowInset - kChevronWidth - 6, 44));
    cell->contentView()->addSubview(label);
    auto chevron = std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_chevron_gray"));
    chevron->setContentMode(platform::ContentMode::Center);
    // The chevron sits 15 in from the right edge: at x = 320 - 15 - 8 = 297 on a 320-wide screen.
    chevron->setFrame(Rect(width - kRowInset - kChevronWidth, 0, kChevronWidth, 44));
    cell->contentView()->addSubview(chevron);
    auto selected = std::make_shared<platform::View>();
    selected->setBackgroundColor(tradestyle::offWhite());
    cell->setSelectedBackgroundView(selected);
    return cell;
}

} // namespace

std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone> HVTradeCenterDeviceSearchVC_iphone::create() {
    return std::make_shared<HVTradeCenterDeviceSearchVC_iphone>(Private());
}

HVTradeCenterDeviceSearchVC_iphone::HVTradeCenterDeviceSearchVC_iphone(Private) {
    // The search type is set again in viewDidLoad and before each search, so every search this
    // screen starts uses the same type.
    setSearchType(3);
    setSceneOrigin(kStoryboard, kIdentifier);
}

// MARK: Views

void HVTradeCenterDeviceSearchVC_iphone::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(tradestyle::paleBackground());
    setView(root);
    buildMainView(root->bounds(), false);

    buildSearchTable(platform::Color::whiteColor());
    m_searchTable->registerCellFactory(kSearchCellIdentifier, makeSearchCell);
    m_mainSearchView->addSubview(m_searchTable);

    buildSpecialPromo();
    buildResultsHeader();
    buildSearchBar();
}

void HVTradeCenterDeviceSearchVC_iphone::buildSearchBar() {
    auto bar = tradesearch::makeSearchBar(kSearchBarHeight, "Search phones, tablets and more", this, {});
    m_searchBarView = bar.view;
    m_searchTextField = bar.field;
    m_mainSearchView->addSubview(m_searchBarView);
}

void HVTradeCenterDeviceSearchVC_iphone::buildResultsHeader() {
    // The header is built 320 wide; layoutMainView gives it the full width of the main view.
    m_resultsHeader =
        tradesearch::makeResultsHeader(Rect(0, 0, 320, kResultsHeaderHeight), kResultsHeaderHeight);
    m_mainSearchView->addSubview(m_resultsHeader.view);
}

// Each appearance puts the banner away, so it stays an empty strip below the view.
void HVTradeCenterDeviceSearchVC_iphone::buildSpecialPromo() {
    m_specialPromoView = std::make_shared<platform::View>();
    m_specialPromoView->setBackgroundColor(tradestyle::offWhite());
    m_specialPromoView->setHidden(true);
    // Both constraints start at 0. layoutMainView reads their constants to place the banner, and
    // hideSpecialPromo and viewWillAppear change them.
    m_promoHeightConstraint = layoutOnly(m_specialPromoView, LayoutAttribute::Height, 0, "promoHeight");
    m_specialPromoVerticalConstraints =
        layoutOnly(m_specialPromoView, LayoutAttribute::Bottom, 0, "specialPromoVerticalConstraints");
    m_mainSearchView->addSubview(m_specialPromoView);
}

// From the top: the search bar, the results header sliding out from under it, the list (with the
// pages laid over it) down to the keyboard's edge.
void HVTradeCenterDeviceSearchVC_iphone::layoutMainView() {
    const Rect bounds = m_mainSearchView->bounds();
    m_searchBarView->setFrame(Rect(0, 0, bounds.width(), kSearchBarHeight));
    // The header's y is the bar height plus topSpace. While hidden, topSpace is minus the header's
    // height, so a 40-tall header spans kSearchBarHeight - 40 to kSearchBarHeight and stays tucked
    // under the bar.
    m_resultsHeader.view->setFrame(Rect(0, kSearchBarHeight + m_resultsHeader.topSpace->constant(),
                                        bounds.width(), m_resultsHeader.view->frame().height()));
    layoutResultsHeader();
    // The table starts at the lower of the bar's bottom and the header's bottom, so a tucked-away
    // header never pulls the list up under the bar.
    const double top = std::max(kSearchBarHeight, m_resultsHeader.view->frame().maxY());
    // The bottom constraint's constant is kept free below the table; the height is clamped at zero
    // if that leaves no room.
    const double height = bounds.height() - top - m_searchTableBottomConstraint->constant();
    m_searchTable->setFrame(Rect(0, top, bounds.width(), std::max(0.0, height)));
    // The banner's top is the view's height minus its vertical constant. hideSpecialPromo sets
    // that constant to minus the banner's height, so the banner starts right at the bottom edge
    // and lies outside the view.
    m_specialPromoView->setFrame(Rect(0, bounds.height() - m_specialPromoVerticalConstraints->constant(),
                                      bounds.width(), m_promoHeightConstraint->constant()));
    const Rect pageFrame(0, 0, m_searchTable->bounds().width(), m_searchTable->bounds().height());
    // Only HVDeviceListPage pages are refitted to the table's bounds; other pages keep their
    // frames.
    for (const auto& page : m_pages)
        if (auto list = std::dynamic_pointer_cast<HVDeviceListPage>(page))
            list->setPageFrame(pageFrame);
    // The type-ahead list, once loaded, covers exactly the table's frame.
    if (auto list = typeAheadVC(); list && list->isViewLoaded())
        list->view()->setFrame(m_searchTable->frame());
}

// MARK: Load and appearance

void HVTradeCenterDeviceSearchVC_iphone::viewDidLoad() {
    // The base's load connects the list and the field, then would search a term of its own: the term
    // is kept here until the category page lies at the bottom of the stack.
    HVTradeCenterSearchVC::viewDidLoad();
    view()->addSubview(m_mainSearchView);
    setTitle(kTitle);
    setSearchType(3);
    enableSearchResultsView(false);

    // The category page gets this controller as both its container and its parent.
    // shared_from_this needs the controller to be owned by a shared_ptr, as create() does.
    m_deviceTableView = HVDeviceCategoryTableViewController::initWithArray(m_categoryArray);
    m_deviceTableView->setSearchContainerVC(
        std::static_pointer_cast<HVTradeCenterDeviceSearchVC_iphone>(shared_from_this()));
    m_deviceTableView->setParentTableViewController(
        std::static_pointer_cast<HVTradeCenterDeviceSearchVC_iphone>(shared_from_this()));
    pushTableViewOnToStack(m_deviceTableView);

    // A pending term runs only after the category page is on the stack, so its results land above
    // that page. An empty term shows the screen's title in the header.
    if (m_deepLinkSearchTerm) {
        if (m_deepLinkSearchTerm->empty())
            m_resultsHeader.valueLabel->setText(kTitle);
        performSearchWithSearchTerm(m_deepLinkSearchTerm);
    }
    m_mainSearchView->setNeedsLayout();
    m_mainSearchView->layoutIfNeeded();
}

void HVTradeCenterDeviceSearchVC_iphone::viewWillAppear(bool animated) {
    HVTradeCenterSearchVC::viewWillAppear(animated);
    // Each appearance hides the banner without animation and then zeroes its height.
    hideSpecialPromo(false);
    m_promoHeightConstraint->setConstant(0);
    // Only the face changes to the brand's book font; the field keeps its point size.
    m_searchTextField->setFont(
        HVBrandFont::fontWithName(HVBrandFont::kBook, m_searchTextField->font().pointSize()));
    setTitle(kTitle);
}

// MARK: Page stack

void HVTradeCenterDeviceSearchVC_iphone::pushTableViewOnToStack(
    const std::shared_ptr<platform::ViewController>& page) {
    // Null pages and a repeat of the top page are ignored. Two searches in a row therefore leave
    // this controller on the stack once, not twice.
    if (!page || (!m_pages.empty() && m_pages.back() == page))
        return;
    m_pages.push_back(page);
    // The screen's own results are the table's rows; a page lies over them.
    if (page.get() == this)
        return;
    // A page is sized to the table's bounds, unhidden and added as a subview of the table, so it
    // covers the rows.
    if (auto list = std::dynamic_pointer_cast<HVDeviceListPage>(page))
        list->setPageFrame(Rect(0, 0, m_searchTable->bounds().width(), m_searchTable->bounds().height()));
    page->view()->setHidden(false);
    m_searchTable->addSubview(page->view());
}

std::shared_ptr<platform::TableViewCell>
HVTradeCenterDeviceSearchVC_iphone::getTableViewCellWithDefaultStyle(const std::string& text) {
    // Returns null when there is no table yet or nothing could be dequeued; callers must check.
    if (!m_searchTable)
        return nullptr;
    auto cell = m_searchTable->dequeueReusableCellWithIdentifier(kSearchCellIdentifier, {0, 0});
    if (!cell)
        return nullptr;
    if (auto label = std::dynamic_pointer_cast<platform::Label>(cell->viewWithTag(kSearchCellLabelTag)))
        label->setText(text);
    return cell;
}

void HVTradeCenterDeviceSearchVC_iphone::handleNavBarBack() {
    // From the category page, or from an empty stack, back leaves the screen instead of popping a
    // page.
    if (m_pages.empty() || m_pages.back() == m_deviceTableView) {
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    // Any inner back first tucks the results header away.
    enableSearchResultsView(false);
    const auto removed = m_pages.back();
    m_pages.pop_back();
    const auto& top = m_pages.back();
    if (top.get() != this) {
        top->view()->setHidden(false);
        if (auto list = std::dynamic_pointer_cast<HVDeviceListPage>(top))
            list->onNavBack();
    }
    m_searchTable->setContentOffset({0, 0}, false);
    // Popping this controller clears its results and brings the page now on top to the front. With
    // the stack [category, list, this], back clears the results, then unhides the list page, calls
    // its onNavBack and raises it. Popping a page instead just removes its view from the table.
    if (removed.get() == this) {
        clearSearchResults();
        if (top.get() != this)
            m_searchTable->bringSubviewToFront(top->view().get());
    } else {
        removed->view()->removeFromSuperview();
    }
}

// MARK: Searches

void HVTradeCenterDeviceSearchVC_iphone::performSearchWithSearchTerm(const std::optional<std::string>& term) {
    // Before the view loads, the term is only stored; viewDidLoad runs it once the category page
    // exists.
    if (!isViewLoaded()) {
        m_deepLinkSearchTerm = term;
        return;
    }
    setSearchType(3);
    HVTradeCenterSearchVC::performSearchWithSearchTerm(term);
    // Pushed after the base search starts, so back from the results returns to the page that was
    // on top before.
    pushTableViewOnToStack(shared_from_this());
}

void HVTradeCenterDeviceSearchVC_iphone::performSearchFromCategory(const std::string& category,
                                                                   const std::string& family) {
    setSearchType(3);
    // The family is passed as the search term and the category as the category.
    HVTradeCenterSearchVC::performSearchWithSearchTermInCategory(family, category);
    pushTableViewOnToStack(shared_from_this());
}

void HVTradeCenterDeviceSearchVC_iphone::didUpdateDataWithSearchTerm(const std::string& term) {
    // The shown term is kept in m_deepLinkSearchTerm.
    m_deepLinkSearchTerm = term;
    enableSearchResultsView(true);
    // An empty term shows the screen's title in the header instead of an empty label.
    m_resultsHeader.valueLabel->setText(term.empty() ? std::string(kTitle) : term);
    m_resultsHeader.countLabel->setText(std::to_string(getTotalNumberOfResults()));
    dropKeyboard();
    setEnableTypeAhead(false);
    // Every page is hidden so the result rows underneath show.
    for (const auto& page : m_pages)
        if (page.get() != this)
            page->view()->setHidden(true);
    // The table reloads only while a page, not this controller, is on top of the stack.
    if (!m_pages.empty() && m_pages.back().get() != this)
        m_searchTable->reloadData();
    updateSearchResultsView();
}

void HVTradeCenterDeviceSearchVC_iphone::enableSearchResultsView(bool enable) {
    if (enable) {
        // Layout runs first so the header's frame height is current before the constant changes.
        m_resultsHeader.view->layoutIfNeeded();
        m_mainSearchView->layoutIfNeeded();
        m_resultsHeader.topSpace->setConstant(0);
    } else {
        // Minus the header's height places it exactly behind the search bar.
        m_resultsHeader.topSpace->setConstant(-m_resultsHeader.view->frame().height());
    }
    m_mainSearchView->setNeedsLayout();
    m_mainSearchView->layoutIfNeeded();
}

void HVTradeCenterDeviceSearchVC_iphone::updateSearchResultsView() {
    tradesearch::fitResultsCount(m_resultsHeader, m_resultsHeader.countLabel->frame().height());
    m_mainSearchView->setNeedsLayout();
    m_mainSearchView->layoutIfNeeded();
}

// MARK: Devices

void HVTradeCenterDeviceSearchVC_iphone::tableViewDidSelectRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
    dropKeyboard();
    table.deselectRowAtIndexPath(indexPath, false);
    // Rows without a value do nothing; otherwise the product name is trimmed of spaces and tabs
    // before the lookup.
    if (auto value = getValueAtIndex(indexPath.row))
        getDeviceDetails(trimSpacesAndTabs(value->productName()));
}

void HVTradeCenterDeviceSearchVC_iphone::getDeviceDetails(const std::string& productName) {
    auto facade = ServiceFacade::existingInstance();
    // An empty name, a missing facade or a fetch already in flight ends the call, so only one
    // details request runs at a time.
    if (productName.empty() || !facade || m_fetchingDevice)
        return;
    m_fetchingDevice = true;
    showLoading();
    // Weak captures keep the request from holding the screen alive; if the screen is gone, the
    // callbacks only remove the indicator, and on failure show the toast.
    std::weak_ptr<HVTradeCenterDeviceSearchVC_iphone> weak = weakSelf();
    facade->getTCDeviceDetails(
        platform::Json{{"productName", productName}},
        [weak](const std::shared_ptr<TradeCenterProduct>& device, const platform::HttpResponse&) {
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            auto self = weak.lock();
            if (!self)
                return;
            self->m_fetchingDevice = false;
            // The fetched device is kept in m_product, which prepareForSegue falls back on.
            self->m_product = device;
            self->openDevice(device);
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::runOnMain([weak] {
                HVActivityIndicator::sharedInstance()->removeActivityIndicator();
                if (auto self = weak.lock())
                    self->m_fetchingDevice = false;
                // The failure toast appears even when the screen has already gone.
                HVUtilsUI::displayToast(kFailureToast);
            });
        });
}

void HVTradeCenterDeviceSearchVC_iphone::showLoading() {
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(overlayHost());
}

void HVTradeCenterDeviceSearchVC_iphone::prepareForSegue(platform::Segue& segue, const void* sender) {
    // The base hands the device it fetched for a suggestion; a tapped row's device is the screen's.
    std::shared_ptr<TradeCenterProduct> device = m_product;
    if (sender)
        if (const auto* handed = static_cast<const std::shared_ptr<TradeCenterProduct>*>(sender); *handed)
            device = *handed;
    if (segue.identifier() == kElectronicsDetailsSegue) {
        if (auto picker =
                std::dynamic_pointer_cast<HVTradeCenterDetailsVC_iphone>(segue.destinationViewController()))
            picker->loadDeviceProduct(device);
    } else if (segue.identifier() == kElectronicsOfferSegue) {
        if (auto estimate =
                std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(segue.destinationViewController()))
            estimate->tradeProduct(device);
    }
}

// MARK: Field, keyboard and banner

void HVTradeCenterDeviceSearchVC_iphone::dropKeyboard() {
    putKeyboardAway();
    m_mainSearchView->setNeedsLayout();
}

// Starting to drag the list dismisses the keyboard.
void HVTradeCenterDeviceSearchVC_iphone::scrollViewWillBeginDragging(platform::ScrollView&) {
    if (m_searchTextField)
        m_searchTextField->resignFirstResponder();
}

// Clearing the field reloads the table and always allows the clear.
bool HVTradeCenterDeviceSearchVC_iphone::textFieldShouldClear(platform::TextField&) {
    m_searchTable->reloadData();
    return true;
}

void HVTradeCenterDeviceSearchVC_iphone::hideSpecialPromo(bool animated) {
    std::weak_ptr<HVTradeCenterDeviceSearchVC_iphone> weak = weakSelf();
    // The constant is derived from the banner's current frame height, which must be laid out
    // before the call to hide it fully.
    m_specialPromoVerticalConstraints->setConstant(-m_specialPromoView->frame().height());
    const auto move = [weak] {
        if (auto self = weak.lock())
            self->m_mainSearchView->layoutIfNeeded();
    };
    // The constant is already set, so the animation only animates the layout pass that moves the
    // banner.
    if (animated)
        platform::ViewAnimator::animate(kPromoDuration, kPromoDelay, platform::AnimationOptions::CurveEaseOut,
                                        move);
    else
        move();
}

void HVTradeCenterDeviceSearchVC_iphone::dismissSpecialPromoAction() {
    hideSpecialPromo(true);
    // The dismissal is stored as true under kHidePromoKey in the standard user defaults.
    platform::UserDefaults::standard().setBool(true, kHidePromoKey);
}

void HVTradeCenterDeviceSearchVC_iphone::onBarcodePicker() {
    // Opening the barcode picker only drops the keyboard and marks the main view for layout.
    dropKeyboard();
}
