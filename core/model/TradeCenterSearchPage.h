#pragma once
// One page of the trade-value search.
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TradeCenterProductNonDevice;

struct TradeCenterSearchPage {
    // The hits in answer order ("TradeCenterProduct").
    std::vector<std::shared_ptr<TradeCenterProductNonDevice>> tradeCenterProduct;
    // The server's total as text ("TotalNumberOfResults"); empty when the answer has none.
    std::string totalNumberOfResults;
    // The caller's "ServiceTag" search value, echoed by the facade so that a late page can be told
    // from the current one.
    std::optional<std::string> serviceTag;
};
