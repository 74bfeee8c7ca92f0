#pragma once
// The answer to one asynchronous request (a facade call, for one), waited for on the main run loop,
// so an end-to-end test reads as its journey:
//
//     testsupport::AwaitedAnswer<std::shared_ptr<Product>> product;
//     facade->getProduct("COM-10096", product.onSuccess(), product.onFailure());
//     ASSERT_TRUE(product.wait()) << product.failure();
//     use(*product.value());
//
// The state is shared with the callbacks, which may still come after a failed assertion has ended
// the test. A request answered with nothing but its response uses AwaitedAnswer<> (no value).
#include "platform/foundation/RunLoop.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace testsupport {

struct NoValue {};

template <class Value = NoValue> class AwaitedAnswer {
public:
    // Success callbacks take the value first (when there is one) and the response last.
    auto onSuccess() const {
        return [state = m_state](const auto&... arguments) {
            if constexpr (!std::is_same_v<Value, NoValue>)
                state->value = firstOf(arguments...);
            state->answered = true;
            state->succeeded = true;
        };
    }
    // Failure callbacks take an optional error and an optional response.
    auto onFailure() const {
        return [state = m_state](const auto& error, const auto&...) {
            state->failure = describe(error);
            state->answered = true;
        };
    }

    // True once the request has answered, whichever way, within `seconds`.
    bool waitForAnswer(double seconds = 60.0) const {
        return platform::RunLoop::main().runUntil([state = m_state] { return state->answered; }, seconds);
    }
    // True when the request succeeded within `seconds`.
    bool wait(double seconds = 60.0) const { return waitForAnswer(seconds) && m_state->succeeded; }

    bool answered() const { return m_state->answered; }
    bool succeeded() const { return m_state->succeeded; }
    const std::optional<Value>& value() const { return m_state->value; }
    // What a failed answer said, or why there is none yet.
    std::string failure() const {
        if (!m_state->answered)
            return "no answer came";
        return m_state->succeeded ? std::string() : m_state->failure;
    }
    // Forgets the answer, for the next request with the same callbacks.
    void reset() const { *m_state = State{}; }

private:
    struct State {
        bool answered = false;
        bool succeeded = false;
        std::optional<Value> value;
        std::string failure;
    };

    template <class First, class... Rest> static const First& firstOf(const First& first, const Rest&...) {
        return first;
    }
    template <class Error> static std::string describe(const Error& error) {
        if constexpr (requires {
                          error.has_value();
                          error->message;
                      })
            return error ? error->message : std::string("failed without an error");
        else if constexpr (requires { error.message; })
            return error.message;
        else
            return "failed";
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace testsupport
