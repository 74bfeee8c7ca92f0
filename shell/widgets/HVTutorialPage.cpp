/*
 * Builds what every tutorial page shares and switches between pages. make puts a white, rounded,
 * shadowed card and then an aspect-fit picture on a new page view, so the picture draws above the
 * card; the caller then makes the labels and calls addLabels, and showOnly shows one page of
 * several.
 */
#include "shell/widgets/HVTutorialPage.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

HVTutorialPage HVTutorialPage::make(const char* pictureName, double shadowOpacity) {
    HVTutorialPage page;
    page.view = std::make_shared<platform::View>();
    page.shadow = std::make_shared<platform::View>();
    page.shadow->setBackgroundColor(platform::Color::whiteColor());
    page.shadow->layer().setCornerRadius(4);
    page.shadow->layer().setShadowOpacity(shadowOpacity);
    page.shadow->layer().setShadowRadius(6);
    page.shadow->layer().setShadowOffset({0, 2});
    page.view->addSubview(page.shadow);
    page.picture = std::make_shared<platform::ImageView>();
    page.picture->setImage(platform::Image::imageNamed(pictureName));
    page.picture->setContentMode(platform::ContentMode::ScaleAspectFit);
    page.view->addSubview(page.picture);
    return page;
}

void HVTutorialPage::addLabels() const {
    // Null labels are skipped, so a page with no bottom text gets just title and sub.
    for (const auto& label : {title, sub, bottom})
        if (label) {
            label->setNumberOfLines(0);
            label->setTextAlignment(platform::TextAlignment::Center);
            view->addSubview(label);
        }
}

// Pages without a view are passed over; an index outside the range, such as -1, hides every page.
void HVTutorialPage::showOnly(std::span<const HVTutorialPage> pages, int index) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].view)
            pages[i].view->setHidden(static_cast<int>(i) != index);
}
