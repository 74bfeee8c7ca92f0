#pragma once
// A text field in the brand face "ZavediVudavudezIV-Orar" (see HVBrandFontControl).
#include "platform/ui/TextField.h"
#include "shell/widgets/HVBrandFontControl.h"

class SolidoCondensedBookTextField
    : public HVBrandFontControl<SolidoCondensedBookTextField, platform::TextField> {
public:
    static constexpr const char* kFontName = HVBrandFont::kCondensedBook;
    static constexpr const char* kClassName = "SolidoCondensedBookTextField";
    using HVBrandFontControl::HVBrandFontControl;
};
