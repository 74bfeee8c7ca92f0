#include "trade/HVTradeCenterGameSearchVC_iphone.h"

#include "trade/HVTradeCenterOfferVC_iphone.h"
#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"

#include "core/model/TradeCenterProductNonDevice.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::Rect;

namespace {

constexpr double kFieldInset = 10;
constexpr double kFieldHeight = 34;
constexpr double kScanSide = 40;
constexpr double kHeaderInset = 12;
constexpr double kHeaderGap = 6;
constexpr const char* kResultsForText = "RESULTS FOR";

std::shared_ptr<LayoutConstraint> constant(const std::shared_ptr<platform::View>& view,
                                           LayoutAttribute attribute, double value, const char* name) {
    auto made = LayoutConstraint::make(view, attribute, value, name);
    made->setActive(false);
    return made;
}

std::string trimSpacesAndTabs(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

double oneLineWidth(const std::string& text, const platform::Font& font) {
    return platform::TextLayout::measure(
               text, font, {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
               platform::LineBreakMode::Clip)
        .width;
}

} // namespace

std::shared_ptr<HVTradeCenterGameSearchVC_iphone> HVTradeCenterGameSearchVC_iphone::create() {
    return std::make_shared<HVTradeCenterGameSearchVC_iphone>(Private());
}

HVTradeCenterGameSearchVC_iphone::HVTradeCenterGameSearchVC_iphone(Private) {
    setSearchType(0);
    setSceneOrigin(kStoryboard, kIdentifier);
}

// MARK: Views

void HVTradeCenterGameSearchVC_iphone::loadView() {
    auto root = std::make_shared<platform::View>(platform::Screen::main().bounds());
    root->setBackgroundColor(tradestyle::paleBackground());
    auto main = std::make_shared<platform::ContainerView>(root->bounds());
    main->setClipsToBounds(true);
    for (auto attribute :
         {LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Top, LayoutAttribute::Bottom})
        LayoutConstraint::make(main, attribute, 0);
    std::weak_ptr<HVTradeCenterGameSearchVC_iphone> weak = weakSelf();
    main->setLayoutHandler([weak] {
        if (auto self = weak.lock())
            self->layoutMainView();
    });
    m_mainSearchView = main;
    root->addSubview(main);
    setView(root);

    m_searchTable = std::make_shared<platform::TableView>(Rect(), platform::TableViewStyle::Plain);
    m_searchTable->setBackgroundColor(tradestyle::paleBackground());
    m_searchTable->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_searchTable->setTableFooterView(std::make_shared<platform::View>());
    m_searchTableBottomConstraint = constant(m_searchTable, LayoutAttribute::Bottom, 0, "searchTableBottom");
    main->addSubview(m_searchTable);

    // The promotion banner of the scene is never shown: only its constraints remain.
    m_promoTopSpaceConstraint = constant(main, LayoutAttribute::Top, 0, "promoTopSpace");
    m_promoHeightConstraint = constant(main, LayoutAttribute::Height, 0, "promoHeight");

    m_selectConsolesView = std::make_shared<platform::View>();
    m_selectConsolesView->setHidden(true);
    m_selectConsolesViewTopSpaceConstraint =
        constant(m_selectConsolesView, LayoutAttribute::Top, 0, "selectConsolesViewTopSpace");
    main->addSubview(m_selectConsolesView);

    buildResultsHeader();
    buildSearchBar();

    setTableView(m_searchTable);
    setTextField(m_searchTextField);
}

void HVTradeCenterGameSearchVC_iphone::buildSearchBar() {
    m_searchBarView = std::make_shared<platform::View>();
    m_searchBarView->setBackgroundColor(tradestyle::offWhite());
    m_searchBarTopSpaceConstraints = constant(m_searchBarView, LayoutAttribute::Top, 0, "searchBarTopSpace");

    auto box = std::make_shared<platform::View>(Rect(kFieldInset, (kSearchBarHeight - kFieldHeight) / 2,
                                                     320 - 2 * kFieldInset - kScanSide - 4, kFieldHeight));
    box->setBackgroundColor(platform::Color::whiteColor());
    box->layer().setCornerRadius(4);
    box->layer().setBorderWidth(1);
    box->layer().setBorderColor(tradestyle::lightGrey());
    m_searchBarView->addSubview(box);

    auto magnifier =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("search_field_magnifier"));
    magnifier->setFrame(Rect(0, 0, 30, kFieldHeight));
    magnifier->setContentMode(platform::ContentMode::Center);
    m_searchTextField = std::make_shared<platform::TextField>(Rect(0, 0, box->frame().width(), kFieldHeight));
    m_searchTextField->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 16));
    m_searchTextField->setTextColor(tradestyle::darkGrey());
    m_searchTextField->setPlaceholder("Search game titles");
    m_searchTextField->setPlaceholderColor(tradestyle::grey());
    m_searchTextField->setReturnKeyType(platform::ReturnKeyType::Search);
    m_searchTextField->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    m_searchTextField->setLeftView(magnifier);
    m_searchTextField->setLeftViewMode(platform::TextFieldViewMode::Always);
    box->addSubview(m_searchTextField);

    std::weak_ptr<HVTradeCenterGameSearchVC_iphone> weak = weakSelf();
    m_scanButton = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_scanButton->setImage(platform::Image::imageNamed("icon_barcode_scan"), platform::ControlState::Normal);
    m_scanButton->setImage(platform::Image::imageNamed("icon_barcode_scan_on"),
                           platform::ControlState::Highlighted);
    m_scanButton->setFrame(
        Rect(320 - kFieldInset + 2 - kScanSide, (kSearchBarHeight - kScanSide) / 2, kScanSide, kScanSide));
    m_scanButton->addTarget(
        this,
        [weak](platform::Control&) {
            if (auto self = weak.lock())
                self->onBarcodePicker();
        },
        platform::ControlEvents::TouchUpInside);
    m_searchBarView->addSubview(m_scanButton);
    m_mainSearchView->addSubview(m_searchBarView);
}

