#pragma once
// A row of the home-store chooser: a tick, the mall, the street line, the city line and the whole miles
// to the store. Ticked, the mall and the miles turn red.
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
class Label;
} // namespace platform
class Store;

class HVHomeStoreCell : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "HomeStoreCell";
    static constexpr double kHeight = 84;

    explicit HVHomeStoreCell(std::string reuseIdentifier = kReuseIdentifier);
    std::string className() const override { return "HVHomeStoreCell"; }

    // Fills the row from the store (not an initialiser).
    void initWithStore(const Store& store);
    void forceSelectCell();
    void forceUnSelectCell();
    // "3.4 Mi" reads 3: the miles before the first ".".
    static std::string wholeMiles(const std::string& distance);

    const std::shared_ptr<platform::ImageView>& checkMarkImgView() const { return m_checkMarkImgView; }
    const std::shared_ptr<platform::Label>& mallLbl() const { return m_mallLbl; }
    const std::shared_ptr<platform::Label>& addressLbl() const { return m_addressLbl; }
    const std::shared_ptr<platform::Label>& cityStateProvence() const { return m_cityStateProvence; }
    const std::shared_ptr<platform::Label>& milesLbl() const { return m_milesLbl; }

    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> m_checkMarkImgView;
    std::shared_ptr<platform::Label> m_mallLbl;
    std::shared_ptr<platform::Label> m_addressLbl;
    std::shared_ptr<platform::Label> m_cityStateProvence;
    std::shared_ptr<platform::Label> m_milesLbl;
    std::shared_ptr<platform::Label> m_milesUnitLbl;
};
