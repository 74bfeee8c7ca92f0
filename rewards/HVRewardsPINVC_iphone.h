/*
 * Declares a screen that is both a view controller and an alert-view delegate, so an alert it
 * shows with itself as delegate reports its closing back through
 * alertViewDidDismissWithButtonIndex. Its views, the call button and three layout constraints are
 * held as shared pointers. The public accessors return const references to those pointers, so a
 * caller reaches the live objects and not copies. The scroll view, its bottom constraint and the
 * content view stay private and have no accessor.
 */
#pragma once
// "I DON'T HAVE A PIN": the help page for a member who wants to unlock the trade-credit card without a
// PIN. Three paragraphs under two titles, the customer-service number picked out in the brand red,
// and a call button that offers to dial it.
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class Label;
class LayoutConstraint;
class ScrollView;
class View;
} // namespace platform

class HVRewardsPINVC_iphone : public platform::ViewController, public platform::AlertViewDelegate {
public:
    // The Rewards tab's registrations use this name as the push destination of the cards screen's
    // no-PIN segue. It matches the string className returns.
    static constexpr const char* kSceneName = "HVRewardsPINVC_iphone";
    // The customer-service number, as members read it and as the phone dials it.
    static constexpr const char* kPhoneLetters = "1-800-LUMORA-1";
    static constexpr const char* kPhoneDigits = "1-800-586-6721";
    // The first paragraph spells out both forms of the number as literal text. A change to
    // kPhoneLetters or kPhoneDigits must be repeated here, because nothing ties these literals
    // together.
    static constexpr const char* kFirstParagraph =
        "Your Trade Credit PIN came with your Lumora Rewards Pro card. If you no longer have it, call "
        "Customer Service at 1-800-LUMORA-1 (1-800-586-6721) and we will send a new one to the address "
        "on your account.";
    static constexpr const char* kSecondParagraph =
        "Trade Credit is what your trades earn. Show its barcode at the register to pay for games, "
        "consoles and accessories in any Vantorra store.";
    static constexpr const char* kThirdParagraph =
        "Your PIN keeps your Trade Credit safe. Never share it, and hide it on this phone whenever "
        "someone else may use it.";

    static std::shared_ptr<HVRewardsPINVC_iphone> create();
    HVRewardsPINVC_iphone();
    ~HVRewardsPINVC_iphone() override;
    std::string className() const override { return "HVRewardsPINVC_iphone"; }

    void onCallAction();
    // Called as the AlertViewDelegate once an alert whose delegate is this screen has closed.
    // buttonIndex tells which of its buttons closed it.
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alertView, int buttonIndex) override;

    // Each accessor hands out the member pointer itself, so a change made through it, such as new
    // text or a new constant, acts on the screen's own view.
    const std::shared_ptr<platform::Label>& firstTitleLabel() const { return m_firstTitleLabel; }
    const std::shared_ptr<platform::Label>& secondTitleLabel() const { return m_secondTitleLabel; }
    const std::shared_ptr<platform::Label>& firstParagraphLabel() const { return m_firstParagraphLabel; }
    const std::shared_ptr<platform::Label>& secondParagraphLabel() const { return m_secondParagraphLabel; }
    const std::shared_ptr<platform::Label>& thirdParagraphLabel() const { return m_thirdParagraphLabel; }
    const std::shared_ptr<platform::LayoutConstraint>& firstParagraphLabelHeightConstraint() const {
        return m_firstParagraphLabelHeightConstraint;
    }
    // Unlike the first and third paragraph constraints, this one's name does not say what it
    // constrains. The header alone does not settle that, so check its use before relying on it as
    // a height.
    const std::shared_ptr<platform::LayoutConstraint>& secondParagraphLabelConstraint() const {
        return m_secondParagraphLabelConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& thirdParagraphLabelHeightConstraint() const {
        return m_thirdParagraphLabelHeightConstraint;
    }
    const std::shared_ptr<platform::Button>& callButton() const { return m_callButton; }

protected:
    // These lifecycle overrides run in the platform's order: load once, then appear, with a layout
    // pass each time the view lays out.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void buildViews();
    void layoutPage();

    // Kept private with no accessor, unlike the labels and constraints above.
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::LayoutConstraint> m_scrollViewBottomConstraint;
    std::shared_ptr<platform::View> m_contentView;
    std::shared_ptr<platform::Label> m_firstTitleLabel;
    std::shared_ptr<platform::Label> m_secondTitleLabel;
    std::shared_ptr<platform::Label> m_firstParagraphLabel;
    std::shared_ptr<platform::Label> m_secondParagraphLabel;
    std::shared_ptr<platform::Label> m_thirdParagraphLabel;
    std::shared_ptr<platform::LayoutConstraint> m_firstParagraphLabelHeightConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_secondParagraphLabelConstraint;
    std::shared_ptr<platform::LayoutConstraint> m_thirdParagraphLabelHeightConstraint;
    std::shared_ptr<platform::Button> m_callButton;
};
