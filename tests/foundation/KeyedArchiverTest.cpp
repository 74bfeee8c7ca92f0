/*
 * Tests an archiver that writes Archivable objects as tagged JSON bytes, and an unarchiver that
 * rebuilds them through factories registered by class name. Each test type writes its fields with
 * typed encode calls under string keys and reads them back in a static initWithCoder, which
 * registerTestTypes hands to ArchiveRegistry before every test. Probe has no decoder of its own;
 * its registered factory runs g_probeCheck against the unarchiver, so a test can try any decode
 * call on the fields the probe wrote. Tests cover round trips, the stored form, number
 * conversions, defaults for missing or mistyped fields, refusal of damaged input, the nesting
 * limit, cycles and registry use from several threads.
 */
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/ArchiveRegistry.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/Log.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

using platform::ArchiveRegistry;
using platform::Data;
using platform::Date;
using platform::Json;
using platform::KeyedArchiver;
using platform::KeyedUnarchiver;

namespace {

// Smallest nested record. initWithCoder must read the same keys, url and width, that
// encodeWithCoder writes.
struct Artwork : platform::Archivable {
    std::string url;
    std::int32_t width = 0;

    std::string archiveClassName() const override { return "Artwork"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeString(url, "url");
        coder.encodeInt32(width, "width");
    }
    static std::shared_ptr<Artwork> initWithCoder(KeyedUnarchiver& coder) {
        auto artwork = std::make_shared<Artwork>();
        artwork->url = coder.decodeString("url");
        artwork->width = coder.decodeInt32("width");
        return artwork;
    }
};

// Has one field for each encoder kind. released and extra are optional, and noArt is never set, so
// absent and null values are covered too.
struct Product : platform::Archivable {
    std::string title;
    std::int32_t count = 0;
    std::int64_t sku = 0;
    double price = 0;
    float rating = 0;
    bool owned = false;
    std::optional<Date> released;
    Data blob;
    std::optional<Json> extra;
    std::shared_ptr<Artwork> art;
    std::shared_ptr<Artwork> noArt;
    std::vector<std::shared_ptr<Artwork>> gallery;
    std::vector<std::string> tags;

    std::string archiveClassName() const override { return "Product"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeString(title, "title");
        coder.encodeInt32(count, "count");
        coder.encodeInteger(sku, "sku");
        coder.encodeDouble(price, "price");
        coder.encodeFloat(rating, "rating");
        coder.encodeBool(owned, "owned");
        // released is written only when set, so an unset date leaves no key and decodes as empty.
        if (released)
            coder.encodeDate(*released, "released");
        coder.encodeData(blob, "blob");
        if (extra)
            coder.encodeJson(*extra, "extra");
        coder.encodeObject(art, "art");
        // noArt is null here and is stored as a null obj entry, which StoredFormIsTaggedJson
        // checks.
        coder.encodeObject(noArt, "noArt");
        coder.encodeObjectArray(gallery, "gallery");
        coder.encodeStringArray(tags, "tags");
    }
    static std::shared_ptr<Product> initWithCoder(KeyedUnarchiver& coder) {
        auto p = std::make_shared<Product>();
        p->title = coder.decodeString("title");
        p->count = coder.decodeInt32("count");
        p->sku = coder.decodeInteger("sku");
        p->price = coder.decodeDouble("price");
        p->rating = coder.decodeFloat("rating");
        p->owned = coder.decodeBool("owned");
        p->released = coder.decodeDate("released");
        p->blob = coder.decodeData("blob");
        p->extra = coder.decodeJson("extra");
        p->art = coder.decodeObject<Artwork>("art");
        p->noArt = coder.decodeObject<Artwork>("noArt");
        p->gallery = coder.decodeObjectArray<Artwork>("gallery");
        p->tags = coder.decodeStringArray("tags");
        return p;
    }
};

// A linked chain, for nesting limits and cycles.
struct Node : platform::Archivable {
    std::string name;
    std::shared_ptr<Node> next;

