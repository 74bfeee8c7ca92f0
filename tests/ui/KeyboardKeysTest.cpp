/*
 * Checks the on-screen keyboard's keys for a text field: their labels and order, where their caps
 * sit, how their labels are drawn, the return key's title for each ReturnKeyType, and that tapping
 * a key edits the field as typing does. Each test first calls focus(), which sets the keyboard and
 * return-key types, makes the field first responder and advances the clock 0.3 seconds. screen()
 * then renders the whole window at kScale into a cairo image, and inkIn scans one cap of that
 * image for its label's pixels. ReturnRecorder is the field's delegate; it logs every replacement
 * text and counts return presses so tests can compare them with expected lists. The letter
 * keyboard's render is also written out as a PNG preview.
 */
#include "UiTestSupport.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

// Device pixels per point. Point coordinates are multiplied by it to index the image, and pixel
// indices are divided by it to get back to points.
constexpr double kScale = 2;

class ReturnRecorder : public TextFieldDelegate {
public:
    // Logs each replacement the keyboard asks for, including "" for a delete, and allows every one
    // by returning true.
    bool textFieldShouldChangeCharactersInRange(TextField&, CharacterRange,
                                                const std::string& text) override {
        replacements.push_back(text);
        return true;
    }
    // Counts each return press. The tapping test expects the text, the focus and the keyboard to
    // stay as they were afterwards.
    bool textFieldShouldReturn(TextField&) override {
        ++returns;
        return false;
    }
    std::vector<std::string> replacements;
    int returns = 0;
};

// Uses HV_BINARY_DIR when it is set and non-empty, else the current directory, with ui-previews
// appended; the folder is created if it is absent.
std::filesystem::path previewFolder() {
    const char* binary = std::getenv("HV_BINARY_DIR");
    auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "ui-previews";
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> labelsOf(const std::vector<KeyboardKey>& keys) {
    std::vector<std::string> labels;
    for (const auto& key : keys)
        labels.push_back(key.label);
    return labels;
}

// How far two colours are apart in their most different channel.
double distance(const Color& a, const Color& b) {
    // Example: (1, 1, 1) against (0.8, 0.9, 1) gives 0.2, so inkIn would treat that pixel as face,
    // since its ink threshold is 0.35.
    return std::max(
        {std::fabs(a.red() - b.red()), std::fabs(a.green() - b.green()), std::fabs(a.blue() - b.blue())});
}

// The ink of a cap: the pixels (in points) of its face, away from its rounded edge, whose colour stands
// out from the face's own colour, taken just inside its top-left corner.
struct Ink {
    // The cap inset by 3 points on every side, in points.
    Rect face;
    // Counted in device pixels, not points.
    int pixels = 0;
    // Bounding box of the ink in points; left default-constructed when no pixel counts.
    Rect box;
};

// Samples the face colour at the face's top-left pixel, then visits every device pixel of the face
// and counts those 0.35 or more away from it. Example: a face starting at x = 13 points begins at
// pixel 26, and an ink pixel at x = 40 sets minX to 20 and maxX to 20.5 points.
Ink inkIn(const Image& screen, const Rect& cap) {
    Ink ink;
    ink.face = cap.insetBy(3, 3);
    const Color faceColor =
        screen.pixelColor(static_cast<int>(ink.face.x() * kScale), static_cast<int>(ink.face.y() * kScale));
    // Sentinels chosen so the first ink pixel sets all four bounds.
    double minX = 1e9, minY = 1e9, maxX = -1, maxY = -1;
    for (int y = static_cast<int>(ink.face.minY() * kScale); y < static_cast<int>(ink.face.maxY() * kScale);
         ++y) {
        for (int x = static_cast<int>(ink.face.minX() * kScale);
             x < static_cast<int>(ink.face.maxX() * kScale); ++x) {
            if (distance(screen.pixelColor(x, y), faceColor) < 0.35)
                continue;
            ++ink.pixels;
            minX = std::min(minX, x / kScale);
            minY = std::min(minY, y / kScale);
            maxX = std::max(maxX, (x + 1) / kScale);
            maxY = std::max(maxY, (y + 1) / kScale);
        }
    }
    // The box is built only when ink was found, so a blank cap keeps an empty box.
    if (ink.pixels)
        ink.box = Rect(minX, minY, maxX - minX, maxY - minY);
    return ink;
}

class KeyboardKeysTest : public uitest::UiTest {
protected:
    // The white content view fills the 320 by 568 window below its top 20 points, matching the
    // size screen() renders. The field uses the recorder as its delegate.
    void SetUp() override {
        UiTest::SetUp();
        content = std::make_shared<View>(Rect(0, 20, 320, 548));
        content->setBackgroundColor(Color::whiteColor());
        window->addSubview(content);
        field = std::make_shared<TextField>(Rect(10, 100, 300, 30));
        field->setBorderStyle(TextBorderStyle::RoundedRect);
        field->setDelegate(recorder);
        content->addSubview(field);
    }

    // Both types are set before the field takes focus. The 0.3-second advance lets the keyboard
    // appear before the test reads its keys or renders.
    void focus(KeyboardType type, ReturnKeyType returnKey) {
        field->setKeyboardType(type);
        field->setReturnKeyType(returnKey);
        ASSERT_TRUE(field->becomeFirstResponder());
        advance(0.3);
    }

    // Returns the first key of the shared keyboard whose label matches, or nullopt. Labels follow
    // the current layout, so "H" exists only after shift and "7" only after "123".
    std::optional<KeyboardKey> key(const std::string& label) const {
        for (const auto& key : Keyboard::shared().keys()) {
            if (key.label == label)
                return key;
        }
        return std::nullopt;
    }

    // The surface is 640 by 1136 pixels: the 320 by 568 window at kScale 2.
    ImagePtr screen() const {
        cairo_surface_t* surface = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, static_cast<int>(320 * kScale), static_cast<int>(568 * kScale));
        ViewRenderer::renderWindow(*window, surface, kScale);
        return Image::fromSurface(surface, kScale);
    }

    std::shared_ptr<View> content;
    std::shared_ptr<TextField> field;
    std::shared_ptr<ReturnRecorder> recorder = std::make_shared<ReturnRecorder>();
};

