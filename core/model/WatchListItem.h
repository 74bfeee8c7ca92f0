#pragma once
// A saved search (search text plus chosen facet values), kept only on the device under the
// user-defaults key "WatchListArray" as a list of keyed archives, in display order.
#include "platform/foundation/Archivable.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class UserDefaults;
}

class WatchListItem : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "WatchListItem";
    static constexpr const char* kDefaultsKey = "WatchListArray";

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<WatchListItem> initWithCoder(platform::KeyedUnarchiver& coder);

    // The saved searches of the store, in display order; entries that do not unarchive are left out.
    static std::vector<std::shared_ptr<WatchListItem>> loadWatchList(const platform::UserDefaults& defaults);
    // Rewrites the whole list (the screens insert new searches at the front).
    static void saveWatchList(const std::vector<std::shared_ptr<WatchListItem>>& items,
                              platform::UserDefaults& defaults);

    // The facet names joined by ", ".
    std::string getFilterNamesString() const;

    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    const std::string& searchTerm() const { return m_searchTerm; }
    void setSearchTerm(std::string value) { m_searchTerm = std::move(value); }
    // Ids of the chosen facet values.
    const std::vector<std::string>& filterList() const { return m_filterList; }
    void setFilterList(std::vector<std::string> value) { m_filterList = std::move(value); }
    // Display names of the chosen facet values.
    const std::vector<std::string>& filterNameList() const { return m_filterNameList; }
    void setFilterNameList(std::vector<std::string> value) { m_filterNameList = std::move(value); }
    bool notificationActive() const { return m_notificationActive; }
    void setNotificationActive(bool value) { m_notificationActive = value; }
    // Not archived.
    const std::vector<std::string>& searchFilterList() const { return m_searchFilterList; }
    void setSearchFilterList(std::vector<std::string> value) { m_searchFilterList = std::move(value); }
    // The multi-select mark of the saved-search editor; not archived.
    bool cellSelected() const { return m_cellSelected; }
    void setCellSelected(bool value) { m_cellSelected = value; }

private:
    std::string m_title;
    std::string m_searchTerm;
    std::vector<std::string> m_filterList;
    std::vector<std::string> m_filterNameList;
    bool m_notificationActive = false;
    std::vector<std::string> m_searchFilterList;
    bool m_cellSelected = false;
};
