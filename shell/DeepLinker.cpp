/*
 * Turns a link's text into navigation inside the root tab bar controller. dispatchDeepLink parses
 * the text and accepts only kScheme. It decodes the host and hands the link to one route per host,
 * while the query stays escaped and each parameter is read through strQueryParam. The routes act
 * on the tab bar from HVUtilsUI and return quietly when there is none; they select a tab, then pop
 * or push on that tab's navigation stack. Trade links pass their category to a hook in
 * HVShellHooks, and the drawer screens open through the dashboard.
 */
#include "shell/DeepLinker.h"

#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/URL.h"
#include "platform/ui/SceneRegistry.h"
#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVNavigationController.h"
#include "shell/HVSearchPerforming.h"
#include "shell/HVShellHooks.h"
#include "shell/HVStoreLocatorLinking.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

namespace {

using platform::text::equalsIgnoringCase;

// Positions in the root tab bar; the search and store routes fall back to kHomeTab when the tab
// they need lacks what they look for.
constexpr std::size_t kHomeTab = 0;
constexpr std::size_t kTradeTab = 2;
constexpr std::size_t kStoresTab = 3;
// The search screen is made from the pop-up storyboard by this identifier; the two class names are
// compared with className() to find screens already on a navigation stack.
constexpr const char* kSearchSceneIdentifier = "Pop_Up_Search_ID";
constexpr const char* kSearchClassName = "HVSearchVC_iphone";
constexpr const char* kStoreLocatorClassName = "HVStoreVC_iphone";

// Adapts the static dispatcher to the HVDeepLinkRouter interface; it holds nothing, so every
// instance routes alike.
class Router : public HVDeepLinkRouter {
public:
    void dispatchDeepLink(const std::string& url) override { DeepLinker::dispatchDeepLink(url); }
};

// A part of the link, decoded; a part that does not decode counts as missing.
std::optional<std::string> decoded(const std::optional<std::string>& part) {
    return part ? platform::URL::removingPercentEncoding(*part) : std::nullopt;
}

// A missing part never matches, so a link without a scheme is ignored and one without a host goes
// Home through the final else.
bool matches(const std::optional<std::string>& text, std::string_view expected) {
    return text && equalsIgnoringCase(*text, expected);
}

template <typename Controller> std::shared_ptr<Controller> selectedAs(const HVTabBarController_iphone& tabs) {
    return std::dynamic_pointer_cast<Controller>(tabs.selectedViewController());
}

// The Trade tab at its root, then the hub set up for the category the path names.
void onDeepLinkTrade(const platform::URL& url, const std::optional<std::string>& query) {
    auto tabs = HVUtilsUI::getRootTabBarController();
    if (!tabs)
        return;
    // The tab switch and the pop to root come first, so an unknown or missing category still
    // leaves the Trade tab at its root.
    tabs->setSelectedIndex(kTradeTab);
    if (auto navigation = selectedAs<platform::NavigationController>(*tabs))
        navigation->popToRootViewControllerAnimated(false);

    // "/<category>/search?q=..." carries a term; any other second word drops it.
    const long count = static_cast<long>(url.pathComponents().size());
    std::optional<std::string> term;
    for (long index = 0; index < count; ++index)
        if (matches(DeepLinker::getPathComponentForURL(url, index), "search"))
            term = DeepLinker::strQueryParam(query, "q");
    if (auto second = DeepLinker::getPathComponentForURL(url, 2); second && !matches(second, "search"))
        term.reset();
    if (count < 2)
        return;

    struct Category {
        const char* word;
        HVTradeCenterLinkCategory category;
    };
    static constexpr Category kCategories[] = {
        {"values", HVTradeCenterLinkHub},
        {"games", HVTradeCenterLinkGames},
        {"electronics", HVTradeCenterLinkElectronics},
        {"consoles", HVTradeCenterLinkConsoles},
        {"accessories", HVTradeCenterLinkAccessories},
    };
    const auto first = DeepLinker::getPathComponentForURL(url, 1);
    for (const Category& entry : kCategories) {
        if (!matches(first, entry.word))
            continue;
        if (const auto& handle = HVShellHooks::shared().handleDeepLinkWithSearchTerm)
            handle(entry.category, entry.category == HVTradeCenterLinkHub ? std::nullopt : term);
        // The first matching word wins; a word found in no entry leaves the Trade tab at its root.
        return;
    }
}

void onDeepLinkDashboard(void (HVDashboardVC_iphone::*open)(), bool membersOnly) {
    // Members-only screens need a signed-in user for whom isLMRUser holds; otherwise the link does
    // nothing, not even a tab switch.
    if (membersOnly) {
        auto user = ServiceFacade::sharedInstance()->user();
        if (!user || !user->isLMRUser())
            return;
    }
    auto tabs = HVUtilsUI::getRootTabBarController();
    if (auto dashboard = tabs ? tabs->getDashboard() : nullptr)
        (dashboard.get()->*open)();
}

} // namespace

