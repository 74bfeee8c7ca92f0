/*
 * Runs the rewards screen that shows either an embedded reward catalogue or the paged results of a
 * keyword search. It switches between them by setting the points bar's and results list's top
 * constants and animating a layout pass. A search runs startSearch, then preformSearch, then
 * searchAnswered or searchFailed. Each request carries the generation and page it was asked for,
 * so answers from an older search or out of turn are dropped, and m_pageInFlight keeps one page
 * under way. The table lists the results plus an optional more-results row, and building that row
 * asks for the next page. Tapping a result or a catalogue item fetches its product and pushes the
 * product page.
 */
#include "rewards/HVRewardsSearchVC_iphone.h"

#include "rewards/HVRewardsItemCell.h"
#include "rewards/HVRewardsPDPVC_iphone.h"
#include "rewards/HVRewardsPagedListVC.h"
#include "rewards/HVRewardsStyle.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVCountingLabel.h"
#include "shell/widgets/HVNoDataView.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/model/RewardProduct.h"
#include "core/model/RewardsItem.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/net/HttpMessage.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <set>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = rewardsstyle;

namespace {

// The side margin shared by the keyword field, the points bar and the results header.
constexpr double kMargin = 12;
// Duration of the slide between the catalogue and results layouts.
constexpr double kAnimationDuration = 0.25;

// The catalogue is embedded, not pushed: its segue only carries the identifier to the preparation.
class HVEmbedSegue : public platform::Segue {
public:
    using Segue::Segue;
    void perform() override {}
};

std::shared_ptr<User> currentUser() {
    // With no service facade there is no user, and callers then show 0 points.
    auto facade = ServiceFacade::existingInstance();
    return facade ? facade->user() : nullptr;
}

} // namespace

std::shared_ptr<HVRewardsSearchVC_iphone> HVRewardsSearchVC_iphone::create() {
    return std::make_shared<HVRewardsSearchVC_iphone>();
}

HVRewardsSearchVC_iphone::HVRewardsSearchVC_iphone() = default;
HVRewardsSearchVC_iphone::~HVRewardsSearchVC_iphone() = default;

// Returns a strong pointer to this screen. Callers turn it into weak pointers where a callback
// must not keep the screen alive.
std::shared_ptr<HVRewardsSearchVC_iphone> HVRewardsSearchVC_iphone::weakSelf() {
    return std::static_pointer_cast<HVRewardsSearchVC_iphone>(shared_from_this());
}

// The target of the loading overlay: the navigation controller's view when there is one, so the
// bar is covered too.
std::shared_ptr<platform::View> HVRewardsSearchVC_iphone::navigationView() {
    if (auto navigation = navigationController())
        return navigation->view();
    return view();
}

void HVRewardsSearchVC_iphone::loadSearchTerm(const std::string& term) {
    // Only records the term. viewDidLoad reads m_searchFromPromo to start the promo path, so this
    // must be called before the view loads for viewDidAppear to run the search.
    m_searchFromPromo = true;
    m_searchTerm = term;
}

void HVRewardsSearchVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    setTitle("REWARDS");
    buildViews();
    // Both nibs are registered before any reload, so dequeuing by these identifiers can find them.
    m_searchResultsTableView->registerCellNib(HVMoreSearchButtonCell::kNibName,
                                              HVMoreSearchButtonCell::kReuseIdentifier);
    m_searchResultsTableView->registerCellNib(HVRewardsItemCell::kNibName,
                                              HVRewardsItemCell::kReuseIdentifier);

    // The embedded catalogue: made here, prepared as its segue, and added as a child.
    std::shared_ptr<platform::ViewController> made =
        platform::SceneRegistry::shared().instantiate(kStoryboard, HVRewardsCatalogVC_iphone::kSceneName);
    // If the registry cannot make the catalogue scene, a catalogue is created directly.
    if (!made)
        made = HVRewardsCatalogVC_iphone::create();
    // A local segue lets the embedded catalogue go through the same prepareForSegue path as real
    // segues.
    HVEmbedSegue embed(kCatalogSegue, shared_from_this(), made);
    prepareForSegue(embed, this);
    // prepareForSegue leaves m_rewardCatalogVC null when the destination is not a catalogue
    // screen, and then nothing is embedded.
    if (m_rewardCatalogVC) {
        // Adding the child before its view and calling didMoveToParentViewController after it
        // keeps the container order the platform's controllers expect.
        addChildViewController(m_rewardCatalogVC);
        m_rewardCatalogVC->view()->setFrame(m_catalogContainerView->bounds());
        m_catalogContainerView->addSubview(m_rewardCatalogVC->view());
        m_rewardCatalogVC->didMoveToParentViewController(this);
    }

    // The first layout is chosen from the state set before loading; the fields are reset only
    // after this.
    if (m_searchFromPromo) {
        setResultsLayout();
        m_firstTimeFromPromo = true;
    } else if (m_showingSearchResults) {
        setResultsLayout();
    } else {
        setCatalogueLayout();
    }
    // The same point size, in the bold brand face.
    m_availablePointsValueLabel->setFont(
        platform::Font::fontWithName(style::kBold, m_availablePointsValueLabel->font().pointSize()));
    // Whole numbers with grouping: 12500 shows as 12,500 where the locale groups with commas.
    m_numberFormatter =
        std::make_shared<platform::NumberFormatter>(platform::NumberFormatter::Style::Decimal);
    m_numberFormatter->setMaximumFractionDigits(0);
    // A freshly loaded screen starts with no pages and no results, whatever layout was chosen
    // above.
    m_pageNumber = 0;
    m_showingSearchResults = false;
    m_searchResults.clear();
}

void HVRewardsSearchVC_iphone::buildViews() {
    view()->setBackgroundColor(style::offWhite());
    std::weak_ptr<HVRewardsSearchVC_iphone> weak = weakSelf();

    m_searchBar = std::make_shared<platform::View>();
    m_searchBar->setBackgroundColor(style::darkGrey());
    view()->addSubview(m_searchBar);
    m_searchTextField = std::make_shared<platform::TextField>();
    m_searchTextField->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    m_searchTextField->setBackgroundColor(platform::Color::whiteColor());
    m_searchTextField->setFont(platform::Font::fontWithName(style::kBook, 14));
    m_searchTextField->setTextColor(style::darkGrey());
    m_searchTextField->setPlaceholder("Search rewards");
    m_searchTextField->setReturnKeyType(platform::ReturnKeyType::Search);
    m_searchTextField->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    m_searchTextField->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(weakSelf()));
    m_searchBar->addSubview(m_searchTextField);

    m_searchResultsView = std::make_shared<platform::View>();
    m_searchResultsView->setBackgroundColor(platform::Color::whiteColor());
    view()->addSubview(m_searchResultsView);
    m_searchResultsCountLabel = style::makeLabel("", style::kBold, 15, style::red());
    // The width constraints start at 0. layoutScene reads them as label widths, and
    // updatePointsWidths and updateResultsLabels fill them from the measured text.
    m_searchResultsCountWidthConstraint = LayoutConstraint::make(
        m_searchResultsCountLabel, LayoutAttribute::Width, 0, "searchResultsCountWidthConstraint");
    m_searchResultsView->addSubview(m_searchResultsCountLabel);
    m_searchForLabel = style::makeLabel("RESULTS FOR", style::kBold, 15, style::darkGrey());
    m_searchForLabelWidthConstraint =
        LayoutConstraint::make(m_searchForLabel, LayoutAttribute::Width, 0, "searchForLabelWidthConstraint");
    m_searchResultsView->addSubview(m_searchForLabel);
    m_searchKeywordLabel = style::makeLabel("", style::kBook, 15, style::darkGrey());
    m_searchKeywordLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    m_searchResultsView->addSubview(m_searchKeywordLabel);

    m_catalogContainerView = std::make_shared<platform::View>();
    m_catalogContainerView->setClipsToBounds(true);
    view()->addSubview(m_catalogContainerView);

    m_searchResultsTableView = std::make_shared<platform::TableView>();
    m_searchResultsTableView->setBackgroundColor(platform::Color::whiteColor());
    m_searchResultsTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    setTableDelegates(*m_searchResultsTableView);
    // The table's top constraint is what moves the results list between below the screen and under
    // the header.
    m_searchResultsTableViewTopConstraint = LayoutConstraint::make(
        m_searchResultsTableView, LayoutAttribute::Top, 0, "searchResultsTableViewTopConstraint");
    view()->addSubview(m_searchResultsTableView);

    m_availablePointsView = std::make_shared<platform::View>();
    m_availablePointsView->setBackgroundColor(style::red());
    m_availablePointsViewTopConstraint = LayoutConstraint::make(m_availablePointsView, LayoutAttribute::Top,
                                                                0, "availablePointsViewTopConstraint");
    view()->addSubview(m_availablePointsView);
    m_availablePointsTitleLabel =
        style::makeLabel("AVAILABLE POINTS:", style::kBook, 15, platform::Color::whiteColor());
    m_availablePointsTitleWidthConstraint = LayoutConstraint::make(
        m_availablePointsTitleLabel, LayoutAttribute::Width, 0, "availablePointsTitleWidthConstraint");
    m_availablePointsView->addSubview(m_availablePointsTitleLabel);
    // A counting label, so the points can count up when the screen appears.
    auto value = std::make_shared<HVCountingLabel>();
    value->setFont(platform::Font::fontWithName(style::kBold, 18));
    value->setTextColor(platform::Color::whiteColor());
    value->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_availablePointsValueLabel = value;
    m_availablePointsValueWidthConstraint = LayoutConstraint::make(
        m_availablePointsValueLabel, LayoutAttribute::Width, 0, "availablePointsValueWidthConstraint");
    m_availablePointsView->addSubview(m_availablePointsValueLabel);
    (void)weak;
}

