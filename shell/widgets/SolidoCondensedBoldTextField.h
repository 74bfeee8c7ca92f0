#pragma once
// A text field in the brand face "SolidoCondensedHV-Bold" (see HVBrandFontControl).
#include "platform/ui/TextField.h"
#include "shell/widgets/HVBrandFontControl.h"

class SolidoCondensedBoldTextField
    : public HVBrandFontControl<SolidoCondensedBoldTextField, platform::TextField> {
public:
    static constexpr const char* kFontName = HVBrandFont::kCondensedBold;
    static constexpr const char* kClassName = "SolidoCondensedBoldTextField";
    using HVBrandFontControl::HVBrandFontControl;
};