    std::string archiveClassName() const override { return "Node"; }
    void encodeWithCoder(KeyedArchiver& coder) const override {
        coder.encodeString(name, "name");
        // Encoding follows next, so a chain that loops back on itself relies on the archiver's
        // depth cut, which CycleIsCutInsteadOfRecursingForever checks.
        coder.encodeObject(next, "next");
    }
    static std::shared_ptr<Node> initWithCoder(KeyedUnarchiver& coder) {
        auto node = std::make_shared<Node>();
        node->name = coder.decodeString("name");
        node->next = coder.decodeObject<Node>("next");
        return node;
    }
};

// Reads every key of the other kinds, to see what each decoder makes of a field.
struct Probe : platform::Archivable {
    // Set by each test to write whatever fields it wants to probe.
    std::function<void(KeyedArchiver&)> encode;
    std::string archiveClassName() const override { return "Probe"; }
    void encodeWithCoder(KeyedArchiver& coder) const override { encode(coder); }
};

// Captures what a test unarchives with a Probe class; the factory runs the probe's check.
std::function<void(KeyedUnarchiver&)> g_probeCheck;

// Artwork, Product and Node register their own initWithCoder. Probe goes through registerClass
// with a lambda that runs the current check and then returns an empty Probe, so unarchiving
// succeeds once the check is done.
void registerTestTypes() {
    ArchiveRegistry::registerType<Artwork>("Artwork");
    ArchiveRegistry::registerType<Product>("Product");
    ArchiveRegistry::registerType<Node>("Node");
    ArchiveRegistry::registerClass("Probe",
                                   [](KeyedUnarchiver& coder) -> std::shared_ptr<platform::Archivable> {
                                       // g_probeCheck is cleared in TearDown, so a Probe decoded
                                       // without a check just returns.
                                       if (g_probeCheck)
                                           g_probeCheck(coder);
                                       return std::make_shared<Probe>();
                                   });
}

std::shared_ptr<Artwork> makeArtwork(std::string url, std::int32_t width) {
    auto art = std::make_shared<Artwork>();
    art->url = std::move(url);
    art->width = width;
    return art;
}

std::shared_ptr<Product> makeProduct() {
    // Values chosen to catch lossy paths: a negative count, a price that is not exact in binary, a
    // float rating, a blob holding 0x00 and 0xFF, JSON mixing null, integer, float, string, bool
    // and an empty nested array, and an empty tag.
    auto p = std::make_shared<Product>();
    p->title = "Starfall: Ember Circuit \xE2\x80\x94 caf\xC3\xA9 \xF0\x9F\x8E\xAE";
    p->count = -3;
    p->sku = 9007199254740993LL; // 2^53 + 1: lost if it passed through a double
    p->price = 19.99;
    p->rating = 4.7f;
    p->owned = true;
    p->released = Date(1600000000.125);
    p->blob = Data{0x00, 0xFF, 0x10, 0x80, 0x7F};
    p->extra = Json::parse(R"({"a":null,"list":[1,2.5,"x",true,null,{"k":[]}],"n":{"deep":{"x":-1}}})");
    p->art = makeArtwork("https://img/cover.png", 640);
    p->gallery = {makeArtwork("one", 1), makeArtwork("two", 2)};
    p->tags = {"new", "", "pre-order"};
    return p;
}

// Used only on archiver output or its edits, which are valid JSON.
Json parse(const Data& data) {
    return Json::parse(data.begin(), data.end());
}
// Serializes an edited tree back to bytes so it can be fed to the unarchiver.
Data dump(const Json& json) {
    return platform::dataFromString(json.dump());
}

class KeyedArchiverTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        // The sink counts every log call. s_logged is reset after the sink is set, so each test
        // starts its count from zero.
        platform::log::setSink([](platform::log::Level, std::string_view) { ++s_logged; });
        s_logged = 0;
    }
    void TearDown() override {
        // Removing the sink stops later tests from touching this fixture's counter. Clearing
        // g_probeCheck drops a lambda that holds references to locals of the finished test.
        platform::log::setSink(nullptr);
        g_probeCheck = nullptr;
    }
    static inline std::atomic<int> s_logged{0};
};

