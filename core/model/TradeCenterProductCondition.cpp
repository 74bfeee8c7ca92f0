#include "core/model/TradeCenterProductCondition.h"

#include "core/model/MoneyAttribute.h"
#include "core/model/TradeCenterQuestion.h"
#include "core/util/NullValueCheck.h"

#include <nlohmann/json.hpp>

std::shared_ptr<TradeCenterProductCondition>
TradeCenterProductCondition::initWithJSON(const platform::Json& json) {
    auto condition = std::make_shared<TradeCenterProductCondition>();
    condition->m_baseCashPrice = getMoneyAttributeForKey(json, "BaseCashPrice");
    condition->m_baseCreditPrice = getMoneyAttributeForKey(json, "BaseCreditPrice");
    condition->m_cashPriceAdjustment = getMoneyAttributeForKey(json, "CashPriceAdjustment");
    condition->m_productDescription = getStringAttributeForKey(json, "Description");
    condition->m_conditionID = getIntegerAttributeForKey(json, "Id");
    condition->m_name = getStringAttributeForKey(json, "Name");

    // The server sends a grade's only question as a bare object rather than a one-entry list; an
    // empty object there means no question.
    auto questions = json.is_object() ? json.find("Questions") : json.end();
    const bool emptyObject = questions != json.end() && questions->is_object() && questions->empty();
    if (!emptyObject) {
        for (const auto& entry : getDictionaryArrayAttributeForKey(json, "Questions"))
            condition->m_questions.push_back(TradeCenterQuestion::initWithJSON(entry));
    }

    condition->m_sku = getStringAttributeForKey(json, "SKU");
    return condition;
}
