/*
 * Runs the iPhone cart screen. The rows are built ahead as whole cell objects in m_cartCells: a
 * header, one row per cart line and a footer. The table only serves them by index, each at its own
 * frame height. updateCart rebuilds the rows and then shows either the table or the empty-cart
 * message. Appearing, check-out notifications and removals all trigger a rebuild, while
 * priceIncreaseBy updates the header and footer in place. gotoProductPage fetches a fresh product
 * and then pushes its page, one request at a time.
 */
#include "shop/HVCartVC_iphone.h"

#include "shop/HVCartCheckOutCell.h"
#include "shop/HVCartCheckout.h"
#include "shop/HVCartProductCell.h"
#include "shop/HVCartTopCheckOutCell.h"
#include "shop/HVProductDetailVC_iphone.h"

#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVNoDataView.h"

#include "core/model/CartItem.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabBar.h"

using platform::Rect;

std::shared_ptr<HVCartVC_iphone> HVCartVC_iphone::create() {
    return std::make_shared<HVCartVC_iphone>();
}

void HVCartVC_iphone::loadView() {
    // The root starts at a fixed 320 by 504; the main view and the table copy these bounds.
    auto root = std::make_shared<platform::View>(Rect(0, 0, 320, 504));
    root->setBackgroundColor(platform::Color::whiteColor());
    setView(root);
    m_mainView = std::make_shared<platform::View>(root->bounds());
    m_cartTableView = std::make_shared<platform::TableView>(root->bounds());
    m_cartTableView->setScrollsToTop(true);
    // An empty footer: no ruled empty rows under the continue-shopping row.
    m_cartTableView->setTableFooterView(std::make_shared<platform::View>());
    // Makes one constraint per edge, with constant 0, for each of the two views.
    for (auto attribute : {platform::LayoutAttribute::Top, platform::LayoutAttribute::Bottom,
                           platform::LayoutAttribute::Leading, platform::LayoutAttribute::Trailing}) {
        platform::LayoutConstraint::make(m_mainView, attribute, 0);
        platform::LayoutConstraint::make(m_cartTableView, attribute, 0);
    }
    m_mainView->addSubview(m_cartTableView);
    auto self = std::static_pointer_cast<HVCartVC_iphone>(shared_from_this());
    // The data source and delegate are passed as weak_ptr, so the table does not own the
    // controller.
    m_cartTableView->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    m_cartTableView->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
}

void HVCartVC_iphone::viewDidLoad() {
    ViewController::viewDidLoad();
    setTitle("CART");
    navigationItem().setTitle("CART");
    view()->addSubview(m_mainView);
    // A check-out that starts or stops waiting, or that took its lines out or put them back, shows
    // at once on screen, whichever screen started it; off screen the rows are rebuilt on appearing.
    std::weak_ptr<HVCartVC_iphone> weak = std::static_pointer_cast<HVCartVC_iphone>(shared_from_this());
    // The observer is keyed by a weak pointer, and the block rebuilds the rows only while the view
    // is in a window.
    platform::NotificationCenter::defaultCenter().addObserver(
        weak, HVCartCheckout::kChangedNotification, [weak] {
            if (auto cart = weak.lock(); cart && cart->view()->window())
                cart->updateCart();
        });
}

void HVCartVC_iphone::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Rows are rebuilt on every appearance, then shown scrolled to the top.
    preloadCartCells();
    showRowsOrEmptyCart(true);
    if (auto tabs = tabBarController())
        tabs->tabBar()->setTintColor(platform::Color::whiteColor());
    if (auto navigation = navigationController())
        navigation->navigationBar()->setClipsToBounds(true);
}

std::shared_ptr<HVCartTopCheckOutCell> HVCartVC_iphone::headerCell() const {
    // dynamic_pointer_cast yields null if the front cell is not a header, and so does an empty
    // list.
    return m_cartCells.empty() ? nullptr
                               : std::dynamic_pointer_cast<HVCartTopCheckOutCell>(m_cartCells.front());
}

std::shared_ptr<HVCartCheckOutCell> HVCartVC_iphone::footerCell() const {
    return m_cartCells.empty() ? nullptr : std::dynamic_pointer_cast<HVCartCheckOutCell>(m_cartCells.back());
}

void HVCartVC_iphone::preloadCartCells() {
    // The list is cleared first, so an empty cart or a missing facade leaves no rows and
    // showRowsOrEmptyCart shows the message.
    m_cartCells.clear();
    auto facade = ServiceFacade::sharedInstance();
    if (!facade || facade->getCartItemCount() < 1)
        return;
    auto self = std::static_pointer_cast<HVCartVC_iphone>(shared_from_this());
    // Falls back to 320 while the table has no width yet.
    const double width = m_cartTableView->bounds().width() > 0 ? m_cartTableView->bounds().width() : 320;
    // Only the width changes; each cell keeps its own height, which
    // tableViewHeightForRowAtIndexPath returns.
    auto sized = [width](const std::shared_ptr<platform::TableViewCell>& cell) {
        auto frame = cell->frame();
        frame.size.width = width;
        cell->setFrame(frame);
    };
    auto header = std::make_shared<HVCartTopCheckOutCell>();
    sized(header);
    header->setDelegate(std::weak_ptr<HVCartTopCheckOutCellDelegate>(self));
    header->updateItemsInCartCount();
    // The waiting state is read once and given to both check-out buttons, so the two always match.
    const bool waiting = HVCartCheckout::isWaiting();
    header->checkoutButton()->setBusy(waiting);
    m_cartCells.push_back(header);

    // Starts as a default Money. A line with no price adds nothing: lines of 20 times 2 and one
    // with no price give a total of 40.
    Money total;
    for (const auto& line : facade->getUserCart()) {
        auto cell = HVCartProductCell::create();
        sized(cell);
        cell->loadCartProduct(line);
        cell->setDelegate(std::weak_ptr<HVCartProductCellDelegate>(self));
        m_cartCells.push_back(cell);
        // A null line still gets a row but adds nothing to the total.
        if (line)
            if (auto lineTotal = HVCartProductCell::lineTotal(*line))
                total = total + *lineTotal;
    }

    auto footer = std::make_shared<HVCartCheckOutCell>();
    sized(footer);
    footer->setDelegate(std::weak_ptr<HVCartCheckOutCellDelegate>(self));
    footer->loadCheckOutTotalSavings(std::nullopt, total);
    footer->cartCheckoutButton()->setBusy(waiting);
    m_cartCells.push_back(footer);
}