std::shared_ptr<HVDeepLinkRouter> DeepLinker::router() {
    return std::make_shared<Router>();
}

void DeepLinker::dispatchDeepLink(std::string_view text) {
    const auto url = platform::URL::parse(text);
    if (!url)
        return;
    const auto scheme = decoded(strOrNil(url->scheme()));
    if (!matches(scheme, kScheme))
        return;
    const auto host = decoded(strOrNil(url->host()));
    // The query stays escaped until it is split into its parameters.
    const auto query = strOrNil(url->query());

    if (matches(host, "home")) {
        onDeepLinkHome();
    } else if (matches(host, "search")) {
        // A missing filters parameter gives "", which strArrayFromCSV turns into nullopt and then
        // an empty list; "Brand:A, ,Type:B" gives "Brand:A" and "Type:B".
        const auto filters = strArrayFromCSV(strQueryParam(query, "filters"));
        onDeepLinkSearch(strQueryParam(query, "q"), strQueryParam(query, "sortBy"),
                         filters.value_or(std::vector<std::string>{}), !query);
    } else if (matches(host, "trade")) {
        onDeepLinkTrade(*url, query);
    } else if (matches(host, "messages")) {
        onDeepLinkDashboard(&HVDashboardVC_iphone::pushMessagesOntoStack, false);
    } else if (matches(host, "preorders")) {
        onDeepLinkDashboard(&HVDashboardVC_iphone::pushPreordersOntoStack, true);
    } else if (matches(host, "offers")) {
        onDeepLinkDashboard(&HVDashboardVC_iphone::pushOffersOntoStack, true);
    } else if (matches(host, "stores")) {
        // A missing zip or type reaches the store locator as an empty string.
        onDeepLinkStoreLocator(strQueryParam(query, "zip"), strQueryParam(query, "type"));
    } else {
        onDeepLinkHome();
    }
}

std::optional<std::string> DeepLinker::strOrNil(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    auto trimmed = platform::text::trimWhitespaceAndNewlines(*text);
    if (trimmed.empty())
        return std::nullopt;
    return trimmed;
}

std::string DeepLinker::strQueryParam(const std::optional<std::string>& query, std::string_view key) {
    if (!query)
        return {};
    for (const auto& piece : platform::text::split(*query, "&")) {
        const auto parts = platform::text::split(piece, "=");
        // Names are decoded and trimmed before the comparison; a piece whose name does not decode
        // is skipped.
        const auto name = platform::URL::removingPercentEncoding(parts.front());
        if (!name || !equalsIgnoringCase(platform::text::trimWhitespaceAndNewlines(*name), key))
            continue;
        // The search stops at the first parameter with a matching name: "q&q=x" or "q=a=b&q=x"
        // gives "", never "x".
        if (parts.size() != 2)
            return {};
        const auto value = platform::URL::removingPercentEncoding(parts[1]);
        return value ? platform::text::trimWhitespaceAndNewlines(*value) : std::string();
    }
    return {};
}

