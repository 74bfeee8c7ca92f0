#pragma once
// A label in the brand face "SolidoHV-Bold" (see HVBrandFontControl).
#include "shell/widgets/HVBrandFontControl.h"

class SolidoBoldLabel : public HVBrandFontControl<SolidoBoldLabel, platform::Label> {
public:
    static constexpr const char* kFontName = HVBrandFont::kBold;
    static constexpr const char* kClassName = "SolidoBoldLabel";
    using HVBrandFontControl::HVBrandFontControl;
};
