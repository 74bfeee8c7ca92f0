/*
 * Builds a keyboard toolbar with two titled buttons and a flexible space between them. Each button
 * runs the callback that was moved into its closure.
 */
#include "shell/widgets/HVKeyboardToolbar.h"

#include "shell/widgets/HVBrandStyle.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Toolbar.h"

#include <utility>

namespace HVKeyboardToolbar {

std::shared_ptr<platform::Toolbar> make(const platform::Rect& frame, std::function<void()> cancel,
                                        const std::string& actionTitle, std::function<void()> action) {
    auto bar = std::make_shared<platform::Toolbar>(frame);
    auto cancelItem = platform::BarButtonItem::withTitle(
        "Cancel", platform::BarButtonItemStyle::Done, [cancel = std::move(cancel)](platform::BarButtonItem&) {
            // An empty std::function makes the button do nothing when tapped, instead of throwing
            // std::bad_function_call.
            if (cancel)
                cancel();
        });
    auto actionItem =
        platform::BarButtonItem::withTitle(actionTitle, platform::BarButtonItemStyle::Done,
                                           [action = std::move(action)](platform::BarButtonItem&) {
                                               if (action)
                                                   action();
                                           });
    for (const auto& item : {cancelItem, actionItem})
        item->setTintColor(HVBrandStyle::red());
    // The flexible space takes the leftover width, which pushes Cancel to the left end and the
    // action item to the right end.
    bar->setItems({cancelItem,
                   platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::FlexibleSpace),
                   actionItem});
    return bar;
}

} // namespace HVKeyboardToolbar
