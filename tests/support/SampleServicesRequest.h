#pragma once
// One request to the local sample services made by the test itself, beside the program (their
// control routes, the sample push inbox): over libcurl trusting the services' own certificate
// authority, waited for on the calling thread.
#include "support/SampleServices.h"

#include "platform/foundation/Json.h"
#include "platform/net/HttpTransport.h"

namespace testsupport {

// The answer's body read as JSON when it came with status 200 within `seconds`; null when none
// came, "discarded" when its body is not JSON.
platform::Json askSampleServices(const SampleServices& services, platform::HttpRequest request,
                                 double seconds = 60.0);

} // namespace testsupport
