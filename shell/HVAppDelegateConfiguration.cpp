// The server data the delegate keeps current: the configuration copied into the user defaults
// (with the message categories' push tags), and the home screen's banners.
#include "shell/HVAppDelegate.h"

#include "core/model/Promo.h"
#include "core/model/SortByOption.h"
#include "core/service/ServiceFacade.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpMessage.h"
#include "platform/services/PushClient.h"
#include "platform/ui/NavigationController.h"
#include "shell/HVHomeVC_iphone.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace {

constexpr const char* kMessagesFiltersKey = "MessagesFilters";
constexpr const char* kMessagesNotificationOffKey = "MessagesNotificationOff";

struct FallbackCategory {
    const char* key;
    const char* label;
    const char* color;
};
constexpr FallbackCategory kFallbackCategories[] = {
    {"marketing", "Promos & Offers", "2680cd"},
    {"lmr", "Lumora Rewards", "ef3124"},
    {"transaction", "Activity", "d3b429"},
    {"ad", "Weekly Ad", "8560df"},
};

// The dictionary entries of the answer's list, each copied with "" in place of null values.
// Entries of another kind are left out.
platform::Json copiedEntries(const platform::Json& answer, const char* key) {
    auto copies = platform::Json::array();
    for (const auto& entry : getArrayAttributeForKey(answer, key)) {
        if (!entry.is_object())
            continue;
        auto copy = platform::Json::object();
        for (const auto& [name, value] : entry.items())
            copy[name] = value.is_null() ? platform::Json("") : value;
        copies.push_back(std::move(copy));
    }
    return copies;
}

// The push tags of the stored message categories: each entry's value under its "Key" (any case).
std::vector<std::string> storedCategoryTags() {
    std::vector<std::string> tags;
    const auto list = platform::UserDefaults::standard().arrayForKey(kMessagesFiltersKey);
    if (!list)
        return tags;
    for (const auto& entry : *list) {
        if (!entry.is_object())
            continue;
        for (const auto& [name, value] : entry.items()) {
            if (!platform::text::equalsIgnoringCase(name, "Key"))
                continue;
            if (auto tag = getStringAttributeForKey(entry, name); !tag.empty())
                tags.push_back(std::move(tag));
        }
    }
    return tags;
}

std::vector<std::string> switchedOffCategories() {
    std::vector<std::string> off;
    if (auto list = platform::UserDefaults::standard().arrayForKey(kMessagesNotificationOffKey))
        for (const auto& entry : *list)
            if (entry.is_string())
                off.push_back(entry.get<std::string>());
    return off;
}

// One tag goes as its text, several as the list.
void addTags(const std::vector<std::string>& tags) {
    if (tags.size() == 1)
        platform::PushClient::shared().addTags(tags.front());
    else
        platform::PushClient::shared().addTags(tags);
}

void removeTags(const std::vector<std::string>& tags) {
    if (tags.size() == 1)
        platform::PushClient::shared().removeTags(tags.front());
    else
        platform::PushClient::shared().removeTags(tags);
}

// The tags the customer wants: every category minus the muted ones. Shared by the configuration
// load and the resign-active re-application, so that a reload never subscribes a muted category.
// The master push switch plays no part: it turns the delivery of notifications on or off, and the
// tags stay as they are for when it is turned on again.
std::vector<std::string> wantedCategoryTags(const std::vector<std::string>& categories,
                                            const std::vector<std::string>& off) {
    std::vector<std::string> wanted;
    for (const auto& tag : categories)
        if (std::find(off.begin(), off.end(), tag) == off.end())
            wanted.push_back(tag);
    return wanted;
}

} // namespace

void HVAppDelegate::loadConfig() {
    std::weak_ptr<HVAppDelegate> weak = weak_from_this();
    // A successful answer arrives on the request's queue: the handlers run on the main queue, where
    // the push client lives and two overlapping loads cannot interleave.
    ServiceFacade::sharedInstance()->getConfigInformationOnSuccess(
        [weak](const platform::Json& answer, const platform::HttpResponse&) {
            platform::runOnMain([weak, answer] {
                if (auto self = weak.lock())
                    self->configurationLoaded(answer);
            });
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::runOnMain([weak] {
                if (auto self = weak.lock())
                    self->configurationFailed();
            });
        });
}

void HVAppDelegate::configurationLoaded(const platform::Json& answer) {
    auto& defaults = platform::UserDefaults::standard();
    const auto oldTags = storedCategoryTags();
    if (answer.is_object()) {
        // Each list is stored as the answer gives it: one it leaves out (or sends empty) is stored
        // empty, and a stored list, even an empty one, keeps the fallback categories out later.
        defaults.setObject(copiedEntries(answer, "MessageCategories"), kMessagesFiltersKey);
        defaults.setObject(copiedEntries(answer, "HomeBanners"), "HomeBanners");
        defaults.setObject(copiedEntries(answer, "PreOrderStatuses"), "PreorderStatuses");
        SortByOption::saveSortOptions(
            SortByOption::parseSortByFromJson(copiedEntries(answer, "PreOrderSortBy")), defaults);
    }
    // Only the tags that go are removed: each change reaches the push service at once, and a
    // category the customer still wants must not drop out of the channel between the two updates.
    const auto newTags = wantedCategoryTags(storedCategoryTags(), switchedOffCategories());
    std::vector<std::string> goneTags;
    for (const auto& tag : oldTags)
        if (std::find(newTags.begin(), newTags.end(), tag) == newTags.end())
            goneTags.push_back(tag);
    if (!goneTags.empty())
        removeTags(goneTags);
    if (!newTags.empty())
        addTags(newTags);
}

