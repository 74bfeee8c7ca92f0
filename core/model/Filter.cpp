/*
 * Builds search facets from a JSON answer and keeps each facet's raw JSON beside FilterItem
 * objects parsed from its "FilterValues". Ticks are not stored here: each FilterItem reads and
 * writes them in the user defaults by id, so items rebuilt from JSON see the same ticks.
 * updateFilterJson changes only the raw JSON. copySelectedItems and removeUnselectedFilterItems
 * rebuild items from that JSON, which is how merged values reach new item lists.
 */
#include "core/model/Filter.h"

#include "core/util/NullValueCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using platform::Json;

namespace {

// The names of a "FilterValues" list, as the server sent them.
bool hasValueNamed(const Json& values, const std::string& name) {
    return std::any_of(values.begin(), values.end(),
                       [&](const Json& value) { return getStringAttributeForKey(value, "Name") == name; });
}

} // namespace

// Starts as an empty object, so m_filterJSON is never null when dereferenced.
Filter::Filter() : m_filterJSON(std::make_unique<Json>(Json::object())) {}

Filter::~Filter() = default;

void Filter::setFilterJSON(const Json& value) {
    *m_filterJSON = value;
}

std::vector<std::shared_ptr<Filter>> Filter::parseFiltersFromJSON(const Json& navigation) {
    std::vector<std::shared_ptr<Filter>> filters;
    for (const Json* facet : getDictionaryRefsForKey(navigation, "Filters")) {
        if (!isEmpty(*facet))
            filters.push_back(initWithJSON(*facet));
    }
    return filters;
}

std::shared_ptr<Filter> Filter::initWithJSON(const Json& json) {
    auto filter = std::make_shared<Filter>();
    if (json.is_object())
        *filter->m_filterJSON = json;
    for (const Json* value : getDictionaryRefsForKey(json, "FilterValues")) {
        // The active map is keyed by the raw server name, so for a "Used" value the map key
        // differs from its item name "Pre-Owned".
        filter->setActiveFilter(false, getStringAttributeForKey(*value, "Name"));
        filter->m_filterOrderedValues.push_back(FilterItem::initWithJSON(*value));
    }
    filter->m_filterName = getStringAttributeForKey(json, "Name");
    return filter;
}

Json Filter::getJson() const {
    return *m_filterJSON;
}

void Filter::updateFilterJson(const Filter& other) {
    Json merged = getArrayAttributeForKey(*m_filterJSON, "FilterValues");
    for (const Json& value : getArrayAttributeForKey(other.filterJSON(), "FilterValues")) {
        if (!hasValueNamed(merged, getStringAttributeForKey(value, "Name")))
            merged.push_back(value);
    }
    // nlohmann's operator[] throws on a value that is neither an object nor null, hence the reset
    // first.
    if (!m_filterJSON->is_object())
        *m_filterJSON = Json::object();
    (*m_filterJSON)["FilterValues"] = std::move(merged);
}

std::shared_ptr<Filter> Filter::removeUnselectedFilterItems() const {
    Json json = m_filterJSON->is_object() ? *m_filterJSON : Json::object();
    Json kept = Json::array();
    for (const Json& value : getDictionaryArrayAttributeForKey(json, "FilterValues")) {
        // Selection comes from the defaults by "Id", so a freshly built item tells whether the
        // value is ticked.
        if (FilterItem::initWithJSON(value)->selected())
            kept.push_back(value);
    }
    json["FilterValues"] = std::move(kept);
    return initWithJSON(json);
}

std::shared_ptr<Filter> Filter::copySelectedItems(const std::shared_ptr<Filter>& target) {
    // Rebuilt from the JSON, not from filterOrderedValues, so values merged by updateFilterJson
    // take part; this is done even when target is null.
    m_oldFilter = initWithJSON(*m_filterJSON);
    const std::vector<std::shared_ptr<FilterItem>> values = m_oldFilter->filterOrderedValues();
    if (!target)
        return target;
    auto& targetValues = target->filterOrderedValues();
    auto positionOf = [&targetValues](const std::string& name) -> std::optional<std::size_t> {
        for (std::size_t j = 0; j < targetValues.size(); ++j) {
            if (targetValues[j]->name() == name)
                return j;
        }
        return std::nullopt;
    };
    auto insertAt = [&targetValues](std::size_t position, const std::shared_ptr<FilterItem>& item) {
        position = std::min(position, targetValues.size());
        targetValues.insert(targetValues.begin() + static_cast<std::ptrdiff_t>(position), item);
    };
    // The markers outlive single steps: a later value may be placed by a position found for an
    // earlier one.
    std::optional<std::size_t> after;
    std::optional<std::size_t> before;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& item = values[i];
        if (!item->selected() || target->containsFilterItem(*item))
            continue;
        // Example: values [A,B,C], target [A], B and C ticked. B follows A, which is at 0, so B
        // goes to 1. C follows B, now at 1, so C goes to 2.
        if (i > 0) {
            if (auto j = positionOf(values[i - 1]->name())) {
                after = *j;
                insertAt(*j + 1, item);
                continue;
            }
        }
        if (after) {
            insertAt(*after + 1, item);
            continue;
        }
        // Otherwise the next neighbour decides. With values [A,B], target [B] and A ticked, B is
        // found at 0, so A goes to 0.
        if (i + 1 < values.size()) {
            if (auto j = positionOf(values[i + 1]->name()))
                before = *j;
        }
        insertAt(before && *before > 0 ? *before - 1 : 0, item);
        after.reset();
    }
    return target;
}

bool Filter::containsFilterItem(const FilterItem& item) const {
    return std::any_of(m_filterOrderedValues.begin(), m_filterOrderedValues.end(),
                       [&](const auto& value) { return value->name() == item.name(); });
}

void Filter::removeFilterItem(const FilterItem& item) {
    for (auto it = m_filterOrderedValues.rbegin(); it != m_filterOrderedValues.rend(); ++it) {
        if ((*it)->name() == item.name()) {
            // std::next(it).base() is the forward iterator to the element *it refers to, which is
            // what erase needs.
            m_filterOrderedValues.erase(std::next(it).base());
            return;
        }
    }
}

void Filter::setActiveFilter(bool active, const std::string& valueName) {
    m_filterActive[valueName] = active;
}

void Filter::resetFilters() {
    // Only the stored ticks change; items already built read the cleared state on their next
    // selected() call.
    for (const Json& value : getDictionaryArrayAttributeForKey(*m_filterJSON, "FilterValues"))
        FilterItem::initWithJSON(value)->setSelected(false);
}