// From the top: the keyword bar, then the points bar (in the results layout it slides up over the
// keyword bar), the results header under it, and the catalogue or the results list below.
void HVRewardsSearchVC_iphone::loadView() {
    // The root view is handed layoutScene as its layout step. Frames follow the constraint
    // constants on each layout pass, including the animated ones.
    setView(HVSceneLayout::rootViewFor(std::static_pointer_cast<HVRewardsSearchVC_iphone>(shared_from_this()),
                                       platform::Screen::main().bounds(),
                                       &HVRewardsSearchVC_iphone::layoutScene));
}

void HVRewardsSearchVC_iphone::layoutScene() {
    // A layout pass can come before buildViews has run. Until the keyword bar exists, nothing is
    // placed.
    if (!m_searchBar)
        return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    m_searchBar->setFrame({{0, 0}, {width, kResultsHeaderHeight}});
    m_searchTextField->setFrame({{kMargin, 7}, {width - 2 * kMargin, kResultsHeaderHeight - 14}});
    // In the results layout the top constant is 0, so the bar lies over the keyword bar. In the
    // catalogue layout it sits just below the keyword bar.
    m_availablePointsView->setFrame(
        {{0, m_availablePointsViewTopConstraint->constant()}, {width, kPointsBarHeight}});
    const double titleWidth = m_availablePointsTitleWidthConstraint->constant();
    const double valueWidth = m_availablePointsValueWidthConstraint->constant();
    // The title and value are centred together. With width 320, title 140 and value 60,
    // (320−140−6−60)/2 = 57. When the pair is too wide, the left edge stays at 12.
    const double pointsLeft = std::max(kMargin, (width - titleWidth - 6 - valueWidth) / 2);
    m_availablePointsTitleLabel->setFrame({{pointsLeft, 13}, {titleWidth, 20}});
    m_availablePointsValueLabel->setFrame({{pointsLeft + titleWidth + 6, 11}, {valueWidth, 22}});

    // The results header keeps a fixed place; only the points bar and the list move between
    // layouts.
    m_searchResultsView->setFrame({{0, kPointsBarHeight}, {width, kResultsHeaderHeight}});
    const double countWidth = m_searchResultsCountWidthConstraint->constant();
    const double forWidth = m_searchForLabelWidthConstraint->constant();
    m_searchResultsCountLabel->setFrame({{kMargin, 12}, {countWidth, 20}});
    m_searchForLabel->setFrame({{kMargin + countWidth + 4, 12}, {forWidth, 20}});
    // The keyword label takes the rest of the row. With count width 30 and "RESULTS FOR" at 100,
    // it starts at 12+30+4+100+4 = 150, leaving 158 on a 320-wide screen.
    const double keywordLeft = kMargin + countWidth + 4 + forWidth + 4;
    m_searchKeywordLabel->setFrame({{keywordLeft, 12}, {std::max(0.0, width - keywordLeft - kMargin), 20}});

    const double catalogueTop = kResultsHeaderHeight + kPointsBarHeight;
    m_catalogContainerView->setFrame(
        {{0, catalogueTop}, {width, std::max(0.0, bounds.height() - catalogueTop)}});
    // The catalogue's view is resized only once it has loaded, so layout does not force it to
    // load.
    if (m_rewardCatalogVC && m_rewardCatalogVC->isViewLoaded())
        m_rewardCatalogVC->view()->setFrame(m_catalogContainerView->bounds());
    const double listTop = m_searchResultsTableViewTopConstraint->constant();
    // The list's height ignores its top: in the catalogue layout it sits entirely below the bottom
    // edge.
    m_searchResultsTableView->setFrame(
        {{0, listTop}, {width, std::max(0.0, bounds.height() - kPointsBarHeight - kResultsHeaderHeight)}});
}

