// ui-preview: builds a sample screen (a navigation bar, eight list rows, a field and a button) with the
// view toolkit and writes it as PNG, reports how long one frame takes to draw, or shows it in a window.
//   ui-preview [--out FILE.png] [--scale N] [--window]
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <iostream>

using namespace platform;

namespace {

// The two brand colours shared by the bar, rows, segments and button.
const Color kRed = Color::fromRGB255(204, 0, 0);
const Color kOffWhite = Color::fromRGB255(247, 247, 247);

// Builds one 320×56 row at y. The row index sets the thumbnail colour and the text. The
// thumbnail's red channel is 40 + index·20, from 40 to 180 over eight rows. The price is 19 +
// index, so row 0 reads "$19.99" and row 7 reads "$26.99". Titles count from 1.
std::shared_ptr<View> makeRow(int index, double y) {
    auto row = std::make_shared<View>(Rect(0, y, 320, 56));
    row->setBackgroundColor(Color::whiteColor());
    auto thumb = std::make_shared<View>(Rect(10, 8, 40, 40));
    thumb->setBackgroundColor(Color::fromRGB255(40 + index * 20, 90, 160));
    thumb->layer().setCornerRadius(4);
    row->addSubview(thumb);
    auto title = std::make_shared<Label>(Rect(60, 8, 200, 22));
    title->setFont(Font::fontWithName("SolidoHV-Bold", 16));
    title->setText("Game title number " + std::to_string(index + 1));
    row->addSubview(title);
    auto detail = std::make_shared<Label>(Rect(60, 30, 200, 18));
    detail->setFont(Font::fontWithName("SolidoHV-Book", 13));
    detail->setTextColor(Color::grayColor());
    detail->setText("Pre-Owned \u00b7 $" + std::to_string(19 + index) + ".99");
    row->addSubview(detail);
    auto price = std::make_shared<Label>(Rect(250, 18, 60, 20));
    price->setFont(Font::fontWithName("SolidoCondensedHV-Bold", 15));
    price->setTextColor(kRed);
    price->setTextAlignment(TextAlignment::Right);
    price->setText("BUY");
    row->addSubview(price);
    // The half-point line sits at y 55.5, in the row's last half point, from x 60 to the right
    // edge (60 + 260 = 320).
    auto separator = std::make_shared<View>(Rect(60, 55.5, 260, 0.5));
    separator->setBackgroundColor(Color::withWhite(0.8));
    row->addSubview(separator);
    return row;
}

void buildScreen(Window& window) {
    window.setBackgroundColor(kOffWhite);
    window.setTitle("Preview");
    auto bar = std::make_shared<View>(Rect(0, 0, 320, 64));
    bar->setBackgroundColor(kOffWhite);
    bar->layer().setShadowOpacity(0.2);
    bar->layer().setShadowOffset({0, 1});
    bar->layer().setShadowRadius(1);
    auto title = std::make_shared<Label>(Rect(60, 20, 200, 44));
    title->setFont(Font::fontWithName("ZavediVudavudezIV-Orar", 22));
    title->setTextAlignment(TextAlignment::Center);
    title->setText("SHOP");
    bar->addSubview(title);
    window.addSubview(bar);

    auto segments = std::make_shared<SegmentedControl>(Rect(10, 72, 300, 29));
    // Each title is inserted at the current segment count, so it goes to the end. The order stays
    // NEW, PRE-OWNED, ALL.
    for (const char* name : {"NEW", "PRE-OWNED", "ALL"})
        segments->insertSegmentWithTitle(name, segments->numberOfSegments());
    segments->setSelectedSegmentIndex(0);
    segments->setTintColor(kRed);
    window.addSubview(segments);

    // Row i starts at 108 + i·56, so row 0 is at 108 and row 1 at 164.
    for (int i = 0; i < 8; ++i)
        window.addSubview(makeRow(i, 108 + i * 56));

    // The field's y, 560 − 50 = 510, matches the button's, and both are 34 tall, so they sit on
    // one line.
    auto field = std::make_shared<TextField>(Rect(10, 560 - 50, 200, 34));
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setPlaceholder("Search products");
    field->setFont(Font::fontWithName("SolidoHV-Book", 15));
    field->setClearButtonMode(TextFieldViewMode::WhileEditing);
    window.addSubview(field);
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(Rect(220, 510, 90, 34));
    button->setBackgroundColor(kRed);
    button->layer().setCornerRadius(6);
    button->setTitle("SEARCH", ControlState::Normal);
    button->titleLabel()->setFont(Font::fontWithName("SolidoHV-Bold", 14));
    // The closure holds the field through a shared_ptr. Tapping the button ends editing in it.
    button->addTarget(
        nullptr, [field](Control&) { field->resignFirstResponder(); }, ControlEvents::TouchUpInside);
    window.addSubview(button);
}

} // namespace

int main(int argc, char** argv) {
    // DesktopOptions::parse takes the options it knows, such as --scale, and leaves the rest here.
    // Only --out FILE and --window are accepted. Anything else, including --out with no file,
    // prints the usage and exits with 2.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    DesktopOptions options;
    std::vector<std::string> rest;
    if (auto error = DesktopOptions::parse(arguments, options, &rest)) {
        std::cerr << "ui-preview: " << *error << "\n";
        return 2;
    }
    std::string out = "ui-preview.png";
    bool windowed = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--out" && i + 1 < rest.size())
            out = rest[++i];
        else if (rest[i] == "--window")
            windowed = true;
        else {
            std::cerr << "usage: ui-preview [--out FILE.png] [--scale N] [--window]\n";
            return 2;
        }
    }
    // The main run loop is bound to this thread before any window is made.
    RunLoop::main().bindToCurrentThread();
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    buildScreen(*window);

    // Window mode shows the screen on the desktop and returns 0 once run returns. No file is
    // written.
    if (windowed) {
        std::string error;
        auto desktop = DesktopWindow::open(*window, options.scale, error);
        if (!desktop) {
            std::cerr << "ui-preview: " << error << "\n";
            return 1;
        }
        desktop->run();
        return 0;
    }

    // A file is drawn at 2 unless a scale is given (the window fits the screen by itself).
    const double scale = options.scale.value_or(2.0);
    // The pixel size is the 320×568-point screen times the scale: 640×1136 at 2. The cast
    // truncates, so a scale of 1.5 gives 480×852.
    const int width = static_cast<int>(320 * scale), height = static_cast<int>(568 * scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    ViewRenderer::renderWindow(*window, surface, scale); // warms the text caches
    // The average is the time for 50 renders after the warm-up, divided by 50.
    constexpr int frames = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        ViewRenderer::renderWindow(*window, surface, scale);
    const double perFrame =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
    // The PNG holds the surface as the last timed frame left it.
    auto image = Image::fromSurface(surface, scale);
    if (!image || !image->writePng(out)) {
        std::cerr << "ui-preview: cannot write " << out << "\n";
        return 1;
    }
    std::printf("wrote %s (%dx%d), %.2f ms per frame\n", out.c_str(), width, height, perFrame);
    return 0;
}
