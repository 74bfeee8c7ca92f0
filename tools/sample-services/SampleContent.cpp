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

std::string accountPage(const std::string& title, const std::string& text) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body><h1>" + title + "</h1><p>" + text +
           "</p><p>This page belongs to the sample services and is made up: nothing typed here is kept.</p>"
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

std::optional<SampleResponse> answerWebPage(const std::string& method, const std::string& path) {
    if (method != "GET")
        return std::nullopt;
    SampleResponse response;
    response.contentType = "text/html; charset=utf-8";
    if (path == "/Account/Login")
        response.body = accountPage("Create your Vantorra account",
                                    "One account for the shop, trade-in values and Lumora Rewards.");
    else if (path == "/Profiles/ForgotPassword.aspx")
        response.body = accountPage("Forgot your password?",
                                    "Enter the e-mail address of your account and we will send you a link "
                                    "to choose a new password.");
    else
        return std::nullopt;
    return response;
}

} // namespace samples
