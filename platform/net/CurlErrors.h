#pragma once
// Turns a libcurl result code into the URL-loading error the application's code compares against.
#include "platform/net/NetError.h"

#include <string>

namespace platform {

// `curlCode` is a CURLcode; `detail` (curl's error buffer, if any) is kept as the message.
NetError netErrorFromCurlCode(int curlCode, const std::string& detail = {});

} // namespace platform