void HVTradeCenterGameSearchVC_iphone::buildResultsHeader() {
    m_searchResultsView = std::make_shared<platform::View>();
    m_searchResultsView->setBackgroundColor(tradestyle::offWhite());
    m_searchResultsTopSpaceConstraint =
        constant(m_searchResultsView, LayoutAttribute::Top, -kResultsHeaderHeight, "searchResultsTopSpace");
    m_searchResultsCountLabel = tradestyle::makeLabel("0", tradestyle::kBold, 16, tradestyle::red());
    m_searchResultCountsWidthConstraint =
        constant(m_searchResultsCountLabel, LayoutAttribute::Width, 10, "searchResultCountsWidth");
    m_searchResultsForLabel =
        tradestyle::makeLabel(kResultsForText, tradestyle::kBook, 12, tradestyle::grey());
    m_searchValueLabel = tradestyle::makeLabel("", tradestyle::kBold, 15, tradestyle::darkGrey());
    auto line = std::make_shared<platform::View>();
    line->setBackgroundColor(tradestyle::lightGrey());
    line->setTag(1);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             m_searchResultsCountLabel, m_searchResultsForLabel, m_searchValueLabel, line})
        m_searchResultsView->addSubview(view);
    m_mainSearchView->addSubview(m_searchResultsView);
}

// From the top: the search bar and the result header (one of them moved out above), the list below
// whichever shows, ending above the keyboard by the table's bottom constant.
void HVTradeCenterGameSearchVC_iphone::layoutMainView() {
    const Rect bounds = m_mainSearchView->bounds();
    m_searchBarView->setFrame(
        Rect(0, m_searchBarTopSpaceConstraints->constant(), bounds.width(), kSearchBarHeight));
    m_selectConsolesView->setFrame(
        Rect(0, m_selectConsolesViewTopSpaceConstraint->constant(), bounds.width(), 0));
    m_searchResultsView->setFrame(
        Rect(0, m_searchResultsTopSpaceConstraint->constant(), bounds.width(), kResultsHeaderHeight));
    layoutResultsHeader();
    const double promoBottom = m_promoTopSpaceConstraint->constant() + m_promoHeightConstraint->constant();
    const double top =
        std::max({0.0, m_searchBarView->frame().maxY(), m_searchResultsView->frame().maxY(), promoBottom});
    const double height = bounds.height() - top - m_searchTableBottomConstraint->constant();
    m_searchTable->setFrame(Rect(0, top, bounds.width(), std::max(0.0, height)));
    if (auto list = typeAheadVC(); list && list->isViewLoaded())
        list->view()->setFrame(m_searchTable->frame());
}

