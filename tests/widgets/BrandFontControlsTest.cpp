/*
 * Exercises eight brand-font controls, four labels and four text fields, through one table of
 * type-erased factories built by a template, so that each test body runs unchanged for every
 * class. The tests check that a nib-loaded control keeps size 17 in its class's face, that
 * phrase-based creation sizes the frame up to a maximum width, that non-string values clear the
 * text, and that a missing face falls back to the system font with only labels logging it. fontOf
 * and textOf reach the shared accessors by trying Label first and otherwise treating the view as a
 * TextField. The last two tests use SolidoBoldTextField alone to check when the delete delegate is
 * called and whether it is kept alive.
 */
#include "WidgetTestSupport.h"

#include "shell/widgets/HVControlNibs.h"
#include "shell/widgets/SolidoBoldLabel.h"
#include "shell/widgets/SolidoBoldTextField.h"
#include "shell/widgets/SolidoBookLabel.h"
#include "shell/widgets/SolidoBookTextField.h"
#include "shell/widgets/SolidoCondensedBoldLabel.h"
#include "shell/widgets/SolidoCondensedBoldTextField.h"
#include "shell/widgets/SolidoCondensedBookLabel.h"
#include "shell/widgets/SolidoCondensedBookTextField.h"

#include "platform/foundation/Log.h"
#include "platform/ui/TextLayout.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>

using namespace platform;

