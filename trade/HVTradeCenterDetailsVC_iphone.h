/*
 * Declares the variant picker controller. It can only be made through create(), because its
 * constructor needs a tag that only the class can build. A caller sets the device with
 * loadDeviceProduct before the view loads. The getters expose the parsed titles, the prebuilt
 * cells, the header and table views, and the destination of the last segue.
 */
#pragma once
// The device variant picker ("TRADE"): the device's picture and name over the titles of its
// variants. A tapped title selects its variant on the device and opens the estimate, unless the
// variant has fewer than two conditions to price it by.
#include "shell/widgets/HVTableViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class ImageView;
class Label;
class Segue;
class TableView;
class ViewController;
} // namespace platform
class HVTCElectronicsModelCell;
class TradeCenterProduct;
class TradeCenterProductVariant;

class HVTradeCenterDetailsVC_iphone : public HVTableViewController {
    // Private is constructible only inside the class, so outside code cannot call the public
    // constructor directly and must use create(), which returns a shared_ptr.
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "HVTradeCenterDetailsVC_iphone";
    // tableViewDidSelectRowAtIndexPath performs this segue once a variant with at least two
    // conditions is picked.
    static constexpr const char* kOfferSegue = "Details To Offer Segue";
    static constexpr const char* kTitle = "TRADE";
    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kCannotSaveMessage = "Item cannot be saved at this time.";

    static std::shared_ptr<HVTradeCenterDetailsVC_iphone> create();
    explicit HVTradeCenterDetailsVC_iphone(Private);
    std::string className() const override { return "HVTradeCenterDetailsVC_iphone"; }

    // Only stores the device; nothing is parsed or redrawn until parseDeviceVariants runs, which
    // viewDidLoad does.
    void loadDeviceProduct(const std::shared_ptr<TradeCenterProduct>& product) { m_product = product; }
    const std::shared_ptr<TradeCenterProduct>& product() const { return m_product; }

    void parseDeviceVariants();
    void preloadCells();
    const std::vector<std::string>& productTitleArray() const { return m_productTitleArray; }
    const std::vector<std::shared_ptr<HVTCElectronicsModelCell>>& modelCellsArray() const {
        return m_modelCellsArray;
    }
    // The destination of the most recent segue, kept whatever its type.
    const std::shared_ptr<platform::ViewController>& offerVC() const { return m_offerVC; }

    const std::shared_ptr<platform::ImageView>& deviceImageView() const { return m_deviceImageView; }
    const std::shared_ptr<platform::Label>& deviceNameLabel() const { return m_deviceNameLabel; }
    const std::shared_ptr<platform::TableView>& deviceModelTable() const { return m_deviceModelTable; }

    int tableViewNumberOfRowsInSection(platform::TableView&, int) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&,
                                            const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<TradeCenterProduct> m_product;
    // Titles in the same order as m_titledVariants and m_modelCellsArray; all three are rebuilt
    // together.
    std::vector<std::string> m_productTitleArray;
    // The variant of each title, in the same order: a row selects its own variant.
    std::vector<std::shared_ptr<TradeCenterProductVariant>> m_titledVariants;
    // One prebuilt cell per title, served directly as that row's cell and used for its height.
    std::vector<std::shared_ptr<HVTCElectronicsModelCell>> m_modelCellsArray;
    std::shared_ptr<platform::ViewController> m_offerVC;
    std::shared_ptr<platform::ImageView> m_deviceImageView;
    std::shared_ptr<platform::Label> m_deviceNameLabel;
    std::shared_ptr<platform::TableView> m_deviceModelTable;
};
