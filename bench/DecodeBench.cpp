// Decoding an answer and building its records, against parsing the same bytes with
// nlohmann-json alone: a 20-product search page and a full product page.
#include "core/model/Filter.h"
#include "core/model/Product.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using platform::Json;

// A fixture that cannot be opened reads as an empty string.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(HV_FIXTURES_DIR) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture's search page grown to 20 entities, each with its own id.
const std::string& searchPage() {
    // Built once, on the first call, so the building stays outside every timed loop.
    static const std::string page = [] {
        Json answer = Json::parse(readFixture("search_results.json"));
        Json& list = answer["SearchResult"]["EntityList"];
        const Json first = list.is_array() && !list.empty() ? list[0] : Json::object();
        Json grown = Json::array();
        // The fixture's entities are repeated in turn until there are 20: with 3 entities, copies
        // 0, 1, 2, 0, 1 and so on get ids 100000 to 100019. With no list, each copy is an empty
        // object given only an id.
        for (int i = 0; grown.size() < 20; ++i) {
            Json entity = list.is_array() && !list.empty() ? list[i % list.size()] : first;
            entity["Id"] = 100000 + i;
            grown.push_back(entity);
        }
        list = grown;
        return answer.dump();
    }();
    return page;
}

const std::string& productPage() {
    static const std::string page = readFixture("get_product.json");
    return page;
}

void BM_SearchPageParseOnly(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(searchPage()));
    // Bytes are counted per iteration over the page text, so the throughput compares directly with
    // the records run, which parses the same bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * searchPage().size()));
}

void BM_SearchPageRecords(benchmark::State& state) {
    for (auto _ : state) {
        Json answer = Json::parse(searchPage());
        auto products = Product::parseProductsFromSearchResultsJSON(answer["SearchResult"]["EntityList"]);
        // Both kinds of record are built from one parse, so the difference from the parse-only run
        // is the record building alone.
        auto filters = Filter::parseFiltersFromJSON(answer["Navigation"]);
        benchmark::DoNotOptimize(products);
        benchmark::DoNotOptimize(filters);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * searchPage().size()));
}

void BM_ProductPageParseOnly(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(productPage()));
}

void BM_ProductPageRecords(benchmark::State& state) {
    for (auto _ : state) {
        Json answer = Json::parse(productPage());
        // The product page may wrap its product in a "Product" object or be the product itself;
        // both forms are accepted.
        const Json& product = answer.contains("Product") ? answer["Product"] : answer;
        benchmark::DoNotOptimize(Product::initWithSingleProductJSON(product));
    }
}

BENCHMARK(BM_SearchPageParseOnly);
BENCHMARK(BM_SearchPageRecords);
BENCHMARK(BM_ProductPageParseOnly);
BENCHMARK(BM_ProductPageRecords);

} // namespace
