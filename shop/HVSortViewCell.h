#pragma once
// The sort bar as a table row (the nib "HVSortViewCell"): the same three buttons, without a
// delegate. Its taps only restyle it: Price flips between "sort_background_up" and
// "sort_background_down"; Best Sellers and Release Date (which has no direction) show selected.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
} // namespace platform
struct HVSortButtons;

class HVSortViewCell : public platform::TableViewCell {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVSortViewCell";
    static constexpr const char* kUpImage = "sort_background_up";
    static constexpr const char* kDownImage = "sort_background_down";

    // The row as the nib makes it, its buttons wired; `init` and setUpSortView have run.
    static std::shared_ptr<HVSortViewCell> create();
    explicit HVSortViewCell(Private);
    ~HVSortViewCell() override;
    std::string className() const override { return "HVSortViewCell"; }

    // Centres the Price label, sets the two-line texts and turns every flag off.
    void setUpSortView();

    void onSortPriceAction();
    void onSortBestSellingAction();
    void onSortReleaseDate();
    void onPriceHighlighted();
    void onBestSellingHighlighted();
    void onReleaseDateHighlighted();
    void onPriceHighlightedCanceled();
    void onBestSellingHighlightedCanceled();
    void onReleaseDateHighlightedCanceled();

    bool priceSortAscending() const { return m_priceSortAscending; }
    bool priceSortSelected() const { return m_priceSortSelected; }
    bool bestSellingSortSelected() const { return m_bestSellingSortSelected; }
    bool ReleaseDateSortSelected() const { return m_ReleaseDateSortSelected; }

    const std::shared_ptr<platform::Button>& sortPriceButton() const;
    const std::shared_ptr<platform::Label>& sortPriceLabel() const;
    const std::shared_ptr<platform::Button>& sortBestSellingButton() const;
    const std::shared_ptr<platform::Label>& sortBestSellingLabel() const;
    const std::shared_ptr<platform::Button>& sortReleaseDateButton() const;
    const std::shared_ptr<platform::Label>& sortReleaseDateLabel() const;

    void layoutSubviews() override;

private:
    enum class Sort { Price, BestSelling, ReleaseDate };
    void wire();
    void makeActive(Sort sort);

    std::unique_ptr<HVSortButtons> m_buttons;
    bool m_priceSortAscending = false;
    bool m_priceSortSelected = false;
    bool m_bestSellingSortSelected = false;
    bool m_ReleaseDateSortSelected = false;
};