void HVRewardsSearchVC_iphone::setResultsLayout() {
    m_availablePointsViewTopConstraint->setConstant(0);
    // The results list starts right under the points bar and header.
    m_searchResultsTableViewTopConstraint->setConstant(kPointsBarHeight + kResultsHeaderHeight);
}

void HVRewardsSearchVC_iphone::setCatalogueLayout() {
    // The points bar drops below the keyword bar, so the search field stays in view above the
    // catalogue.
    m_availablePointsViewTopConstraint->setConstant(kResultsHeaderHeight);
    // The results list waits below the screen.
    m_searchResultsTableViewTopConstraint->setConstant(view()->bounds().height());
}

void HVRewardsSearchVC_iphone::animateResultsIn() {
    setResultsLayout();
    animateAction();
}

void HVRewardsSearchVC_iphone::animateResultsOut() {
    setCatalogueLayout();
    animateAction();
}

void HVRewardsSearchVC_iphone::animateAction() {
    auto root = view();
    // The caller has already set the new constants. Laying out inside the animation moves the
    // frames to them over kAnimationDuration.
    platform::ViewAnimator::animate(kAnimationDuration, [root] { root->layoutIfNeeded(); });
    root->setNeedsLayout();
}

void HVRewardsSearchVC_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    // Reached only from viewDidLoad, through the local embed segue.
    if (segue.identifier() == kCatalogSegue) {
        m_rewardCatalogVC =
            std::dynamic_pointer_cast<HVRewardsCatalogVC_iphone>(segue.destinationViewController());
        if (!m_rewardCatalogVC)
            return;
        // The catalogue loads its listing only when the screen opens on the catalogue, not on
        // results or a promo search.
        if (!m_searchFromPromo && !m_showingSearchResults)
            m_rewardCatalogVC->displayCatalog();
        // A weak delegate, so the child catalogue does not keep this screen alive.
        m_rewardCatalogVC->setDelegate(std::weak_ptr<HVRewardsCatalogVCDelegate>(weakSelf()));
    } else if (segue.identifier() == kPDPSegue) {
        m_rewardPDP = std::dynamic_pointer_cast<HVRewardsPDPVC_iphone>(segue.destinationViewController());
        // m_rewardProd was stored by the product fetch just before it performed this segue.
        if (m_rewardPDP)
            m_rewardPDP->loadProduct(m_rewardProd);
    }
}

void HVRewardsSearchVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    if (auto tabs = tabBarController())
        tabs->setTabBarHidden(true);
    // For a promo search that has not run yet, the overlay goes up already here, before
    // viewDidAppear starts the search.
    if (m_searchFromPromo && m_firstTimeFromPromo)
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
    if (!m_searchFromPromo) {
        if (m_showingSearchResults) {
            setResultsLayout();
        } else {
            // Returning to the catalogue clears any typed term.
            m_searchTextField->setText("");
            setCatalogueLayout();
        }
    } else {
        setResultsLayout();
    }
    // The widths are measured before the layout pass that is requested below.
    updatePointsWidths();
    setTableAnimationStyle(0);
    view()->setNeedsLayout();
}

