// Decoding answers: plain JSON, class mappings through the class registry, and the null injection.
#include "core/service/Hydrator.h"
#include "core/service/RESTDebugFaults.h"
#include "core/service/RESTException.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

using platform::Json;

namespace {

// Mapped classes derive from HydratedObject. The hydrator fills sku through the setSku setter.
struct TestVariant : HydratedObject {
    std::string sku;
};

// details keeps the raw HydratedValue, so tests can inspect the form the hydrator gives an
// unmapped dictionary.
struct TestProduct : HydratedObject {
    std::string title;
    double price = 0;
    std::vector<std::shared_ptr<TestVariant>> variants;
    HydratedValue details;
};

// Setters are keyed "set" plus the JSON key with a capital first letter. The hydrator looks them
// up per key, so "title" reaches setTitle, and "Price" and "price" both reach setPrice.
void registerTestClasses(HydratorClassRegistry& registry) {
    registry.registerClass<TestVariant>("TestVariant",
                                        {{"setSku", [](TestVariant& v, const HydratedValue& value) {
                                              v.sku = value.json().get<std::string>();
                                          }}});
    registry.registerClass<TestProduct>(
        "TestProduct",
        {{"setTitle",
          [](TestProduct& p, const HydratedValue& value) { p.title = value.json().get<std::string>(); }},
         {"setPrice",
          [](TestProduct& p, const HydratedValue& value) {
              // A setter refuses a value by throwing. The hydrator skips such a key unless
              // setThrowOnMissingProperty(true) is set, as tested below.
              if (!value.json().is_number())
                  throw std::invalid_argument("price");
              p.price = value.json().get<double>();
          }},
         {"setVariants",
          [](TestProduct& p, const HydratedValue& value) {
              // The "variants" mapping has already turned each list item into a TestVariant, so
              // objectAs only retrieves it.
              for (const auto& item : value.list())
                  p.variants.push_back(item.objectAs<TestVariant>());
          }},
         {"setDetails", [](TestProduct& p, const HydratedValue& value) { p.details = value; }}});
}

// With no mappings, keys containing "@" are dropped at every depth: "x@y" inside a nested object
// and "@meta" inside a list element. Everything else passes through, nulls included.
TEST(Hydrator, WithoutMappingsGivesTheJsonAsParsedWithoutAtKeys) {
    Hydrator hydrator;
    auto value = hydrator.hydrateFromJson(R"({"a":{"b":1,"x@y":2},"list":[{"@meta":1,"c":null}],"s":"t"})");
    ASSERT_TRUE(value);
    ASSERT_TRUE(value->isJson());
    EXPECT_EQ(value->json(), Json::parse(R"({"a":{"b":1},"list":[{"c":null}],"s":"t"})"));
    EXPECT_EQ(value->json().begin().key(), "a"); // the answer's order is kept
    EXPECT_TRUE(value->json()["list"][0]["c"].is_null());
}

// Text that does not parse gives an empty result rather than an exception. A bare scalar such as
// 42 is valid JSON and comes back unchanged.
TEST(Hydrator, BytesThatAreNotJsonGiveNothing) {
    Hydrator hydrator;
    for (const std::string body : {"not json", "{\"a\":", "\xff\xfe", " x "})
        EXPECT_FALSE(hydrator.hydrateFromJson(body)) << body;
    auto scalar = hydrator.hydrateFromJson("42");
    ASSERT_TRUE(scalar);
    EXPECT_EQ(scalar->json(), 42);
}

// A body of only whitespace gives an empty object even with the root mapped. The default Hydrator
// here has no TestProduct registered, yet nothing throws, so the blank check comes before any
// class lookup.
TEST(Hydrator, ABlankBodyGivesAnEmptyDictionaryWhateverTheMappings) {
    for (const bool mapped : {false, true}) {
        Hydrator hydrator;
        if (mapped)
            hydrator.setClassMappings({{"", "TestProduct"}});
        for (const std::string body : {"", " ", "\r\n", "\t \n"}) {
            auto value = hydrator.hydrateFromJson(body);
            ASSERT_TRUE(value) << mapped << " [" << body << "]";
            ASSERT_TRUE(value->isJson());
            EXPECT_EQ(value->json(), Json::object());
        }
    }
}

// Lookup is case-sensitive. "Variants" maps, while "variants" gets the default
// "NSMutableDictionary".
TEST(Hydrator, ClassNameForKeyFallsBackToDictionary) {
    Hydrator hydrator;
    hydrator.setClassMappings({{"", "TestProduct"}, {"Variants", "TestVariant"}});
    EXPECT_EQ(hydrator.getClassNameForKey(""), "TestProduct");
    EXPECT_EQ(hydrator.getClassNameForKey("Variants"), "TestVariant");
    EXPECT_EQ(hydrator.getClassNameForKey("variants"), "NSMutableDictionary");
}

// The "" mapping makes the top-level object a TestProduct. "unknown" has no setter and is skipped
// without error, and "ti@tle" is dropped. "details" has no mapping, but its nested "variants" key
// does, so only those inner items become objects.
TEST(Hydrator, RootMappingFillsTheObjectThroughSettersNamedAfterKeys) {
    HydratorClassRegistry registry;
    registerTestClasses(registry);
    Hydrator hydrator(registry);
    hydrator.setClassMappings({{"", "TestProduct"}, {"variants", "TestVariant"}});
    auto value = hydrator.hydrateFromJson(
        R"({"title":"Ember Circuit","Price":59.99,"unknown":1,"ti@tle":"no","variants":[{"sku":"1"},{"sku":"2"}],
            "details":{"rating":"M","variants":[{"sku":"3"}]}})");
    ASSERT_TRUE(value);
    auto product = value->objectAs<TestProduct>();
    ASSERT_TRUE(product);
    EXPECT_EQ(product->title, "Ember Circuit");
    EXPECT_DOUBLE_EQ(product->price, 59.99); // "Price" and "price" both use setPrice
    ASSERT_EQ(product->variants.size(), 2u);
    EXPECT_EQ(product->variants[1]->sku, "2");
    // A plain dictionary holding a mapped key takes the mixed form.
    ASSERT_TRUE(product->details.isDictionary());
    EXPECT_EQ(product->details.member("rating")->json(), "M");
    // The nested list holds hydrated TestVariant objects, not JSON objects.
    const auto& nested = product->details.member("variants")->list();
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0].objectAs<TestVariant>()->sku, "3");
}

