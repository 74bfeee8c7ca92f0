// shop_bench: the shop as a customer meets it, in one process wired as the program wires itself
// (the program's setup and scenes, the libcurl transport with the sample CA, the image loader and its
// caches), against the local sample services on loopback, drawn at scale 2 into an image surface:
// - a sorted search sent over loopback until its answer is the drawn list;
// - one frame of scrolling a long search result list (every page loaded, the rows' pictures arrived);
// - the process's peak memory after opening 200 products from that list, one after another, each on
//   the product page with its box art, drawn, then closed again.
// Timings come from the real clock; the memory figures from /proc/self/status.
#include "BenchProcesses.h"

#include "app/HVFeatureScenes.h"
#include "shell/HVNavigationController.h"
#include "shell/HVProgramSetup.h"
#include "shop/HVProductDetailVC_iphone.h"
#include "shop/HVSearchProductCell.h"
#include "shop/HVSearchVC_iphone.h"

#include "core/model/Product.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ViewRenderer.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifndef HV_SAMPLE_SERVICES_EXE
#define HV_SAMPLE_SERVICES_EXE ""
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kProductsToOpen = 200;
constexpr double kScale = 2.0;
// Points the list moves in one frame of scrolling (a brisk flick at 60 frames a second).
constexpr double kScrollStep = 12;

// "VmHWM" (peak) or "VmRSS" (now) of this process, in MiB.
double memoryMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            std::istringstream values(line.substr(field.size() + 1));
            double kib = 0;
            values >> kib;
            return kib / 1024.0;
        }
    }
    return 0;
}

double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double position = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const auto above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

// Runs main-thread work in real time until `condition` holds or `seconds` pass.
bool waitFor(const std::function<bool()>& condition, double seconds = 30.0) {
    return platform::RunLoop::main().runUntil(condition, seconds);
}

// The program's wiring and the search screen on a navigation stack in a window, made once and kept
// for all the benchmarks (the list built for scrolling is the one the products are opened from).
class Shop {
public:
    static Shop& shared() {
        if (!s_shop)
            s_shop = new Shop(); // kept to the end: worker threads may still call into it
        return *s_shop;
    }
    // The sample services stopped and the folder removed, if the shop was made.
    static void stop() {
        if (!s_shop)
            return;
        s_shop->m_services.reset();
        std::error_code ignored;
        fs::remove_all(s_shop->m_folder, ignored);
    }

    bool ready() const { return m_ready; }
    const std::string& failure() const { return m_failure; }

    // The screen's own sort: a new search that replaces the list, answered and drawn.
    void sortAndDraw() {
        m_screen->sortBestSellers();
        waitFor([&] { return !m_screen->sortAction(); });
        draw();
    }

    // Every page of the search, and one pass over the list so that its pictures are in.
    bool loadWholeList() {
        auto table = m_screen->searchTableView();
        for (int page = 0; page < 40 && m_screen->moreRowListed(); ++page) {
            const auto listed = m_screen->productCellArray().size();
            table->scrollToRowAtIndexPath({0, table->numberOfRowsInSection(0) - 1},
                                          platform::TableViewScrollPosition::Bottom, false);
            m_window->layoutIfNeeded();
            if (!waitFor([&] {
                    return m_screen->productCellArray().size() > listed || !m_screen->moreRowListed();
                }))
                return false;
            m_window->layoutIfNeeded();
        }
        const double height = table->frame().height();
        for (double y = 0; y <= maxOffset(); y += height) {
            table->setContentOffset({0, y});
            m_window->layoutIfNeeded();
            waitFor([&] { return visiblePicturesArrived(); }, 5.0);
            draw();
        }
        table->setContentOffset({0, 0});
        m_window->layoutIfNeeded();
        return true;
    }

    std::size_t rows() const { return m_screen->productCellArray().size(); }

    // One frame of scrolling: the list moved, what arrived meanwhile handled, laid out and drawn.
    void scrollFrame() {
        auto table = m_screen->searchTableView();
        double y = table->contentOffset().y + kScrollStep;
        if (y > maxOffset())
            y = 0;
        table->setContentOffset({0, y});
        platform::RunLoop::main().runPending();
        draw();
    }