void HVAppDelegate::configurationFailed() {
    auto& defaults = platform::UserDefaults::standard();
    if (defaults.hasKey(kMessagesFiltersKey))
        return;
    auto categories = platform::Json::array();
    for (const auto& category : kFallbackCategories)
        categories.push_back({{"Key", category.key}, {"Label", category.label}, {"Color", category.color}});
    defaults.setObject(categories, kMessagesFiltersKey);
}

void HVAppDelegate::applicationWillResignActive() {
    // Re-applies the customer's choice of categories, which a configuration load may have undone.
    const auto off = switchedOffCategories();
    const auto on = wantedCategoryTags(storedCategoryTags(), off);
    if (!on.empty())
        addTags(on);
    platform::PushClient::shared().removeTags(off);
}

std::shared_ptr<HVHomeVC_iphone> HVAppDelegate::homeScreen() {
    auto tabBar = HVUtilsUI::getRootTabBarController();
    if (!tabBar || tabBar->viewControllers().empty())
        return nullptr;
    auto navigation =
        std::dynamic_pointer_cast<platform::NavigationController>(tabBar->viewControllers().front());
    if (!navigation || navigation->viewControllers().empty())
        return nullptr;
    return std::dynamic_pointer_cast<HVHomeVC_iphone>(navigation->viewControllers().front());
}

void HVAppDelegate::fetchHomeScreenBanners() {
    std::weak_ptr<HVAppDelegate> weak = weak_from_this();
    ServiceFacade::sharedInstance()->getHomescreenBannersOnSuccess(
        [weak](const std::vector<std::shared_ptr<Promo>>& promos, const platform::HttpResponse&) {
            if (auto self = weak.lock())
                self->bannersLoaded(promos);
        },
        [](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::DispatchQueue::main().async([] {
                if (auto home = homeScreen())
                    home->loadDefaultPromos();
            });
        });
}

bool HVAppDelegate::bannersChanged(const std::vector<std::shared_ptr<Promo>>& current,
                                   const std::vector<std::shared_ptr<Promo>>& fresh) {
    // A longer list that agrees on every shown position changes nothing; a shorter one always does.
    if (current.empty() || fresh.size() < current.size())
        return true;
    const auto idOf = [](const std::shared_ptr<Promo>& promo) {
        return promo ? promo->promoId() : std::string();
    };
    for (std::size_t i = 0; i < current.size(); ++i)
        if (idOf(current[i]) != idOf(fresh[i]))
            return true;
    return false;
}

void HVAppDelegate::bannersLoaded(const std::vector<std::shared_ptr<Promo>>& promos) {
    auto home = homeScreen();
    if (!home)
        return;
    std::weak_ptr<HVHomeVC_iphone> weakHome = home;
    if (promos.empty()) {
        platform::DispatchQueue::main().async([weakHome] {
            if (auto home = weakHome.lock())
                home->loadDefaultPromos();
        });
        return;
    }
    if (!bannersChanged(home->promos(), promos))
        return;
    home->setPromos(promos);
    auto first = promos.front();
    if (!first || !m_services.loadBannerImage)
        return;
    m_services.loadBannerImage(
        first->imgURL(),
        [weakHome, first](platform::ImagePtr image) {
            platform::DispatchQueue::main().async([weakHome, first, image] {
                first->setImage(image);
                // A newer list may have replaced this one meanwhile: its own picture is coming.
                auto home = weakHome.lock();
                if (home && !home->promos().empty() && home->promos().front() == first)
                    home->firstPromoImageLoaded(first);
            });
        },
        [weakHome] {
            platform::DispatchQueue::main().async([weakHome] {
                if (auto home = weakHome.lock())
                    home->loadDefaultPromos();
            });
        });
}

void HVAppDelegate::loadBannerImageThroughFacade(const std::string& url,
                                                 std::function<void(platform::ImagePtr)> onSuccess,
                                                 std::function<void()> onFailure) {
    ServiceFacade::sharedInstance()->loadHomeBannerImageFromURL(
        url,
        [onSuccess](platform::ImagePtr image, const std::optional<platform::HttpResponse>&) {
            if (onSuccess)
                onSuccess(std::move(image));
        },
        [onFailure](const platform::NetError&, const std::optional<platform::HttpResponse>&) {
            if (onFailure)
                onFailure();
        });
}

void HVAppDelegate::clearFacadeImageCache() {
    ServiceFacade::sharedInstance()->clearImageCache();
}
