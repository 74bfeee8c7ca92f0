/*
 * Archives saved searches with the keyed coder and stores them as a list under one user-defaults
 * key. encodeWithCoder and initWithCoder must use the same five key names; searchFilterList and
 * cellSelected are never archived, so they come back at their defaults after loading.
 * loadWatchList registers the type before reading so the unarchiver can build it.
 */
#include "core/model/WatchListItem.h"

#include "core/model/ArchivedList.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

void WatchListItem::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeString(title(), "title");
    coder.encodeString(searchTerm(), "searchTerm");
    coder.encodeStringArray(filterList(), "filterList");
    coder.encodeStringArray(filterNameList(), "filterNameList");
    coder.encodeBool(notificationActive(), "notificationActive");
}

// Every field is read through its setter, so an item decoded from an older archive missing a key
// gets whatever the coder returns for that key.
std::shared_ptr<WatchListItem> WatchListItem::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto item = std::make_shared<WatchListItem>();
    item->setTitle(coder.decodeString("title"));
    item->setSearchTerm(coder.decodeString("searchTerm"));
    item->setFilterList(coder.decodeStringArray("filterList"));
    item->setFilterNameList(coder.decodeStringArray("filterNameList"));
    item->setNotificationActive(coder.decodeBool("notificationActive"));
    return item;
}

std::vector<std::shared_ptr<WatchListItem>>
WatchListItem::loadWatchList(const platform::UserDefaults& defaults) {
    // Registering again only replaces the same factory, so readers need no start-up order.
    platform::ArchiveRegistry::registerType<WatchListItem>(kArchiveClassName);
    std::vector<std::shared_ptr<WatchListItem>> items;
    // An entry that cannot be unarchived is logged and left out instead of failing the whole list,
    // so one bad record does not hide the others.
    for (const auto& data : loadArchivedList(defaults, kDefaultsKey)) {
        if (auto item = platform::KeyedUnarchiver::unarchiveObjectWithData<WatchListItem>(data))
            items.push_back(std::move(item));
        else
            platform::log::warning("A stored saved search could not be read and is left out.");
    }
    return items;
}

void WatchListItem::saveWatchList(const std::vector<std::shared_ptr<WatchListItem>>& items,
                                  platform::UserDefaults& defaults) {
    // The braced range builds the list type saveArchivedList takes from the same item pointers,
    // keeping their order.
    saveArchivedList({items.begin(), items.end()}, defaults, kDefaultsKey);
}

std::string WatchListItem::getFilterNamesString() const {
    // Example: names {"New", "Used"} give "New, Used".
    return platform::text::join(m_filterNameList, ", ");
}