// With the root mapped, every object in the top-level list becomes a TestVariant, including one
// inside a nested list. Strings and null stay JSON.
TEST(Hydrator, EveryObjectOfAMappedListBecomesAnObjectOfItsClass) {
    HydratorClassRegistry registry;
    registerTestClasses(registry);
    Hydrator hydrator(registry);
    hydrator.setClassMappings({{"", "TestVariant"}});
    auto value = hydrator.hydrateFromJson(R"([{"sku":"a"},"text",[{"sku":"b"}],null])");
    ASSERT_TRUE(value);
    ASSERT_TRUE(value->isList());
    const auto& items = value->list();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].objectAs<TestVariant>()->sku, "a");
    EXPECT_EQ(items[1].json(), "text");
    ASSERT_TRUE(items[2].isList());
    EXPECT_EQ(items[2].list()[0].objectAs<TestVariant>()->sku, "b");
    EXPECT_TRUE(items[3].json().is_null());
}

// Mapping keys that never occur leave a plain JSON result, and "@" keys are still removed.
TEST(Hydrator, MappingsThatMatchNothingLeaveTheJson) {
    HydratorClassRegistry registry;
    registerTestClasses(registry);
    Hydrator hydrator(registry);
    hydrator.setClassMappings({{"Other", "TestVariant"}});
    auto value = hydrator.hydrateFromJson(R"({"a":[{"b":1}],"@c":2})");
    ASSERT_TRUE(value);
    ASSERT_TRUE(value->isJson());
    EXPECT_EQ(value->json(), Json::parse(R"({"a":[{"b":1}]})"));
}

// By default, a mapping to an unregistered class throws RESTException, so this call yields no
// value.
TEST(Hydrator, AMissingClassRaisesOrIsLeftOut) {
    HydratorClassRegistry registry;
    registerTestClasses(registry);
    Hydrator hydrator(registry);
    hydrator.setClassMappings({{"items", "Ghost"}});
    try {
        hydrator.hydrateFromJson(R"({"keep":1,"items":[{"a":1}]})");
        FAIL() << "no exception";
    } catch (const RESTException& exception) {
        EXPECT_EQ(exception.name(), "Missing Class");
        EXPECT_EQ(exception.reason(),
                  "The Ghost class is defined in a RESTProtocol mapping but it is missing.");
    }
    // With throwing off, objects under the missing class's key are left out: "items" becomes an
    // empty list, while the unmapped "one" keeps its object. When the root itself maps to the
    // missing class, the whole result is empty.
    hydrator.setThrowOnMissingClass(false);
    auto value = hydrator.hydrateFromJson(R"({"keep":1,"items":[{"a":1}],"one":{"b":2}})");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->json(), Json::parse(R"({"keep":1,"items":[],"one":{"b":2}})"));
    hydrator.setClassMappings({{"", "Ghost"}});
    EXPECT_FALSE(hydrator.hydrateFromJson(R"({"a":1})"));
}

