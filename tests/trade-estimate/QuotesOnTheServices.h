#pragma once
// The member's saved trade quotes as the sample services hold them now, fetched apart from any
// screen, for the trade tests that launch the whole program.
#include "core/model/TradeOffer.h"
#include "core/service/ServiceFacade.h"
#include "support/AwaitedAnswer.h"

#include <memory>
#include <optional>
#include <vector>

namespace tradetest {

using Quotes = std::vector<std::shared_ptr<TradeOffer>>;

// None when no answer came within `seconds`; empty when the request failed.
inline std::optional<Quotes> quotesOnTheServices(double seconds = 60.0) {
    testsupport::AwaitedAnswer<Quotes> quotes;
    ServiceFacade::sharedInstance()->getTradeOffersOnSuccess(quotes.onSuccess(), quotes.onFailure());
    if (!quotes.waitForAnswer(seconds))
        return std::nullopt;
    return quotes.value().value_or(Quotes{});
}

} // namespace tradetest
