/*
 * Sends one request with a transport that trusts the services' CA and blocks the caller on a
 * future until the answer arrives or the time runs out.
 */
#include "support/SampleServicesRequest.h"

#include "platform/net/CurlTransport.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <memory>
#include <utility>

namespace testsupport {

platform::Json askSampleServices(const SampleServices& services, platform::HttpRequest request,
                                 double seconds) {
    platform::CurlTransport::Options options;
    options.extraCAFile = services.caCertificate();
    platform::CurlTransport transport(options);
    // Shared with the completion, which may still come after a timeout has given up on it.
    auto done = std::make_shared<std::promise<platform::HttpResult>>();
    auto future = done->get_future();
    // The callback holds its own reference to the promise, so a late completion still finds it
    // alive.
    transport.send(std::move(request),
                   [done](platform::HttpResult result) { done->set_value(std::move(result)); });
    // On timeout the result is a default Json, which is null.
    if (future.wait_for(std::chrono::duration<double>(seconds)) != std::future_status::ready)
        return {};
    const auto result = future.get();
    if (!result.response || result.response->statusCode != 200)
        return {};
    // With exceptions turned off, a body that is not JSON parses to a "discarded" value instead of
    // throwing.
    return platform::Json::parse(result.response->body, nullptr, false);
}

} // namespace testsupport
