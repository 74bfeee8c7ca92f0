/*
 * Shared steps for the tour's journeys, each driving the program only through what its window
 * shows: a step reads a Screen of drawn elements, finds labels, fields, images and buttons by
 * text, kind and position, and taps, types, drags or presses keys through a TourProgram. Parsers
 * turn shown amounts and counts into numbers, and locators pick the value beside or below a
 * caption. Checks report as gtest AssertionResults or add failures to the test. openTab and
 * allowLocationIfAsked assert inside void functions, which ends only those functions, so callers
 * such as tabBarSwitchesTo and signInAndLeaveTheRewardsCatalogue test HasFatalFailure after
 * openTab.
 */
#include "TourSteps.h"

#include <array>
#include <cctype>
#include <cmath>

namespace tour {

// Parses a dollar amount into cents by adding every digit after the leading '$' into one integer
// and counting the digits after the point; exactly two are required. "$1,234.56" skips the comma,
// sets decimals to 0 at '.', and reaches 123456 with decimals 2. The length check rejects anything
// shorter than "$0.00"; "$12.5" ends with decimals 1 and "$12" with -1, so both give nullopt.
std::optional<std::int64_t> cents(const std::string& text) {
    if (text.size() < 5 || text[0] != '$')
        return std::nullopt;
    std::int64_t value = 0;
    int decimals = -1;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        // Commas are skipped only before the point; a comma, a second point or any other sign
        // after it reaches the digit check and fails.
        if (c == ',' && decimals < 0)
            continue;
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (decimals >= 0)
            ++decimals;
    }
    if (decimals != 2)
        return std::nullopt;
    return value;
}

// Reads digits with commas skipped wherever they stand, so "13,000" gives 13000; empty text or any
// other character gives nullopt.
std::optional<long long> wholeNumber(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c == ',')
            continue;
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

void tapAwayHints(TourProgram& program, double seconds) {
    // The hint may never come; only when it shows within `seconds` is it tapped, and its
    // disappearance is then awaited for up to 10 seconds without checking the outcome.
    if (auto hint = program.waitForTextWhileItMayCome("Tap anywhere to continue", seconds)) {
        program.tap(*hint);
        program.waitFor([](const Screen& screen) { return !screen.has("Tap anywhere to continue"); }, 10);
    }
}

namespace {

constexpr const char* kLocationQuestion =
    "Allow \"Vantorra\" to access your location while you are using the app?";
// Titles in the bar's order; tabBarShown requires all five of them.
constexpr std::array<const char*, 5> kTabs = {"Home", "Shop", "Trade", "Stores", "Rewards"};
// Window height in points; together with the tab bar height it puts the bar's top at 568 - 49 =
// 519.
constexpr double kWindowHeight = 568;
constexpr double kTabBarHeight = 49;

// The tab's own picture drawn above its title (not the bar's background or selection mark).
std::string tabPicture(const Screen& screen, const std::string& title) {
    // An image qualifies when its top lies inside the bar (y at least 519) and above the title's
    // top, its centre lies strictly inside the title's horizontal span, and its image name starts
    // with "icon_". The first such image in screen order is returned. An empty string comes back
    // when the title or any such image is missing.
    auto tab = screen.find(title, "label");
    if (!tab)
        return "";
    for (const auto& image : screen.all("image"))
        if (image.y >= kWindowHeight - kTabBarHeight && image.y < tab->y && image.midX() > tab->x &&
            image.midX() < tab->x + tab->w && image.details.value("image", "").rfind("icon_", 0) == 0)
            return image.details.value("image", "");
    return "";
}

} // namespace

void allowLocationIfAsked(TourProgram& program, double seconds) {
    // OK is asserted, so a missing button ends only this function with a fatal failure; the
    // question's disappearance is then awaited for up to 10 seconds without a check.
    if (program.waitForTextWhileItMayCome(kLocationQuestion, seconds)) {
        ASSERT_TRUE(program.tapText("OK"));
        program.waitFor([](const Screen& screen) { return !screen.has(kLocationQuestion); }, 10);
    }
}

