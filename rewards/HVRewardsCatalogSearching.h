#pragma once
// What the rewards home asks of the rewards catalogue screen it opens from a promotion: to start
// with a keyword search. The catalogue screen implements it; the home finds it with dynamic_cast on
// the screen the registry made.
#include <string>

class HVRewardsCatalogSearching {
public:
    virtual ~HVRewardsCatalogSearching() = default;
    virtual void loadSearchTerm(const std::string& term) = 0;
};
