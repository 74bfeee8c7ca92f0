#pragma once
// The layouts of the sign-in screen that the screens showing it choose before they show it: the
// re-authentication layout (the e-mail filled in, no account creation, no guest button; success
// pops it) and the trade-in layout. Found with a dynamic_cast on the root of the scene
// "Home~iphone"/"SignInViewController"; a placeholder answers neither.
class HVSignInLayouts {
public:
    virtual ~HVSignInLayouts() = default;
    virtual void showReauthLayout() = 0;
    virtual void showTradeCenterLayout() = 0;
};
