/*
 * Serves the sample services' fixed HTML pages and their analytics endpoint. answerContent maps a
 * request name either to a full HTML document, built by legalPage from one of the two embedded
 * bodies, or to an empty JSON reply for analytics. answerWebPage maps a GET path to a short
 * account page built by accountPage on top of legalPage. Both return nullopt for anything they
 * don't recognise, so a caller can try other areas in turn. Nothing here reads or changes the
 * sample state.
 */
#include "tools/sample-services/SampleContent.h"

#include "tools/sample-services/SampleRequestValues.h"
#include "tools/sample-services/SampleWords.h"

#include <nlohmann/json.hpp>

using platform::Json;

namespace samples {
namespace {

// The two legal pages, made up for the sample world: a head with a title (the application lays its
// style sheet in front of it), headings, paragraphs, a list and links of both kinds the about
// screen hands off (web pages and mail).
std::string legalPage(const std::string& title, const std::string& body) {
    // The title appears twice, as the document title and as the top heading. body is placed
    // verbatim after the heading, so it must already be markup. For example, legalPage("Terms",
    // "<p>x</p>") gives a page whose body is <h1>Terms</h1><p>x</p>.
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head><body><h1>" + title + "</h1>" + body + "</body></html>";
}

// Wraps text in a paragraph, appends a fixed notice that the page is made up and nothing typed is
// kept, then builds the whole document with legalPage; text goes into the markup as it is.
std::string accountPage(const std::string& title, const std::string& text) {
    return legalPage(title,
                     "<p>" + text +
                         "</p><p>This page belongs to the sample services and is made up: nothing typed "
                         "here is kept.</p>");
}

// Body of the privacy page, placed by legalPage after its heading. It is a raw string, so its
// quotes and line breaks need no escaping.
constexpr const char* kPrivacyPolicyBody = R"(<p><i>Last updated March 3, 2025</i></p>
<p>Vantorra, Inc. ("Vantorra", "we") respects your privacy. This policy explains what we collect when
you use the Vantorra app, our stores and the Lumora Rewards programme, how we use it, and the choices
you have.</p>
<h2>What we collect</h2>
<ul>
<li>Account details you give us: your name, e-mail address, phone number and mailing address.</li>
<li>Lumora Rewards activity: points earned and redeemed, your tier and the rewards you order.</li>
<li>Purchases, pre-orders and trade-ins made in our stores or through the app.</li>
<li>Your location, only while the store locator is open and only if you allow it.</li>
<li>Diagnostics such as the app version and the screens you visit, which help us fix problems.</li>
</ul>
<h2>How we use it</h2>
<p>We use this information to run your account and the rewards programme, to hold products for you at a
store, to value your trade-ins, to send the messages you ask for, and to make the app better. We do not
sell your personal information.</p>
<h2>Your choices</h2>
<p>You can turn push messages off at any time in Settings, choose which kinds of messages you receive,
and ask us to correct or delete your information. Visit
<a href="https://www.vantorra.example/privacy/choices">our privacy choices page</a> to make a request.</p>
<h2>Contact us</h2>
<p>Questions about this policy? Write to
<a href="mailto:privacy@vantorra.example">privacy@vantorra.example</a> or to Vantorra Privacy Office,
400 Juniper Row, Fairhaven, OR 97000.</p>)";

// Body of the terms page, also passed through legalPage; its numbered section headings are plain
// text inside the markup.
constexpr const char* kTermsBody = R"(<p><i>Effective March 3, 2025</i></p>
<p>These terms apply to your use of the Vantorra app. By using the app you agree to them. If you do not
agree, please do not use the app.</p>
<h2>1. Your account</h2>
<p>You are responsible for keeping your password safe and for everything done with your account. Tell
us at once if you think someone else is using it.</p>
<h2>2. Lumora Rewards</h2>
<ul>
<li>Points have no cash value and cannot be sold or transferred.</li>
<li>Points expire twelve months after the month in which they were earned.</li>
<li>Pro membership renews each year unless you cancel it before the renewal date.</li>
</ul>
<h2>3. Prices and trade-in values</h2>
<p>Prices and trade-in values shown in the app are estimates until a store confirms them. A trade quote
is valid until the date shown on it, and the final value depends on the condition of the item.</p>
<h2>4. Changes</h2>
<p>We may update these terms. The current version is always available at
<a href="https://www.vantorra.example/legal/terms">vantorra.example/legal/terms</a>.</p>
<h2>5. Contact</h2>
<p>For questions about these terms, write to
<a href="mailto:legal@vantorra.example">legal@vantorra.example</a>.</p>)";

} // namespace

void addContentData(SampleState& state) {
    (void)state;
}

// Decides by request name alone; no request field other than requestName is read, and the state is
// not touched.
std::optional<SampleResponse> answerContent(const SampleRequest& request, SampleState& state) {
    const std::string& name = request.requestName;
    if (name == "GetPrivacyPolicy" || name == "GetTermsAndConditions") {
        SampleResponse response;
        // Plain text/html with no charset parameter, unlike the account pages from answerWebPage;
        // the page's own meta tag declares UTF-8 instead.
        response.contentType = "text/html";
        response.body = name == "GetPrivacyPolicy" ? legalPage("Privacy Policy", kPrivacyPolicyBody)
                                                   : legalPage("Terms and Conditions", kTermsBody);
        return response;
    }
    // The sink accepts every event and answers 200 with an empty JSON object; the event itself is
    // not stored anywhere.
    if (name == "AnalyticsEvent")
        return SampleResponse::json(200, Json::object());
    // Any other name belongs to another area, so the caller keeps looking.
    return std::nullopt;
}

std::optional<SampleResponse> answerWebPage(const std::string& method, const std::string& path) {
    // Only GET is served; any other method gives nullopt, even on a known path.
    if (method != "GET")
        return std::nullopt;
    SampleResponse response;
    // The content type is set before the path is checked, so for an unknown path this prepared
    // response is simply dropped.
    response.contentType = "text/html; charset=utf-8";
    if (path == "/Account/Login")
        response.body = accountPage("Create your Vantorra account",
                                    "One account for the shop, trade-in values and Lumora Rewards.");
    else if (path == "/Profiles/ForgotPassword.aspx")
        response.body = accountPage("Forgot your password?",
                                    "Enter the e-mail address of your account and we will send you a link "
                                    "to choose a new password.");
    else if (path == "/Orders/AddItemsToCart")
        response.body = accountPage("Your Vantorra cart",
                                    "The items you chose in the app are in your cart. Review them and check "
                                    "out here.");
    else
        return std::nullopt;
    return response;
}

} // namespace samples