TEST_F(KeyedArchiverTest, NestedRecordRoundTripsWithKindsKept) {
    auto original = makeProduct();
    Data data = KeyedArchiver::archivedDataWithRootObject(*original);
    auto copy = KeyedUnarchiver::unarchiveObjectWithData<Product>(data);
    ASSERT_TRUE(copy);

    EXPECT_EQ(copy->title, original->title);
    EXPECT_EQ(copy->count, -3);
    EXPECT_EQ(copy->sku, 9007199254740993LL);
    EXPECT_EQ(copy->price, 19.99);
    EXPECT_EQ(copy->rating, 4.7f);
    EXPECT_TRUE(copy->owned);
    ASSERT_TRUE(copy->released);
    EXPECT_EQ(copy->released->timeIntervalSince1970(), 1600000000.125);
    EXPECT_EQ(copy->blob, original->blob);
    ASSERT_TRUE(copy->extra);
    EXPECT_EQ(*copy->extra, *original->extra);
    // Comparing dumps also checks key order and that integers stay integers and floats stay
    // floats, which == alone does not.
    EXPECT_EQ(copy->extra->dump(), original->extra->dump()); // same order and number kinds
    EXPECT_TRUE((*copy->extra)["a"].is_null());
    EXPECT_TRUE((*copy->extra)["list"][0].is_number_integer());
    EXPECT_TRUE((*copy->extra)["list"][1].is_number_float());
    ASSERT_TRUE(copy->art);
    EXPECT_EQ(copy->art->url, "https://img/cover.png");
    EXPECT_EQ(copy->art->width, 640);
    EXPECT_FALSE(copy->noArt);
    ASSERT_EQ(copy->gallery.size(), 2u);
    EXPECT_EQ(copy->gallery[1]->url, "two");
    EXPECT_EQ(copy->gallery[1]->width, 2);
    EXPECT_EQ(copy->tags, original->tags);

    // Archiving the copy gives the same bytes: nothing changed kind on the way.
    EXPECT_EQ(KeyedArchiver::archivedDataWithRootObject(*copy), data);
}

TEST_F(KeyedArchiverTest, StoredFormIsTaggedJson) {
    Json json = parse(KeyedArchiver::archivedDataWithRootObject(*makeProduct()));
    // The root holds $class, $v and fields. Each field is a one-key object whose key names its
    // kind: s, i, d, f, b, date, data, obj, objs or strs. Both int32 and int64 values use i.
    EXPECT_EQ(json["$class"], "Product");
    EXPECT_EQ(json["$v"], 1);
    const Json& f = json["fields"];
    EXPECT_TRUE(f["title"]["s"].is_string());
    EXPECT_TRUE(f["count"]["i"].is_number_integer());
    EXPECT_TRUE(f["sku"]["i"].is_number_integer());
    EXPECT_TRUE(f["price"]["d"].is_number_float());
    EXPECT_TRUE(f["rating"]["f"].is_number_float());
    EXPECT_TRUE(f["owned"]["b"].is_boolean());
    EXPECT_EQ(f["released"]["date"], 1600000000.125);
    // The five blob bytes are stored as base64 text.
    EXPECT_EQ(f["blob"]["data"], "AP8QgH8=");
    EXPECT_EQ(f["art"]["obj"]["$class"], "Artwork");
    EXPECT_TRUE(f["noArt"]["obj"].is_null());
    EXPECT_EQ(f["gallery"]["objs"].size(), 2u);
    EXPECT_EQ(f["tags"]["strs"].size(), 3u);
}