void HVRewardsSearchVC_iphone::viewDidAppear(bool animated) {
    HVTableViewController::viewDidAppear(animated);
    updateAvailablePointsText();
    // The flag is cleared before searching, so the promo search runs once and not on each later
    // appearance.
    if (m_searchFromPromo && m_firstTimeFromPromo) {
        m_firstTimeFromPromo = false;
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
        startSearch(m_searchTerm);
    }
}

void HVRewardsSearchVC_iphone::updatePointsWidths() {
    auto user = currentUser();
    const std::int64_t points = user ? user->lumoraPoints() : 0;
    // The value is measured at its final text, so the count never outgrows its room.
    const std::string shown = m_availablePointsValueLabel->text();
    // For a moment the label holds the final formatted number, so the width is measured at that
    // text with 5 points to spare.
    m_availablePointsValueLabel->setText(m_numberFormatter->stringFromNumber(static_cast<double>(points)));
    m_availablePointsValueWidthConstraint->setConstant(
        style::fittedWidth(*m_availablePointsValueLabel, style::kBold, 5));
    // The text shown before is put back, so the count starts from what was visible.
    m_availablePointsValueLabel->setText(shown);
    m_availablePointsTitleWidthConstraint->setConstant(
        style::fittedWidth(*m_availablePointsTitleLabel, style::kBook, 1));
}

void HVRewardsSearchVC_iphone::updateAvailablePointsText() {
    updatePointsWidths();
    auto user = currentUser();
    // The points count up from 0 on every appearance.
    setTextForCountingLbl(user ? user->lumoraPoints() : 0, *m_availablePointsValueLabel);
    view()->setNeedsLayout();
}

void HVRewardsSearchVC_iphone::setTextForCountingLbl(std::int64_t number, platform::Label& label) {
    // A plain label gets the formatted number at once.
    if (auto* counting = dynamic_cast<HVCountingLabel*>(&label)) {
        counting->setMethod(CountingMethodEaseOut);
        counting->setNumberFormatter(m_numberFormatter);
        counting->countFrom(0, static_cast<float>(number), kCountDuration);
    } else {
        label.setText(m_numberFormatter->stringFromNumber(static_cast<double>(number)));
    }
}

bool HVRewardsSearchVC_iphone::textFieldShouldReturn(platform::TextField& field) {
    // The term as typed: an empty field is searched too.
    const std::string term = field.text();
    field.resignFirstResponder();
    // The overlay is removed by searchAnswered or searchFailed.
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
    startSearch(term);
    return true;
}

// A new search: a new generation, from its first page; the rows shown stay until its answer.
void HVRewardsSearchVC_iphone::startSearch(const std::string& term) {
    m_searchTerm = term;
    // Answers from the search before this one now carry an older generation and are ignored.
    ++m_generation;
    m_pageNumber = 0;
    m_totalNumberOfResultsCount = 0;
    m_listEnded = false;
    // The flag is cleared so a page the old search still awaits does not block this one. That old
    // answer is dropped by its generation.
    m_pageInFlight = false;
    preformSearch();
}

void HVRewardsSearchVC_iphone::preformSearch() {
    auto facade = ServiceFacade::existingInstance();
    // Without a facade nothing is asked. A page already under way also blocks this request.
    if (!facade || m_pageInFlight)
        return;
    m_pageInFlight = true;
    const int generation = m_generation;
    // Pages count from 1. m_pageNumber holds the last page listed, which is 0 before any.
    const int page = m_pageNumber + 1;
    std::weak_ptr<HVRewardsSearchVC_iphone> weak = weakSelf();
    facade->getSearchRewardsWithParameters(
        platform::Json{{"q", m_searchTerm}}, page, kResultsCount,
        [weak, generation, page](const std::vector<std::shared_ptr<RewardsItem>>& items,
                                 const platform::HttpResponse& response) {
            if (auto self = weak.lock())
                self->searchAnswered(generation, page, items, response);
        },
        [weak, generation](const std::optional<platform::NetError>&,
                           const std::optional<platform::HttpResponse>&) {
            // The failure is handed to the main run loop before it touches the screen.
            platform::runOnMain([weak, generation] {
                if (auto self = weak.lock())
                    self->searchFailed(generation);
            });
        });
}

