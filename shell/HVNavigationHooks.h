#pragma once
// The optional operations a screen may answer, asked for by the shell with a dynamic_cast (the
// screens live in folders the shell does not include).
#include <string>

// Takes the navigation bar's back button over completely.
class HVNavBarBackHandling {
public:
    virtual ~HVNavBarBackHandling() = default;
    virtual void handleNavBarBack() = 0;
};

// Closes the screen itself (most screens use the fade pop).
class HVDismissing {
public:
    virtual ~HVDismissing() = default;
    virtual void willDismiss() = 0;
};

// Told by the cross-fade segue once it has pushed the screen.
class HVSegueFinishing {
public:
    virtual ~HVSegueFinishing() = default;
    virtual void segueFinished() = 0;
};

// A screen that may turn to landscape (the movie and card screens).
class HVRotatable {
public:
    virtual ~HVRotatable() = default;
    virtual bool canRotate() const { return true; }
};
