// "Search answer to drawn list": the search screen receiving a catalogue answer of twenty products
// with the facets (read from the wire, decoded, its products and facets built, handed to the screen,
// the list rebuilt) and the window drawn with the new rows, at scale 2. The answer comes from a
// scripted transport on the main queue, so the time is the program's own work, not the network's.
// Each search counts once its answer is the list (the answer is decoded on a worker, then handed to
// the screen on the main thread); a search whose list stays empty ends the run with a failure.
#include "shop/HVSearchVC_iphone.h"
#include "shop/HVShopScenes.h"

#include "shell/HVNavigationController.h"
#include "shell/HVShellScenes.h"

#include "core/model/ShopRecordArchiveTypes.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/MemorySecretStore.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/FakeTransport.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace {

using platform::Json;

// Why the run failed, when it did.
std::string g_failure;

std::string answer() {
    const char* platforms[] = {"Nova 5", "Pulse X", "Switchback", "PC"};
    Json list = Json::array();
    for (int n = 0; n < 20; ++n)
        list.push_back({{"DisplayName", "Starfall Harbor Legends " + std::to_string(n + 1)},
                        {"BaseCatalogProductId", std::to_string(10200 + n)},
                        {"BaseCatalogSku", std::to_string(10200 + n) + "-1"},
                        {"AverageOverallRating", (n * 7) % 21 * 0.5},
                        {"ImageLargeBox", "/images/box/" + std::to_string(10200 + n) + ".png"},
                        {"PlatformShortNames", Json::array({platforms[n % 4]})},
                        {"Condition", n % 3 ? "New" : "Used"},
                        {"Availability", n % 5 ? "A" : "PR"},
                        {"Price", 19.99 + n}});
    Json facets = Json::array();
    for (const char* facet :
         {"Products", "Platform", "Condition", "Category", "Availability", "Price", "ESRB"}) {
        Json values = Json::array();
        for (int v = 0; v < 6; ++v)
            values.push_back({{"Name", std::string(facet) + " " + std::to_string(v)},
                              {"Id", std::string(facet) + "-" + std::to_string(v)},
                              {"Count", 10 + v}});
        facets.push_back({{"Name", facet}, {"FilterValues", values}});
    }
    return Json{
        {"SearchResult",
         {{"EntityList", list},
          {"Pagination", {{"offset", 0}, {"PageNumber", 1}, {"ResultsPerPage", 20}, {"TotalResults", 240}}}}},
        {"Navigation", {{"Filters", facets}}}}
        .dump();
}

struct SearchScreen {
    SearchScreen() : folder(makeFolder()) {
        // Everything the screen keeps goes to this run's own folder, never the customer's.
        platform::AppPaths::setDataFolder(folder);
        platform::UserDefaults::setStandardPath(folder / platform::UserDefaults::kFileName);
        platform::SecretStore::setShared(std::make_shared<platform::MemorySecretStore>());
        registerShopRecordArchiveTypes();
        transport = std::make_shared<platform::FakeTransport>();
        transport->on("GET", "catalog/search", platform::FakeTransport::Reply::json(answer()).onMainQueue());
        ServiceFacade::Options options;
        options.services.transport = transport;
        options.bundle = std::make_shared<platform::Bundle>(
            std::filesystem::path(HV_SOURCE_DIR) / "resources", std::nullopt);
        facade = ServiceFacade::resetSharedInstanceForTesting(options);
        facade->setProtocolDefinition("HVRestProtocol", "production");
        registerShellScenes();
        registerShopScenes();
        window = std::make_shared<platform::Window>();
        window->makeKeyAndVisible();
        navigation = HVNavigationController::create(std::make_shared<platform::ViewController>());
        platform::ViewController::setRootViewController(*window, navigation);
        platform::RunLoop::main().advance(1);
        screen = std::dynamic_pointer_cast<HVSearchVC_iphone>(platform::SceneRegistry::shared().instantiate(
            HVSearchVC_iphone::kStoryboard, HVSearchVC_iphone::kIdentifier));
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().advance(1);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    }
    ~SearchScreen() {
        cairo_surface_destroy(surface);
        platform::ViewController::setRootViewController(*window, nullptr);
        ServiceFacade::clearSharedInstanceForTesting();
        platform::AppPaths::setDataFolder(std::nullopt);
        std::filesystem::remove_all(folder);
    }
    static std::filesystem::path makeFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantorra-search-bench.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("search_bench: cannot make a folder in " +
                                     std::filesystem::temp_directory_path().string());
        return pattern;
    }
    // One search whose answer replaces the list, then the frame. False when no answer became the
    // list, or it listed nothing.
    bool searchAndDraw() {
        screen->sortBestSellers();
        // The sort is under way until its answer is listed (or it failed).
        const bool listed = platform::RunLoop::main().runUntil([&] { return !screen->sortAction(); }, 5.0);
        window->layoutIfNeeded();
        platform::ViewRenderer::renderWindow(*window, surface, 2.0);
        return listed && !screen->productCellArray().empty();
    }

    std::filesystem::path folder;
    std::shared_ptr<platform::FakeTransport> transport;
    std::shared_ptr<ServiceFacade> facade;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<HVNavigationController> navigation;
    std::shared_ptr<HVSearchVC_iphone> screen;
    cairo_surface_t* surface = nullptr;
};

void BM_SearchAnswerToDrawnList(benchmark::State& state) {
    SearchScreen search;
    const auto fail = [&] {
        g_failure = "a search's answer did not become the drawn list (" +
                    std::to_string(search.screen->productCellArray().size()) + " rows listed)";
        state.SkipWithError(g_failure.c_str());
    };
    if (!search.searchAndDraw()) {
        fail();
        return;
    }
    for (auto _ : state) {
        if (!search.searchAndDraw()) {
            fail();
            break;
        }
    }
    state.counters["rows"] = static_cast<double>(search.screen->productCellArray().size());
}
BENCHMARK(BM_SearchAnswerToDrawnList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_failure.empty()) {
        std::cerr << "search_bench: " << g_failure << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