namespace {

// One of the eight classes, driven through what they share.
struct BrandControl {
    std::string className;
    std::string fontName;
    // Wraps T::initWithPoint with an origin, an optional phrase, a point size and a maximum width.
    std::function<std::shared_ptr<View>(Point, std::optional<std::string>, double, double)> withPhrase;
    std::function<std::shared_ptr<View>(Rect, double)> withPointSize;
    // Casts to the concrete class, so calling it on a view of another type throws std::bad_cast.
    std::function<void(View&, const Json&)> setValue;
};

// A temporary T is default-constructed only to read its class name, so every listed class must be
// default-constructible.
template <typename T> BrandControl brandControl() {
    return {T().className(), T::kFontName,
            [](Point point, std::optional<std::string> phrase, double size, double maxWidth) {
                return std::shared_ptr<View>(T::initWithPoint(point, phrase, size, maxWidth));
            },
            [](Rect frame, double size) { return std::shared_ptr<View>(std::make_shared<T>(frame, size)); },
            [](View& view, const Json& value) { dynamic_cast<T&>(view).setText(value); }};
}

std::vector<BrandControl> allBrandControls() {
    return {brandControl<SolidoBookLabel>(),
            brandControl<SolidoBoldLabel>(),
            brandControl<SolidoCondensedBookLabel>(),
            brandControl<SolidoCondensedBoldLabel>(),
            brandControl<SolidoBookTextField>(),
            brandControl<SolidoBoldTextField>(),
            brandControl<SolidoCondensedBookTextField>(),
            brandControl<SolidoCondensedBoldTextField>()};
}

// Anything that is not a Label is cast to TextField by reference, which throws std::bad_cast for
// any other view.
Font fontOf(View& view) {
    if (auto* label = dynamic_cast<Label*>(&view))
        return label->font();
    return dynamic_cast<TextField&>(view).font();
}

std::string textOf(View& view) {
    if (auto* label = dynamic_cast<Label*>(&view))
        return label->text();
    return dynamic_cast<TextField&>(view).text();
}

// The function-local static lets the captureless sink lambda reach the buffer; it outlives each
// test, so callers clear it before use.
std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

class BrandFontControlsTest : public widgettest::WidgetTest {};

TEST_F(BrandFontControlsTest, ANibBuiltControlKeepsTheNibsSizeInTheBrandFace) {
    // Nibs must be registered before loadNib can find them by class name.
    registerControlNibs();
    for (const auto& control : allBrandControls()) {
        SCOPED_TRACE(control.className);
        auto view = SceneRegistry::shared().loadNib(control.className);
        ASSERT_TRUE(view);
        EXPECT_EQ(control.className, view->className());
        const Font font = fontOf(*view);
        EXPECT_EQ(control.fontName, font.fontName());
        // The size comes from the nib, not from the class, and is expected to survive the face
        // change.
        EXPECT_EQ(17, font.pointSize());
        ASSERT_TRUE(FontTable::shared().faceForName(control.fontName));
        // Comparing against the table's face shows that the font actually resolved, not just that
        // it carries the right name.
        EXPECT_EQ(*FontTable::shared().faceForName(control.fontName), font.face());
    }
}

TEST_F(BrandFontControlsTest, APhraseSizesTheControlUpToTheMaximumWidth) {
    const std::string phrase = "Lumora Rewards Pro member pricing";
    for (const auto& control : allBrandControls()) {
        SCOPED_TRACE(control.className);
        const double natural = TextLayout::lineWidth(phrase, Font::fontWithName(control.fontName, 15));
        // The phrase must be wider than 60 at 15 points, otherwise the capped case below would not
        // actually cap anything.
        ASSERT_GT(natural, 60);

        auto capped = control.withPhrase(Point(12, 30), phrase, 15, 60);
        EXPECT_EQ(Point(12, 30), capped->frame().origin);
        EXPECT_EQ(60, capped->frame().width());
        // Allows one point of rounding below the font's line height.
        EXPECT_GE(capped->frame().height(), Font::fontWithName(control.fontName, 15).lineHeight() - 1);
        EXPECT_EQ(phrase, textOf(*capped));
        EXPECT_EQ(15, fontOf(*capped).pointSize());
        EXPECT_EQ(control.fontName, fontOf(*capped).fontName());

        auto roomy = control.withPhrase(Point(0, 0), phrase, 15, 1000);
        // With room to spare, the width rounds the natural width up by less than one point.
        EXPECT_GE(roomy->frame().width(), natural);
        EXPECT_LT(roomy->frame().width(), natural + 1);

        // No phrase gives a zero-sized frame and empty text, even though the maximum width is 200.
        auto none = control.withPhrase(Point(5, 5), std::nullopt, 15, 200);
        EXPECT_EQ(Size(0, 0), none->frame().size);
        EXPECT_EQ("", textOf(*none));

        // The frame constructor takes its point size from the argument rather than from a phrase.
        auto sized = control.withPointSize(Rect(0, 0, 100, 20), 11);
        EXPECT_EQ(11, fontOf(*sized).pointSize());
        EXPECT_EQ(control.fontName, fontOf(*sized).fontName());
    }
}

TEST_F(BrandFontControlsTest, AValueThatIsNotTextShowsTheEmptyText) {
    const std::vector<std::pair<const char*, Json>> values = {{"number", Json(42)},
                                                              {"decimal", Json(4.5)},
                                                              {"null", Json(nullptr)},
                                                              {"boolean", Json(true)},
                                                              {"object", Json::object({{"Label", "x"}})}};
    for (const auto& control : allBrandControls()) {
        for (const auto& [name, value] : values) {
            SCOPED_TRACE(control.className + " / " + name);
            auto view = control.withPointSize(Rect(0, 0, 100, 20), 12);
            // Setting a string first shows that the later value clears existing text, rather than
            // leaving an empty initial text in place; for example, Json(42) must replace "shown
            // before" with "".
            control.setValue(*view, Json("shown before"));
            EXPECT_EQ("shown before", textOf(*view));
            control.setValue(*view, value);
            EXPECT_EQ("", textOf(*view));
        }
    }
}

TEST_F(BrandFontControlsTest, AMissingFaceFallsBackToTheSystemFontAndOnlyLabelsSaySo) {
    ASSERT_TRUE(
        FontTable::shared().loadFromJsonText(R"({"fonts": {"Helvetica": {"family": "Liberation Sans"}}})"));
    // Debug level lets lower-level messages reach the sink.
    log::setMinimumLevel(log::Level::Debug);
    log::setSink([](log::Level, std::string_view line) { loggedLines().emplace_back(line); });
    for (const auto& control : allBrandControls()) {
        SCOPED_TRACE(control.className);
        loggedLines().clear();
        auto view = control.withPointSize(Rect(0, 0, 100, 20), 13);
        EXPECT_EQ(Font::systemFontOfSize(13), fontOf(*view));
        const bool isLabel = dynamic_cast<Label*>(view.get()) != nullptr;
        if (isLabel) {
            ASSERT_EQ(1u, loggedLines().size());
            // For SolidoBookLabel the expected line is "-[SolidoBookLabel assignFontPointSize:]: "
            // followed by its font name and " font label not loaded".
            EXPECT_EQ("-[" + control.className + " assignFontPointSize:]: " + control.fontName +
                          " font label not loaded",
                      loggedLines().front());
        } else {
            EXPECT_TRUE(loggedLines().empty());
        }
    }
    // Restores the default sink and the Error level for later tests.
    log::setSink(nullptr);
    log::setMinimumLevel(log::Level::Error);
}

// Records the field's text at each callback, so the recorded value shows whether the deletion
// happened before the delegate was called; the field must outlive the recorder.
class DeleteRecorder : public SolidoBoldTextFieldDelegate {
public:
    explicit DeleteRecorder(const SolidoBoldTextField& field) : m_field(field) {}
    void textFieldDidDelete() override { textsSeen.push_back(m_field.text()); }
    std::vector<std::string> textsSeen;

private:
    const SolidoBoldTextField& m_field;
};

TEST_F(BrandFontControlsTest, EachBackspaceReachesTheDelegateOnceAfterTheDeletion) {
    struct Case {
        const char* name;
        std::string text;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"with text", "12", "1"},
        {"one character", "7", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The field is shown in the window so that becomeFirstResponder can succeed.
        auto field = show(std::make_shared<SolidoBoldTextField>(Rect(10, 10, 60, 40), 20));
        auto recorder = std::make_shared<DeleteRecorder>(*field);
        field->setCustomDelegate(recorder);
        field->setText(c.text);
        ASSERT_TRUE(field->becomeFirstResponder());
        window->deleteBackward();
        EXPECT_EQ(c.after, field->text());
        // Exactly one callback is expected, carrying the post-deletion text, even for an already
        // empty field.
        EXPECT_EQ(std::vector<std::string>{c.after}, recorder->textsSeen);
        field->resignFirstResponder();
        field->removeFromSuperview();
    }
}

TEST_F(BrandFontControlsTest, AGoneDelegateIsNotCalled) {
    auto field = show(std::make_shared<SolidoBoldTextField>(Rect(10, 10, 60, 40), 20));
    {
        // Once this scope ends the recorder's only shared owner is gone, and the test expects the
        // field to drop its delegate instead of keeping it alive.
        auto recorder = std::make_shared<DeleteRecorder>(*field);
        field->setCustomDelegate(recorder);
    }
    ASSERT_TRUE(field->becomeFirstResponder());
    window->deleteBackward();
    EXPECT_FALSE(field->customDelegate());
}

} // namespace
