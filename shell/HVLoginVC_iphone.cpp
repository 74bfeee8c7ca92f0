// The sign-in screen's views, its appearance and its layout. The sign-in itself, the checks and the
// actions are in HVLoginVC_iphoneSignIn.cpp.
#include "shell/HVLoginVC_iphone.h"

#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "shell/HVNavigationController.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVButton.h"
#include "shell/widgets/HVScreenAction.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Toolbar.h"

#include <algorithm>

namespace {

using platform::ControlState;
using platform::LayoutAttribute;
using platform::LayoutConstraint;

// Names passed to Image::imageNamed in buildViews for the backdrop and the logo.
constexpr const char* kBackdropImage = "login_background";
constexpr const char* kLogoImage = "splash_logo";

// The form's column, top to bottom, in the scroll view's content.
constexpr double kMargin = 20;
// The logo's top on screens at least kShortScreenHeight tall, as layoutForm tests.
constexpr double kLogoTop = 28;
// The 3.5-inch screen raises the logo and the form so the whole column shows.
constexpr double kShortLogoTop = 8;
constexpr double kShortFieldsTop = 72;
constexpr double kLogoWidth = 200;
constexpr double kLogoHeight = 60;
// The fields card's top on the taller screens. layoutForm uses kShortFieldsTop otherwise.
constexpr double kFieldsTop = 104;
constexpr double kFieldHeight = 44;
constexpr double kFieldInset = 12;
// Two fields with the 1-point divider between them: 44 + 1 + 44 = 89.
constexpr double kFieldsHeight = 2 * kFieldHeight + 1;
// Default spaces and heights that seed the column's constraints. layoutForm reads the constraints'
// current constants, not these values.
constexpr double kLoginTopSpace = 14;
constexpr double kButtonHeight = 44;
constexpr double kForgotTopSpace = 6;
constexpr double kForgotHeight = 32;
constexpr double kRegisterTopSpace = 14;
constexpr double kSeparatorTopSpace = 18;
constexpr double kGuestTopSpace = 10;
// Room added under the last item in the scroll view's content height.
constexpr double kBottomMargin = 20;
// Shared by the fields card and the brand buttons.
constexpr double kCornerRadius = 3;

// Turns the app's Color into a platform colour through HVUtilsUI.
platform::Color brand(const Color& color) {
    return HVUtilsUI::uiColor(color);
}

// Both fields share the brand Book face at 16 and dark grey text. The placeholder is grey at 70%
// alpha.
std::shared_ptr<platform::TextField> makeField(const std::string& placeholder) {
    auto field = std::make_shared<platform::TextField>();
    field->setPlaceholder(placeholder);
    field->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 16));
    field->setTextColor(brand(HVUtils::DarkGrayColor()));
    field->setPlaceholderColor(brand(HVUtils::GrayColor()).withAlpha(0.7));
    return field;
}

// A brand button: its colours are taken by customInit from what it has when made.
std::shared_ptr<HVButton> makeButton(const std::string& title, const platform::Color& background,
                                     const platform::Color& text) {
    auto button = std::make_shared<HVButton>();
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(text, ControlState::Normal);
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 16));
    button->setBackgroundColor(background);
    button->layer().setCornerRadius(kCornerRadius);
    // A button whose height is set to 0 shows nothing of its title.
    button->setClipsToBounds(true);
    // customInit is called last, after the title, colours, font, corner and clipping are set.
    button->customInit();
    return button;
}

} // namespace

// Gives a screen owned by a shared_ptr, which self() requires. Its views are made later, in
// loadView.
std::shared_ptr<HVLoginVC_iphone> HVLoginVC_iphone::create() {
    return std::make_shared<HVLoginVC_iphone>();
}

HVLoginVC_iphone::HVLoginVC_iphone() {
    // Pushed on a tab's stack it covers the tab bar.
    setHidesBottomBarWhenPushed(true);
    setTitle(kTitle);
}

HVLoginVC_iphone::~HVLoginVC_iphone() = default;

// shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the screen. It cannot
// be called from the constructor.
std::shared_ptr<HVLoginVC_iphone> HVLoginVC_iphone::self() {
    return std::static_pointer_cast<HVLoginVC_iphone>(shared_from_this());
}

