#pragma once
// One value of a search facet. Whether it is ticked lives in the user defaults under
// "filterID<id>", shared by every item with the same id, so a tick survives searches, screens and
// launches. The key is written only when a tick is set (and removed when it is cleared), so the
// store does not grow with every value ever shown.
#include "platform/foundation/Json.h"

#include <memory>
#include <string>
#include <string_view>

class FilterItem {
public:
    FilterItem() = default;
    // A "FilterValues" object: "Name" (a "Used" value is shown as "Pre-Owned") and "Id".
    static std::shared_ptr<FilterItem> initWithJSON(const platform::Json& json);

    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& filterid() const { return m_filterid; }
    void setFilterid(std::string value) { m_filterid = std::move(value); }

    bool selected() const;
    void setSelected(bool selected);

    // "filterID" followed by the id.
    static std::string defaultsKeyForFilterId(std::string_view filterid);

private:
    std::string m_name;
    std::string m_filterid;
};
