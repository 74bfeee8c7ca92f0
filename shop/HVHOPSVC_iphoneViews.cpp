// The hold-in-store screen's views (what its interface file holds) and their layout. The form's
// behaviour is in HVHOPSVC_iphone.cpp.
#include "shop/HVHOPSVC_iphone.h"

#include "stores/views/HVStoreView.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;

namespace {

// The screen's column, in the content view.
constexpr double kMargin = 15;
constexpr double kSummaryHeight = 116;
constexpr double kBoxArtWidth = 66;
constexpr double kBoxArtHeight = 88;
constexpr double kFieldHeight = 44;
constexpr double kFieldPitch = 56;
constexpr double kFieldsTop = 48;
constexpr double kButtonHeight = 44;
constexpr double kButtonGap = 10;
// Worked out from the layout of the YOUR DETAILS pane: fields begin at 48, four pitches of 56 end
// at 272, 8 more puts CONTINUE at 280, CANCEL follows at 334 and ends at 378, and a 20-point foot
// gives 398.
constexpr double kDetailsHeight = kFieldsTop + 4 * kFieldPitch + 8 + 2 * kButtonHeight + kButtonGap + 20;
// The read-back block ends with the phone label at 94 (76 + 18); the 104 here leaves a gap before
// the AT THIS STORE heading, which sits in the following 26-point strip.
constexpr double kReadBackHeight = 104;
constexpr double kStoreHeadingHeight = 26;
constexpr double kCornerRadius = 3;
constexpr double kBottomMargin = 20;

// Turns one of the app's HVUtils colours into the platform colour every view setter here takes.
platform::Color brand(const Color& colour) {
    return HVUtilsUI::uiColor(colour);
}

// With one line the text is cut at the tail; any other count word-wraps. The submitted message
// passes 0 so it wraps and layoutScreen can measure its height.
std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const Color& colour,
                                           int lines = 1) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(brand(colour));
    label->setBackgroundColor(platform::Color::clearColor());
    label->setNumberOfLines(lines);
    label->setLineBreakMode(lines == 1 ? platform::LineBreakMode::TruncateTail
                                       : platform::LineBreakMode::WordWrap);
    return label;
}

std::shared_ptr<platform::TextField> makeField(const std::string& placeholder) {
    auto field = std::make_shared<platform::TextField>();
    field->setPlaceholder(placeholder);
    field->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 16));
    field->setTextColor(brand(HVUtils::DarkGrayColor()));
    field->setPlaceholderColor(brand(HVUtils::GrayColor()).withAlpha(0.7));
    field->setBackgroundColor(platform::Color::whiteColor());
    field->layer().setCornerRadius(kCornerRadius);
    field->layer().setBorderWidth(1);
    field->layer().setBorderColor(brand(HVUtils::LightGrayColor()));
    // The 10-point left view, shown always, keeps typed text and placeholder off the rounded
    // border.
    field->setLeftView(std::make_shared<platform::View>(platform::Rect(0, 0, 10, kFieldHeight)));
    field->setLeftViewMode(platform::TextFieldViewMode::Always);
    return field;
}

// Filled makes the red primary button with white text; otherwise it is the white, bordered
// secondary button. Clipping keeps the background inside the rounded corners.
std::shared_ptr<platform::Button> makeButton(const std::string& title, bool filled) {
    auto button = std::make_shared<platform::Button>();
    button->setTitle(title, platform::ControlState::Normal);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, 15));
    button->layer().setCornerRadius(kCornerRadius);
    button->setClipsToBounds(true);
    if (filled) {
        button->setBackgroundColor(brand(HVUtils::RedColor()));
        button->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
        button->setTitleColor(brand(HVUtils::LightGrayColor()), platform::ControlState::Highlighted);
    } else {
        button->setBackgroundColor(platform::Color::whiteColor());
        button->setTitleColor(brand(HVUtils::GrayColor()), platform::ControlState::Normal);
        button->setTitleColor(brand(HVUtils::DarkGrayColor()), platform::ControlState::Highlighted);
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(brand(HVUtils::LightGrayColor()));
    }
    return button;
}