void HVLoginVC_iphone::setBackgroundImage(const platform::ImagePtr& image) {
    // Held weakly, so the screen does not own the picture. If the view does not exist yet, or the
    // image is null, viewWillAppear applies it later when the backdrop has no image.
    m_backgroundImage = image;
    if (m_imageBackground && image)
        m_imageBackground->setImage(image);
}

void HVLoginVC_iphone::loadView() {
    // The base runs first so that view() exists before buildViews adds to it.
    platform::ViewController::loadView();
    buildViews();
}

// What the scene holds: the backdrop, and over it the scrolling form.
void HVLoginVC_iphone::buildViews() {
    const auto& root = view();
    root->setBackgroundColor(brand(HVUtils::OffWhiteColor()));

    m_imageBackground = std::make_shared<platform::ImageView>(platform::Image::imageNamed(kBackdropImage));
    // The backdrop's red header stays at the top whatever the screen's height.
    m_imageBackground->setContentMode(platform::ContentMode::Top);
    m_imageBackground->setClipsToBounds(true);
    root->addSubview(m_imageBackground);

    m_scrollView = std::make_shared<platform::ScrollView>();
    // The form bounces even when its content fits the screen.
    m_scrollView->setAlwaysBounceVertical(true);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    root->addSubview(m_scrollView);

    m_logoView = std::make_shared<platform::ImageView>(platform::Image::imageNamed(kLogoImage));
    // The logo is centred in its frame without scaling.
    m_logoView->setContentMode(platform::ContentMode::Center);
    m_scrollView->addSubview(m_logoView);

    // The fields and their divider are subviews of this card, so layoutForm gives them frames
    // relative to the card.
    m_loginTextFieldsView = std::make_shared<platform::View>();
    m_loginTextFieldsView->setBackgroundColor(platform::Color::whiteColor());
    auto& card = m_loginTextFieldsView->layer();
    card.setCornerRadius(kCornerRadius);
    card.setBorderWidth(1);
    card.setBorderColor(brand(HVUtils::LightGrayColor()));
    card.setShadowColor(platform::Color::blackColor());
    card.setShadowOpacity(0.12);
    card.setShadowOffset({0, 2});
    card.setShadowRadius(4);
    m_scrollView->addSubview(m_loginTextFieldsView);

    m_userNameTextField = makeField("Email");
    // The e-mail keyboard with a Next key. The password field below has secure entry and a Go key.
    m_userNameTextField->setKeyboardType(platform::KeyboardType::EmailAddress);
    m_userNameTextField->setReturnKeyType(platform::ReturnKeyType::Next);
    m_userNameTextField->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    m_loginTextFieldsView->addSubview(m_userNameTextField);

    m_fieldDivider = std::make_shared<platform::View>();
    m_fieldDivider->setBackgroundColor(brand(HVUtils::LightGrayColor()));
    m_loginTextFieldsView->addSubview(m_fieldDivider);

    m_passwordTextField = makeField("Password");
    m_passwordTextField->setSecureTextEntry(true);
    m_passwordTextField->setReturnKeyType(platform::ReturnKeyType::Go);
    m_loginTextFieldsView->addSubview(m_passwordTextField);

    const platform::Color white = platform::Color::whiteColor();
    const platform::Color red = brand(HVUtils::RedColor());
    m_loginButton = makeButton("SIGN IN", red, white);
    m_scrollView->addSubview(m_loginButton);

    // A plain button rather than a brand one. Clipping hides its title if its height constraint is
    // set to 0.
    auto forgot = std::make_shared<platform::Button>();
    forgot->setTitle(std::string("Forgot your password?"), ControlState::Normal);
    forgot->setTitleColor(brand(HVUtils::GrayColor()), ControlState::Normal);
    forgot->setTitleColor(brand(HVUtils::DarkGrayColor()), ControlState::Highlighted);
    forgot->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 14));
    forgot->setClipsToBounds(true);
    m_forgotPasswordButton = forgot;
    m_scrollView->addSubview(m_forgotPasswordButton);

    // The outlined variant of makeButton: white, with a red border and red title.
    m_registerButton = makeButton("CREATE AN ACCOUNT", white, red);
    m_registerButton->layer().setBorderWidth(1);
    m_registerButton->layer().setBorderColor(red);
    m_scrollView->addSubview(m_registerButton);

    m_separatorView = std::make_shared<platform::View>();
    m_separatorView->setBackgroundColor(brand(HVUtils::LightGrayColor()));
    m_scrollView->addSubview(m_separatorView);

    m_guestButton = makeButton("CONTINUE AS GUEST", brand(HVUtils::DarkGrayColor()), white);
    m_scrollView->addSubview(m_guestButton);

    // The column's spaces and heights, which the layouts change.
    m_loginButtonTopSpace =
        LayoutConstraint::make(m_loginButton, LayoutAttribute::Top, kLoginTopSpace, "loginButtonTopSpace");
    // The second argument is the attribute each constraint holds; the value is its starting
    // constant.
    m_forgotPasswordButtonTopSpace = LayoutConstraint::make(m_forgotPasswordButton, LayoutAttribute::Top,
                                                            kForgotTopSpace, "forgotPasswordButtonTopSpace");
    m_forgotPasswordButtonHeightConstraint =
        LayoutConstraint::make(m_forgotPasswordButton, LayoutAttribute::Height, kForgotHeight,
                               "forgotPasswordButtonHeightConstraint");
    m_registerButtonTopSpace = LayoutConstraint::make(m_registerButton, LayoutAttribute::Top,
                                                      kRegisterTopSpace, "registerButtonTopSpace");
    m_registerButtonHeightConstraint = LayoutConstraint::make(
        m_registerButton, LayoutAttribute::Height, kButtonHeight, "registerButtonHeightConstraint");
    m_separatorTopSpace = LayoutConstraint::make(m_separatorView, LayoutAttribute::Top, kSeparatorTopSpace,
                                                 "separatorTopSpace");
    m_guestButtonTopSpace =
        LayoutConstraint::make(m_guestButton, LayoutAttribute::Top, kGuestTopSpace, "guestButtonTopSpace");
    m_guestButtonHeightConstraint = LayoutConstraint::make(m_guestButton, LayoutAttribute::Height,
                                                           kButtonHeight, "guestButtonHeightConstraint");

    // They are read by layoutForm, which stacks the column; the views' default placement against
    // their superview must not apply them.
    for (const auto* constraint :
         {&m_loginButtonTopSpace, &m_forgotPasswordButtonTopSpace, &m_forgotPasswordButtonHeightConstraint,
          &m_registerButtonTopSpace, &m_registerButtonHeightConstraint, &m_separatorTopSpace,
          &m_guestButtonTopSpace, &m_guestButtonHeightConstraint})
        (*constraint)->setActive(false);

    // Binds a member action to this screen through HVScreenAction. The four buttons below fire on
    // touch up inside.
    const auto on = [screen = self()](void (HVLoginVC_iphone::*action)()) {
        return HVScreenAction::calling(screen, action);
    };
    const auto tapped = platform::ControlEvents::TouchUpInside;
    m_loginButton->addTarget(this, on(&HVLoginVC_iphone::onLoginAction), tapped);
    m_forgotPasswordButton->addTarget(this, on(&HVLoginVC_iphone::onForgotPasswordBtn), tapped);
    m_registerButton->addTarget(this, on(&HVLoginVC_iphone::onCreateAccountBtn), tapped);
    m_guestButton->addTarget(this, on(&HVLoginVC_iphone::onGuestAction), tapped);
}

void HVLoginVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    std::weak_ptr<HVLoginVC_iphone> weak = self();

    // 1. The bar over the keyboard, with its one button that hides it.
    m_keyboardToolbar =
        std::make_shared<platform::Toolbar>(platform::Rect(0, 0, kAccessoryWidth, kAccessoryHeight));
    // Cancel reaches the screen through a weak pointer, so it does nothing once the screen is
    // gone.
    auto cancel = platform::BarButtonItem::withTitle("Cancel", platform::BarButtonItemStyle::Done,
                                                     [weak](platform::BarButtonItem&) {
                                                         if (auto screen = weak.lock())
                                                             screen->dismissKeyboard();
                                                     });
    cancel->setTintColor(brand(HVUtils::RedColor()));
    m_keyboardToolbar->setItems(
        {platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::FlexibleSpace), cancel});
    m_keyboardToolbar->sizeToFit();
    // The same toolbar instance serves as the accessory of both fields.
    m_userNameTextField->setInputAccessoryView(m_keyboardToolbar);
    m_passwordTextField->setInputAccessoryView(m_keyboardToolbar);
    // The screen becomes both fields' delegate, held weakly.
    std::weak_ptr<platform::TextFieldDelegate> delegate = self();
    m_userNameTextField->setDelegate(delegate);
    m_passwordTextField->setDelegate(delegate);

    // 2. The keyboard's comings and goings.
    auto& center = platform::NotificationCenter::defaultCenter();
    // The observer tokens are kept in m_observers. The handlers hold the screen weakly, so a
    // notification after it is gone does nothing.
    m_observers.push_back(center.addObserver(platform::Keyboard::DidShowNotification, [weak] {
        if (auto screen = weak.lock())
            screen->keyboardDidShow();
    }));
    m_observers.push_back(center.addObserver(platform::Keyboard::DidHideNotification, [weak] {
        if (auto screen = weak.lock())
            screen->keyboardDidHide();
    }));

    // 3. A tap on the form beside the fields hides the keyboard.
    auto tap = std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer&) {
        if (auto screen = weak.lock())
            screen->backgroundTapped();
    });
    // The tap sits on the fields card only, with the screen as the recognizer's delegate.
    tap->setDelegate(std::weak_ptr<platform::GestureRecognizerDelegate>(self()));
    m_loginTextFieldsView->addGestureRecognizer(tap);
    m_backgroundTap = tap;

    // 4. Presented in a navigation controller of its own, the screen dresses that bar itself.
    auto navigation = navigationController();
    // The cast of a missing controller is null too, so this also runs with no navigation
    // controller. styleForOwnNavigationBar then only changes the button fonts.
    if (!std::dynamic_pointer_cast<HVNavigationController>(navigation))
        styleForOwnNavigationBar();

    // 5.
    if (navigation)
        navigation->navigationBar()->setTranslucent(false);
    // Sign-in starts disabled.
    m_loginButton->setEnabled(false);
    // A first frame for the backdrop. layoutForm resets it to the view's bounds on every layout.
    m_imageBackground->setFrame(view()->frame());
}

