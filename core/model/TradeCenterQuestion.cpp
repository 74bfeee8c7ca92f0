/*
 * Builds one yes/no condition question from the answer JSON and round-trips it through the keyed
 * archive. Parsing starts the current answer equal to the default answer, while the archive stores
 * both answers separately, so a changed answer survives being saved and restored. The adjustment
 * is stored as integer cents.
 */
#include "core/model/TradeCenterQuestion.h"

#include "core/model/MoneyAttribute.h"
#include "core/util/NullValueCheck.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

#include <nlohmann/json.hpp>

std::shared_ptr<TradeCenterQuestion> TradeCenterQuestion::initWithJSON(const platform::Json& json) {
    auto question = std::make_shared<TradeCenterQuestion>();
    question->setQuestionID(getIntegerAttributeForKey(json, "Id"));
    // One "Include" value fills both states, so a freshly parsed question starts unchanged and
    // moves no price.
    bool include = getBOOLAttributeForKey(json, "Include");
    question->setDefaultState(include);
    question->setCurrentState(include);
    // Set through setPriceAdjustment rather than by direct assignment, so its handling of an empty
    // value applies here.
    question->setPriceAdjustment(getMoneyAttributeForKey(json, "PriceAdjustment"));
    question->setQuestion(getStringAttributeForKey(json, "QuestionString"));
    return question;
}

// Archive. The adjustment is kept in cents.

void TradeCenterQuestion::encodeWithCoder(platform::KeyedArchiver& coder) const {
    coder.encodeInteger(m_questionID, "questionID");
    coder.encodeBool(m_defaultState, "defaultState");
    coder.encodeBool(m_currentState, "currentState");
    coder.encodeInteger(m_priceAdjustment.cents(), "priceAdjustment");
    coder.encodeString(m_question, "question");
}

std::shared_ptr<TradeCenterQuestion> TradeCenterQuestion::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto question = std::make_shared<TradeCenterQuestion>();
    // Fields are assigned directly here, bypassing the setters; currentState is restored as saved
    // and is not reset to the default.
    question->m_questionID = coder.decodeInteger("questionID");
    question->m_defaultState = coder.decodeBool("defaultState");
    question->m_currentState = coder.decodeBool("currentState");
    question->m_priceAdjustment = Money::fromCents(coder.decodeInteger("priceAdjustment"));
    question->m_question = coder.decodeString("question");
    return question;
}

void TradeCenterQuestion::registerArchiveClass() {
    // Has no nested archived objects, so only this class is registered.
    platform::ArchiveRegistry::registerType<TradeCenterQuestion>(kArchiveClassName);
}