// The expected list has 31 keys: rows of 10, 9 and 9, including shift and delete, then 123, space
// and return. The return key reads "Search" because focus asked for ReturnKeyType::Search.
TEST_F(KeyboardKeysTest, TheLetterKeysShowTheirLabelsCentredOnWholeCaps) {
    focus(KeyboardType::Default, ReturnKeyType::Search);
    const auto keys = Keyboard::shared().keys();
    EXPECT_EQ((std::vector<std::string>{"q", "w", "e", "r", "t", "y",      "u",   "i",     "o",     "p", "a",
                                        "s", "d", "f", "g", "h", "j",      "k",   "l",     "shift", "z", "x",
                                        "c", "v", "b", "n", "m", "delete", "123", "space", "Search"}),
              labelsOf(keys));

    const auto image = screen();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->writePng(previewFolder() / "keyboard-letters.png"));
    const Rect panel = Keyboard::shared().frame();
    for (const auto& key : keys) {
        SCOPED_TRACE(key.label);
        // The second point checked is one point in from the cap's far corner, so a cap that ends
        // exactly on the panel's edge still passes.
        EXPECT_TRUE(panel.contains(key.cap.origin) &&
                    panel.contains({key.cap.maxX() - 1, key.cap.maxY() - 1}));
        const Ink ink = inkIn(*image, key.cap);
        // A label must light more than 8 device pixels. ASSERT stops the loop here because an
        // empty box would make the checks below meaningless.
        ASSERT_GT(ink.pixels, 8) << "a blank cap";
        // Whole (clear of the cap's rounded edge) and centred across.
        EXPECT_GT(ink.box.minX(), ink.face.minX());
        EXPECT_LT(ink.box.maxX(), ink.face.maxX());
        EXPECT_GT(ink.box.minY(), ink.face.minY());
        EXPECT_LT(ink.box.maxY(), ink.face.maxY());
        // Across, the label must be centred within 2.5 points of the cap's middle; down, a looser
        // 6 points is allowed.
        EXPECT_NEAR(key.cap.midX(), ink.box.midX(), 2.5);
        EXPECT_NEAR(key.cap.midY(), ink.box.midY(), 6);
    }
    // No two caps overlap.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Starting j at i + 1 compares each pair of caps once and never a cap with itself.
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_FALSE(keys[i].cap.intersects(keys[j].cap)) << keys[i].label << " " << keys[j].label;
    }
}

