#pragma once
// What the request tests read back from the scripted transport: the payload of a sent request
// (its query for a GET, its JSON body otherwise) and a waiter for a facade call's outcome.
#include "../facade/FacadeTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/FakeTransport.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace requeststest {

inline std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return out;
}

// The query of a URL as an object of texts.
inline nlohmann::ordered_json queryOf(const std::string& url) {
    auto result = nlohmann::ordered_json::object();
    auto mark = url.find('?');
    if (mark == std::string::npos)
        return result;
    std::string query = url.substr(mark + 1);
    std::size_t start = 0;
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        auto pair = query.substr(start, end - start);
        if (!pair.empty()) {
            auto eq = pair.find('=');
            result[percentDecoded(pair.substr(0, eq))] =
                eq == std::string::npos ? "" : percentDecoded(pair.substr(eq + 1));
        }
        start = end + 1;
    }
    return result;
}

// The payload a request carried: its query for a GET or a request without body, its decoded body
// otherwise.
inline nlohmann::ordered_json payloadOf(const platform::HttpRequest& request) {
    if (request.method == "GET" || request.body.empty())
        return queryOf(request.url);
    return nlohmann::ordered_json::parse(request.body, nullptr, false);
}

// A value whose objects compare without regard to key order.
inline nlohmann::json unordered(const nlohmann::ordered_json& value) {
    return nlohmann::json::parse(value.dump());
}

// The outcome of one facade call.
template <typename Result> struct Outcome {
    bool succeeded = false;
    bool failed = false;
    bool failedWithNothing = false; // failure with neither error nor response
    std::optional<Result> result;
    platform::HttpResponse response;

    bool done() const { return succeeded || failed; }

    auto success() {
        return [this](const Result& value, const platform::HttpResponse& answer) {
            result = value;
            response = answer;
            succeeded = true;
        };
    }
    RESTFailure failure() {
        return [this](const std::optional<platform::NetError>& error,
                      const std::optional<platform::HttpResponse>& answer) {
            failedWithNothing = !error && !answer;
            failed = true;
        };
    }
    bool wait() {
        return platform::RunLoop::main().runUntil([this] { return done(); }, 5.0);
    }
};

} // namespace requeststest
