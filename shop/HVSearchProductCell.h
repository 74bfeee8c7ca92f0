#pragma once
// One product of the search screen's result list (the nib "HVSearchProductCell"): box art, title,
// platforms, the first variant's condition, the lowest price, the rating as red, half and grey
// stars with its figure, and, for a product that can be pre-ordered, the first variant's
// availability word. Everything is set by loadProduct; reuse empties only the box art, so a word the
// next product does not set stays as it was.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ImageView;
class Label;
class LayoutConstraint;
class View;
} // namespace platform
class Product;

class HVSearchProductCell : public platform::TableViewCell {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVSearchProductCell";
    static constexpr const char* kReuseIdentifier = "SearchTableProductViewCell";
    static constexpr const char* kGreyStar = "icon_star_grey.png";
    static constexpr const char* kHalfStar = "icon_star_half.png";
    static constexpr const char* kRedStar = "icon_star_red.png";
    static constexpr double kNibHeight = 112;
    static constexpr double kTitleMaxHeight = 36.0;
    static constexpr int kStarCount = 5;
    static constexpr int kFirstStarTag = 1;

    static std::shared_ptr<HVSearchProductCell> create(const std::string& reuseIdentifier = kReuseIdentifier);
    HVSearchProductCell(Private, const std::string& reuseIdentifier);
    std::string className() const override { return "HVSearchProductCell"; }
    static void registerNib();

    void loadProduct(const std::shared_ptr<Product>& product);

    // The star value shown for a rating on the 0 to 10 scale: half steps from 0 to 5; nothing is
    // shown for a rating of 0 or below.
    static double starValue(double rating);
    // The platforms' line: "ELECT" reads "Electronics".
    static std::string platformText(const std::vector<std::string>& platforms);

    std::shared_ptr<Product> product() const { return m_product.lock(); }
    const std::shared_ptr<platform::ImageView>& productImage() const { return m_productImage; }
    const std::shared_ptr<platform::Label>& productTitleLabel() const { return m_productTitleLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& productTitleHeightConstraint() const {
        return m_productTitleHeightConstraint;
    }
    const std::shared_ptr<platform::Label>& productConsoleLabel() const { return m_productConsoleLabel; }
    const std::shared_ptr<platform::Label>& productCondtionLabel() const { return m_productCondtionLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& productCondtionLabelWidthConstraint() const {
        return m_productCondtionLabelWidthConstraint;
    }
    const std::shared_ptr<platform::Label>& productPriceLabel() const { return m_productPriceLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& productPriceLabelWidthConstraint() const {
        return m_productPriceLabelWidthConstraint;
    }
    const std::shared_ptr<platform::View>& productRatingView() const { return m_productRatingView; }
    const std::vector<std::shared_ptr<platform::ImageView>>& productRatingStarImage() const {
        return m_productRatingStarImage;
    }
    const std::shared_ptr<platform::Label>& productRatingValueLabel() const {
        return m_productRatingValueLabel;
    }
    const std::shared_ptr<platform::LayoutConstraint>& productRatingViewWidthConstraint() const {
        return m_productRatingViewWidthConstraint;
    }
    double productRatingViewWidth() const { return m_productRatingViewWidth; }
    const std::shared_ptr<platform::View>& productRatingDividerLine() const {
        return m_productRatingDividerLine;
    }
    const std::shared_ptr<platform::Label>& productOutOfStockLabel() const {
        return m_productOutOfStockLabel;
    }
    const std::shared_ptr<platform::LayoutConstraint>& productOutOfStockHorizontalSpacingConstraint() const {
        return m_productOutOfStockHorizontalSpacingConstraint;
    }
    // The names of the star images, in tag order (for tests and previews).
    std::vector<std::string> starImageNames() const;

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    void build();
    void awakeFromNib();
    void showRating(float rating);

    std::weak_ptr<Product> m_product;
    std::shared_ptr<platform::ImageView> m_productImage;
    std::shared_ptr<platform::Label> m_productTitleLabel;
    std::shared_ptr<platform::LayoutConstraint> m_productTitleHeightConstraint;
    std::shared_ptr<platform::Label> m_productConsoleLabel;
    std::shared_ptr<platform::Label> m_productCondtionLabel;
    std::shared_ptr<platform::LayoutConstraint> m_productCondtionLabelWidthConstraint;
    std::shared_ptr<platform::Label> m_productPriceLabel;
    std::shared_ptr<platform::LayoutConstraint> m_productPriceLabelWidthConstraint;
    std::shared_ptr<platform::View> m_productRatingView;
    std::vector<std::shared_ptr<platform::ImageView>> m_productRatingStarImage;
    std::vector<std::string> m_starImageNames;
    std::shared_ptr<platform::Label> m_productRatingValueLabel;
    std::shared_ptr<platform::LayoutConstraint> m_productRatingViewWidthConstraint;
    double m_productRatingViewWidth = 0;
    std::shared_ptr<platform::View> m_productRatingDividerLine;
    std::shared_ptr<platform::Label> m_productOutOfStockLabel;
    std::shared_ptr<platform::LayoutConstraint> m_productOutOfStockHorizontalSpacingConstraint;
    std::shared_ptr<platform::View> m_separator;
};