void HVTradeCenterGameSearchVC_iphone::layoutResultsHeader() {
    const Rect bounds = m_searchResultsView->bounds();
    const double countWidth = m_searchResultCountsWidthConstraint->constant();
    m_searchResultsCountLabel->setFrame(Rect(kHeaderInset, 0, countWidth, bounds.height()));
    const double forX = kHeaderInset + countWidth + kHeaderGap;
    const double forWidth = oneLineWidth(kResultsForText, m_searchResultsForLabel->font()) + 1;
    m_searchResultsForLabel->setFrame(Rect(forX, 1, forWidth, bounds.height()));
    const double valueX = forX + forWidth + kHeaderGap;
    m_searchValueLabel->setFrame(
        Rect(valueX, 0, std::max(0.0, bounds.width() - valueX - kHeaderInset), bounds.height()));
    if (auto line = m_searchResultsView->viewWithTag(1))
        line->setFrame(Rect(0, bounds.height() - 0.5, bounds.width(), 0.5));
}

void HVTradeCenterGameSearchVC_iphone::takeKeyboard() {
    // A field not yet in the window takes the keyboard once the screen has appeared.
    m_takeKeyboardOnAppear = m_searchTextField && !m_searchTextField->becomeFirstResponder();
}

void HVTradeCenterGameSearchVC_iphone::giveUpKeyboard() {
    m_takeKeyboardOnAppear = false;
    if (m_searchTextField)
        m_searchTextField->resignFirstResponder();
}

// MARK: Appearance

void HVTradeCenterGameSearchVC_iphone::viewDidLoad() {
    HVTradeCenterSearchVC::viewDidLoad();
    m_mainSearchView->superview()->bringSubviewToFront(m_mainSearchView.get());
    m_searchTextField->setFont(
        HVBrandFont::fontWithName(HVBrandFont::kBook, m_searchTextField->font().pointSize()));
    m_promoHeightConstraint->setConstant(0);
    setTableViewBottomConstraint(m_searchTableBottomConstraint);

    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<HVTradeCenterGameSearchVC_iphone> weak = weakSelf();
    auto owner = std::weak_ptr<const void>(weak.lock());
    center.addObserver(owner, "DashboardOpening", [weak] {
        if (auto self = weak.lock())
            self->dashBoardOpening();
    });
    center.addObserver(owner, "DashboardClosing", [weak] {
        if (auto self = weak.lock())
            self->dashBoardClosing();
    });

    if (m_deepLinkSearchTerm) {
        m_firstAppearance = true;
        giveUpKeyboard();
        didUpdateDataWithSearchTerm(*m_deepLinkSearchTerm);
    } else {
        takeKeyboard();
        setEnableTypeAhead(true);
        m_firstSearch = true;
        m_searchBarTopSpaceConstraints->setConstant(0);
        m_searchResultsTopSpaceConstraint->setConstant(-kResultsHeaderHeight);
    }
    m_mainSearchView->setNeedsLayout();
    m_mainSearchView->layoutIfNeeded();
}

void HVTradeCenterGameSearchVC_iphone::viewWillAppear(bool animated) {
    HVTradeCenterSearchVC::viewWillAppear(animated);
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
    m_deepLinkSearchTerm = term;
    HVTradeCenterSearchVC::performSearchWithSearchTerm(term);
}

void HVTradeCenterGameSearchVC_iphone::preformSearch() {
    performSearchWithSearchTerm(m_searchTextField->text());
    giveUpKeyboard();
}

