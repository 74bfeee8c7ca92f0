/*
 * Tests that HttpHeaders keeps fields in the order first set, with names matched ignoring case.
 * Also tests that HttpResponse::mimeType reduces the content-type header to a bare lowercase type.
 */
#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpMessage.h"

#include <gtest/gtest.h>

using platform::HttpHeaders;

TEST(HttpHeaders, NamesCompareIgnoringCaseAndLaterSetReplacesInPlace) {
    HttpHeaders headers;
    headers.set("Content-Type", "text/plain");
    headers.set("x-device", "abc");
    // The same name in other case replaces the value of the existing field rather than adding a
    // third, so size stays 2.
    headers.set("CONTENT-TYPE", "application/json");

    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers.get("content-type"), "application/json");
    EXPECT_TRUE(headers.contains("X-DEVICE"));
    // The first spelling and position stay, so the order of sending does not change.
    EXPECT_EQ(headers.fields()[0].first, "Content-Type");
    EXPECT_EQ(headers.fields()[1].first, "x-device");
}

TEST(HttpHeaders, RemoveIgnoresCaseAndMissingNamesReadAsAbsent) {
    HttpHeaders headers;
    headers.set("Authorization", "HV token");
    headers.set("Accept", "application/json");
    // A lowercase name still removes the field set as "Authorization".
    headers.remove("authorization");

    EXPECT_FALSE(headers.contains("Authorization"));
    // A name never set gives nullopt, not an empty string.
    EXPECT_EQ(headers.get("X-Access-Token"), std::nullopt);
    EXPECT_EQ(headers.size(), 1u);
}

TEST(HttpHeaders, EmptyValueIsPresent) {
    HttpHeaders headers;
    // An empty value is still a field: contains is true and get gives "" rather than nullopt.
    headers.set("X-Empty", "");
    EXPECT_TRUE(headers.contains("x-empty"));
    EXPECT_EQ(headers.get("x-empty"), "");
}

TEST(HttpResponse, MimeTypeDropsParametersAndCase) {
    struct Case {
        const char* contentType;
        const char* mimeType;
    };
    // mimeType trims spaces, drops everything from ';' and lowercases, e.g. "  text/html
    // ;charset=x" gives "text/html". An empty header gives "".
    const Case cases[] = {
        {"application/json", "application/json"},
        {"Application/JSON; charset=utf-8", "application/json"},
        {"  text/html ;charset=x", "text/html"},
        {"", ""},
    };
    for (const auto& c : cases) {
        platform::HttpResponse response;
        response.headers.set("content-type", c.contentType);
        EXPECT_EQ(response.mimeType(), c.mimeType) << c.contentType;
    }
}
