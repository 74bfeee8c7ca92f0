#pragma once
// One sort choice of the pre-order list: the key sent as "sortBy" and the label shown. The
// configuration's choices are kept under the user-defaults key "PreorderSortBy" as a list of keyed
// archives; the first is the default sort.
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class UserDefaults;
}

class SortByOption : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "SortByOption";
    static constexpr const char* kDefaultsKey = "PreorderSortBy";

    // One option per object of the list, in order.
    static std::vector<std::shared_ptr<SortByOption>> parseSortByFromJson(const platform::Json& json);
    // "Key" and "Label" in any letter case; a missing one leaves its field empty.
    static std::shared_ptr<SortByOption> initWithOneOption(const platform::Json& json);

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<SortByOption> initWithCoder(platform::KeyedUnarchiver& coder);

    // The stored choices, in order; entries that do not unarchive are left out.
    static std::vector<std::shared_ptr<SortByOption>> loadSortOptions(const platform::UserDefaults& defaults);
    static void saveSortOptions(const std::vector<std::shared_ptr<SortByOption>>& options,
                                platform::UserDefaults& defaults);

    // The label shown.
    const std::string& titleValue() const { return m_titleValue; }
    void setTitleValue(std::string value) { m_titleValue = std::move(value); }
    // The value sent as "sortBy".
    const std::string& keyValue() const { return m_keyValue; }
    void setKeyValue(std::string value) { m_keyValue = std::move(value); }

private:
    std::string m_titleValue;
    std::string m_keyValue;
};
