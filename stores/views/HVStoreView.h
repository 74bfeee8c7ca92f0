#pragma once
// The store card: one Store's name, street line, city line and distance, and, in its product
// presentation, whether a product is in stock there new or pre-owned, with buttons to hold it or to
// call the store. A screen makes the card with initWithStore, then picks one presentation; each
// presentation sizes the card and fills it. The content comes from the nib "HVStoreView".
#include "platform/ui/AlertView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class TableViewCell;
} // namespace platform
class HVPlusMinusView;
class HVStoreViewNib;
class Store;

// Every method is optional.
class HVStoreViewDelegate {
public:
    virtual ~HVStoreViewDelegate() = default;
    // The card hosted by this cell was tapped.
    virtual void setCellSelected(const std::shared_ptr<platform::TableViewCell>& cell) {}
    // A hold button was pressed: condition 1 is New, 2 is Pre-Owned.
    virtual void productCondition(int condition, const std::shared_ptr<Store>& store) {}
    // Declared for delegates; the card never sends them.
    virtual void storeSelected(const std::shared_ptr<Store>& store) {}
    virtual void setCell(const std::shared_ptr<platform::TableViewCell>& cell, bool selected) {}
};

class HVStoreView : public platform::View,
                    public platform::AlertViewDelegate,
                    public platform::GestureRecognizerDelegate {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kNibName = "HVStoreView";
    static constexpr const char* kCallAlertTitle = "Call Store?";
    static constexpr double kFadeInDuration = 0.25;
    // The call button's top with the hold buttons shown, and with none.
    static constexpr double kCallButtonTopWithButtons = 82;
    static constexpr double kCallButtonTopAlone = 16;
    static constexpr int kConditionNew = 1;
    static constexpr int kConditionPreOwned = 2;

    // Loads the nib with the card as its owner and keeps the store, without filling the labels:
    // call a presentation (or setStore) next. The card starts at the nib's size.
    static std::shared_ptr<HVStoreView> initWithStore(const std::shared_ptr<Store>& store);
    explicit HVStoreView(Private);
    std::string className() const override { return "HVStoreView"; }

    // Keeps the store and fills the card.
    void setStore(const std::shared_ptr<Store>& store);
    const std::shared_ptr<Store>& store() const { return m_store; }
    // Fills the labels, the availability checks and the hold buttons from the store.
    void setupViewWithStore();

    // Presentations: each adjusts the views, sizes the card and fills it when there is a store.
    void basicStoreView();
    void basicStoreViewWithDisclosureArrow();
    void basicStoreForTradeCenterWithDistance();
    void basicStoreForTradeCenterWithoutDistance();
    void homeStoreView();
    void productAvailability();
    void selectAHomeStoreView() {}

    // Shows the distance text, fading in from transparent over a quarter of a second.
    void fadeInDistance(const std::string& distance);
    // The card is the expanded one of its list; the plus/minus sign turns to match.
    void setSelected(bool selected);
    bool isSelected() const { return m_isSelected; }
    // New or pre-owned is in stock at the store.
    bool hasAvailability() const;

    // Actions.
    void handleSelected();
    void onBuyNewBtn();
    void onPreownedBtn();
    void onCallStoreBtn();

    // Properties.
    std::shared_ptr<platform::TableViewCell> cell() const { return m_cell.lock(); }
    void setCell(const std::shared_ptr<platform::TableViewCell>& cell) { m_cell = cell; }
    std::shared_ptr<HVStoreViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<HVStoreViewDelegate> delegate) { m_delegate = std::move(delegate); }
    bool buttonSelected() const { return m_buttonSelected; }
    void setButtonSelected(bool value) { m_buttonSelected = value; }
    double startingButtonContainerHeight() const { return m_startingButtonContainerHeight; }
    void setStartingButtonContainerHeight(double value) { m_startingButtonContainerHeight = value; }
    const std::shared_ptr<HVPlusMinusView>& plusMinusView() const { return m_plusMinusView; }
    void setPlusMinusView(std::shared_ptr<HVPlusMinusView> view) { m_plusMinusView = std::move(view); }

    // The nib's outlets.
    const std::shared_ptr<platform::View>& mainView() const;
    const std::shared_ptr<platform::View>& titleView() const;
    const std::shared_ptr<platform::Button>& radioSelectedButton() const;
    const std::shared_ptr<platform::LayoutConstraint>& radioSelectedLeadingConstraint() const;
    const std::shared_ptr<platform::LayoutConstraint>& radioSelectedWidthConstraint() const;
    const std::shared_ptr<platform::Label>& homeStoreNameLabel() const;
    const std::shared_ptr<platform::Label>& homeStoreStreetAddressLabel() const;
    const std::shared_ptr<platform::LayoutConstraint>& homeStoreStreetAddressTopConstraint() const;
    const std::shared_ptr<platform::Label>& homeStoreCityStateLabel() const;
    const std::shared_ptr<platform::LayoutConstraint>& homeStoreCityStateTopConstraint() const;
    const std::shared_ptr<platform::Label>& homeStoreDistanceLabel() const;
    const std::shared_ptr<platform::ImageView>& homeStoreOpenDot() const;
    const std::shared_ptr<platform::Label>& homeStoreHours() const;
    const std::shared_ptr<platform::Label>& homeStoreLabel() const;
    const std::shared_ptr<platform::ImageView>& homeStoreIcon() const;
    const std::shared_ptr<platform::ImageView>& disclosureArrow() const;
    const std::shared_ptr<platform::LayoutConstraint>& disclosureArrowWidthConstraint() const;
    const std::shared_ptr<platform::View>& expandableView() const;
    const std::shared_ptr<platform::LayoutConstraint>& expandableViewTopConstraint() const;
    const std::shared_ptr<platform::View>& subView() const;
    const std::shared_ptr<platform::ImageView>& availabilityNewIcon() const;
    const std::shared_ptr<platform::ImageView>& availabilityPreownedIcon() const;
    const std::shared_ptr<platform::View>& buttonView() const;
    const std::shared_ptr<platform::View>& buttonContainerView() const;
    const std::shared_ptr<platform::LayoutConstraint>& buttonContainerHeightConstraint() const;
    const std::shared_ptr<platform::Button>& buyNewButton() const;
    const std::shared_ptr<platform::LayoutConstraint>& buyNewButtonWidthConstraint() const;
    const std::shared_ptr<platform::Button>& buyPreownedButton() const;
    const std::shared_ptr<platform::LayoutConstraint>& buyPreownedButtonWidth() const;
    const std::shared_ptr<platform::Button>& callStoreButton() const;
    const std::shared_ptr<platform::LayoutConstraint>& callButtonTopConstraint() const;

    void layoutSubviews() override;

    // AlertViewDelegate: the "Call Store?" question.
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;
    // GestureRecognizerDelegate: a touch on one of the card's buttons is the button's alone.
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer& recognizer,
                                             const platform::Touch& touch) override;

private:
    void loadNib();
    void wire();
    // Sizes the card (and the nib's root) to the title area's width and the given height, then
    // fills it when there is a store.
    void finishPresentation(double height);
    void hideBehindArrow(bool hideArrow);
    void tradeCenterLook(double lineOffset);

    std::shared_ptr<HVStoreViewNib> m_nib;
    std::shared_ptr<platform::View> m_mainView; // the nib's root, as a plain view
    std::shared_ptr<Store> m_store;
    std::weak_ptr<platform::TableViewCell> m_cell;
    std::weak_ptr<HVStoreViewDelegate> m_delegate;
    std::shared_ptr<HVPlusMinusView> m_plusMinusView;
    bool m_isSelected = false;
    bool m_buttonSelected = false;
    double m_startingButtonContainerHeight = 0;
};
