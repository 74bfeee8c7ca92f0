#include "tools/sample-services/SampleContent.h"

#include "tools/sample-services/SampleRequestValues.h"
#include "tools/sample-services/SampleWords.h"

#include <nlohmann/json.hpp>

using platform::Json;

namespace samples {
namespace {

std::string legalPage(const std::string& title) {
    return "<html><body><h1>" + title +
           "</h1><p>This text belongs to the sample services and is made up.</p>"
           "<p>Questions? Write to <a href=\"mailto:help@vantorra.example\">help@vantorra.example</a>.</p>"
           "</body></html>";
}

} // namespace

void addContentData(SampleState& state) {
    (void)state;
}

std::optional<SampleResponse> answerContent(const SampleRequest& request, SampleState& state) {
    const std::string& name = request.requestName;
    if (name == "GetPrivacyPolicy" || name == "GetTermsAndConditions") {
        SampleResponse response;
        response.contentType = "text/html";
        response.body = legalPage(name == "GetPrivacyPolicy" ? "Privacy Policy" : "Terms and Conditions");
        return response;
    }
    if (name == "AnalyticsEvent")
        return SampleResponse::json(200, Json::object());
    return std::nullopt;
}

} // namespace samples