void HVTradeCenterGameSearchVC_iphone::didUpdateDataWithSearchTerm(const std::string& term) {
    setEnableTypeAhead(false);
    m_deepLinkSearchTerm = term;
    m_firstSearch = false;
    m_searchBarTopSpaceConstraints->setConstant(-kSearchBarHeight);
    m_searchResultsTopSpaceConstraint->setConstant(0);
    m_searchResultsCountLabel->setText(std::to_string(getTotalNumberOfResults()));
    m_searchValueLabel->setText(trimSpacesAndTabs(term).empty() ? std::string(kTitle) : term);
    const auto countFont =
        HVBrandFont::fontWithName(HVBrandFont::kBold, m_searchResultsCountLabel->font().pointSize());
    m_searchResultCountsWidthConstraint->setConstant(
        oneLineWidth(m_searchResultsCountLabel->text(), countFont) + 1);
    giveUpKeyboard();
    m_searchTableBottomConstraint->setConstant(0);
    m_mainSearchView->setNeedsLayout();
    m_mainSearchView->layoutIfNeeded();
}

void HVTradeCenterGameSearchVC_iphone::handleNavBarBack() {
    if (m_firstSearch) {
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    setTitle(kTitle);
    m_firstSearch = true;
    m_searchBarTopSpaceConstraints->setConstant(0);
    m_selectConsolesViewTopSpaceConstraint->setConstant(-m_selectConsolesView->frame().height());
    m_searchResultsTopSpaceConstraint->setConstant(-m_searchResultsView->frame().height());
    m_promoTopSpaceConstraint->setConstant(m_searchBarView->frame().height());
    // Editing again empties the list (the base's begin-editing rule).
    m_searchTextField->becomeFirstResponder();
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
    if (auto product = getValueAtIndex(indexPath.row))
        performSegueIfRegistered(kGamesOfferSegue, &product);
}

void HVTradeCenterGameSearchVC_iphone::prepareForSegue(platform::Segue& segue, const void* sender) {
    if (segue.identifier() == kGamesOfferSegue) {
        const auto* product = static_cast<const std::shared_ptr<TradeCenterProductNonDevice>*>(sender);
        if (auto estimate =
                std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(segue.destinationViewController()))
            estimate->nonDeviceTradeProduct(product ? *product : nullptr, true);
    } else if (segue.identifier() == kBarcodeScanSegue) {
        m_barCodeScanner = segue.destinationViewController();
        if (auto scanner = std::dynamic_pointer_cast<HVZXingScannerVC>(m_barCodeScanner))
            scanner->setDelegate(std::weak_ptr<HVZXingScannerVCDelegate>(weakSelf().lock()));
    }
}

// MARK: Scanning

void HVTradeCenterGameSearchVC_iphone::onBarcodePicker() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterGameSearchVC_iphone onBarcodePicker:]");
    giveUpKeyboard();
    m_searchTableBottomConstraint->setConstant(0);
    std::weak_ptr<HVTradeCenterGameSearchVC_iphone> weak = weakSelf();
    platform::ViewAnimator::animate(kScanSlideDuration, [weak] {
        if (auto self = weak.lock())
            self->m_mainSearchView->layoutIfNeeded();
    });
    // The scanner is the shop's scene; without it the button does nothing.
    performSegueIfRegistered(kBarcodeScanSegue, this);
}

void HVTradeCenterGameSearchVC_iphone::dismissSpecialPromoAction() {
    platform::UserDefaults::standard().setBool(true, kHidePromoKey);
}

void HVTradeCenterGameSearchVC_iphone::zxResult(const std::string& text) {
    if (openScannedWebAddress(text))
        return;
    giveUpKeyboard();
    m_searchTableBottomConstraint->setConstant(0);
    std::weak_ptr<HVTradeCenterGameSearchVC_iphone> weak = weakSelf();
    platform::ViewAnimator::animate(
        kScanSlideDuration,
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
    clearCurrentData();
    m_deepLinkSearchTerm = code;
    auto params = buildParamsWithSearchTerm(code);
    params["searchMode"] = "UPC";
    // The next pages of the code repeat its values, the mode included.
    rememberSearchTerm(code);
    performSearchWithParams(&params);
}
