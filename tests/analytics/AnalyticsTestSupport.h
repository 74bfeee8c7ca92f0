#pragma once
// A facade over the scripted transport with the analytics queue wired in, a session source with
// fixed values, and helpers that read what was queued and sent.
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/AnalyticsEventQueue.h"
#include "core/service/AnalyticsSessionSource.h"
#include "facade/FacadeTestSupport.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace analyticstest {

class FixedSessionSource : public AnalyticsSessionSource {
public:
    std::string sessionId() const override { return sid; }
    std::string mobileDeviceId() const override { return "MID-1"; }
    std::string deploymentType() const override { return "production"; }
    std::optional<std::int64_t> getNextAnalyticsEventSequenceNumber() override { return seq++; }
    std::string version() const override { return "4.2"; }
    std::string osVersion() const override { return "9.1"; }
    std::string deviceName() const override { return "Robin's phone"; }
    platform::NetworkStatus networkStatus() const override { return status; }
    bool appHasConnectivity() const override { return connected; }

    std::string sid = "SESSION-1";
    std::atomic<std::int64_t> seq{0};
    std::atomic<bool> connected{true};
    platform::NetworkStatus status = platform::NetworkStatus::ReachableViaWiFi;
};

class AnalyticsFixture : public facadetest::FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        source = std::make_shared<FixedSessionSource>();
        AnalyticsEventFactory::setSessionSource(source);
        AnalyticsEventFactory::setupQueues();
        queue().removeAllEvents();
        AnalyticsEventFactory::installInto(hooks);
        transport->on("POST", "analytics/events", platform::FakeTransport::Reply::json("{}"));
        facade = startFacade();
        queue().waitUntilIdle();
    }
    void TearDown() override {
        settle();
        queue().removeAllEvents();
        facade.reset();
        AnalyticsEventFactory::setSessionSource(nullptr);
        FacadeFixture::TearDown();
    }

    static AnalyticsEventQueue& queue() { return AnalyticsEventQueue::shared(); }

    // Lets requests answer and callbacks land, then waits for the analytics queue.
    void drain() {
        queue().waitUntilIdle();
        settle();
        queue().waitUntilIdle();
    }

    // The bodies of the analytics requests sent so far, parsed.
    std::vector<platform::Json> sentBatches() const {
        std::vector<platform::Json> result;
        for (const auto& request : transport->requestsMatching("analytics/events"))
            result.push_back(platform::Json::parse(request.body));
        return result;
    }

    // The events queued and not yet sent.
    std::vector<platform::Json> queued() { return queue().queuedEvents(); }

    // The most recently queued event (nothing is sent while the source reports no connectivity).
    platform::Json lastQueued() {
        auto events = queued();
        return events.empty() ? platform::Json() : events.back();
    }

    static void appendNumbered(int from, int to) {
        for (int n = from; n < to; ++n)
            AnalyticsEventFactory::constructPayloadForEvent("Test", platform::Json{{"n", n}});
    }

    static std::vector<int> numbers(const platform::Json& events) {
        std::vector<int> result;
        for (const auto& event : events)
            result.push_back(event["data"].value("n", -1));
        return result;
    }

    static std::vector<int> range(int from, int to) {
        std::vector<int> result;
        for (int n = from; n < to; ++n)
            result.push_back(n);
        return result;
    }

    std::shared_ptr<FixedSessionSource> source;
    std::shared_ptr<ServiceFacade> facade;
};

} // namespace analyticstest
