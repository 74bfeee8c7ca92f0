#pragma once
// The header over the saved-search editor's facet rows: "Filter", or "Filter (n)" with the number of
// chosen values.
#include "platform/ui/View.h"

#include <cstddef>
#include <memory>

namespace platform {
class Label;
}

class HVWatchlistFilterHeaderView : public platform::View {
public:
    static constexpr double kHeight = 44;

    // The header as wide as the frame given (its height is the background's).
    static std::shared_ptr<HVWatchlistFilterHeaderView> initWithFrame(const platform::Rect& frame);
    std::string className() const override { return "HVWatchlistFilterHeaderView"; }

    void setChosenCount(std::size_t count);
    const std::shared_ptr<platform::View>& backgroundView() const { return m_backgroundView; }
    const std::shared_ptr<platform::Label>& filterLabel() const { return m_filterLabel; }

private:
    std::shared_ptr<platform::View> m_backgroundView;
    std::shared_ptr<platform::Label> m_filterLabel;
};