std::shared_ptr<platform::View> makePane() {
    auto pane = std::make_shared<platform::View>();
    pane->setBackgroundColor(brand(HVUtils::NavBarOffWhiteColor()));
    return pane;
}

// The height of the first HVStoreView inside the host, found by type among its direct subviews; 0
// when no card has been put there. layoutScreen sizes the two store hosts from this.
double cardHeight(const std::shared_ptr<platform::View>& host) {
    for (const auto& subview : host->subviews())
        if (std::dynamic_pointer_cast<HVStoreView>(subview))
            return subview->frame().height();
    return 0;
}

} // namespace

// The root view comes from HVSceneLayout with layoutScreen as its layout callback, and buildViews
// must run after setView because it starts by colouring view().
void HVHOPSVC_iphone::loadView() {
    platform::ViewController::loadView();
    setView(HVSceneLayout::rootViewFor(self(), view()->frame(), &HVHOPSVC_iphone::layoutScreen));
    buildViews();
}

void HVHOPSVC_iphone::buildViews() {
    view()->setBackgroundColor(brand(HVUtils::NavBarOffWhiteColor()));
    m_hopsScrollView = std::make_shared<platform::ScrollView>();
    m_hopsScrollView->setAlwaysBounceVertical(true);
    m_hopsScrollView->setShowsHorizontalScrollIndicator(false);
    // The constraint's constant is read by layoutScreen as the distance to keep free at the
    // bottom; it starts at 0 and is what keyboard handling changes to lift the scroll area.
    m_hopsScrollViewBottomConstraint =
        layoutOnly(m_hopsScrollView, LayoutAttribute::Bottom, 0, "hopsScrollViewBottomConstraint");
    m_contentView = std::make_shared<platform::View>();
    // The panes waiting off to either side stay out of sight.
    m_contentView->setClipsToBounds(true);
    m_hopsScrollView->addSubview(m_contentView);
    // A starting value of 116 + 398 = 514; layoutScreen sets it again on every pass from the pane
    // that is open.
    m_contentViewHeightConstraint =
        layoutOnly(m_contentView, LayoutAttribute::Height, kSummaryHeight + kDetailsHeight,
                   "contentViewHeightConstraint");
    // The summary strip goes in first, then the three panes, which share one top edge and are told
    // apart only by their horizontal offsets.
    buildProductSummary();
    buildDetailsPane();
    buildSummaryPane();
    buildSubmittedPane();
}

void HVHOPSVC_iphone::buildProductSummary() {
    m_selectedProductView = std::make_shared<platform::View>();
    m_selectedProductView->setBackgroundColor(platform::Color::whiteColor());
    m_productImage = std::make_shared<platform::ImageView>();
    m_productImage->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_productImage->setBackgroundColor(brand(HVUtils::NavBarOffWhiteColor()));
    m_productTitle = makeLabel(HVBrandFont::kBold, 15, HVUtils::DarkGrayColor(), 2);
    m_productConsole = makeLabel(HVBrandFont::kBook, 13, HVUtils::GrayColor());
    m_productType = makeLabel(HVBrandFont::kBook, 13, HVUtils::DarkGrayColor());
    m_productPrice = makeLabel(HVBrandFont::kBold, 16, HVUtils::RedColor());
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_productImage, m_productTitle, m_productConsole, m_productType, m_productPrice})
        m_selectedProductView->addSubview(item);
    m_contentView->addSubview(m_selectedProductView);
}