TEST_F(KeyedArchiverTest, NumbersConvertBetweenIntegerAndFloatingPoint) {
    Probe probe;
    // Each key is written in one kind and read below in another, to show what each decoder
    // converts, defaults or refuses.
    probe.encode = [](KeyedArchiver& c) {
        c.encodeInteger(42, "int");
        c.encodeDouble(-7.9, "double");
        c.encodeFloat(0.1f, "float");
        c.encodeInteger(std::int64_t(1) << 40, "wide");
        c.encodeDouble(1e300, "huge");
        c.encodeDouble(std::numeric_limits<double>::quiet_NaN(), "nan");
        c.encodeDouble(-std::numeric_limits<double>::infinity(), "minusInf");
        c.encodeFloat(std::numeric_limits<float>::infinity(), "floatInf");
    };
    bool checked = false;
    g_probeCheck = [&](KeyedUnarchiver& c) {
        checked = true;
        // An integer read as double or float keeps its value.
        EXPECT_EQ(c.decodeDouble("int"), 42.0);
        EXPECT_EQ(c.decodeFloat("int"), 42.0f);
        EXPECT_EQ(c.decodeInteger("double"), -7); // truncated toward zero
        EXPECT_EQ(c.decodeInt32("double"), -7);
        EXPECT_EQ(c.decodeFloat("float"), 0.1f);
        EXPECT_EQ(c.decodeDouble("float"), static_cast<double>(0.1f));
        EXPECT_EQ(c.decodeInteger("wide"), std::int64_t(1) << 40);
        EXPECT_EQ(c.decodeInt32("wide"), 0); // does not fit
        // 1e300 cannot become an integer and decodes as 0, but as a float it overflows to
        // infinity.
        EXPECT_EQ(c.decodeInteger("huge"), 0);
        EXPECT_EQ(c.decodeFloat("huge"), std::numeric_limits<float>::infinity());
        EXPECT_TRUE(std::isnan(c.decodeDouble("nan")));
        EXPECT_EQ(c.decodeInteger("nan"), 0);
        EXPECT_EQ(c.decodeDouble("minusInf"), -std::numeric_limits<double>::infinity());
        EXPECT_EQ(c.decodeFloat("floatInf"), std::numeric_limits<float>::infinity());
        EXPECT_FALSE(c.decodeBool("int")); // a number is not a bool
        EXPECT_EQ(c.decodeString("int"), "");
    };
    // A non-null result shows that the factory ran and returned a Probe; checked shows that the
    // check inside it ran.
    ASSERT_TRUE(
        KeyedUnarchiver::unarchiveObjectWithData<Probe>(KeyedArchiver::archivedDataWithRootObject(probe)));
    EXPECT_TRUE(checked);
}

TEST_F(KeyedArchiverTest, MissingKeysDecodeAsDefaults) {
    Probe probe;
    probe.encode = [](KeyedArchiver& c) { c.encodeString("x", "present"); };
    bool checked = false;
    g_probeCheck = [&](KeyedUnarchiver& c) {
        checked = true;
        // Only present is stored, so every decode of missing gives its kind's empty value instead
        // of failing.
        EXPECT_TRUE(c.containsValueForKey("present"));
        EXPECT_FALSE(c.containsValueForKey("missing"));
        EXPECT_EQ(c.decodeString("missing"), "");
        EXPECT_EQ(c.decodeInt32("missing"), 0);
        EXPECT_EQ(c.decodeInteger("missing"), 0);
        EXPECT_FALSE(c.decodeBool("missing"));
        EXPECT_EQ(c.decodeDouble("missing"), 0.0);
        EXPECT_EQ(c.decodeFloat("missing"), 0.0f);
        EXPECT_FALSE(c.decodeDate("missing"));
        EXPECT_TRUE(c.decodeData("missing").empty());
        EXPECT_FALSE(c.decodeJson("missing"));
        EXPECT_FALSE(c.decodeObject<Artwork>("missing"));
        EXPECT_TRUE(c.decodeObjectArray<Artwork>("missing").empty());
        EXPECT_TRUE(c.decodeStringArray("missing").empty());
    };
    ASSERT_TRUE(
        KeyedUnarchiver::unarchiveObjectWithData<Probe>(KeyedArchiver::archivedDataWithRootObject(probe)));
    EXPECT_TRUE(checked);
}

