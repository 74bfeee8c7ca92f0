/*
 * Tests the process-wide shared HttpTransport. A transport given to setShared is what shared
 * returns. After setShared(nullptr), shared builds a CurlTransport that trusts the extra CA file
 * named by VANTORRA_EXTRA_CA.
 */
#include "platform/net/CurlTransport.h"
#include "support/TestEnvironment.h"
#include "tools/sample-services/SampleCertificates.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Its completion is never called; the tests only compare its pointer.
class NullTransport : public platform::HttpTransport {
public:
    void send(platform::HttpRequest, Completion) override {}
};

class SharedTransportTest : public ::testing::Test {
protected:
    // Both the variable and the shared transport are reset, so a later test gets a default built
    // from a clean environment.
    void TearDown() override {
        unsetenv("VANTORRA_EXTRA_CA");
        platform::HttpTransport::setShared(nullptr);
    }
};

TEST_F(SharedTransportTest, SetSharedReplacesTheDefault) {
    auto fake = std::make_shared<NullTransport>();
    platform::HttpTransport::setShared(fake);
    EXPECT_EQ(platform::HttpTransport::shared(), fake);
    EXPECT_EQ(platform::HttpTransport::shared(), fake);
}

TEST_F(SharedTransportTest, DefaultIsCurlTrustingTheCANamedByTheEnvironment) {
    testsupport::TempDir folder("hvcerts");
    ASSERT_EQ(samples::SampleCertificates::ensure(folder.path()), std::nullopt);
    setenv("VANTORRA_EXTRA_CA", samples::SampleCertificates::inFolder(folder.path()).caCertificate.c_str(),
           1);
    // The reset comes after setenv so that the next shared() builds a new default and reads the
    // variable.
    platform::HttpTransport::setShared(nullptr);

    auto shared = platform::HttpTransport::shared();
    auto* curl = dynamic_cast<platform::CurlTransport*>(shared.get());
    ASSERT_NE(curl, nullptr);
    EXPECT_EQ(curl->extraCACertificateCount(), 1u);
    // A second call returns the same object rather than building another.
    EXPECT_EQ(platform::HttpTransport::shared(), shared) << "made once, then kept";
}

} // namespace