void HVHOPSVC_iphone::buildDetailsPane() {
    m_userInputView = makePane();
    // A leading constant of 0 places this pane in view; layoutScreen takes each pane's x from its
    // constant, so moving a pane means changing the constant and laying out again.
    m_userInputLeftConstraint =
        layoutOnly(m_userInputView, LayoutAttribute::Leading, 0, "userInputLeftConstraint");
    m_pleaseHoldLabel = makeLabel(HVBrandFont::kBold, 15, HVUtils::DarkGrayColor());
    m_pleaseHoldLabel->setText(kPleaseHoldText);
    m_userInputView->addSubview(m_pleaseHoldLabel);

    m_firstNameTextField = makeField("First Name");
    m_firstNameTextField->setReturnKeyType(platform::ReturnKeyType::Next);
    m_lastNameTextField = makeField("Last Name");
    m_lastNameTextField->setReturnKeyType(platform::ReturnKeyType::Next);
    m_emailTextField = makeField("Email Address");
    m_emailTextField->setKeyboardType(platform::KeyboardType::EmailAddress);
    m_emailTextField->setReturnKeyType(platform::ReturnKeyType::Next);
    // The phone field keeps the default return key and uses the phone pad.
    m_phoneNumberTextField = makeField("Phone Number (10 digits)");
    m_phoneNumberTextField->setKeyboardType(platform::KeyboardType::PhonePad);
    // fields() fixes both the order the fields are added in and their top-to-bottom order in
    // layoutScreen.
    for (const auto& field : fields())
        m_userInputView->addSubview(field);

    m_continueBtn = makeButton("CONTINUE", true);
    m_cancelBtn = makeButton("CANCEL", false);
    m_userInputView->addSubview(m_continueBtn);
    m_userInputView->addSubview(m_cancelBtn);
    m_contentView->addSubview(m_userInputView);
}

void HVHOPSVC_iphone::buildSummaryPane() {
    m_confirmInformationView = makePane();
    m_confirmInformationLeftConstraint =
        layoutOnly(m_confirmInformationView, LayoutAttribute::Leading, 0, "confirmInformationLeftConstraint");
    m_userDetailsView = std::make_shared<platform::View>();
    m_summaryHeading = makeLabel(HVBrandFont::kBold, 12, HVUtils::GrayColor());
    m_summaryHeading->setText("HOLD FOR");
    m_usersNameLabel = makeLabel(HVBrandFont::kBold, 15, HVUtils::DarkGrayColor());
    m_userEmailLabel = makeLabel(HVBrandFont::kBook, 14, HVUtils::DarkGrayColor());
    m_userPhoneNumberLabel = makeLabel(HVBrandFont::kBook, 14, HVUtils::DarkGrayColor());
    for (const auto& label : {m_summaryHeading, m_usersNameLabel, m_userEmailLabel, m_userPhoneNumberLabel})
        m_userDetailsView->addSubview(label);
    auto storeHeading = makeLabel(HVBrandFont::kBold, 12, HVUtils::GrayColor());
    storeHeading->setText("AT THIS STORE");
    // No member holds this heading, so layoutScreen finds it again with viewWithTag(1).
    storeHeading->setTag(1);
    m_userDetailsView->addSubview(storeHeading);
    // An empty host; addStoreCard puts the store card in it, and its height follows that card's.
    m_selectedStoreView = std::make_shared<platform::View>();
    m_finishedBtn = makeButton("PLACE HOLD", true);
    m_summaryCancelBtn = makeButton("CANCEL", false);
    for (const auto& item : {m_userDetailsView, m_selectedStoreView})
        m_confirmInformationView->addSubview(item);
    m_confirmInformationView->addSubview(m_finishedBtn);
    m_confirmInformationView->addSubview(m_summaryCancelBtn);
    m_contentView->addSubview(m_confirmInformationView);
}

