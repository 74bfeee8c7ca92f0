#pragma once
// The three-button sort bar under the search screen's facet panel: Price (a tap flips between
// ascending and descending), Best Sellers, and Release Date (flips between descending and ascending).
// A tap restyles the bar and tells the delegate which sort was chosen; the activation operations give
// the bar the look of a sort the search started with and tell nobody. Each direction is remembered
// while another sort is active, for as long as the bar lives. Main thread only.
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
} // namespace platform
struct HVSortButtons;

class HVSortViewDelegate {
public:
    virtual ~HVSortViewDelegate() = default;
    virtual void sortPriceAscending() = 0;
    virtual void sortPriceDescending() = 0;
    virtual void sortBestSellers() = 0;
    virtual void sortReleaseDateAscending() = 0;
    virtual void sortReleaseDateDescending() = 0;
};

class HVSortView : public platform::View {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kPriceUpImage = "price_sort_background_up";
    static constexpr const char* kPriceDownImage = "price_sort_background_down";
    static constexpr const char* kReleaseDateUpImage = "release_date_sort_background_up";
    static constexpr const char* kReleaseDateDownImage = "release_date_sort_background_down";
    static constexpr double kDefaultHeight = 40;

    // The bar as the search screen's scene lays it out, its buttons wired to the handlers; the
    // screen makes itself the delegate and then calls setUpSortView.
    static std::shared_ptr<HVSortView> create(const platform::Rect& frame);
    // Made in code: the labels set up and every flag off, so its first Release Date tap sorts
    // ascending.
    static std::shared_ptr<HVSortView> init(const platform::Rect& frame = {0, 0, 320, kDefaultHeight});
    HVSortView(Private, const platform::Rect& frame);
    ~HVSortView() override;
    std::string className() const override { return "HVSortView"; }

    // The initial look: no sort active, the first Price tap ascending, the first Release Date tap
    // descending.
    void setUpSortView();

    // Taps.
    void onSortPriceAction();
    void onSortBestSellersAction();
    void onSortReleaseDate();
    // Presses, and presses that end without a tap.
    void onPriceHighlighted();
    void onBestSellersHighlighted();
    void onReleaseDateHighlighted();
    void onPriceHighlightedCanceled();
    void onBestSellersHighlightedCanceled();
    void onReleaseDateHighlightedCanceled();

    // The look of a sort, without telling the delegate.
    void activateBestSellers();
    void activatePriceAscending();
    void activatePriceDescending();
    void activateReleaseDateAscending();
    void activateReleaseDateDescending();
    // The directions the next Price and Release Date taps flip from, as they were at an earlier
    // moment (a sort that failed is then asked for again by the same tap); the look stays.
    void restoreSortDirections(bool priceSortAscending, bool releaseDateSortAscending) {
        m_priceSortAscending = priceSortAscending;
        m_releaseDateSortAscending = releaseDateSortAscending;
    }

    std::shared_ptr<HVSortViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVSortViewDelegate> delegate) { m_delegate = std::move(delegate); }
    bool priceSortSelected() const { return m_priceSortSelected; }
    bool bestSellersSortSelected() const { return m_bestSellersSortSelected; }
    bool releaseDateSortSelected() const { return m_releaseDateSortSelected; }
    bool priceSortAscending() const { return m_priceSortAscending; }
    bool releaseDateSortAscending() const { return m_releaseDateSortAscending; }

    // The scene's outlets.
    const std::shared_ptr<platform::View>& sortContainerView() const;
    const std::shared_ptr<platform::Button>& sortPriceButton() const;
    const std::shared_ptr<platform::Label>& sortPriceLabel() const;
    const std::shared_ptr<platform::Button>& sortBestSellersButton() const;
    const std::shared_ptr<platform::Label>& sortBestSellersLabel() const;
    const std::shared_ptr<platform::Button>& sortReleaseDateButton() const;
    const std::shared_ptr<platform::Label>& sortReleaseDateLabel() const;

    void layoutSubviews() override;

private:
    enum class Sort { Price, BestSellers, ReleaseDate };
    void wire();
    // The part every tap and activation shares: the other two cleared, this one's label white.
    void makeActive(Sort sort);
    void showPriceDirection(bool ascending);
    void showReleaseDateDirection(bool ascending);
    void showBestSellersChosen();

    std::unique_ptr<HVSortButtons> m_buttons;
    std::weak_ptr<HVSortViewDelegate> m_delegate;
    bool m_priceSortSelected = false;
    bool m_bestSellersSortSelected = false;
    bool m_releaseDateSortSelected = false;
    bool m_priceSortAscending = false;
    bool m_releaseDateSortAscending = false;
};
