/*
 * Builds the variant picker's screen in code and fills it from the device set by
 * loadDeviceProduct. viewDidLoad calls parseDeviceVariants, which loads the device's picture and
 * name and keeps each titled variant beside its title. preloadCells then builds one model cell per
 * title and reloads the table. The table callbacks serve those prebuilt cells by index. A tap
 * selects that row's variant on the device and either segues to the estimate or shows an error
 * alert, and prepareForSegue hands the device to the destination.
 */
#include "trade/HVTradeCenterDetailsVC_iphone.h"

#include "trade/HVTCElectronicsModelCell.h"
#include "trade/HVTradeCenterOfferVC_iphone.h"
#include "trade/HVTradeStyle.h"

#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TableView.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr double kImageSide = 96;
constexpr double kTop = 16;
constexpr double kInset = 15;
// 16 above the image, 96 for the image and 16 below give a 128-point white header; the 30-point
// prompt sits under it.
constexpr double kHeaderHeight = kTop + kImageSide + 16;
constexpr double kPromptHeight = 30;

} // namespace

std::shared_ptr<HVTradeCenterDetailsVC_iphone> HVTradeCenterDetailsVC_iphone::create() {
    return std::make_shared<HVTradeCenterDetailsVC_iphone>(Private());
}

HVTradeCenterDetailsVC_iphone::HVTradeCenterDetailsVC_iphone(Private) {
    setSceneOrigin(kStoryboard, kIdentifier);
}

// The picture beside the name on white, a grey prompt, then the variant rows to the bottom.
void HVTradeCenterDetailsVC_iphone::loadView() {
    // The root starts at the main screen's bounds; the layout handler below refits the table
    // whenever the root lays out.
    auto root = std::make_shared<platform::ContainerView>(platform::Screen::main().bounds());
    root->setBackgroundColor(tradestyle::paleBackground());
    setView(root);

    auto header = std::make_shared<platform::View>(Rect(0, 0, root->bounds().width(), kHeaderHeight));
    header->setBackgroundColor(platform::Color::whiteColor());
    root->addSubview(header);
    m_deviceImageView = std::make_shared<platform::ImageView>(Rect(kInset, kTop, kImageSide, kImageSide));
    m_deviceImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    header->addSubview(m_deviceImageView);
    // The name starts right of the picture at 15 + 96 + 14 = 125. On a 320-wide header that leaves
    // 320 - 125 - 15 = 180 for its width.
    const double nameX = kInset + kImageSide + 14;
    m_deviceNameLabel = tradestyle::makeLabel("", tradestyle::kBold, 18, tradestyle::darkGrey(), 3);
    m_deviceNameLabel->setFrame(Rect(nameX, kTop, header->bounds().width() - nameX - kInset, kImageSide));
    header->addSubview(m_deviceNameLabel);

    auto prompt = tradestyle::makeLabel("SELECT YOUR MODEL", tradestyle::kBold, 12, tradestyle::grey());
    prompt->setFrame(Rect(kInset, kHeaderHeight, root->bounds().width() - 2 * kInset, kPromptHeight));
    root->addSubview(prompt);

    // 128 + 30 = 158: the table begins under the prompt and runs to the root's bottom.
    const double tableTop = kHeaderHeight + kPromptHeight;
    m_deviceModelTable = std::make_shared<platform::TableView>(
        Rect(0, tableTop, root->bounds().width(), root->bounds().height() - tableTop),
        platform::TableViewStyle::Plain);
    m_deviceModelTable->setBackgroundColor(platform::Color::whiteColor());
    m_deviceModelTable->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_deviceModelTable->setTableFooterView(std::make_shared<platform::View>());
    // The model cell prototype must be registered before preloadCells dequeues cells from this
    // table.
    HVTCElectronicsModelCell::registerPrototype(*m_deviceModelTable);
    root->addSubview(m_deviceModelTable);

    // The handler is stored on the root, so capturing it strongly would make the root own itself;
    // weak captures avoid that cycle and turn the handler into a no-op once either view is gone.
    std::weak_ptr<platform::View> weakRoot = root;
    std::weak_ptr<platform::TableView> weakTable = m_deviceModelTable;
    root->setLayoutHandler([weakRoot, weakTable, tableTop] {
        auto view = weakRoot.lock();
        auto table = weakTable.lock();
        // The height is clamped at zero: a root 100 tall gives 100 - 158 = -58, so the table gets
        // a height of 0.
        if (view && table)
            table->setFrame(
                Rect(0, tableTop, view->bounds().width(), std::max(0.0, view->bounds().height() - tableTop)));
    });
}

