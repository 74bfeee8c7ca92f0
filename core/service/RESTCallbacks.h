#pragma once
// The two callbacks of every request; exactly one of them runs, or none when an unauthorised
// answer made the application sign the customer out.
#include "core/service/HydratedValue.h"
#include "platform/net/HttpMessage.h"
#include "platform/net/NetError.h"

#include <functional>
#include <optional>

// The decoded answer (or, for an answer that is not JSON, its body as a JSON string) and the response.
using RESTSuccess = std::function<void(const HydratedValue& result, const platform::HttpResponse& response)>;
// An error in the domain "request" with the HTTP status as code, or the transport's own error;
// either argument may be absent.
using RESTFailure = std::function<void(const std::optional<platform::NetError>& error,
                                       const std::optional<platform::HttpResponse>& response)>;