void HVLoginVC_iphone::styleForOwnNavigationBar() {
    // Each button keeps its point size in the brand Book face: 16 for the brand buttons, 14 for
    // the forgot-password button.
    for (const auto& button : {m_loginButton, m_registerButton, m_guestButton, m_forgotPasswordButton}) {
        const auto& label = button->titleLabel();
        label->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, label->font().pointSize()));
    }
    auto navigation = navigationController();
    if (!navigation)
        return;
    // The bar's title is black Book at 17 on the off-white bar tint.
    const auto& bar = navigation->navigationBar();
    platform::TitleTextAttributes attributes;
    attributes.font = HVBrandFont::fontWithName(HVBrandFont::kBook, 17);
    attributes.color = platform::Color::blackColor();
    bar->setTitleTextAttributes(attributes);
    bar->setBarTintColor(brand(HVUtils::NavBarOffWhiteColor()));
}

void HVLoginVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // The weak picture may already be gone, and lock then gives null.
    if (!m_imageBackground->image())
        m_imageBackground->setImage(m_backgroundImage.lock());
    platform::StatusBar::shared().setStyle(platform::StatusBarStyle::Default, true);

    // Only the re-authentication layout fills in the address; the others start empty, so that a
    // shared desktop never shows the last customer's address to the next one.
    auto facade = ServiceFacade::sharedInstance();
    // When both flags are set, the re-authentication layout wins because of the else.
    if (m_reauthLayout) {
        // The customer whose sign-in lapsed; once the forced sign-out has made them a guest, the
        // e-mail the facade keeps for the next sign-in.
        auto user = facade->user();
        std::string email = user ? user->email() : std::string();
        if (email.empty())
            email = facade->userName();
        m_userNameTextField->setText(email);
        // The register button loses its space and height, and the separator and the guest button
        // go. layoutForm then closes the column at the forgot-password button.
        m_registerButtonTopSpace->setConstant(0);
        m_registerButtonHeightConstraint->setConstant(0);
        m_separatorView->setHidden(true);
        m_guestButtonHeightConstraint->setConstant(0);
    } else if (m_tradeCenterLayout) {
        m_separatorView->setHidden(true);
        m_guestButtonHeightConstraint->setConstant(0);
    }
    // This requests a layout pass, so viewDidLayoutSubviews re-stacks the column with the new
    // constants.
    view()->setNeedsLayout();
}