void HVTradeCenterDetailsVC_iphone::viewDidLoad() {
    HVTableViewController::viewDidLoad();
    setTitle(kTitle);
    // Delegates are set before parseDeviceVariants so the reload in preloadCells reaches this
    // controller. The device must already be set with loadDeviceProduct, because the variants are
    // only parsed here.
    setTableDelegates(*m_deviceModelTable);
    parseDeviceVariants();
}

void HVTradeCenterDetailsVC_iphone::viewWillAppear(bool animated) {
    HVTableViewController::viewWillAppear(animated);
    setTableAnimationStyle(kFade);
}

void HVTradeCenterDetailsVC_iphone::parseDeviceVariants() {
    // Both lists are cleared and refilled together, so index i of the titles and of
    // m_titledVariants always names the same variant.
    m_productTitleArray.clear();
    m_titledVariants.clear();
    if (m_product) {
        // The picture only loads if a service facade instance already exists; otherwise the image
        // view stays as it was.
        if (auto facade = ServiceFacade::existingInstance())
            facade->loadImageFromURL(std::optional<std::string>(m_product->imageURL()), m_deviceImageView);
        m_deviceNameLabel->setText(m_product->productName());
        for (const auto& variant : m_product->deviceVariants()) {
            // Null variants and empty titles are skipped, so there can be fewer rows than the
            // device's variants.
            if (!variant || variant->productTitle().empty())
                continue;
            m_productTitleArray.push_back(variant->productTitle());
            m_titledVariants.push_back(variant);
        }
    }
    // Runs even without a device, which leaves the table empty after its reload.
    preloadCells();
}

void HVTradeCenterDetailsVC_iphone::preloadCells() {
    m_modelCellsArray.clear();
    for (const auto& title : m_productTitleArray) {
        // Every title dequeues with index {0, 0}; if the table hands back nothing, or something
        // that is not a model cell, a new cell is created instead.
        auto cell = std::dynamic_pointer_cast<HVTCElectronicsModelCell>(
            m_deviceModelTable->dequeueReusableCellWithIdentifier(HVTCElectronicsModelCell::kReuseIdentifier,
                                                                  {0, 0}));
        if (!cell)
            cell = HVTCElectronicsModelCell::create();
        cell->loadTitle(title);
        auto selected = std::make_shared<platform::View>();
        selected->setBackgroundColor(tradestyle::offWhite());
        cell->setSelectedBackgroundView(selected);
        m_modelCellsArray.push_back(cell);
    }
    // The reload is needed because the row count comes from m_modelCellsArray, which has just been
    // rebuilt.
    m_deviceModelTable->reloadData();
}

int HVTradeCenterDetailsVC_iphone::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_modelCellsArray.size());
}

std::shared_ptr<platform::TableViewCell>
HVTradeCenterDetailsVC_iphone::tableViewCellForRowAtIndexPath(platform::TableView&,
                                                              const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The signed check comes first, so a negative row never reaches the size_t comparison and gets
    // an empty cell.
    if (indexPath.row >= 0 && row < m_modelCellsArray.size())
        return m_modelCellsArray[row];
    return std::make_shared<platform::TableViewCell>();
}

double HVTradeCenterDetailsVC_iphone::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                       const platform::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Row height is the prebuilt cell's own frame height; a row outside the list gets -1.
    if (indexPath.row >= 0 && row < m_modelCellsArray.size())
        return m_modelCellsArray[row]->frame().height();
    return -1;
}

void HVTradeCenterDetailsVC_iphone::tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                                                     const platform::IndexPath& indexPath) {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterDetailsVC_iphone tableView:didSelectRowAtIndexPath:]");
    table.deselectRowAtIndexPath(indexPath, false);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // Nothing happens without a device or for a row outside m_titledVariants, which runs parallel
    // to the cells.
    if (!m_product || indexPath.row < 0 || row >= m_titledVariants.size())
        return;
    // A row stands for its own variant, also when another variant carries the same title.
    const auto& variant = m_titledVariants[row];
    m_product->setSelectedVariant(variant);
    // At least two conditions are needed to open the estimate. A variant with one condition, or
    // none, stays selected on the device, but the tap only shows the alert.
    if (variant->productCondition().size() >= 2)
        performSegueWithIdentifier(kOfferSegue, this);
    else
        platform::AlertView::create(kErrorTitle, kCannotSaveMessage, {}, "OK")->show();
}

void HVTradeCenterDetailsVC_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    // Every segue's destination is kept in m_offerVC whatever its identifier; the device is handed
    // over only when the destination is an estimate controller.
    m_offerVC = segue.destinationViewController();
    if (auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(m_offerVC))
        estimate->tradeProduct(m_product);
}
