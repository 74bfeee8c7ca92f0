#pragma once
// A label in the brand face "ZavediVudavudezIV-Orar" (see HVBrandFontControl).
#include "shell/widgets/HVBrandFontControl.h"

class SolidoCondensedBookLabel : public HVBrandFontControl<SolidoCondensedBookLabel, platform::Label> {
public:
    static constexpr const char* kFontName = HVBrandFont::kCondensedBook;
    static constexpr const char* kClassName = "SolidoCondensedBookLabel";
    using HVBrandFontControl::HVBrandFontControl;
};
