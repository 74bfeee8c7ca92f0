#pragma once
// A text field in the brand face "SolidoHV-Bold" (see HVBrandFontControl) that tells its custom
// delegate about every backspace, once, after the field's own deletion: the four-field PIN entry
// moves back to the previous field with it, also from an empty field.
#include "platform/ui/TextField.h"
#include "shell/widgets/HVBrandFontControl.h"

class SolidoBoldTextFieldDelegate {
public:
    virtual ~SolidoBoldTextFieldDelegate() = default;
    virtual void textFieldDidDelete() = 0;
};

class SolidoBoldTextField : public HVBrandFontControl<SolidoBoldTextField, platform::TextField> {
public:
    static constexpr const char* kFontName = HVBrandFont::kBold;
    static constexpr const char* kClassName = "SolidoBoldTextField";
    using HVBrandFontControl::HVBrandFontControl;

    // Held weakly.
    std::shared_ptr<SolidoBoldTextFieldDelegate> customDelegate() const { return m_customDelegate.lock(); }
    void setCustomDelegate(std::weak_ptr<SolidoBoldTextFieldDelegate> delegate) {
        m_customDelegate = std::move(delegate);
    }

    // The backspace: the field's own deletion, then the delegate. The field hears a backspace in an
    // empty field too, so nothing here repeats it for that case.
    void deleteBackward() override;

private:
    std::weak_ptr<SolidoBoldTextFieldDelegate> m_customDelegate;
};
