#include "shell/widgets/SolidoBoldTextField.h"

void SolidoBoldTextField::deleteBackward() {
    auto self = weak_from_this().lock(); // the delegate may take the field away
    HVBrandFontControl::deleteBackward();
    if (auto delegate = customDelegate())
        delegate->textFieldDidDelete();
}