void openTab(TourProgram& program, const std::string& title) {
    // Waits up to 30 seconds for a label with that title. A fatal failure returns from this
    // function only, which is why callers check HasFatalFailure afterwards.
    auto tab = program.waitForText(title, 30, "label");
    ASSERT_TRUE(tab) << "no tab " << title << "\n" << program.read().dump();
    program.tap(*tab);
}

::testing::AssertionResult tabBarShown(const Screen& screen) {
    // Each title must be a label lying wholly within the bottom 49 points (top at least 519,
    // bottom at most 568) and marked reachable in its details. The first title that fails is named
    // in the message, followed by a dump of the screen.
    for (const char* title : kTabs) {
        auto tab = screen.find(title, "label");
        if (!tab || tab->y < kWindowHeight - kTabBarHeight || tab->y + tab->h > kWindowHeight ||
            !tab->details.value("reachable", false))
            return ::testing::AssertionFailure() << "no tab bar with \"" << title << "\"\n" << screen.dump();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult tabSelected(const Screen& screen, const std::string& title) {
    // Lower-cases the title to build the expected picture name, so "Trade" expects a picture
    // starting with "icon_trade_white". Home has no picture of its own to test; it is recognised
    // instead by the Shop tab's picture starting with "icon_shop_accent". A missing picture yields
    // an empty string, which never matches.
    std::string lower = title;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool home = title == "Home";
    const std::string picture = tabPicture(screen, home ? "Shop" : title);
    const std::string expected = home ? "icon_shop_accent" : "icon_" + lower + "_white";
    if (picture.rfind(expected, 0) != 0)
        return ::testing::AssertionFailure() << title << " is not selected (" << picture << ")\n"
                                             << screen.dump();
    return ::testing::AssertionSuccess();
}

bool tabBarSwitchesTo(TourProgram& program, const std::vector<std::string>& titles) {
    for (const auto& title : titles) {
        // Every failure below carries the title being opened.
        SCOPED_TRACE(title);
        openTab(program, title);
        // openTab asserts, so its fatal failure only returns from openTab; this check stops the
        // loop there.
        if (::testing::Test::HasFatalFailure())
            return false;
        program.settle();
        // At rest, a question the tab asks on its first visit is already on screen.
        if (program.read().has(kLocationQuestion)) {
            // With zero seconds the question is answered without waiting, because it is already
            // known to be on screen; the settle after it lets the tab come to rest again.
            allowLocationIfAsked(program, 0);
            program.settle();
        }
        // The AssertionResult converts to bool for waitFor. On timeout the check runs once more on
        // a fresh screen, only to obtain its message.
        if (!program.waitFor([&](const Screen& screen) { return tabSelected(screen, title); }, 10)) {
            ADD_FAILURE() << tabSelected(program.read(), title).message();
            return false;
        }
        if (auto shown = tabBarShown(program.read()); !shown) {
            ADD_FAILURE() << "on " << title << ": " << shown.message();
            return false;
        }
    }
    return true;
}

bool openDrawer(TourProgram& program) {
    std::optional<Drawn> button;
    // The predicate stores the white drawer button or, failing that, the gray one from each polled
    // screen, so after the wait `button` holds what the last screen had; waitFor's own result is
    // not used.
    program.waitFor(
        [&](const Screen& screen) {
            for (const char* image : {"icon_drawer_white", "icon_drawer_gray"})
                if ((button = screen.findImageButton(image)))
                    return true;
            return false;
        },
        30);
    if (!button)
        return false;
    program.tap(*button);
    return true;
}

bool openMembersDrawer(TourProgram& program) {
    // The drawer's first opening may lay hints over it, so they get three seconds to come and are
    // tapped away; the rows are then checked again on the settled screen.
    if (!openDrawer(program) || !program.waitForText("SAVED TRADES", 30, "label"))
        return false;
    tapAwayHints(program, 3);
    program.settle();
    return program.read().has("SAVED TRADES");
}

void closeDrawerByTheStrip(TourProgram& program, const std::string& row) {
    // Taps a fixed point to the right of the drawer. The row's disappearance is awaited for up to
    // 10 seconds without a check, then the screen settles.
    program.tap(305, 300);
    program.waitFor([&](const Screen& screen) { return !screen.has(row); }, 10);
    program.settle();
}

bool unlockTradeCredit(TourProgram& program, const Drawn& enterPin) {
    program.tap(enterPin);
    std::vector<Drawn> boxes;
    // Waits, with waitFor's default limit, until exactly four fields show; the PIN is typed after
    // a tap on the first box only.
    if (!program.waitFor([&](const Screen& screen) {
            boxes = screen.all("field");
            return boxes.size() == 4;
        }))
        return false;
    program.tap(boxes.front());
    program.type(testsupport::SampleServices::kDemoPin);
    // Done submits the PIN; the credit counts as unlocked when "HIDE TRADE CREDIT" shows within 30
    // seconds.
    if (!program.tapText("Done") || !program.waitForText("HIDE TRADE CREDIT", 30))
        return false;
    program.settle();
    return true;
}

namespace {

// Returns the first field in screen order whose placeholder equals the text exactly.
std::optional<Drawn> fieldWithPlaceholder(const Screen& screen, const std::string& placeholder) {
    for (const auto& field : screen.all("field"))
        if (field.details.value("placeholder", "") == placeholder)
            return field;
    return std::nullopt;
}

} // namespace

bool signInFromDrawer(TourProgram& program, bool mistypeFirst) {
    if (!openDrawer(program) || !program.tapText("SIGN IN"))
        return false;
    // The form counts as open once "Sign In" shows within 30 seconds.
    auto email = program.waitFor([](const Screen& screen) { return screen.has("Sign In"); }, 30);
    if (!email)
        return false;
    auto emailField = fieldWithPlaceholder(program.read(), "Email");
    if (!emailField)
        return false;
    program.tap(*emailField);
    program.type(testsupport::SampleServices::kDemoEmail);
    // Tab moves to the password, Return sends the form.
    program.key("Tab");
    const std::string password = testsupport::SampleServices::kDemoPassword;
    if (!mistypeFirst) {
        program.type(password);
    } else {
        // Sends the password without its last character: for a password "abcd", "abc" goes out,
        // and after the refusal only "d" is typed at the end of the kept text.
        program.type(password.substr(0, password.size() - 1));
        program.key("Return");
        if (!program.waitFor(
                [](const Screen& screen) {
                    return screen.findContaining("problem attempting to Sign In").has_value();
                },
                60)) {
            ADD_FAILURE() << "no refusal:\n" << program.read().dump();
            return false;
        }
        if (!program.tapText("OK"))
            return false;
        program.settle();
        // The form keeps what was typed: the e-mail, and every character of the password.
        const Screen form = program.read();
        auto typedEmail = fieldWithPlaceholder(form, "Email");
        auto typedPassword = fieldWithPlaceholder(form, "Password");
        // The password field's content is checked by its length detail alone, which must be one
        // short of the password; the e-mail must match exactly.
        if (!typedEmail || typedEmail->text != testsupport::SampleServices::kDemoEmail || !typedPassword ||
            typedPassword->details.value("length", 0u) != password.size() - 1) {
            ADD_FAILURE() << "the refused form lost what was typed:\n" << form.dump();
            return false;
        }
        program.tap(*typedPassword);
        // End places the caret after the kept characters, so the last one is appended to them.
        program.key("End");
        program.type(password.substr(password.size() - 1));
    }
    program.key("Return");
    // Success is a label containing "CREDIT" within 60 seconds of the final Return, on either
    // path.
    return program.waitForText("CREDIT", 60, "label").has_value();
}

bool signOutFromDrawer(TourProgram& program) {
    // The demo member of the sample services, as the drawer's header names it.
    constexpr const char* kDemoMemberName = "Robin Okafor";
    // The last row of the drawer.
    if (!scrollTo(program, "SIGN OUT", "label", 150) || !program.tapText("SIGN OUT") ||
        !program.tapText("Yes") ||
        !program.waitFor([](const Screen& screen) { return !screen.has(kDemoMemberName); })) {
        // Reached when any step fails: the scroll to the drawer's last row with drags at x 150,
        // either tap, or the member's name still showing when the default wait ends.
        ADD_FAILURE() << "the member was not signed out\n" << program.read().dump();
        return false;
    }
    program.settle();
    return true;
}

bool signInAndLeaveTheRewardsCatalogue(TourProgram& program) {
    // The hints get the default 30 seconds to come before the drawer is opened.
    tapAwayHints(program);
    if (!signInFromDrawer(program)) {
        ADD_FAILURE() << "the member was not signed in\n" << program.read().dump();
        return false;
    }
    program.settle();
    openTab(program, "Rewards");
    // openTab's fatal failure returns only from openTab, so it is checked here.
    if (::testing::Test::HasFatalFailure())
        return false;
    tapAwayHints(program, 3);
    std::optional<Drawn> back;
    // `back` is assigned only on screens where "AVAILABLE POINTS:" already shows, because && stops
    // before the search otherwise; the arrow tapped is the one found on the last such screen.
    if (!program.tapText("REDEEM REWARDS") || !program.waitFor([&](const Screen& screen) {
            return screen.has("AVAILABLE POINTS:") && (back = screen.findImageButton("Icon_BackArrow.png"));
        })) {
        ADD_FAILURE() << "the rewards catalogue did not open\n" << program.read().dump();
        return false;
    }
    program.settle();
    program.tap(*back);
    // The rewards home is recognised by "REDEEM REWARDS" showing within 30 seconds.
    if (!program.waitForText("REDEEM REWARDS", 30)) {
        ADD_FAILURE() << "the catalogue's back arrow did not lead to the rewards home\n"
                      << program.read().dump();
        return false;
    }
    return true;
}

bool scrollTo(TourProgram& program, const std::string& text, const std::string& kind, double x) {
    // Runs up to eight rounds. Each round settles, then accepts the text when its bottom is above
    // y 562 and it is more than 10 points tall; otherwise it drags at x from y 420 to y 220. The
    // check after the eighth drag drops the height condition.
    for (int drag = 0; drag < 8; ++drag) {
        program.settle();
        if (auto found = program.read().find(text, kind); found && found->y + found->h < 562 && found->h > 10)
            return true;
        program.drag(x, 420, x, 220);
    }
    program.settle();
    auto found = program.read().find(text, kind);
    return found && found->y + found->h < 562;
}

std::optional<Drawn> valueRightOf(const Screen& screen, const Drawn& label) {
    std::optional<Drawn> best;
    // Candidates are uncovered labels that start at least 10 points right of the caption's left
    // edge, have their centre right of its centre, and are vertically centred within half the
    // taller height. A caption at y 100 with h 20 (centre 110) accepts a value 16 tall centred at
    // 113, since 3 is within 10. The leftmost candidate wins.
    for (const auto& element : screen.elements) {
        if (element.covered || element.kind != "label" || element.x < label.x + 10 ||
            element.midX() <= label.midX())
            continue;
        if (std::abs(element.midY() - label.midY()) > std::max(label.h, element.h) / 2)
            continue;
        if (!best || element.x < best->x)
            best = element;
    }
    return best;
}

std::optional<Drawn> valueBelow(const Screen& screen, const Drawn& label, double gap) {
    std::optional<Drawn> best;
    for (const auto& element : screen.elements) {
        if (element.covered || element.kind != "label")
            continue;
        // The value's top must lie from one point above the caption's bottom to `gap` below it, so
        // a caption at y 200 with h 18 and gap 4 takes tops from 217 to 222. It must also overlap
        // the caption horizontally, with touching edges counting. The highest candidate wins.
        const double top = label.y + label.h;
        if (element.y < top - 1 || element.y > top + gap)
            continue;
        if (element.x + element.w < label.x || element.x > label.x + label.w)
            continue;
        if (!best || element.y < best->y)
            best = element;
    }
    return best;
}

std::optional<long long> resultCount(const Screen& screen, const std::string& term) {
    // The count is the first label in screen order that lies left of the caption, has its centre
    // within 2 points of the caption's vertically, and parses as a whole number: "96" before "for
    // Legends" gives 96.
    auto caption = screen.find("for " + term, "label");
    if (!caption)
        return std::nullopt;
    for (const auto& element : screen.all("label"))
        if (std::abs(element.midY() - caption->midY()) < 2 && element.x < caption->x)
            if (auto count = wholeNumber(element.text))
                return count;
    return std::nullopt;
}

bool shownWhereItWas(const Screen& screen, const Drawn& label) {
    auto shown = screen.find(label.text, label.kind);
    // Only the vertical position is compared; x is ignored.
    return shown && std::abs(shown->y - label.y) < 1;
}

bool statusBarBringsBack(TourProgram& program, const Drawn& label, double seconds) {
    // The status bar is the window's top 20 points.
    program.tap(160, 10);
    // The label is captured by reference, so it must outlive the wait; false when the text is not
    // back in place within `seconds`.
    return program.waitFor([&label](const Screen& screen) { return shownWhereItWas(screen, label); },
                           seconds);
}

bool searchFor(TourProgram& program, const std::string& term) {
    std::optional<Drawn> field;
    // Each poll assigns every matching field in turn, so the last one in screen order is used;
    // once found, `field` stays set for the rest of the wait.
    program.waitFor(
        [&](const Screen& screen) {
            for (const auto& candidate : screen.all("field"))
                if (candidate.details.value("placeholder", "") == "Search games, consoles and more")
                    field = candidate;
            return field.has_value();
        },
        30);
    if (!field) {
        ADD_FAILURE() << "no search field\n" << program.read().dump();
        return false;
    }
    program.tap(*field);
    program.type(term);
    program.key("Return");
    // "for TERM" is the caption that resultCount reads, so its appearance within 60 seconds marks
    // that the results have arrived.
    if (!program.waitForText("for " + term, 60)) {
        ADD_FAILURE() << "no results for " << term << "\n" << program.read().dump();
        return false;
    }
    return true;
}

std::optional<Drawn> openFirstResult(TourProgram& program, const std::string& term) {
    if (!searchFor(program, term))
        return std::nullopt;
    program.settle();
    std::optional<Drawn> firstTitle;
    // The first label in screen order below y 150 that contains the term, compared
    // case-sensitively, is taken as the first result's title.
    for (const auto& label : program.read().all("label"))
        if (!firstTitle && label.y > 150 && label.text.find(term) != std::string::npos)
            firstTitle = label;
    if (!firstTitle) {
        ADD_FAILURE() << "no result row names " << term << "\n" << program.read().dump();
        return std::nullopt;
    }
    program.tap(*firstTitle);
    // Opening a product may ask for the location, which gets ten seconds to come. The page counts
    // as open when both "PRE-OWNED" and the result's title show.
    allowLocationIfAsked(program, 10);
    if (!program.waitForText("PRE-OWNED", 60) || !program.waitForText(firstTitle->text, 30)) {
        ADD_FAILURE() << "the page of " << firstTitle->text << " did not open\n" << program.read().dump();
        return std::nullopt;
    }
    program.settle();
    // The returned label keeps its position from the results list, not from the product page.
    return firstTitle;
}

bool addPreOwnedToCart(TourProgram& program, int count) {
    // Positions come from this one snapshot, including the cart button whose span later bounds the
    // badge.
    const Screen page = program.read();
    auto preOwned = page.find("PRE-OWNED");
    auto cartButton = page.findImageButton("icon_nav_cart_red");
    if (!preOwned || !cartButton) {
        ADD_FAILURE() << "no PRE-OWNED or cart button on the page\n" << page.dump();
        return false;
    }
    // Taps PRE-OWNED until PAY ONLINE shows, then taps the two buttons; a failure here returns
    // false without adding a test failure.
    if (!program.tapUntilShown(*preOwned, "PAY ONLINE") || !program.tapText("PAY ONLINE") ||
        !program.tapText("ADD TO CART"))
        return false;
    const std::string counted = std::to_string(count);
    const bool shown = program.waitFor(
        [&](const Screen& screen) {
            // The badge is a label with exactly the count's text, whose x lies strictly inside the
            // cart button's horizontal span and whose top is above y 64; a count of 2 looks for
            // "2".
            auto badge = screen.find(counted, "label");
            return badge && badge->x > cartButton->x && badge->x < cartButton->x + cartButton->w &&
                   badge->y < 64;
        },
        30);
    // A missing badge is reported, but the screen still settles before the result is returned.
    if (!shown)
        ADD_FAILURE() << "the cart button does not count " << counted << "\n" << program.read().dump();
    program.settle();
    return shown;
}

} // namespace tour
