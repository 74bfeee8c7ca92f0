#pragma once
// One facet of a catalogue search answer ("Platform", "Condition"...) with its values in server
// order. The filter panel shows facets, lets the customer tick values and carries the ticks from
// one search answer to the next.
#include "core/model/FilterItem.h"
#include "platform/foundation/Json.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Filter {
public:
    Filter();
    ~Filter();
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    // The "Navigation" object: one facet per "Filters" entry that is neither null nor empty.
    static std::vector<std::shared_ptr<Filter>> parseFiltersFromJSON(const platform::Json& navigation);
    // A facet object ("Name", "FilterValues").
    static std::shared_ptr<Filter> initWithJSON(const platform::Json& json);

    const std::string& filterName() const { return m_filterName; }
    void setFilterName(std::string value) { m_filterName = std::move(value); }
    std::vector<std::shared_ptr<FilterItem>>& filterOrderedValues() { return m_filterOrderedValues; }
    const std::vector<std::shared_ptr<FilterItem>>& filterOrderedValues() const {
        return m_filterOrderedValues;
    }
    // Value name as the server sent it -> active flag (all false when built).
    const std::map<std::string, bool>& filterActive() const { return m_filterActive; }
    // The facet object as it came; updateFilterJson() changes its "FilterValues".
    const platform::Json& filterJSON() const { return *m_filterJSON; }
    void setFilterJSON(const platform::Json& value);
    // The copy made by copySelectedItems().
    const std::shared_ptr<Filter>& oldFilter() const { return m_oldFilter; }
    void setOldFilter(std::shared_ptr<Filter> value) { m_oldFilter = std::move(value); }

    platform::Json getJson() const;
    // Appends to this facet's "FilterValues" every value of the other facet whose "Name" it lacks,
    // in the other facet's order. filterOrderedValues is not rebuilt.
    void updateFilterJson(const Filter& other);
    // A new facet from filterJSON with only the ticked values.
    std::shared_ptr<Filter> removeUnselectedFilterItems() const;
    // Inserts into `target` the ticked values of this facet that it lacks, next to the neighbours
    // they had here, and answers `target`. Also sets oldFilter to a fresh copy of this facet.
    std::shared_ptr<Filter> copySelectedItems(const std::shared_ptr<Filter>& target);
    bool containsFilterItem(const FilterItem& item) const;
    // Removes the last value with the item's name.
    void removeFilterItem(const FilterItem& item);
    void setActiveFilter(bool active, const std::string& valueName);
    // Clears the ticks of every value of filterJSON.
    void resetFilters();

private:
    std::string m_filterName;
    std::vector<std::shared_ptr<FilterItem>> m_filterOrderedValues;
    std::map<std::string, bool> m_filterActive;
    std::unique_ptr<platform::Json> m_filterJSON;
    std::shared_ptr<Filter> m_oldFilter;
};
