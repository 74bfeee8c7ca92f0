/*
 * Parses the configuration's sort choices and keeps them in user defaults as a list of archived
 * entries. parseSortByFromJson builds one option per object of a JSON array. encodeWithCoder and
 * initWithCoder use the keys "titleValue" and "keyValue". loadSortOptions registers the type
 * itself before unarchiving, and saveSortOptions hands the list to saveArchivedList.
 */
#include "core/model/SortByOption.h"

#include "core/model/ArchivedList.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>

std::vector<std::shared_ptr<SortByOption>> SortByOption::parseSortByFromJson(const platform::Json& json) {
    std::vector<std::shared_ptr<SortByOption>> options;
    // Anything that is not an array gives an empty list.
    if (!json.is_array())
        return options;
    for (const auto& entry : json) {
        // Non-object elements are skipped; for example [{"key":"a"}, 3, {"Label":"b"}] gives two
        // options.
        if (entry.is_object())
            options.push_back(initWithOneOption(entry));
    }
    return options;
}

std::shared_ptr<SortByOption> SortByOption::initWithOneOption(const platform::Json& json) {
    auto option = std::make_shared<SortByOption>();
    // A non-object still yields an option, with both fields empty, rather than nullptr.
    if (!json.is_object())
        return option;
    for (const auto& [name, value] : json.items()) {
        // Names are compared in upper case, so "key", "Key" and "KEY" all match. If two spellings
        // are present, the one iterated last wins.
        const std::string upper = platform::text::toUpper(name);
        if (upper == "KEY")
            option->m_keyValue = getStringAttributeForKey(json, name);
        else if (upper == "LABEL")
            option->m_titleValue = getStringAttributeForKey(json, name);
    }
    return option;
}

void SortByOption::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeString(m_titleValue, "titleValue");
    coder.encodeString(m_keyValue, "keyValue");
}

std::shared_ptr<SortByOption> SortByOption::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto option = std::make_shared<SortByOption>();
    option->m_titleValue = coder.decodeString("titleValue");
    option->m_keyValue = coder.decodeString("keyValue");
    return option;
}

std::vector<std::shared_ptr<SortByOption>>
SortByOption::loadSortOptions(const platform::UserDefaults& defaults) {
    // Registering again only replaces the same factory, so readers need no start-up order.
    platform::ArchiveRegistry::registerType<SortByOption>(kArchiveClassName);
    std::vector<std::shared_ptr<SortByOption>> options;
    for (const auto& data : loadArchivedList(defaults, kDefaultsKey)) {
        // Entries that do not unarchive as a SortByOption are dropped, and the rest keep their
        // order.
        if (auto option = platform::KeyedUnarchiver::unarchiveObjectWithData<SortByOption>(data))
            options.push_back(std::move(option));
    }
    return options;
}

void SortByOption::saveSortOptions(const std::vector<std::shared_ptr<SortByOption>>& options,
                                   platform::UserDefaults& defaults) {
    // The list is rebuilt from the iterator range into the element type saveArchivedList takes;
    // the order is kept, so the first option stays the default sort.
    saveArchivedList({options.begin(), options.end()}, defaults, kDefaultsKey);
}