void HVHOPSVC_iphone::buildSubmittedPane() {
    m_requstSentView = makePane();
    m_requestSentViewleftConstraint =
        layoutOnly(m_requstSentView, LayoutAttribute::Leading, 0, "requestSentViewleftConstraint");
    m_submittedHeading = makeLabel(HVBrandFont::kBold, 17, HVUtils::DarkGrayColor());
    m_submittedHeading->setText("Your hold request has been sent.");
    m_submittedText = makeLabel(HVBrandFont::kBook, 13, HVUtils::GrayColor(), 0);
    m_submittedText->setText(
        "The store will set the product aside for you. Bring a photo ID when you pick it up.");
    m_requestUsersInformationView = std::make_shared<platform::View>();
    m_requestUserNameLabel = makeLabel(HVBrandFont::kBold, 15, HVUtils::DarkGrayColor());
    m_requestUserEmailLabel = makeLabel(HVBrandFont::kBook, 14, HVUtils::DarkGrayColor());
    m_requestUserPhoneNumberLabel = makeLabel(HVBrandFont::kBook, 14, HVUtils::DarkGrayColor());
    for (const auto& label : {m_requestUserNameLabel, m_requestUserEmailLabel, m_requestUserPhoneNumberLabel})
        m_requestUsersInformationView->addSubview(label);
    // Host for the store card of the confirmation, with room under the card for the store's phone
    // number and directions.
    m_requestSelectedStoreView = std::make_shared<platform::View>();
    m_requestSelectedStoreView->setBackgroundColor(platform::Color::whiteColor());
    m_continueShoppingBtn = makeButton("CONTINUE SHOPPING", true);
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_submittedHeading, m_submittedText, m_requestUsersInformationView, m_requestSelectedStoreView,
             m_continueShoppingBtn})
        m_requstSentView->addSubview(item);
    m_contentView->addSubview(m_requstSentView);
}

// Each layout pass ends by placing every frame by hand, so frames follow any change of the view's
// bounds.
void HVHOPSVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutScreen();
}

