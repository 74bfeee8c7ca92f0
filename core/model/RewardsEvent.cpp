/*
 * Turns the server's card-activity answer into RewardsEvent records and renders their dates.
 * parseRewardEventsWithJSON walks the "Entries" list and hands each object to initWithJSON. The
 * two date methods pass the event's single formatter to dateText with different patterns.
 */
#include "core/model/RewardsEvent.h"

#include "core/model/DateText.h"
#include "core/util/NullValueCheck.h"

#include <nlohmann/json.hpp>

std::vector<std::shared_ptr<RewardsEvent>>
RewardsEvent::parseRewardEventsWithJSON(const platform::Json& json) {
    std::vector<std::shared_ptr<RewardsEvent>> events;
    for (const auto& entry : getDictionaryArrayAttributeForKey(json, "Entries")) {
        // Empty entries are skipped, so the result can be shorter than the "Entries" list.
        if (!entry.empty())
            events.push_back(initWithJSON(entry));
    }
    return events;
}

std::shared_ptr<RewardsEvent> RewardsEvent::initWithJSON(const platform::Json& json) {
    auto event = std::make_shared<RewardsEvent>();
    // Points are kept as doubles, so fractional values in the answer survive.
    event->m_basePoints = getDoubleAttributeForKey(json, "BasePoints");
    event->m_bonusPoints = getDoubleAttributeForKey(json, "BonusPoints");
    event->m_eventDescription = getStringAttributeForKey(json, "Description");
    event->m_unformattedDate = getDateAttributeForKey(json, "EventDate");
    event->m_iconImageURL = getStringAttributeForKey(json, "IconImageUrl");
    event->m_title = getStringAttributeForKey(json, "Title");
    return event;
}

std::string RewardsEvent::formattedDate() const {
    return dateText(m_dateFormatter, m_unformattedDate, "MM/dd/yyyy");
}

std::string RewardsEvent::longFormattedDate() const {
    return dateText(m_dateFormatter, m_unformattedDate, "MMM dd, yyyy");
}
