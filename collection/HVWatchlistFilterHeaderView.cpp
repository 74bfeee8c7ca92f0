/*
 * Builds the filter header and keeps its label's count text current. initWithFrame uses only the
 * frame's width: the header, its background and the grey 1-point bottom line are always kHeight
 * tall, and the label is inset 15 points on each side.
 */
#include "collection/HVWatchlistFilterHeaderView.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"

#include "core/util/HVUtils.h"
#include "platform/ui/Label.h"

std::shared_ptr<HVWatchlistFilterHeaderView>
HVWatchlistFilterHeaderView::initWithFrame(const platform::Rect& frame) {
    auto header = std::make_shared<HVWatchlistFilterHeaderView>();
    header->m_backgroundView = std::make_shared<platform::View>(platform::Rect(0, 0, frame.width(), kHeight));
    header->m_backgroundView->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::OffWhiteColor()));
    header->m_filterLabel =
        std::make_shared<platform::Label>(platform::Rect(15, 0, frame.width() - 30, kHeight));
    header->m_filterLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 18));
    header->m_filterLabel->setTextColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    header->m_backgroundView->addSubview(header->m_filterLabel);
    auto line = std::make_shared<platform::View>(platform::Rect(0, kHeight - 1, frame.width(), 1));
    line->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
    header->m_backgroundView->addSubview(line);
    header->setFrame(platform::Rect(0, 0, frame.width(), kHeight));
    header->addSubview(header->m_backgroundView);
    // Starts as plain "Filter"; setChosenCount(3) shows "Filter (3)", and 0 goes back to "Filter".
    header->setChosenCount(0);
    return header;
}

void HVWatchlistFilterHeaderView::setChosenCount(std::size_t count) {
    m_filterLabel->setText(count == 0 ? std::string("Filter") : "Filter (" + std::to_string(count) + ")");
}
