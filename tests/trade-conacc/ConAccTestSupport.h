#pragma once
// The consoles and accessories search over the scripted transport, opened as the hub opens it: pushed
// over a stand-in hub with the roll-ups (consoles) or platforms (accessories) handed in.
#include "trade-search/TradeSearchTestSupport.h"

#include "trade/HVTradeCenterConAccSearchVC_iphone.h"

namespace conacctest {

using namespace tradesearchtest;
using Kind = HVTradeCenterConAccSearchVC_iphone::Row::Kind;

// A page of `count` hits from `first` answering the total.
inline FakeTransport::Reply page(int first, int count, int total) {
    return FakeTransport::Reply::json(answer(first, count, total));
}

class ConAccFixture : public TradeSearchFixture {
public:
    void SetUp() override {
        TradeSearchFixture::SetUp();
        // These answers match the names `open` hands in, so a refetch at either level shows the
        // same rows.
        transport->on("GET", "trade/platformrollups",
                      FakeTransport::Reply::json(R"(["Nova","Pulse","Switchback","PC"])"));
        transport->on(
            "GET", "trade/platforms",
            FakeTransport::Reply::json(R"(["Nova 5","Nova 4","Pulse X","Pulse One","Switchback","PC"])"));
    }
    void TearDown() override {
        conacc.reset();
        TradeSearchFixture::TearDown();
    }

    std::shared_ptr<HVTradeCenterConAccSearchVC_iphone> open(bool consoles) {
        // Each call replaces the window's root with a new stack, so repeated opens in one test
        // start again from the hub.
        navigation = HVNavigationController::create(
            std::make_shared<shelltest::StandIn>("HVTradeCenterMainVC_iphone"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        advance(1);
        conacc = std::dynamic_pointer_cast<HVTradeCenterConAccSearchVC_iphone>(
            platform::Storyboard::named(HVTradeCenterConAccSearchVC_iphone::kStoryboard)
                .instantiateViewControllerWithIdentifier(HVTradeCenterConAccSearchVC_iphone::kIdentifier));
        // This is an EXPECT because the helper returns a value; on failure callers get nullptr.
        EXPECT_TRUE(conacc) << "the scene is the real consoles and accessories search";
        if (!conacc)
            return nullptr;
        navigation->pushViewController(conacc, false);
        advance(1);
        if (consoles)
            conacc->consolesSelected(Json::array({"Nova", "Pulse", "Switchback", "PC"}));
        else
            conacc->accessoriesSelected(
                Json::array({"Nova 5", "Nova 4", "Pulse X", "Pulse One", "Switchback", "PC"}));
        conacc->view()->layoutIfNeeded();
        settleAll();
        return conacc;
    }

    void tapRow(int row) {
        conacc->tableViewDidSelectRowAtIndexPath(*conacc->searchTable(), {0, row});
        settleAll();
    }
    void raiseKeyboard() {
        conacc->searchTextField()->becomeFirstResponder();
        settleAll();
    }
    void typeInto(const std::string& text) {
        for (char c : text)
            shell->window->insertText(std::string(1, c));
        settleAll();
    }
    void backspace() {
        shell->window->deleteBackward();
        settleAll();
    }
    void showLastRow() {
        auto table = conacc->searchTable();
        const int rows = table->numberOfRowsInSection(0);
        // An empty table is not scrolled, but layout still runs so the visible rows get built.
        if (rows > 0)
            table->scrollToRowAtIndexPath({0, rows - 1}, platform::TableViewScrollPosition::Bottom, false);
        shell->window->layoutIfNeeded();
        settleAll();
    }

    std::vector<Kind> kinds() const {
        std::vector<Kind> list;
        for (const auto& row : conacc->searchCellsArray())
            list.push_back(row.kind);
        return list;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const auto& row : conacc->searchCellsArray())
            list.push_back(row.name);
        return list;
    }
    std::size_t products() const {
        std::size_t count = 0;
        // Only Product rows are counted; names, suggestions and the More row are not.
        for (const auto& row : conacc->searchCellsArray())
            count += row.kind == Kind::Product;
        return count;
    }
    bool moreRow() const {
        // Returns false on an empty list; otherwise true only when the last row is a More row.
        return !conacc->searchCellsArray().empty() && conacc->searchCellsArray().back().kind == Kind::More;
    }

    std::shared_ptr<HVTradeCenterConAccSearchVC_iphone> conacc;
};

} // namespace conacctest
