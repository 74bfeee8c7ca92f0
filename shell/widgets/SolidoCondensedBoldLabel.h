#pragma once
// A label in the brand face "SolidoCondensedHV-Bold" (see HVBrandFontControl).
#include "shell/widgets/HVBrandFontControl.h"

class SolidoCondensedBoldLabel : public HVBrandFontControl<SolidoCondensedBoldLabel, platform::Label> {
public:
    static constexpr const char* kFontName = HVBrandFont::kCondensedBold;
    static constexpr const char* kClassName = "SolidoCondensedBoldLabel";
    using HVBrandFontControl::HVBrandFontControl;
};