    // Opens the row's product as a tap does, waits for the page and its box art, draws it and goes
    // back to the list. False when the page or its picture did not come.
    bool openAndClose(int row) {
        auto table = m_screen->searchTableView();
        table->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::Middle, false);
        m_window->layoutIfNeeded();
        platform::RunLoop::main().runPending();
        table->userSelectRowAtIndexPath({0, row});
        std::shared_ptr<HVProductDetailVC_iphone> page;
        const bool opened = waitFor([&] {
            page = std::dynamic_pointer_cast<HVProductDetailVC_iphone>(m_navigation->topViewController());
            return page && page->isVisible();
        });
        // The first page asks for the location, once; the customer allows it.
        if (platform::AlertView::visibleAlert())
            platform::AlertView::pressButtonWithTitle("OK");
        bool pictured = false;
        if (opened) {
            pictured = waitFor([&] { return page->boxArtImg()->image() != nullptr; }, 10.0);
            if (!pictured)
                std::cerr << "shop_bench: " << (page->product() ? page->product()->productID() : "?")
                          << " showed no box art within 10 s\n";
            draw();
            m_navigation->popViewControllerAnimated(false);
        }
        waitFor([&] { return m_screen->isVisible() && m_navigation->topViewController() == m_screen; });
        page.reset();
        platform::RunLoop::main().runPending();
        return opened && pictured;
    }

    // The last frame drawn, as a PNG (to look at what was measured).
    void writePng(const std::string& path) const { cairo_surface_write_to_png(m_surface, path.c_str()); }

    void draw() {
        m_window->layoutIfNeeded();
        platform::ViewRenderer::renderWindow(*m_window, m_surface, kScale);
        cairo_surface_flush(m_surface);
    }

private:
    Shop() : m_folder(fs::temp_directory_path() / ("vantorra-shop-bench-" + std::to_string(getpid()))) {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "data");
        m_services =
            std::make_unique<bench::SampleServicesProcess>(HV_SAMPLE_SERVICES_EXE, m_folder / "services");
        if (!m_services->ready()) {
            m_failure = std::string("the sample services did not start (") + HV_SAMPLE_SERVICES_EXE + ")";
            return;
        }
        // As the program is started against the sample services (see tools/run).
        setenv("VANTORRA_EXTRA_CA", m_services->caFile().c_str(), 1);
        setenv("VANTORRA_SECRET_STORE", "memory", 1);
        // A mile from one of the sample stores, as tools/run places the desktop.
        platform::ServiceSettings::setOverride("DesktopLocation", "44.0145,-122.0,30");
        platform::log::setMinimumLevel(platform::log::Level::Error);
        platform::RunLoop::main().bindToCurrentThread();
        platform::AppPaths::setDataFolder(m_folder / "data");
        platform::UserDefaults::setStandardPath(m_folder / "data" / platform::UserDefaults::kFileName);
        platform::Bundle::configure(fs::path(HV_SOURCE_DIR) / "resources", m_services->overlay());
        HVProgramSetup::configure({});
        registerFeatureScenes();
        // The first of the launch's steps that the shop needs: the requests' definitions.
        ServiceFacade::sharedInstance()->setProtocolDefinition(HVProgramSetup::kRestProtocolName,
                                                               "production");

        m_window = std::make_shared<platform::Window>();
        m_window->makeKeyAndVisible();
        platform::Application::shared().addWindow(m_window.get());
        m_navigation = HVNavigationController::create(std::make_shared<platform::ViewController>());
        platform::ViewController::setRootViewController(*m_window, m_navigation);
        m_screen = std::dynamic_pointer_cast<HVSearchVC_iphone>(platform::SceneRegistry::shared().instantiate(
            HVSearchVC_iphone::kStoryboard, HVSearchVC_iphone::kIdentifier));
        m_navigation->pushViewController(m_screen, false);
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320 * static_cast<int>(kScale),
                                               568 * static_cast<int>(kScale));
        waitFor([&] { return m_screen->isVisible(); }, 5.0);

        // A term found in most titles, typed as a customer types it.
        m_screen->searchTextField()->becomeFirstResponder();
        m_window->insertText("e");
        m_window->pressReturn();
        if (!waitFor([&] { return m_screen->showingProducts() && !m_screen->productCellArray().empty(); })) {
            m_failure = "the first search brought no products";
            return;
        }
        waitFor([] { return false; }, 0.5); // the search bar's slide
        draw();
        m_ready = true;
    }

    double maxOffset() const {
        auto table = m_screen->searchTableView();
        return std::max(0.0, table->contentSize().height - table->frame().height());
    }

    bool visiblePicturesArrived() const {
        for (const auto& cell : m_screen->searchTableView()->visibleCells())
            if (auto product = std::dynamic_pointer_cast<HVSearchProductCell>(cell))
                if (!product->productImage()->image())
                    return false;
        return true;
    }

    static inline Shop* s_shop = nullptr;
    fs::path m_folder;
    std::unique_ptr<bench::SampleServicesProcess> m_services;
    std::shared_ptr<platform::Window> m_window;
    std::shared_ptr<HVNavigationController> m_navigation;
    std::shared_ptr<HVSearchVC_iphone> m_screen;
    cairo_surface_t* m_surface = nullptr;
    bool m_ready = false;
    std::string m_failure;
};