// Each case focuses with one return type and checks that the last key is the Return kind with that
// title and is drawn. It then resigns and advances, so the next case starts with the keyboard
// hidden.
TEST_F(KeyboardKeysTest, TheReturnKeySaysWhatTheFieldsReturnDoes) {
    const std::vector<std::pair<ReturnKeyType, std::string>> cases = {
        {ReturnKeyType::Default, "return"}, {ReturnKeyType::Search, "Search"}, {ReturnKeyType::Go, "Go"},
        {ReturnKeyType::Done, "Done"},      {ReturnKeyType::Next, "Next"},
    };
    for (const auto& [type, title] : cases) {
        SCOPED_TRACE(title);
        focus(KeyboardType::Default, type);
        const auto keys = Keyboard::shared().keys();
        ASSERT_FALSE(keys.empty());
        EXPECT_EQ(KeyboardKey::Kind::Return, keys.back().kind);
        EXPECT_EQ(title, keys.back().label);
        const Ink ink = inkIn(*screen(), keys.back().cap);
        EXPECT_GT(ink.pixels, 8) << "a blank return key";
        ASSERT_TRUE(field->resignFirstResponder());
        advance(0.3);
    }
}

// Recognizers on the content view and on the window count any tap that gets past a key. edits
// counts the field's EditingChanged events.
TEST_F(KeyboardKeysTest, TappedKeysTypeIntoTheFieldAsTypedKeysDo) {
    // Nothing under the keyboard, nor the window itself, may take a tap on a key.
    int tapsBelow = 0;
    auto below = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++tapsBelow; });
    content->addGestureRecognizer(below);
    auto onWindow = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++tapsBelow; });
    window->addGestureRecognizer(onWindow);
    int edits = 0;
    field->addTarget(
        this, [&](Control&) { ++edits; }, ControlEvents::EditingChanged);

    // key is the label to tap, text is the field's expected text after the tap, and returns is the
    // expected running total of return presses.
    struct Step {
        std::string key;
        std::string text;
        int returns = 0;
    };
    // replacements is the delegate's whole expected log for the case. Keys that only switch
    // layouts, and return, add nothing to it.
    struct Case {
        const char* name;
        KeyboardType type;
        std::vector<Step> steps;
        std::vector<std::string> replacements;
    };
    // Letters trace: shift turns "h" into "H"; space and delete add " " and ""; "123" and "ABC"
    // switch layouts without typing; return leaves "Hi7" and counts 1. This gives 5 replacements
    // from 9 steps. On the number pad, delete removes the "2" of "42".
    const std::vector<Case> cases = {
        {"letters",
         KeyboardType::Default,
         {{"shift", ""},
          {"H", "H"},
          {"i", "Hi"},
          {"space", "Hi "},
          {"delete", "Hi"},
          {"123", "Hi"},
          {"7", "Hi7"},
          {"ABC", "Hi7"},
          {"return", "Hi7", 1}},
         {"H", "i", " ", "", "7"}},
        {"number pad",
         KeyboardType::NumberPad,
         {{"4", "4"}, {"2", "42"}, {"delete", "4"}, {"0", "40"}},
         {"4", "2", "", "0"}},
    };
    // Text, logs and counters are reset before each case so its totals stand alone. Focus uses the
    // Default return key, whose label is "return".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText("");
        recorder->replacements.clear();
        recorder->returns = 0;
        edits = 0;
        focus(c.type, ReturnKeyType::Default);
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.key);
            const auto pressed = key(step.key);
            ASSERT_TRUE(pressed);
            // Taps the centre of the key's frame, not its cap, in window coordinates.
            window->tap(pressed->frame.center());
            advance(0.5);
            EXPECT_EQ(step.text, field->text());
            EXPECT_EQ(step.returns, recorder->returns);
            EXPECT_TRUE(field->isFirstResponder());
            EXPECT_TRUE(Keyboard::shared().isVisible());
        }
        EXPECT_EQ(c.replacements, recorder->replacements);
        // One EditingChanged is expected per replacement, so layout and return taps must not fire
        // it.
        EXPECT_EQ(static_cast<int>(c.replacements.size()), edits);
        // tapsBelow is never reset, so this also covers every earlier case.
        EXPECT_EQ(0, tapsBelow);
        ASSERT_TRUE(field->resignFirstResponder());
        advance(0.3);
    }
}

} // namespace
