#pragma once
// A label in the brand face "SolidoHV-Book" (see HVBrandFontControl).
#include "shell/widgets/HVBrandFontControl.h"

class SolidoBookLabel : public HVBrandFontControl<SolidoBookLabel, platform::Label> {
public:
    static constexpr const char* kFontName = HVBrandFont::kBook;
    static constexpr const char* kClassName = "SolidoBookLabel";
    using HVBrandFontControl::HVBrandFontControl;
};