TEST(Hydrator, ASetterThatRefusesItsValueIsSkippedUnlessAsked) {
    HydratorClassRegistry registry;
    registerTestClasses(registry);
    Hydrator hydrator(registry);
    hydrator.setClassMappings({{"", "TestProduct"}});
    // setPrice throws on "free", so only that key is skipped. The title is still set, and price
    // keeps its default of 0.
    auto value = hydrator.hydrateFromJson(R"({"price":"free","title":"Ember Circuit"})");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->objectAs<TestProduct>()->title, "Ember Circuit");
    EXPECT_DOUBLE_EQ(value->objectAs<TestProduct>()->price, 0);

    // With this flag on, the refused value becomes a "Missing Property" exception naming the
    // class, the key and the setter.
    hydrator.setThrowOnMissingProperty(true);
    try {
        hydrator.hydrateFromJson(R"({"price":"free"})");
        FAIL() << "no exception";
    } catch (const RESTException& exception) {
        EXPECT_EQ(exception.name(), "Missing Property");
        EXPECT_EQ(exception.reason(),
                  "The TestProduct class is missing the property named 'price'. Can't invoke setPrice:");
    }
}

// The null injection: values of dictionaries reached through lists, and list elements, are nulled.
TEST(Hydrator, NullInjectionSparesTheTopLevelAndDictionariesReachedOnlyThroughDictionaries) {
    // Total and Meta sit at the top level or are reached only through dictionaries. The two
    // objects in Items are reached through a list.
    const std::string body = R"({"Total":3,"Meta":{"Page":1},"Items":[{"a":1,"b":{"c":2}},{"a":3}]})";
    struct DrawCase {
        int draw;
        std::string expected;
    };
    // Trace with a fixed draw: 19 nulls each element of Items, while 20 changes nothing. Total and
    // Meta stay intact in both cases.
    for (const auto& c :
         {DrawCase{19, R"({"Total":3,"Meta":{"Page":1},"Items":[null,null]})"},
          DrawCase{20, R"({"Total":3,"Meta":{"Page":1},"Items":[{"a":1,"b":{"c":2}},{"a":3}]})"}}) {
        // A fresh faults object per case. setDrawSource replaces the random draw, so the outcome
        // is fixed.
        auto faults = std::make_shared<RESTDebugFaults>();
        faults->setNullDataEnabled(true);
        faults->setDrawSource([draw = c.draw] { return draw; });
        Hydrator hydrator;
        hydrator.setDebugFaults(faults);
        auto value = hydrator.hydrateFromJson(body);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->json().dump(), c.expected) << c.draw;
        // A list at the top level is spared too: even draw 19 leaves its element intact.
        EXPECT_EQ(hydrator.hydrateFromJson(R"([{"a":1}])")->json().dump(), R"([{"a":1}])");
    }
}

// 100 items of two members each. The draw source cycles 0 to 99, so each value comes up equally
// often.
TEST(Hydrator, NullInjectionNullsAboutOneInFiveWithTheRealDraws) {
    Json list = Json::array();
    for (int i = 0; i < 100; ++i)
        list.push_back({{"a", i}, {"b", "x"}});
    auto faults = std::make_shared<RESTDebugFaults>();
    faults->setNullDataEnabled(true);
    int next = 0;
    faults->setDrawSource([&next] { return next++ % 100; }); // every draw value equally often
    Hydrator hydrator;
    hydrator.setDebugFaults(faults);
    auto value = hydrator.hydrateFromJson(Json{{"Items", list}}.dump());
    ASSERT_TRUE(value);
    // Counts draws from the result: one per list element, plus one per member of each element that
    // survived.
    int nulls = 0, draws = 0;
    for (const auto& element : value->json()["Items"]) {
        ++draws;
        if (element.is_null()) {
            ++nulls;
            continue;
        }
        for (const auto& member : element) {
            ++draws;
            nulls += member.is_null();
        }
    }
    // 300 is three draws for each of the 100 items: the element and its two members.
    EXPECT_EQ(next, 300);
    EXPECT_GT(nulls, 0);
    // A rate near one in five keeps nulls well under half of the draws counted.
    EXPECT_LT(nulls, draws / 2);
}

} // namespace
