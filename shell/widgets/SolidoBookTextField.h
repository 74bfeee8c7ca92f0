#pragma once
// A text field in the brand face "SolidoHV-Book" (see HVBrandFontControl).
#include "platform/ui/TextField.h"
#include "shell/widgets/HVBrandFontControl.h"

class SolidoBookTextField : public HVBrandFontControl<SolidoBookTextField, platform::TextField> {
public:
    static constexpr const char* kFontName = HVBrandFont::kBook;
    static constexpr const char* kClassName = "SolidoBookTextField";
    using HVBrandFontControl::HVBrandFontControl;
};
