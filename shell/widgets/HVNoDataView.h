#pragma once
// The one no-data overlay of the application: a full-size page with a message, laid over a list or
// page that has nothing to show. Showing it again (in the same view or another) re-adds it with the
// new text. While shown it keeps its superview's size, whether the keyboard comes or goes. Main
// thread only.
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Label;
struct Notification;
} // namespace platform

class HVNoDataView : public platform::View {
public:
    static constexpr const char* kDefaultText = "There is currently no data to display.";
    static constexpr double kKeyboardAnimationDuration = 0.2;

    // Created on first use, with its content from the nib "HVNoDataView".
    static std::shared_ptr<HVNoDataView> sharedInstance();

    HVNoDataView();
    ~HVNoDataView() override;
    std::string className() const override { return "HVNoDataView"; }

    // Covers `view` with the default message, or with `text`. A null view shows it nowhere, though
    // it counts as active.
    void showNoDataView(platform::View* view);
    void showNoDataView(const std::shared_ptr<platform::View>& view) { showNoDataView(view.get()); }
    void showNoDataViewWithText(platform::View* view, const std::string& text);
    void showNoDataViewWithText(const std::shared_ptr<platform::View>& view, const std::string& text) {
        showNoDataViewWithText(view.get(), text);
    }
    // Takes the view away from wherever it is shown; harmless when it is not.
    void removeNoDataView();

    bool isActive() const { return m_isActive; }

    // The nib's parts (null when the nib is missing).
    std::shared_ptr<platform::View> mainView() const { return m_mainView.lock(); }
    std::shared_ptr<platform::Label> dataTextLabel() const { return m_dataTextLabel.lock(); }

    // The keyboard observers.
    void keyboardOnScreen(const platform::Notification& notification);
    void keyboardHidden(const platform::Notification& notification);

    void layoutSubviews() override;

private:
    void init();

    std::weak_ptr<platform::View> m_mainView;
    std::weak_ptr<platform::Label> m_dataTextLabel;
    bool m_isActive = false;
};
