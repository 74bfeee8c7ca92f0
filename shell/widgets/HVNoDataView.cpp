/*
 * Keeps one shared overlay view that is moved into whichever view needs the no-data message.
 * sharedInstance creates it and runs init, which registers it for four keyboard notifications and
 * loads its content from the nib. The show and remove calls move it between views and track
 * whether it is shown, and the keyboard handlers resize it to its superview.
 */
#include "shell/widgets/HVNoDataView.h"

#include "shell/widgets/HVNoDataViewNib.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/ViewAnimator.h"

#include <any>
#include <mutex>

std::shared_ptr<HVNoDataView> HVNoDataView::sharedInstance() {
    static std::mutex mutex;
    static std::shared_ptr<HVNoDataView> instance;
    std::lock_guard lock(mutex);
    if (!instance) {
        instance = std::make_shared<HVNoDataView>();
        // init runs after make_shared because it uses shared_from_this, which needs an owning
        // shared_ptr to exist already.
        instance->init();
    }
    return instance;
}

HVNoDataView::HVNoDataView() : platform::View(platform::Rect()) {}

HVNoDataView::~HVNoDataView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void HVNoDataView::init() {
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::weak_ptr<const void> owner = std::weak_ptr<View>(shared_from_this());
    auto weak = std::weak_ptr<HVNoDataView>(std::static_pointer_cast<HVNoDataView>(shared_from_this()));
    for (const char* name :
         {platform::Keyboard::WillShowNotification, platform::Keyboard::DidShowNotification}) {
        // The handlers hold the view weakly, so the notification center does not keep it alive.
        center.addObserver(owner, name, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock())
                self->keyboardOnScreen(notification);
        });
    }
    for (const char* name :
         {platform::Keyboard::WillHideNotification, platform::Keyboard::DidHideNotification}) {
        center.addObserver(owner, name, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock())
                self->keyboardHidden(notification);
        });
    }

    HVNoDataViewNib::registerNib();
    auto content = platform::SceneRegistry::shared().loadNib(HVNoDataViewNib::kNibName);
    // Without the nib the view stays empty and mainView and dataTextLabel return null, but showing
    // and removing still work.
    if (!content)
        return;
    if (auto nib = std::dynamic_pointer_cast<HVNoDataViewNib>(content))
        m_dataTextLabel = nib->dataTextLabel();
    // The view's own size is still zero at this point; layoutSubviews stretches the content once
    // the view has a size.
    content->setFrame(platform::Rect({0, 0}, bounds().size));
    addSubview(content);
    m_mainView = content;
}

void HVNoDataView::layoutSubviews() {
    if (auto content = mainView())
        content->setFrame(platform::Rect({0, 0}, bounds().size));
}

void HVNoDataView::showNoDataView(platform::View* view) {
    showNoDataViewWithText(view, kDefaultText);
}

void HVNoDataView::showNoDataViewWithText(platform::View* view, const std::string& text) {
    // Taking it off first lets it move from one superview to another in a single call.
    if (m_isActive)
        removeNoDataView();
    m_isActive = true;
    if (auto label = dataTextLabel()) {
        label->setText(text);
        if (auto content = mainView())
            content->setNeedsLayout();
    }
    if (!view) {
        setFrame(platform::Rect());
        return;
    }
    // Example: a 320 x 480 view gets an overlay frame of (0, 0, 320, 480), placed at its own
    // top-left corner.
    setFrame(platform::Rect({0, 0}, view->frame().size));
    view->addSubview(shared_from_this());
}

void HVNoDataView::removeNoDataView() {
    m_isActive = false;
    removeFromSuperview();
}

void HVNoDataView::keyboardOnScreen(const platform::Notification&) {
    platform::View* parent = superview();
    if (!parent)
        return;
    const platform::Size size = parent->frame().size;
    // The view is already the parent's size, so the animation would change nothing and is skipped.
    if (frame().size == size)
        return;
    platform::ViewAnimator::animate(kKeyboardAnimationDuration, [this, size] {
        setFrame(platform::Rect({0, 0}, size));
    });
}

void HVNoDataView::keyboardHidden(const platform::Notification&) {
    // The keyboard going gives the view its superview's size back; adding the keyboard's height
    // would push it past the superview's bottom and leave the message sitting low.
    platform::View* parent = superview();
    if (!parent)
        return;
    const platform::Size size = parent->bounds().size;
    platform::ViewAnimator::animate(kKeyboardAnimationDuration, [this, size] {
        setFrame(platform::Rect({0, 0}, size));
    });
}
