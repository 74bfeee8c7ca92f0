#pragma once
// The membership card screen as a signed-in member reaches it: the Rewards tab in a key window, the
// card pushed from the home, the PIN fields driven through the window (taps and typing), and barcode
// pictures read back with the platform's decoder.
#include "rewards-home/RewardsTestSupport.h"

#include "platform/services/BarcodeDecoder.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "rewards/HVRewardsCardsVC_iphone.h"
#include "shell/HVNavigationController.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace cardtest {

// What a scanner reads from the picture in the image view (nullopt: nothing readable).
inline std::optional<std::string> decodeImage(const platform::ImagePtr& image) {
    if (!image)
        return std::nullopt;
    constexpr int kBorder = 24;
    platform::CameraFrame frame;
    frame.width = image->pixelWidth() + 2 * kBorder;
    frame.height = image->pixelHeight() + 2 * kBorder;
    frame.luminance.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height),
                           255);
    for (int y = 0; y < image->pixelHeight(); ++y)
        for (int x = 0; x < image->pixelWidth(); ++x) {
            const auto colour = image->pixelColor(x, y);
            const double grey =
                (colour.red() + colour.green() + colour.blue()) / 3 * colour.alpha() + (1 - colour.alpha());
            frame.luminance[static_cast<std::size_t>(y + kBorder) * static_cast<std::size_t>(frame.width) +
                            static_cast<std::size_t>(x + kBorder)] = static_cast<std::uint8_t>(grey * 255);
        }
    auto read = platform::BarcodeDecoder::decode(frame);
    return read ? std::optional<std::string>(read->text) : std::nullopt;
}

// Taps the centre of a view through the window, as a finger does.
inline void tapView(platform::Window& window, const platform::View& view) {
    const auto bounds = view.bounds();
    window.tap(view.convertPointToView({bounds.width() / 2, bounds.height() / 2}, nullptr));
}

class CardFixture : public rewardstest::RewardsFixture {
protected:
    static constexpr const char* kCardNumber = "LR0012345678";
    static constexpr const char* kTradeCreditNumber = "6006491250017734";

    void SetUp() override {
        RewardsFixture::SetUp();
        ASSERT_TRUE(signIn(*facade, "Pro"));
        settle();
        transport->clearRequests();
    }
    void TearDown() override {
        platform::AlertView::dismissAll();
        RewardsFixture::TearDown();
    }

    // The card screen pushed from the home, appeared.
    std::shared_ptr<HVRewardsCardsVC_iphone> openCard() {
        showRewardsTab();
        tap("onCardsAction");
        platform::RunLoop::main().advance(1);
        return cards();
    }
    std::shared_ptr<HVRewardsCardsVC_iphone> cards() const {
        return std::dynamic_pointer_cast<HVRewardsCardsVC_iphone>(rewardsTab()->topViewController());
    }
    // Starts PIN entry and lets the form slide in.
    void startPINEntry(HVRewardsCardsVC_iphone& screen) {
        screen.buttonForAction("onEnterPINAction")
            ->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        platform::RunLoop::main().advance(1);
    }
    void tapField(HVRewardsCardsVC_iphone& screen, int index) {
        tapView(*shell.window, *screen.pinField(index));
        platform::RunLoop::main().advance(1);
    }
    void type(const std::string& text) {
        shell.window->insertText(text);
        platform::RunLoop::main().advance(0.1);
    }
    void backspace() {
        shell.window->deleteBackward();
        platform::RunLoop::main().advance(0.1);
    }
    // Taps the first field and types the characters one by one.
    void typePIN(HVRewardsCardsVC_iphone& screen, const std::string& pin) {
        tapField(screen, 0);
        for (char c : pin)
            type(std::string(1, c));
    }
    void pressDone(HVRewardsCardsVC_iphone& screen) { screen.pinToolbar()->items().back()->perform(); }
    // HIDE TRADE CREDIT from the end of the page, where its button is, and "OK" to the question.
    void hideTradeCreditFromThePagesEnd(HVRewardsCardsVC_iphone& screen) {
        auto& page = *screen.scrollView();
        page.setContentOffset({0, page.maximumContentOffset().y});
        platform::RunLoop::main().advance(0.5);
        screen.buttonForAction("onDeleteStoredPIN")
            ->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        platform::RunLoop::main().advance(0.5);
        ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
        platform::RunLoop::main().advance(1);
    }
    int focusedField(const HVRewardsCardsVC_iphone& screen) const {
        for (int i = 0; i < 4; ++i)
            if (screen.pinField(i)->isFirstResponder())
                return i;
        return -1;
    }
    std::string fieldTexts(const HVRewardsCardsVC_iphone& screen) const {
        std::string texts;
        for (int i = 0; i < 4; ++i)
            texts += screen.pinField(i)->text().empty() ? "_" : screen.pinField(i)->text();
        return texts;
    }
    std::size_t unlockRequests() const {
        std::size_t count = 0;
        for (const auto& request : transport->requests())
            count += request.url.find("rewards/card/unlock") != std::string::npos ? 1 : 0;
        return count;
    }
    void scriptUnlock(const std::string& cardNumber = kCardNumber, double balance = 42.5) {
        transport->on("POST", "rewards/card/unlock",
                      platform::FakeTransport::Reply::json(
                          R"({"CardNumber":")" + cardNumber + R"(","SVSNumber":")" + kTradeCreditNumber +
                          R"(","Balance":)" + std::to_string(balance) + "}"));
    }
};

} // namespace cardtest
