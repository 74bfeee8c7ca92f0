#pragma once
// One yes/no question of a trade-in condition grade. Answering it away from its default moves the
// device's cash and trade-credit values by the price adjustment.
#include "core/util/Money.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TradeCenterQuestion : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "TradeCenterQuestion";

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<TradeCenterQuestion> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    static std::shared_ptr<TradeCenterQuestion> initWithJSON(const platform::Json& json);

    std::int64_t questionID() const { return m_questionID; }
    void setQuestionID(std::int64_t value) { m_questionID = value; }
    // The answer the base prices assume.
    bool defaultState() const { return m_defaultState; }
    void setDefaultState(bool value) { m_defaultState = value; }
    // The customer's answer; starts equal to defaultState.
    bool currentState() const { return m_currentState; }
    void setCurrentState(bool value) { m_currentState = value; }
    // Added to both values while currentState differs from defaultState; may be negative.
    Money priceAdjustment() const { return m_priceAdjustment; }
    // No value is stored as zero.
    void setPriceAdjustment(std::optional<Money> value) { m_priceAdjustment = value.value_or(Money()); }
    const std::string& question() const { return m_question; }
    void setQuestion(std::string value) { m_question = std::move(value); }

private:
    std::int64_t m_questionID = 0;
    bool m_defaultState = false;
    bool m_currentState = false;
    Money m_priceAdjustment;
    std::string m_question;
};
