// Drawing cost of a typical list screen at scale 2: a navigation bar over a table of 8 rows, each with
// an image, two labels and a price; and one scroll step of it (rows laid out and the frame drawn).
// A frame must stay within 4 ms.
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <memory>

using namespace platform;

namespace {

// Subviews sit at fixed frames sized for a 320-point row 64 high: a 48-point picture, two stacked
// labels and a right-aligned price at x 250.
class ProductCell : public TableViewCell {
public:
    explicit ProductCell(const std::string& id) : TableViewCell(TableViewCellStyle::Default, id) {
        image = std::make_shared<ImageView>(Rect(10, 8, 48, 48));
        name = std::make_shared<Label>(Rect(68, 8, 180, 20));
        name->setFont(Font::boldSystemFontOfSize(15));
        platformLabel = std::make_shared<Label>(Rect(68, 32, 180, 18));
        platformLabel->setFont(Font::systemFontOfSize(12));
        platformLabel->setTextColor(Color::grayColor());
        price = std::make_shared<Label>(Rect(250, 20, 60, 24));
        price->setTextAlignment(TextAlignment::Right);
        for (auto& v : std::initializer_list<std::shared_ptr<View>>{image, name, platformLabel, price})
            contentView()->addSubview(v);
    }
    std::shared_ptr<ImageView> image;
    std::shared_ptr<Label> name;
    std::shared_ptr<Label> platformLabel;
    std::shared_ptr<Label> price;
};

// The controller acts as its own table's data source.
class Products : public ViewController, public TableViewDataSource {
public:
    void loadView() override {
        table = std::make_shared<TableView>(Rect(0, 0, 320, 504));
        table->setRowHeight(64);
        table->registerCellFactory("Product",
                                   [](const std::string& id) { return std::make_shared<ProductCell>(id); });
        setView(table);
    }
    void viewDidLoad() override {
        setTitle("Pre-owned Games");
        cover = Image::imageWithColor(Color::fromRGB255(40, 90, 160), {48, 48}, 2);
        // The table gets the controller as a shared pointer derived from this, which requires the
        // controller to already be owned by a shared pointer.
        table->setDataSource(std::static_pointer_cast<Products>(shared_from_this()));
    }
    // 200 rows of 64 points make 12800 points of content, more than the 4000-point range the
    // scroll benchmark covers.
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 200; }
    // Every row shares the one cover image and differs only in text: row 7 shows "Starfall Odyssey
    // 8", "Console X" and "$17.99", and prices cycle from $10.99 to $59.99.
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& t,
                                                                  const IndexPath& ip) override {
        auto cell = std::static_pointer_cast<ProductCell>(t.dequeueReusableCellWithIdentifier("Product", ip));
        cell->image->setImage(cover);
        cell->name->setText("Starfall Odyssey " + std::to_string(ip.row + 1));
        cell->platformLabel->setText(ip.row % 2 ? "Console X" : "Handheld");
        cell->price->setText("$" + std::to_string(10 + ip.row % 50) + ".99");
        return cell;
    }
    std::shared_ptr<TableView> table;
    ImagePtr cover;
};

struct Screen {
    Screen() {
        window = std::make_shared<Window>();
        products = std::make_shared<Products>();
        nav = NavigationController::create(products);
        ViewController::setRootViewController(*window, nav);
        window->layoutIfNeeded();
        // 640 by 1136 pixels is the 320 by 568 window at scale 2.
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    }
    ~Screen() {
        // The root is cleared before the surface goes, so the screen's controllers are released
        // together with it.
        ViewController::setRootViewController(*window, nullptr);
        cairo_surface_destroy(surface);
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<Products> products;
    std::shared_ptr<NavigationController> nav;
    cairo_surface_t* surface;
};

void BM_FullScreenFrame(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        // The window is drawn unchanged each time, with no layout inside the loop, so only drawing
        // is measured.
        ViewRenderer::renderWindow(*screen.window, screen.surface, 2.0);
        cairo_surface_flush(screen.surface);
    }
    // Reports how many rows the table had laid out, which is the number drawn per frame.
    state.counters["rows"] = static_cast<double>(screen.products->table->visibleCells().size());
    if (const char* png = std::getenv("HV_BENCH_PNG"))
        cairo_surface_write_to_png(screen.surface, png);
}
BENCHMARK(BM_FullScreenFrame)->Unit(benchmark::kMillisecond);

void BM_ScrollStepFrame(benchmark::State& state) {
    Screen screen;
    double y = 0;
    for (auto _ : state) {
        // Moves 12 points per step, 12 to 4008, then goes back to 0 once the offset reaches 4000.
        y = y >= 4000 ? 0 : y + 12;
        screen.products->table->setContentOffset({0, y});
        screen.window->layoutIfNeeded();
        ViewRenderer::renderWindow(*screen.window, screen.surface, 2.0);
        cairo_surface_flush(screen.surface);
    }
}
BENCHMARK(BM_ScrollStepFrame)->Unit(benchmark::kMillisecond);

} // namespace