void HVLoginVC_iphone::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    // Both fields give up the keyboard when the screen leaves.
    m_userNameTextField->resignFirstResponder();
    m_passwordTextField->resignFirstResponder();
}

void HVLoginVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    // The column is re-stacked after every layout pass, so a change of bounds or of the constraint
    // constants takes effect.
    layoutForm();
}

// No solver: the column is stacked from its spaces and heights.
void HVLoginVC_iphone::layoutForm() {
    const platform::Rect bounds = view()->bounds();
    m_imageBackground->setFrame(bounds);
    m_scrollView->setFrame(bounds);

    // The column is the view's width less the two margins: 320 gives 280, and the fields inside
    // get 280 - 24 = 256. A narrow view clamps to 0.
    const double width = std::max(0.0, bounds.width() - 2 * kMargin);
    // The main screen's height decides this, not the view's.
    const bool shortScreen = platform::Screen::main().bounds().height() < kShortScreenHeight;
    const double fieldsTop = shortScreen ? kShortFieldsTop : kFieldsTop;
    m_logoView->setFrame(
        {(bounds.width() - kLogoWidth) / 2, shortScreen ? kShortLogoTop : kLogoTop, kLogoWidth, kLogoHeight});

    m_loginTextFieldsView->setFrame({kMargin, fieldsTop, width, kFieldsHeight});
    const double fieldWidth = std::max(0.0, width - 2 * kFieldInset);
    m_userNameTextField->setFrame({kFieldInset, 0, fieldWidth, kFieldHeight});
    m_fieldDivider->setFrame({0, kFieldHeight, width, 1});
    m_passwordTextField->setFrame({kFieldInset, kFieldHeight + 1, fieldWidth, kFieldHeight});

    // Stacking starts under the card: 104 + 89 = 193 on the taller screens.
    double y = fieldsTop + kFieldsHeight;
    // Each item adds its top space, then takes its height. On a tall screen with the defaults,
    // sign-in sits at 207, forgot at 257, register at 303, the separator at 365 and guest at 376,
    // ending at 420.
    const auto place = [&](const std::shared_ptr<platform::View>& item, double topSpace, double height) {
        y += topSpace;
        item->setFrame({kMargin, y, width, height});
        y += height;
    };
    place(m_loginButton, m_loginButtonTopSpace->constant(), kButtonHeight);
    place(m_forgotPasswordButton, m_forgotPasswordButtonTopSpace->constant(),
          m_forgotPasswordButtonHeightConstraint->constant());
    place(m_registerButton, m_registerButtonTopSpace->constant(),
          m_registerButtonHeightConstraint->constant());
    // Without its separator the guest button (0 high then) closes the column.
    const bool separated = !m_separatorView->isHidden();
    // A hidden separator takes no space and no height, and neither does the guest space after it.
    place(m_separatorView, separated ? m_separatorTopSpace->constant() : 0, separated ? 1 : 0);
    place(m_guestButton, separated ? m_guestButtonTopSpace->constant() : 0,
          m_guestButtonHeightConstraint->constant());
    // The content is as wide as the view, so it never scrolls sideways. It is as tall as the
    // column plus 20: 440 in the example above, 309 in the re-authentication layout.
    m_scrollView->setContentSize({bounds.width(), y + kBottomMargin});
}