TEST_F(KeyedArchiverTest, FieldsOfTheWrongKindDecodeAsDefaults) {
    Json json = parse(KeyedArchiver::archivedDataWithRootObject(*makeProduct()));
    Json& f = json["fields"];
    // Each field gets either a tag that does not match its decoder, or the right tag with a value
    // of the wrong type, such as sku's string under i or price with no tag at all.
    f["title"] = {{"i", 5}};
    f["count"] = {{"s", "3"}};
    f["sku"] = {{"i", "12"}};
    f["price"] = "19.99";
    f["rating"] = {{"f", nullptr}};
    f["owned"] = {{"i", 1}};
    f["released"] = {{"date", "yesterday"}};
    f["blob"] = {{"data", "not base64!"}};
    f["extra"] = {{"s", "{}"}};
    f["art"] = {{"obj", 5}};
    f["gallery"] = {{"objs", {{"a", 1}}}};
    f["tags"] = {{"strs", {1, "kept", nullptr}}};

    // Mismatched fields do not fail the record: it still decodes, with each such field left at its
    // default.
    auto p = KeyedUnarchiver::unarchiveObjectWithData<Product>(dump(json));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title, "");
    EXPECT_EQ(p->count, 0);
    EXPECT_EQ(p->sku, 0);
    EXPECT_EQ(p->price, 0.0);
    EXPECT_EQ(p->rating, 0.0f);
    EXPECT_FALSE(p->owned);
    EXPECT_FALSE(p->released);
    EXPECT_TRUE(p->blob.empty());
    EXPECT_FALSE(p->extra);
    EXPECT_FALSE(p->art);
    EXPECT_TRUE(p->gallery.empty());
    // Of the three string-array entries, only the string survives; 1 and null are dropped one by
    // one.
    EXPECT_EQ(p->tags, std::vector<std::string>{"kept"});
}

TEST_F(KeyedArchiverTest, WrongOrUnknownNestedClassesAreLeftOut) {
    Json json = parse(KeyedArchiver::archivedDataWithRootObject(*makeProduct()));
    Json& f = json["fields"];
    // The nested object must both be registered and be of the requested type; a Node in the
    // Artwork slot leaves art null.
    f["art"]["obj"]["$class"] = "Node"; // registered, but not an Artwork
    f["gallery"]["objs"][0]["$class"] = "Unknown";
    f["gallery"]["objs"].push_back(nullptr);

    auto p = KeyedUnarchiver::unarchiveObjectWithData<Product>(dump(json));
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->art);
    // Array elements are filtered one at a time: the unknown class and the appended null drop out,
    // leaving only the second original element.
    ASSERT_EQ(p->gallery.size(), 1u);
    EXPECT_EQ(p->gallery[0]->url, "two");
}

// Builds JSON text for levels Node records, each next holding the following record and the
// innermost next null. Every level opens three objects (record, fields, next wrapper), which close
// matches with "}}}". Only the outer record gets $v, so nested records are read without one.
std::string nestedNodes(int levels) {
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"$class":"Node",)";
        if (i == 0)
            open += R"("$v":1,)";
        open += R"("fields":{"name":{"s":"n"},"next":{"obj":)";
        close += "}}}";
    }
    return open + "null" + close;
}

TEST_F(KeyedArchiverTest, DamagedArchivesDecodeAsNull) {
    Data good = KeyedArchiver::archivedDataWithRootObject(*makeProduct());
    Json json = parse(good);
    // Copies the good tree, applies one change and serializes it, so each case differs from a
    // working archive in a single way.
    auto with = [&](auto change) {
        Json copy = json;
        change(copy);
        return dump(copy);
    };
    struct Case {
        std::string name;
        Data data;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"garbage", platform::dataFromString("\x89PNG\r\n\x1A\n garbage")},
        {"truncated", Data(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"last byte cut", Data(good.begin(), good.end() - 1)},
        {"not an object", platform::dataFromString("[1,2,3]")},
        {"plain string", platform::dataFromString("\"Product\"")},
        {"no version", with([](Json& j) { j.erase("$v"); })},
        {"future version", with([](Json& j) { j["$v"] = 2; })},
        {"version as text", with([](Json& j) { j["$v"] = "1"; })},
        {"unknown class", with([](Json& j) { j["$class"] = "Nope"; })},
        {"class not a string", with([](Json& j) { j["$class"] = 7; })},
        {"no class", with([](Json& j) { j.erase("$class"); })},
        {"fields not an object", with([](Json& j) { j["fields"] = Json::array(); })},
        {"no fields", with([](Json& j) { j.erase("fields"); })},
        {"another class at the root", with([](Json& j) { j["$class"] = "Artwork"; })},
        {"1000 nested records", platform::dataFromString(nestedNodes(1000))},
        {"100000 nested arrays", platform::dataFromString(std::string(100000, '['))},
        {"deep JSON field", with([](Json& j) {
             // 600 levels inside the extra field make the whole archive fail, unlike the mistyped
             // fields above, which only fall back to defaults.
             j["fields"]["extra"]["json"] = Json::parse(std::string(600, '[') + std::string(600, ']'));
         })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData<Product>(c.data));
    }
    // The unedited archive still decodes, so each failure above comes from its own change.
    EXPECT_TRUE(KeyedUnarchiver::unarchiveObjectWithData<Product>(good));
}

