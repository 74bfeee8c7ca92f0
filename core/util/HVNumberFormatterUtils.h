#pragma once
// Shared currency and thousands formatting in the current locale ("$1,299.00", "12,345").
#include "core/util/Money.h"
#include "platform/foundation/Json.h"

#include <string>

class HVNumberFormatterUtils {
public:
    // Create the shared formatters once; later calls do nothing. The formatters follow the
    // current locale (they are rebuilt when it changes).
    static void initMoneyFormatter();
    static void initThousandFormatter();

    // The currency text of a JSON number or numeric text; "" for null, missing or anything else.
    static std::string getFormattedCurrencyStringFromNumber(const platform::Json& number);
    static std::string getFormattedCurrencyStringFromNumber(double number);
    static std::string getFormattedCurrencyStringFromNumber(Money amount);
    // The decimal text with grouping separators; "" for null, missing or anything else.
    static std::string getThousandFormattedStringFromNumber(const platform::Json& number);
    static std::string getThousandFormattedStringFromNumber(double number);
};