void HVRewardsSearchVC_iphone::searchAnswered(int generation, int page,
                                              const std::vector<std::shared_ptr<RewardsItem>>& items,
                                              const platform::HttpResponse& response) {
    // A page that is not the next one is dropped as well: page 3 arriving while m_pageNumber is 1
    // changes nothing.
    if (generation != m_generation || page != m_pageNumber + 1)
        return;
    m_pageInFlight = false;
    m_searchResultsView->setHidden(false);
    m_showingSearchResults = true;
    // The count shown is the total the server names, not the number of rows listed.
    m_totalNumberOfResultsCount =
        HVUtils::getTotalCountFromHeaderStr(response.headers.get("X-Content-Range").value_or(""));
    // The first page of a search replaces what an earlier search showed.
    if (page == 1)
        m_searchResults.clear();
    // The reload index is the row count before this page's rows are added. It is 0 for a new
    // search, since page 1 cleared the list first.
    setReloadIdx(static_cast<int>(m_searchResults.size()));
    // Null items and rewards whose key is already listed, including repeats within the page, are
    // skipped. A page may therefore add fewer rows than it returned.
    std::set<std::string> keys;
    for (const auto& item : m_searchResults)
        keys.insert(item->rewardKey());
    for (const auto& item : items)
        if (item && keys.insert(item->rewardKey()).second)
            m_searchResults.push_back(item);
    m_pageNumber = page;
    // An empty page ends the list even if the total says more remain.
    m_listEnded = items.empty();
    updateResultsLabels();
    preloadCells();
    HVNoDataView::sharedInstance()->removeNoDataView();
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVRewardsSearchVC_iphone::searchFailed(int generation) {
    if (generation != m_generation)
        return;
    m_pageInFlight = false;
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
    // m_pageNumber > 0 means this search already listed a page, so the failure was a next page.
    if (m_pageNumber > 0) {
        // A next page failed: the rows stay and the more row waits for another try.
        HVUtilsUI::displayToast("Unable to retrieve data.");
        if (m_rows.moreCell())
            m_rows.moreCell()->stopAnimation();
        return;
    }
    // A first page that failed shows the results layout with the header hidden and the no-data
    // message over the list.
    animateResultsIn();
    m_searchResultsView->setHidden(true);
    HVNoDataView::sharedInstance()->showNoDataViewWithText(m_searchResultsTableView, kUnableToLoadResults);
}

void HVRewardsSearchVC_iphone::preloadCells() {
    // Applies the shared rule: a more row while m_pageNumber pages of kResultsCount fall short of
    // the total and the last page was not empty.
    m_moreRowListed = HVRewardsPagedListVC::morePagesFollow(m_pageNumber, kResultsCount,
                                                            m_totalNumberOfResultsCount, m_listEnded);
    m_searchResultsTableView->reloadData();
    updateResultsLabels();
    // A promo search keeps the results layout set at load and does not slide it in.
    if (!m_searchFromPromo)
        animateResultsIn();
}

void HVRewardsSearchVC_iphone::updateResultsLabels() {
    m_searchResultsCountLabel->setText(std::to_string(m_totalNumberOfResultsCount));
    m_searchKeywordLabel->setText(m_searchTerm);
    // The count and "RESULTS FOR" widths are measured after their text is set, so layoutScene
    // places the keyword right after them.
    m_searchResultsCountWidthConstraint->setConstant(
        style::fittedWidth(*m_searchResultsCountLabel, style::kBold, 1));
    m_searchForLabelWidthConstraint->setConstant(style::fittedWidth(*m_searchForLabel, style::kBold, 1));
    view()->setNeedsLayout();
}

void HVRewardsSearchVC_iphone::moreSearchResults() {
    // Asks only when a more row is listed and no page is under way. The row's spinner starts
    // before the request.
    if (!m_moreRowListed || m_pageInFlight)
        return;
    if (m_rows.moreCell())
        m_rows.moreCell()->startAnimation();
    preformSearch();
}

int HVRewardsSearchVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // One row for each result plus one for the more row when it is listed.
    return static_cast<int>(m_searchResults.size()) + (m_moreRowListed ? 1 : 0);
}

double HVRewardsSearchVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView& table,
                                                                  const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The more row is the one just past the results.
    if (row == m_searchResults.size() && m_moreRowListed)
        return m_rows.moreRowHeight();
    return m_rows.rewardRowHeight(table, indexPath);
}

std::shared_ptr<platform::TableViewCell>
HVRewardsSearchVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                         const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < m_searchResults.size()) {
        // If the table cannot make a reward cell, the blank default cell below is returned.
        if (auto cell = HVRewardsResultRows::rewardRow(table, indexPath)) {
            cell->loadRewardItemForSearch(m_searchResults[row]);
            return cell;
        }
    } else if (row == m_searchResults.size() && m_moreRowListed) {
        if (auto more = m_rows.moreRow(table, indexPath, weakSelf())) {
            // Building the row asks for the next page; a page already under way is not asked twice.
            moreSearchResults();
            return more;
        }
    }
    // A blank fallback, so the table always gets a cell.
    return std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, "");
}

void HVRewardsSearchVC_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                                const platform::IndexPath& indexPath) {
    TouchEventManager::trackTouchEvent("-[HVRewardsSearchVC_iphone tableView:didSelectRowAtIndexPath:]");
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The more row, and anything past the results, opens nothing.
    if (row >= m_searchResults.size())
        return;
    // The row is deselected right after the product fetch starts.
    getRewardsProductFromKey(m_searchResults[row]->rewardKey());
    table.deselectRowAtIndexPath(indexPath, false);
}

void HVRewardsSearchVC_iphone::selectedProductKey(const std::string& rewardKey) {
    // The catalogue's delegate call shares the same one-at-a-time product fetch.
    getRewardsProductFromKey(rewardKey);
}

void HVRewardsSearchVC_iphone::getRewardsProductFromKey(const std::string& rewardKey) {
    auto facade = ServiceFacade::existingInstance();
    // One product at a time: further taps wait for the one under way.
    if (!facade || m_openingProduct)
        return;
    m_openingProduct = true;
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigationView());
    std::weak_ptr<HVRewardsSearchVC_iphone> weak = weakSelf();
    facade->getRewardProductWithKey(
        rewardKey,
        [weak](const std::shared_ptr<RewardProduct>& product, const platform::HttpResponse&) {
            auto self = weak.lock();
            if (!self)
                return;
            // The flag is cleared and the overlay removed even when no product came back.
            self->m_openingProduct = false;
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            if (!product)
                return;
            self->m_rewardProd = product;
            // The product is stored first, because prepareForSegue hands m_rewardProd to the
            // product page.
            self->performSegueWithIdentifier(kPDPSegue, self.get());
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // Failures are handed to the main run loop before the screen is touched.
            platform::runOnMain([weak] {
                auto self = weak.lock();
                if (!self)
                    return;
                self->m_openingProduct = false;
                HVUtilsUI::displayToast("Unable to retrieve data.");
                HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            });
        });
}

void HVRewardsSearchVC_iphone::handleNavBarBack() {
    // The image cache is cleared on every back tap, including one that only leaves the results.
    willDismiss();
    // Results reached by typing go back to the catalogue instead of popping. A promo search, or
    // the catalogue itself, pops the screen.
    if (m_showingSearchResults && !m_searchFromPromo) {
        m_searchTextField->setText("");
        m_showingSearchResults = false;
        // An answer still under way for the search left behind is dropped.
        ++m_generation;
        m_pageInFlight = false;
        m_searchTextField->resignFirstResponder();
        // The field is left editable, so a new term can be typed at once.
        m_searchTextField->setUserInteractionEnabled(true);
        animateResultsOut();
        return;
    }
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void HVRewardsSearchVC_iphone::willDismiss() {
    // Without a facade there is no cache to clear.
    if (auto facade = ServiceFacade::existingInstance())
        facade->clearImageCache();
}