TEST_F(KeyedArchiverTest, RecordsNestUpToTheLimit) {
    // 64 levels (the limit) decode; one more and the whole archive is refused.
    auto chainLength = [](const std::shared_ptr<Node>& head) {
        int n = 0;
        for (auto node = head; node; node = node->next)
            ++n;
        return n;
    };
    // 64 nested records are accepted, and 65 are not.
    EXPECT_EQ(chainLength(
                  KeyedUnarchiver::unarchiveObjectWithData<Node>(platform::dataFromString(nestedNodes(64)))),
              64);
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData<Node>(platform::dataFromString(nestedNodes(65))));
}

TEST_F(KeyedArchiverTest, CycleIsCutInsteadOfRecursingForever) {
    auto node = std::make_shared<Node>();
    node->name = "loop";
    node->next = node;
    Data data = KeyedArchiver::archivedDataWithRootObject(*node);
    node->next.reset(); // break the cycle so the test does not leak
    // The archiver logs when it cuts the loop.
    EXPECT_GT(s_logged.load(), 0);

    auto copy = KeyedUnarchiver::unarchiveObjectWithData<Node>(data);
    ASSERT_TRUE(copy);
    int n = 0;
    for (auto it = copy; it; it = it->next) {
        EXPECT_EQ(it->name, "loop");
        ++n;
    }
    // The loop is written as a chain of 64 records, the nesting limit, so the archive stays
    // readable, and every node repeats the same name.
    EXPECT_EQ(n, 64);
}

TEST_F(KeyedArchiverTest, FactoryThatThrowsGivesNull) {
    // The exception from this factory is caught by the unarchiver, which returns null.
    ArchiveRegistry::registerClass("Thrower", [](KeyedUnarchiver&) -> std::shared_ptr<platform::Archivable> {
        throw std::runtime_error("broken record");
    });
    Probe probe;
    probe.encode = [](KeyedArchiver&) {};
    Json json = parse(KeyedArchiver::archivedDataWithRootObject(probe));
    json["$class"] = "Thrower";
    EXPECT_FALSE(KeyedUnarchiver::unarchiveObjectWithData<platform::Archivable>(dump(json)));
    // Unregistering leaves the registry as the other tests expect it.
    ArchiveRegistry::unregisterClass("Thrower");
    EXPECT_FALSE(ArchiveRegistry::isRegistered("Thrower"));
}

TEST_F(KeyedArchiverTest, RegistryIsSafeToUseFromSeveralThreads) {
    Data data = KeyedArchiver::archivedDataWithRootObject(*makeProduct());
    std::atomic<int> decoded{0};
    std::vector<std::thread> threads;
    // Each thread registers and removes its own name (Extra0 to Extra3) while decoding. 4 threads
    // × 50 rounds must give 200 successful decodes.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                ArchiveRegistry::registerType<Artwork>("Extra" + std::to_string(t));
                if (KeyedUnarchiver::unarchiveObjectWithData<Product>(data))
                    ++decoded;
                ArchiveRegistry::unregisterClass("Extra" + std::to_string(t));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(decoded.load(), 200);
}

} // namespace