// No solver: the column is placed from the constants the screen changes.
void HVHOPSVC_iphone::layoutScreen() {
    const platform::Rect bounds = view()->bounds();
    const double width = bounds.width();
    const double inner = std::max(0.0, width - 2 * kMargin);
    // The scroll area loses the bottom constant from its height, clamped at 0; for example a
    // 568-point view with the 216 keyboard inset gets a 352-point scroll area.
    m_hopsScrollView->setFrame(platform::Rect(
        0, 0, width, std::max(0.0, bounds.height() - m_hopsScrollViewBottomConstraint->constant())));

    // Without a product there is nothing to summarise above the panes.
    const double top = m_product ? kSummaryHeight : 0;
    m_selectedProductView->setHidden(!m_product);
    m_selectedProductView->setFrame(platform::Rect(0, 0, width, top));
    m_productImage->setFrame(platform::Rect(kMargin, 14, kBoxArtWidth, kBoxArtHeight));
    const double textLeft = kMargin + kBoxArtWidth + 13;
    const double textWidth = std::max(0.0, width - textLeft - kMargin);
    // Up to two lines of title, with the lines below following it.
    const double titleHeight =
        std::min(38.0, std::ceil(m_productTitle->sizeThatFits({textWidth, 100}).height));
    m_productTitle->setFrame(platform::Rect(textLeft, 14, textWidth, titleHeight));
    // Everything below the title moves with it: with a 38-point title the console line starts at
    // 54, the type at 72 and the price at 90, ending at 110 inside the 116-point strip.
    const double below = 14 + titleHeight + 2;
    m_productConsole->setFrame(platform::Rect(textLeft, below, textWidth, 16));
    m_productType->setFrame(platform::Rect(textLeft, below + 18, textWidth, 16));
    m_productPrice->setFrame(platform::Rect(textLeft, below + 36, textWidth, 20));

    // YOUR DETAILS.
    m_userInputView->setFrame(
        platform::Rect(m_userInputLeftConstraint->constant(), top, width, kDetailsHeight));
    m_pleaseHoldLabel->setFrame(platform::Rect(kMargin, 16, inner, 20));
    double y = kFieldsTop;
    for (const auto& field : fields()) {
        field->setFrame(platform::Rect(kMargin, y, inner, kFieldHeight));
        y += kFieldPitch;
    }
    // After four fields y is 48 + 4 × 56 = 272; the extra 8 separates the buttons.
    y += 8;
    m_continueBtn->setFrame(platform::Rect(kMargin, y, inner, kButtonHeight));
    m_cancelBtn->setFrame(platform::Rect(kMargin, y + kButtonHeight + kButtonGap, inner, kButtonHeight));

    // HOLD SUMMARY.
    m_userDetailsView->setFrame(platform::Rect(0, 0, width, kReadBackHeight + kStoreHeadingHeight));
    m_summaryHeading->setFrame(platform::Rect(kMargin, 14, inner, 16));
    m_usersNameLabel->setFrame(platform::Rect(kMargin, 34, inner, 20));
    m_userEmailLabel->setFrame(platform::Rect(kMargin, 56, inner, 18));
    m_userPhoneNumberLabel->setFrame(platform::Rect(kMargin, 76, inner, 18));
    if (auto storeHeading = m_userDetailsView->viewWithTag(1))
        storeHeading->setFrame(platform::Rect(kMargin, kReadBackHeight + 4, inner, 16));
    // Without a store card this is 0, so the store host collapses and PLACE HOLD moves up to 146.
    const double summaryCard = cardHeight(m_selectedStoreView);
    m_selectedStoreView->setFrame(
        platform::Rect(0, kReadBackHeight + kStoreHeadingHeight, width, summaryCard));
    // With a 120-point card, PLACE HOLD sits at 104 + 26 + 120 + 16 = 266 and the pane ends at 266
    // + 88 + 10 + 20 = 384.
    y = kReadBackHeight + kStoreHeadingHeight + summaryCard + 16;
    m_finishedBtn->setFrame(platform::Rect(kMargin, y, inner, kButtonHeight));
    m_summaryCancelBtn->setFrame(
        platform::Rect(kMargin, y + kButtonHeight + kButtonGap, inner, kButtonHeight));
    const double summaryHeight = y + 2 * kButtonHeight + kButtonGap + 20;
    m_confirmInformationView->setFrame(
        platform::Rect(m_confirmInformationLeftConstraint->constant(), top, width, summaryHeight));

    // REQUEST SUBMITTED.
    m_submittedHeading->setFrame(platform::Rect(kMargin, 16, inner, 22));
    // The wrapping confirmation text is measured at the column width with a tall limit, so the
    // blocks below it move down with its length.
    const double textHeight = m_submittedText->sizeThatFits({inner, 1000}).height;
    m_submittedText->setFrame(platform::Rect(kMargin, 42, inner, textHeight));
    y = 42 + textHeight + 10;
    m_requestUsersInformationView->setFrame(platform::Rect(0, y, width, 68));
    m_requestUserNameLabel->setFrame(platform::Rect(kMargin, 4, inner, 20));
    m_requestUserEmailLabel->setFrame(platform::Rect(kMargin, 26, inner, 18));
    m_requestUserPhoneNumberLabel->setFrame(platform::Rect(kMargin, 46, inner, 18));
    // The 68-point block of the customer's details plus a 4-point gap.
    y += 72;
    const double requestCard = cardHeight(m_requestSelectedStoreView);
    // The store's phone number and the directions link sit in the last 40 points under the card.
    m_requestSelectedStoreView->setFrame(platform::Rect(0, y, width, requestCard > 0 ? requestCard + 40 : 0));
    // Read back from the frame just set, so a missing card (height 0) leaves only the 16-point gap
    // before CONTINUE SHOPPING.
    y += m_requestSelectedStoreView->frame().height() + 16;
    m_continueShoppingBtn->setFrame(platform::Rect(kMargin, y, inner, kButtonHeight));
    const double submittedHeight = y + kButtonHeight + 20;
    m_requstSentView->setFrame(
        platform::Rect(m_requestSentViewleftConstraint->constant(), top, width, submittedHeight));

    // The height of the pane in view; when neither of the first two flags is set, the REQUEST
    // SUBMITTED height is used.
    const double paneHeight = m_userInformationOpen      ? kDetailsHeight
                              : m_confirmInformationOpen ? summaryHeight
                                                         : submittedHeight;
    // Never less than the details pane, so a shorter summary or confirmation does not shrink the
    // content; with no product and a 384-point summary this gives 0 + max(398, 384) = 398.
    m_contentViewHeightConstraint->setConstant(top + std::max({kDetailsHeight, paneHeight}));
    // Adding the 20-point bottom margin gives the content view's height and the scroll view's
    // content size, here 418, so the last button can be scrolled clear of the bottom edge.
    const double contentHeight = m_contentViewHeightConstraint->constant() + kBottomMargin;
    m_contentView->setFrame(platform::Rect(0, 0, width, contentHeight));
    m_hopsScrollView->setContentSize({width, contentHeight});
}
