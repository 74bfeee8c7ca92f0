#pragma once
// One entry of the member's card activity (points earned or spent).
#include "platform/foundation/Date.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class RewardsEvent {
public:
    // The entries of "Entries", in answer order; a null answer gives none.
    static std::vector<std::shared_ptr<RewardsEvent>> parseRewardEventsWithJSON(const platform::Json& json);
    static std::shared_ptr<RewardsEvent> initWithJSON(const platform::Json& json);

    // "MM/dd/yyyy" and "MMM dd, yyyy" in the device's zone and locale; empty without a date.
    std::string formattedDate() const;
    std::string longFormattedDate() const;

    double basePoints() const { return m_basePoints; }
    void setBasePoints(double value) { m_basePoints = value; }
    double bonusPoints() const { return m_bonusPoints; }
    void setBonusPoints(double value) { m_bonusPoints = value; }
    const std::string& eventDescription() const { return m_eventDescription; }
    void setEventDescription(std::string value) { m_eventDescription = std::move(value); }
    const std::optional<platform::Date>& unformattedDate() const { return m_unformattedDate; }
    void setUnformattedDate(std::optional<platform::Date> value) { m_unformattedDate = value; }
    const std::string& iconImageURL() const { return m_iconImageURL; }
    void setIconImageURL(std::string value) { m_iconImageURL = std::move(value); }
    const std::string& title() const { return m_title; }
    void setTitle(std::string value) { m_title = std::move(value); }
    platform::DateFormatter& dateFormatter() const { return m_dateFormatter; }

private:
    double m_basePoints = 0;
    double m_bonusPoints = 0;
    std::string m_eventDescription;
    std::optional<platform::Date> m_unformattedDate;
    std::string m_iconImageURL;
    std::string m_title;
    mutable platform::DateFormatter m_dateFormatter;
};
