/*
 * Builds one condition grade from the server JSON and round-trips it through the keyed archive,
 * with its questions nested as archived objects. initWithJSON reads the prices, id, name,
 * description and SKU by key and turns each entry of "Questions" into a TradeCenterQuestion.
 * encodeWithCoder and initWithCoder use matching keys, with amounts stored as integer cents.
 * registerArchiveClass also registers TradeCenterQuestion, so registering a grade once is enough
 * for its questions to decode.
 */
#include "core/model/TradeCenterProductCondition.h"

#include "core/model/MoneyAttribute.h"
#include "core/model/TradeCenterQuestion.h"
#include "core/util/NullValueCheck.h"

#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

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
    // Worked cases: {"Questions": {}} makes this true and the loop is skipped, so m_questions
    // stays empty; a non-empty bare object or a list makes it false and is left to
    // getDictionaryArrayAttributeForKey.
    const bool emptyObject = questions != json.end() && questions->is_object() && questions->empty();
    if (!emptyObject) {
        for (const auto& entry : getDictionaryArrayAttributeForKey(json, "Questions"))
            condition->m_questions.push_back(TradeCenterQuestion::initWithJSON(entry));
    }

    condition->m_sku = getStringAttributeForKey(json, "SKU");
    return condition;
}

// Archive. Amounts are kept in cents.

void TradeCenterProductCondition::encodeWithCoder(platform::KeyedArchiver& coder) const {
    // cents() here and Money::fromCents in initWithCoder must stay paired, or amounts would come
    // back scaled.
    coder.encodeInteger(m_baseCashPrice.cents(), "baseCashPrice");
    coder.encodeInteger(m_baseCreditPrice.cents(), "baseCreditPrice");
    coder.encodeInteger(m_cashPriceAdjustment.cents(), "cashPriceAdjustment");
    coder.encodeString(m_productDescription, "description");
    // The id is written as a 64-bit integer under a key that differs from the JSON "Id".
    coder.encodeInteger(m_conditionID, "conditionID");
    coder.encodeString(m_name, "name");
    // Written as archived objects, which is why TradeCenterQuestion is registered along with this
    // class.
    coder.encodeObjectArray(m_questions, "questions");
    coder.encodeString(m_sku, "sku");
}

std::shared_ptr<TradeCenterProductCondition>
TradeCenterProductCondition::initWithCoder(platform::KeyedUnarchiver& coder) {
    auto condition = std::make_shared<TradeCenterProductCondition>();
    condition->m_baseCashPrice = Money::fromCents(coder.decodeInteger("baseCashPrice"));
    condition->m_baseCreditPrice = Money::fromCents(coder.decodeInteger("baseCreditPrice"));
    condition->m_cashPriceAdjustment = Money::fromCents(coder.decodeInteger("cashPriceAdjustment"));
    condition->m_productDescription = coder.decodeString("description");
    // Missing keys give whatever the unarchiver's defaults are; no check is made here.
    condition->m_conditionID = coder.decodeInteger("conditionID");
    condition->m_name = coder.decodeString("name");
    condition->m_questions = coder.decodeObjectArray<TradeCenterQuestion>("questions");
    condition->m_sku = coder.decodeString("sku");
    return condition;
}

// The grade with its questions.
void TradeCenterProductCondition::registerArchiveClass() {
    // Registers under the same constant that archiveClassName reports.
    platform::ArchiveRegistry::registerType<TradeCenterProductCondition>(kArchiveClassName);
    TradeCenterQuestion::registerArchiveClass();
}
