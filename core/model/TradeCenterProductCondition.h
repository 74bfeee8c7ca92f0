/*
 * Declares the condition grade: three money values, a 64-bit id, name, description, SKU and an
 * ordered list of questions, together with the JSON and archive entry points. Objects are built
 * through the static initWithJSON and initWithCoder factories, which return shared pointers. Money
 * fields are held and returned by value, and the question list is shared by pointer, so edits to a
 * question show in every grade that holds it.
 */
#pragma once
// One condition grade of a trade-in device variant: its base cash and trade-credit values and the
// questions that adjust them.
#include "core/util/Money.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Only declared here, so the header stores question pointers without including the question
// header.
class TradeCenterQuestion;

class TradeCenterProductCondition : public platform::Archivable {
public:
    static constexpr const char* kArchiveClassName = "TradeCenterProductCondition";

    std::string archiveClassName() const override { return kArchiveClassName; }
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    static std::shared_ptr<TradeCenterProductCondition> initWithCoder(platform::KeyedUnarchiver& coder);
    static void registerArchiveClass();

    static std::shared_ptr<TradeCenterProductCondition> initWithJSON(const platform::Json& json);

    // Money getters return copies; changing a value takes the setter.
    Money baseCashPrice() const { return m_baseCashPrice; }
    void setBaseCashPrice(Money value) { m_baseCashPrice = value; }
    Money baseCreditPrice() const { return m_baseCreditPrice; }
    void setBaseCreditPrice(Money value) { m_baseCreditPrice = value; }
    Money cashPriceAdjustment() const { return m_cashPriceAdjustment; }
    void setCashPriceAdjustment(Money value) { m_cashPriceAdjustment = value; }
    const std::string& productDescription() const { return m_productDescription; }
    void setProductDescription(std::string value) { m_productDescription = std::move(value); }
    // The numeric id; TradeCenterProductVariant keys its map by this id's JSON text, not by this
    // value.
    std::int64_t conditionID() const { return m_conditionID; }
    void setConditionID(std::int64_t value) { m_conditionID = value; }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::vector<std::shared_ptr<TradeCenterQuestion>>& questions() const { return m_questions; }
    // Mutable overload: callers may change answers or the list in place, and the change is
    // archived with the grade.
    std::vector<std::shared_ptr<TradeCenterQuestion>>& questions() { return m_questions; }
    void setQuestions(std::vector<std::shared_ptr<TradeCenterQuestion>> value) {
        m_questions = std::move(value);
    }
    // The article number sent when a device estimate is saved.
    const std::string& sku() const { return m_sku; }
    void setSku(std::string value) { m_sku = std::move(value); }

private:
    // Default-constructed Money until set from JSON or an archive.
    Money m_baseCashPrice;
    Money m_baseCreditPrice;
    Money m_cashPriceAdjustment;
    std::string m_productDescription;
    // Zero until filled, so an unfilled grade reports id 0.
    std::int64_t m_conditionID = 0;
    std::string m_name;
    std::vector<std::shared_ptr<TradeCenterQuestion>> m_questions;
    std::string m_sku;
};