std::optional<std::vector<std::string>> DeepLinker::strArrayFromCSV(std::string_view text) {
    // Blank text is nullopt, while text of only commas, such as "," or ", ,", gives an empty list.
    if (platform::text::trimWhitespaceAndNewlines(text).empty())
        return std::nullopt;
    std::vector<std::string> pieces;
    for (auto& piece : platform::text::split(text, ","))
        if (!platform::text::trimWhitespaceAndNewlines(piece).empty())
            pieces.push_back(std::move(piece));
    return pieces;
}

std::optional<std::string> DeepLinker::getPathComponentForURL(const platform::URL& url, long index) {
    const auto components = url.pathComponents();
    if (index < 0 || static_cast<std::size_t>(index) >= components.size())
        return std::nullopt;
    return platform::text::trimWhitespaceAndNewlines(components[static_cast<std::size_t>(index)]);
}

void DeepLinker::onDeepLinkHome() {
    auto tabs = HVUtilsUI::getRootTabBarController();
    if (!tabs)
        return;
    // The tab is reselected only when another one is showing; either way its stack goes back to
    // the root without animation.
    if (tabs->selectedIndex() != kHomeTab)
        tabs->setSelectedIndex(kHomeTab);
    if (auto navigation = selectedAs<platform::NavigationController>(*tabs))
        navigation->popToRootViewControllerAnimated(false);
}

void DeepLinker::onDeepLinkSearch(const std::string& term, const std::string& sortBy,
                                  const std::vector<std::string>& filters, bool isEmptySearch) {
    auto tabs = HVUtilsUI::getRootTabBarController();
    if (!tabs)
        return;
    // The selected tab is used as it is when its controller is an HVNavigationController; only
    // otherwise is Home selected.
    auto navigation = selectedAs<HVNavigationController>(*tabs);
    if (!navigation) {
        tabs->setSelectedIndex(kHomeTab);
        navigation = selectedAs<HVNavigationController>(*tabs);
    }
    // Even the first tab may hold something else: then there is nowhere to search.
    if (!navigation)
        return;
    if (isEmptySearch) {
        navigation->presentSearch();
        return;
    }

    // One search screen at a time: back to the screen below the lowest one on the stack.
    const auto stack = navigation->viewControllers();
    // The stack is copied before any pop, so stack[index - 1] still names the screen below. With
    // Root, A, Search, B, Search the lowest search is at 2, so the stack pops to A; a search at 0
    // pops to the root.
    for (std::size_t index = 0; index < stack.size(); ++index) {
        if (stack[index]->className() != kSearchClassName)
            continue;
        if (index == 0)
            navigation->popToRootViewControllerAnimated(false);
        else
            navigation->popToViewController(stack[index - 1].get(), false);
        break;
    }

    auto search =
        HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier(kSearchSceneIdentifier);
    if (!search)
        return;
    // The view is requested before the push and the search, so it exists when
    // performSearchWithSearchTerm fills it.
    search->view();
    navigation->chainPushViewController(search);
    // A scene that is not HVSearchPerforming is still pushed, but it opens without the preset
    // search.
    if (auto performing = dynamic_cast<HVSearchPerforming*>(search.get()))
        performing->performSearchWithSearchTerm(term, sortBy, filters, false);
}

void DeepLinker::onDeepLinkStoreLocator(const std::string& zipCode, const std::string& type) {
    auto tabs = HVUtilsUI::getRootTabBarController();
    if (!tabs)
        return;
    tabs->setSelectedIndex(kStoresTab);
    std::shared_ptr<platform::ViewController> locator;
    auto navigation = selectedAs<HVNavigationController>(*tabs);
    if (navigation) {
        for (const auto& controller : navigation->viewControllers()) {
            if (controller->className() == kStoreLocatorClassName) {
                locator = controller;
                break;
            }
        }
    }
    // When the Stores tab's stack holds no HVStoreVC_iphone, or its controller is no
    // HVNavigationController, the link ends on the Home tab instead.
    if (!locator) {
        tabs->setSelectedIndex(kHomeTab);
        return;
    }
    locator->view();
    // Screens pushed above the locator are popped without animation before the zip code and type
    // are set.
    navigation->popToViewController(locator.get(), false);
    if (auto linking = dynamic_cast<HVStoreLocatorLinking*>(locator.get()))
        linking->setZipCode(zipCode, type);
}
