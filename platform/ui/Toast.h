#pragma once
// A short message shown near the bottom of the key window for a while, then faded out.
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {

class Label;

class Toast : public View {
public:
    static constexpr double kDefaultDuration = 2.0;

    // Shows the message (replacing one on screen) and removes it after `duration` seconds.
    static std::shared_ptr<Toast> show(const std::string& message, double duration = kDefaultDuration);
    static std::shared_ptr<Toast> visibleToast();

    explicit Toast(const std::string& message);
    std::string className() const override { return "Toast"; }
    std::string message() const;
    void dismiss();
    void layoutSubviews() override;

private:
    std::shared_ptr<Label> m_label;
};

} // namespace platform