bool shopReady(benchmark::State& state) {
    if (Shop::shared().ready())
        return true;
    state.SkipWithError(Shop::shared().failure().c_str());
    return false;
}

void BM_SortedSearchOverLoopbackToDrawnList(benchmark::State& state) {
    if (!shopReady(state))
        return;
    auto& shop = Shop::shared();
    shop.sortAndDraw();
    for (auto _ : state)
        shop.sortAndDraw();
    state.counters["rows"] = static_cast<double>(shop.rows());
}
BENCHMARK(BM_SortedSearchOverLoopbackToDrawnList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollSearchResultsFrame(benchmark::State& state) {
    if (!shopReady(state))
        return;
    auto& shop = Shop::shared();
    if (!shop.loadWholeList()) {
        state.SkipWithError("the result list did not load");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        shop.scrollFrame();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rows"] = static_cast<double>(shop.rows());
    state.counters["p50_ms"] = quantile(frames, 0.5);
    state.counters["p90_ms"] = quantile(frames, 0.9);
    state.counters["max_ms"] = quantile(frames, 1.0);
    if (const char* png = std::getenv("HV_BENCH_PNG"))
        shop.writePng(std::string(png) + "-scroll.png");
}
BENCHMARK(BM_ScrollSearchResultsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_PeakMemoryAfter200ProductPages(benchmark::State& state) {
    if (!shopReady(state))
        return;
    auto& shop = Shop::shared();
    if (shop.rows() < static_cast<std::size_t>(kProductsToOpen) && !shop.loadWholeList()) {
        state.SkipWithError("the result list did not load");
        return;
    }
    const double peakBefore = memoryMiB("VmHWM");
    int pictured = 0;
    std::vector<double> opens;
    for (auto _ : state) {
        for (int row = 0; row < kProductsToOpen && row < static_cast<int>(shop.rows()); ++row) {
            const auto start = std::chrono::steady_clock::now();
            pictured += shop.openAndClose(row) ? 1 : 0;
            opens.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["pages"] = static_cast<double>(opens.size());
    state.counters["with_box_art"] = pictured;
    state.counters["open_p50_ms"] = quantile(opens, 0.5);
    state.counters["peak_before_MiB"] = peakBefore;
    state.counters["peak_MiB"] = memoryMiB("VmHWM");
    state.counters["rss_after_MiB"] = memoryMiB("VmRSS");
    if (const char* png = std::getenv("HV_BENCH_PNG"))
        shop.writePng(std::string(png) + "-product.png");
}
BENCHMARK(BM_PeakMemoryAfter200ProductPages)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Shop::stop();
    std::cout.flush();
    // Network workers may still be finishing; end as the program does, without static destructors.
    std::_Exit(0);
}
