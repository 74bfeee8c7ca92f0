#include "shop/HVFilterOptionsView.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/FilterItem.h"
#include "core/service/TouchEventManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

#include <string>
#include <vector>

namespace {

// The tile as the interface file lays it out: a white card with a check box and a name of up to
// two lines, in a smaller size where a word would not fit a line. On a 320-point row three tiles,
// 15 points apart and 15 in from the left, end 15.5 points from the right: the grid stands in the
// middle (and on whole pixels at two pixels a point).
constexpr double kTileWidth = 86.5;
constexpr double kTileHeight = 36;
constexpr double kBoxSide = 16;
constexpr double kBoxLeft = 6;
constexpr double kTextLeft = kBoxLeft + kBoxSide + 5;
constexpr double kFontSize = 11;

struct FilterOptionsNib {
    std::shared_ptr<platform::View> backgroundView;
    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::ImageView> checkBox;
    std::shared_ptr<platform::Button> button;
};

FilterOptionsNib loadNib() {
    FilterOptionsNib nib;
    nib.backgroundView = std::make_shared<platform::View>(platform::Rect(0, 0, kTileWidth, kTileHeight));
    nib.backgroundView->setBackgroundColor(platform::Color::whiteColor());
    nib.backgroundView->layer().setCornerRadius(3);
    nib.backgroundView->layer().setBorderWidth(1);
    nib.backgroundView->layer().setBorderColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));

    nib.checkBox = std::make_shared<platform::ImageView>(
        platform::Rect(kBoxLeft, (kTileHeight - kBoxSide) / 2, kBoxSide, kBoxSide));
    nib.checkBox->setImage(platform::Image::imageNamed(HVFilterOptionsView::kCheckBoxImage));
    nib.checkBox->setHighlightedImage(platform::Image::imageNamed(HVFilterOptionsView::kCheckedBoxImage));
    nib.checkBox->setContentMode(platform::ContentMode::ScaleAspectFit);

    nib.title = std::make_shared<platform::Label>(
        platform::Rect(kTextLeft, 1, kTileWidth - kTextLeft - 4, kTileHeight - 2));
    nib.title->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, kFontSize));
    nib.title->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    nib.title->setNumberOfLines(2);
    nib.title->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    nib.title->setAdjustsFontSizeToFitWidth(true);
    nib.title->setMinimumScaleFactor(0.8);
    nib.title->setUserInteractionEnabled(false);

    nib.button = std::make_shared<platform::Button>(platform::Rect(0, 0, kTileWidth, kTileHeight));

    nib.backgroundView->addSubview(nib.checkBox);
    nib.backgroundView->addSubview(nib.title);
    nib.backgroundView->addSubview(nib.button);
    return nib;
}

// The pieces a name may be wrapped between: at blanks, and after a hyphen.
std::vector<std::string> wordsOf(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : name) {
        if (c == ' ') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            continue;
        }
        word.push_back(c);
        if (c == '-')
            words.push_back(word), word.clear();
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// The tile's size of type, or a smaller one down to the label's smallest scale, at which every word of
// the name fits a line and the name fits the label's lines: a word is broken only when it is too wide
// even at the smallest size.
platform::Font fittingFont(const platform::Label& label, const std::string& name) {
    const platform::Font& base = label.font();
    const platform::Size area = label.bounds().size;
    const auto words = wordsOf(name);
    auto fits = [&](const platform::Font& font) {
        for (const auto& word : words)
            if (platform::TextLayout::lineWidth(word, font) > area.width)
                return false;
        platform::TextLayoutOptions options;
        options.width = area.width;
        const auto layout = platform::TextLayout::make(name, font, options);
        return layout->lineCount() <= label.numberOfLines() && layout->size().height <= area.height;
    };
    const double minimum = label.minimumScaleFactor();
    for (double scale = 1.0; scale > minimum; scale -= 0.02) {
        const platform::Font font = base.fontWithSize(base.pointSize() * scale);
        if (fits(font))
            return font;
    }
    return base.fontWithSize(base.pointSize() * minimum);
}

} // namespace

std::shared_ptr<HVFilterOptionsView> HVFilterOptionsView::initWithFrame(const platform::Rect& frame) {
    auto tile = std::make_shared<HVFilterOptionsView>(Private(), frame);
    tile->wireButton();
    return tile;
}

std::shared_ptr<HVFilterOptionsView>
HVFilterOptionsView::initWithFrame(const platform::Rect& frame, std::shared_ptr<FilterItem> filterItem) {
    auto tile = initWithFrame(frame);
    tile->m_filterItem = std::move(filterItem);
    if (tile->m_filterItem) {
        tile->m_sortTitleLabel->setText(tile->m_filterItem->name());
        tile->m_sortTitleLabel->setFont(fittingFont(*tile->m_sortTitleLabel, tile->m_filterItem->name()));
        tile->m_filterSelected = tile->m_filterItem->selected();
    }
    tile->showChecked(tile->m_filterSelected);
    return tile;
}

HVFilterOptionsView::HVFilterOptionsView(Private, const platform::Rect& frame) : View(frame) {
    FilterOptionsNib nib = loadNib();
    m_backgroundView = nib.backgroundView;
    m_sortTitleLabel = nib.title;
    m_sortCheckBoxImageView = nib.checkBox;
    m_sortButton = nib.button;
    setFrame(platform::Rect(frame.origin, m_backgroundView->frame().size));
    setClipsToBounds(true);
    addSubview(m_backgroundView);
}

void HVFilterOptionsView::wireButton() {
    std::weak_ptr<HVFilterOptionsView> weakSelf =
        std::static_pointer_cast<HVFilterOptionsView>(shared_from_this());
    m_sortButton->addTarget(this,
                            HVScreenAction::calling(weakSelf.lock(), &HVFilterOptionsView::onSelectAction),
                            platform::ControlEvents::TouchUpInside);
}

void HVFilterOptionsView::showChecked(bool checked) {
    m_sortCheckBoxImageView->setHighlighted(checked);
}

void HVFilterOptionsView::onSelectAction() {
    TouchEventManager::trackTouchEvent("-[HVFilterOptionsView onSelectAction:]");
    // The template tile shows no value and has nothing to store.
    if (!m_filterItem)
        return;
    // The delegate may rebuild the rows and drop this tile while it is told.
    auto keepAlive = shared_from_this();
    m_filterSelected = !m_filterSelected;
    // Stored before anyone hears of it, so the owner may read the selection at once.
    m_filterItem->setSelected(m_filterSelected);
    showChecked(m_filterSelected);
    auto listener = delegate();
    if (!listener)
        return;
    // Copies: the delegate may rebuild the rows, and with them this tile and its value.
    const std::string filterId = m_filterItem->filterid();
    const std::string name = m_filterItem->name();
    if (m_filterSelected)
        listener->filterSelected(filterId, name);
    else
        listener->filterUnselected(filterId, name);
}
