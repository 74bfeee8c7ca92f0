#pragma once
// The shipping and contact form ("REWARDS"): first name, last name and e-mail always, and the postal
// address (two lines, ZIP code, city, state) for a reward that is shipped. The confirm button is on
// only while every required value is present once trimmed, the state with at least two characters;
// the values' form is for the order's answer to judge. Confirming hands the trimmed values to the
// order summary: back to the one on the stack, else a new one.
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class ScrollView;
class View;
} // namespace platform
class RewardProduct;

class HVRewardsShippingDetailsVC_iphone : public platform::ViewController,
                                          public platform::TextFieldDelegate {
public:
    static constexpr const char* kSceneName = "HVRewardsShippingDetailsVC_iphone";
    static constexpr const char* kOrderSegue = "Details To Order Segue";
    static constexpr double kRowHeight = 64;
    static constexpr double kKeyboardInset = 216;
    // The fields in the order return moves along, with their shipping-details keys.
    enum Field {
        kFirstName,
        kLastName,
        kEmail,
        kAddressOne,
        kAddressTwo,
        kZipCode,
        kCity,
        kState,
        kFieldCount
    };
    static constexpr std::array<const char*, kFieldCount> kKeys = {
        "firstname", "lastname", "email", "addressone", "addresstwo", "zipcode", "city", "state"};

    static std::shared_ptr<HVRewardsShippingDetailsVC_iphone> create();
    HVRewardsShippingDetailsVC_iphone();
    ~HVRewardsShippingDetailsVC_iphone() override;
    std::string className() const override { return "HVRewardsShippingDetailsVC_iphone"; }

    void loadProduct(const std::shared_ptr<RewardProduct>& product) { m_rewardProd = product; }
    // New values for the fields at the next appearance.
    void loadUserDetails(const platform::Json& details);
    bool completeForm() const;
    platform::Json createUserDict() const;
    void onConfirmAction();
    void dismissKeyboardAction();

    // The fewest characters of a state the form takes.
    static constexpr std::size_t kShortestState = 2;
    // Whether shipping details hold everything an order needs, each value trimmed: names and e-mail,
    // and for a shipped reward address line 1, ZIP code, city and a state of at least
    // `shortestState` characters. The form asks for kShortestState; the reward page's short cut to
    // the summary takes any state.
    static bool detailsComplete(const platform::Json& details, bool requiresAddress,
                                std::size_t shortestState);

    const std::shared_ptr<platform::TextField>& field(Field which) const {
        return m_fields[static_cast<std::size_t>(which)];
    }
    const std::shared_ptr<platform::LayoutConstraint>& rowHeightConstraint(Field which) const {
        return m_rowHeights[static_cast<std::size_t>(which)];
    }
    const std::shared_ptr<platform::Button>& confirmButton() const { return m_confirmButton; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::LayoutConstraint>& scrollViewBottomConstraint() const {
        return m_scrollViewBottomConstraint;
    }
    const std::shared_ptr<RewardProduct>& rewardProd() const { return m_rewardProd; }

    // Text field delegate.
    void textFieldDidBeginEditing(platform::TextField& field) override;
    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::CharacterRange range,
                                                const std::string& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    bool textFieldShouldClear(platform::TextField& field) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void buildViews();
    void layoutScene();
    void prefill();
    void updateConfirmButton();
    void makeRoomForKeyboard();
    double offsetToShow(int index) const;
    void finishForumAction();
    bool requiresAddress() const;
    int indexOf(const platform::TextField& field) const;
    std::string value(Field which) const;
    void prepareForSegue(platform::Segue& segue, const void* sender) override;

    std::shared_ptr<RewardProduct> m_rewardProd;
    std::shared_ptr<const platform::Json> m_shippingDetails;
    bool m_needsPrefill = true;
    bool m_changingViews = false;
    platform::ObserverToken m_keyboardShown;
    platform::ObserverToken m_keyboardHidden;

    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::LayoutConstraint> m_scrollViewBottomConstraint;
    std::shared_ptr<platform::View> m_contentView;
    std::array<std::shared_ptr<platform::View>, kFieldCount> m_rows;
    std::array<std::shared_ptr<platform::Label>, kFieldCount> m_captions;
    std::array<std::shared_ptr<platform::TextField>, kFieldCount> m_fields;
    std::array<std::shared_ptr<platform::LayoutConstraint>, kFieldCount> m_rowHeights;
    std::shared_ptr<platform::Button> m_confirmButton;
};