void HVCartVC_iphone::showRowsOrEmptyCart(bool scrollToTop) {
    // With rows, the message is removed, the main view is added again and the table reloads.
    if (!m_cartCells.empty()) {
        HVNoDataView::sharedInstance()->removeNoDataView();
        view()->addSubview(m_mainView);
        m_cartTableView->reloadData();
        if (scrollToTop)
            m_cartTableView->setContentOffset({0, 0});
    } else {
        // The rows go too: under the message they would still be drawn, a busy check-out button
        // spinning on for nothing.
        m_cartTableView->reloadData();
        HVNoDataView::sharedInstance()->showNoDataViewWithText(view(), kEmptyCartText);
    }
}

void HVCartVC_iphone::updateCart() {
    preloadCartCells();
    // Unlike appearing, a rebuild keeps the scroll position.
    showRowsOrEmptyCart(false);
}

void HVCartVC_iphone::itemRemoved() {
    // A removal rebuilds every row, so the header count and the footer total are recomputed.
    updateCart();
}

// Updates the facade's count, the header count and the footer total by delta, without rebuilding,
// so each product row keeps its state.
void HVCartVC_iphone::priceIncreaseBy(Money delta) {
    if (auto facade = ServiceFacade::sharedInstance())
        facade->updateCartQuantityCount();
    if (auto header = headerCell())
        header->updateItemsInCartCount();
    if (auto footer = footerCell())
        footer->updateTotalPrice(delta);
}

void HVCartVC_iphone::checkoutAction() {
    // Taps while a check-out waits for its hand-off start nothing; the rows follow the check-out
    // through its notification.
    if (auto facade = ServiceFacade::sharedInstance())
        HVCartCheckout::checkout(facade->getUserCart(), false, m_opener, {});
}

void HVCartVC_iphone::goToShopping() {
    // The app's tab controller subclass is tried first; any other tab controller still gets the
    // shop tab, and then the stack pops to its root.
    if (auto tabs = std::dynamic_pointer_cast<HVTabBarController_iphone>(tabBarController()))
        tabs->setSelectedIndex(kShopTabIndex);
    else if (auto plain = tabBarController())
        plain->setSelectedIndex(kShopTabIndex);
    if (auto navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

void HVCartVC_iphone::gotoProductPage(const std::shared_ptr<Product>& product) {
    auto facade = ServiceFacade::sharedInstance();
    auto navigation = navigationController();
    // m_isOpeningProduct turns away a second tap while a fetch is still pending.
    if (!product || !facade || !navigation || m_isOpeningProduct)
        return;
    auto page = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(
        HVUtilsUI::getMainStoryboard().instantiateViewControllerWithIdentifier(
            HVProductDetailVC_iphone::kIdentifier));
    // If the storyboard gives another type, nothing starts and the flag stays clear.
    if (!page)
        return;
    m_isOpeningProduct = true;
    platform::StatusBar::shared().setNetworkActivityIndicatorVisible(true);
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    std::weak_ptr<HVCartVC_iphone> weak = std::static_pointer_cast<HVCartVC_iphone>(shared_from_this());
    // Runs on both success and failure, so the indicators always go and the flag clears; it holds
    // the controller only weakly.
    auto finish = [weak] {
        platform::StatusBar::shared().setNetworkActivityIndicatorVisible(false);
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        if (auto cart = weak.lock())
            cart->m_isOpeningProduct = false;
    };
    facade->getProduct(
        product->productID(),
        [weak, page, finish](const std::shared_ptr<Product>& fresh, const platform::HttpResponse&) {
            finish();
            auto cart = weak.lock();
            if (!cart)
                return;
            // The page gets the freshly fetched product, not the one that was tapped.
            page->setProduct(fresh);
            if (auto nav = cart->navigationController())
                nav->pushViewController(page, true);
        },
        [finish](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            finish();
            HVUtilsUI::displayToast(kProductFailedToast);
        });
}

int HVCartVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // The section is ignored: every cell goes in a single section.
    return static_cast<int>(m_cartCells.size());
}

std::shared_ptr<platform::TableViewCell>
HVCartVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // An out-of-range row gets a blank plain cell instead of an index error.
    return row < m_cartCells.size() ? m_cartCells[row] : std::make_shared<platform::TableViewCell>();
}

double HVCartVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                         const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The height comes from the cell's own frame, and an out-of-range row gets 0.
    return row < m_cartCells.size() ? m_cartCells[row]->frame().height() : 0;
}

void HVCartVC_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
    // Selecting a row is only tracked; the cells' own buttons do the work.
    TouchEventManager::trackTouchEvent("-[HVCartVC_iphone tableView:didSelectRowAtIndexPath:]");
}
