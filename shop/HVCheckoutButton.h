#pragma once
// A check-out button that shows while a check-out waits for its hand-off: a spinner in place of its
// title, and no taps.
#include "platform/ui/Button.h"

#include <memory>

namespace platform {
class ActivityIndicatorView;
}

class HVCheckoutButton : public platform::Button {
public:
    explicit HVCheckoutButton(const platform::Rect& frame);

    void setBusy(bool busy);
    bool isBusy() const;
    const std::shared_ptr<platform::ActivityIndicatorView>& spinner() const { return m_spinner; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ActivityIndicatorView> m_spinner;
};
