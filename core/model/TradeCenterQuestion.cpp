#include "core/model/TradeCenterQuestion.h"

#include "core/model/MoneyAttribute.h"
#include "core/util/NullValueCheck.h"

#include <nlohmann/json.hpp>

std::shared_ptr<TradeCenterQuestion> TradeCenterQuestion::initWithJSON(const platform::Json& json) {
    auto question = std::make_shared<TradeCenterQuestion>();
    question->setQuestionID(getIntegerAttributeForKey(json, "Id"));
    bool include = getBOOLAttributeForKey(json, "Include");
    question->setDefaultState(include);
    question->setCurrentState(include);
    question->setPriceAdjustment(getMoneyAttributeForKey(json, "PriceAdjustment"));
    question->setQuestion(getStringAttributeForKey(json, "QuestionString"));
    return question;
}
