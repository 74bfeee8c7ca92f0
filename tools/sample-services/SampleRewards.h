#pragma once
// The sample rewards programme: the demo member's card and trade credit, the points ledger, the
// rewards catalogue by segment, reward products and orders, card activity, order history, coupons
// and the locker.
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleState.h"

#include <optional>
#include <string>

namespace samples {

// The demo member's trade-credit card and its balance (the balance requests and unlocking the card
// answer the same).
inline constexpr const char* kTradeCreditCardNumber = "6006491250017734";
inline constexpr double kTradeCreditBalance = 42.5;

// Rewards of the catalogue with something missing: a T-shirt sold out in every size, one reward
// without legal text and one without a description.
inline constexpr const char* kSoldOutRewardKey = "R5027";
inline constexpr const char* kNoLegalTextRewardKey = "R5002";
inline constexpr const char* kNoDescriptionRewardKey = "R5003";

// The demo member's coupons and locker items, with the ones that carry no code and the long title.
inline constexpr int kOfferCount = 23;
inline constexpr int kOfferWithoutCode = 5;
inline constexpr int kLockerCount = 25;
inline constexpr int kLockerWithoutCode = 7;
inline constexpr int kLockerLongTitle = 12;

// The member's points from the points ledger: {"Available": what is left to spend, "Lifetime": all
// ever earned}. Orders spend from the same ledger.
platform::Json memberPoints(const SampleState& state);
// Points earned now (a check-in's), added to the ledger.
void addPoints(SampleState& state, long long points, const std::string& reason);

// Adds this area's records to the generated world.
void addRewardsData(SampleState& state);
// nullopt when the request name is not one of this area's.
std::optional<SampleResponse> answerRewards(const SampleRequest& request, SampleState& state);

} // namespace samples
