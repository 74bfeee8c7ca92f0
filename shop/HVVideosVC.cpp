/*
 * Shows the product's videos as a non-scrolling table that is grown to fit every row, and plays a
 * tapped video. setVideos parses the JSON list and reloads. viewWillAppear sizes the tab to half
 * its width per video and tells the page, through the segment controller, how tall the container
 * must be. A row tap starts a movie player, covers the row and watches for the player leaving full
 * screen, which calls doneButtonClick to stop it and remove the cover.
 */
#include "shop/HVVideosVC.h"

#include "shop/HVSegmentVC.h"

#include "core/model/Product.h"
#include "core/model/Video.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "platform/services/MoviePlayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableViewCell.h"

#include <nlohmann/json.hpp>

using platform::Rect;

namespace {

// The play mark is a 44-point square centred in the row: in a 320 by 160 row its frame starts at
// (138, 58).
constexpr double kPlaySide = 44;
constexpr const char* kPlayImage = "pdp_video_play";

// A row: the video's picture filling it, the play mark in its middle.
class ProductVideoCell : public platform::TableViewCell {
public:
    explicit ProductVideoCell(const std::string& identifier)
        : TableViewCell(platform::TableViewCellStyle::Default, identifier) {
        setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        setBackgroundColor(platform::Color::blackColor());
        m_thumbnail = std::make_shared<platform::ImageView>(Rect(0, 0, 320, 160));
        // The tag is how tableViewCellForRowAtIndexPath finds this view through viewWithTag.
        m_thumbnail->setTag(HVVideosVC::kThumbnailTag);
        // Aspect fill with clipping fills the row without stretching the picture; the overflow is
        // cut off.
        m_thumbnail->setContentMode(platform::ContentMode::ScaleAspectFill);
        m_thumbnail->setClipsToBounds(true);
        contentView()->addSubview(m_thumbnail);
        m_play = std::make_shared<platform::ImageView>(platform::Image::imageNamed(kPlayImage));
        m_play->setContentMode(platform::ContentMode::Center);
        contentView()->addSubview(m_play);
    }
    void layoutSubviews() override {
        TableViewCell::layoutSubviews();
        const Rect bounds = contentView()->bounds();
        m_thumbnail->setFrame(bounds);
        m_play->setFrame(
            Rect(bounds.midX() - kPlaySide / 2, bounds.midY() - kPlaySide / 2, kPlaySide, kPlaySide));
    }

private:
    std::shared_ptr<platform::ImageView> m_thumbnail;
    std::shared_ptr<platform::ImageView> m_play;
};

} // namespace

std::shared_ptr<HVVideosVC> HVVideosVC::create() {
    return std::make_shared<HVVideosVC>();
}

void HVVideosVC::loadView() {
    auto root = std::make_shared<platform::View>(Rect(0, 0, 320, kFrameHeightPerVideo));
    root->setBackgroundColor(platform::Color::whiteColor());
    setView(root);
    m_tableView = std::make_shared<platform::TableView>(root->bounds());
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    // Scrolling is off because setVideos and viewWillAppear make the tab tall enough for every
    // row.
    m_tableView->setScrollEnabled(false);
    for (auto attribute : {platform::LayoutAttribute::Top, platform::LayoutAttribute::Bottom,
                           platform::LayoutAttribute::Leading, platform::LayoutAttribute::Trailing})
        platform::LayoutConstraint::make(m_tableView, attribute, 0);
    m_tableView->registerCellFactory(kCellIdentifier, [](const std::string& identifier) {
        return std::make_shared<ProductVideoCell>(identifier);
    });
    root->addSubview(m_tableView);
    // shared_from_this needs the controller owned by a shared_ptr, as create gives. The table gets
    // weak pointers, so it does not keep the controller that owns it alive.
    auto self = std::static_pointer_cast<HVVideosVC>(shared_from_this());
    m_tableView->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    m_tableView->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
}

void HVVideosVC::setVideos(const platform::Json& videos) {
    m_videos.clear();
    // A non-array leaves the list empty. Entries that are not objects, are empty, or are rejected
    // by Video::initWithJSON are skipped.
    if (videos.is_array())
        for (const auto& entry : videos)
            if (entry.is_object() && !entry.empty())
                if (auto video = Video::initWithJSON(entry))
                    m_videos.push_back(std::move(video));
    // From here the row count follows the list, so an empty list shows no rows rather than the
    // single row shown before any list arrives.
    m_hasList = true;
    const auto& tabView = view();
    auto frame = tabView->frame();
    // First height is 150 per video, e.g. 3 videos give 450; viewWillAppear then resizes to half
    // the width per row.
    frame.size.height = kFrameHeightPerVideo * static_cast<double>(m_videos.size());
    tabView->setFrame(frame);
    m_tableView->reloadData();
}

void HVVideosVC::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    const double width = view()->frame().width();
    // This matches tableViewHeightForRowAtIndexPath: 3 videos at width 320 give 480, and the page
    // is told 530, with kHeaderRoom added for the container only.
    const double rows = static_cast<double>(m_videos.size()) * width / 2;
    if (auto container = m_segmentController.lock())
        if (auto page = container->delegate())
            page->updateContainterSize(static_cast<float>(kHeaderRoom + rows));
    auto frame = view()->frame();
    frame.size.height = rows;
    view()->setFrame(frame);
    view()->layoutIfNeeded();
}

int HVVideosVC::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // The row shown before setVideos lies past the empty list, so it gets no thumbnail and a tap
    // on it is ignored.
    return m_hasList ? static_cast<int>(m_videos.size()) : 1;
}

double HVVideosVC::tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                                    const platform::IndexPath&) {
    return tableView.frame().width() / 2;
}

std::shared_ptr<platform::TableViewCell>
HVVideosVC::tableViewCellForRowAtIndexPath(platform::TableView& tableView,
                                           const platform::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    const auto row = static_cast<std::size_t>(indexPath.row);
    auto thumbnail = std::dynamic_pointer_cast<platform::ImageView>(cell->viewWithTag(kThumbnailTag));
    if (thumbnail && row < m_videos.size())
        if (auto facade = ServiceFacade::sharedInstance())
            facade->loadImageFromURL(std::optional<std::string>(m_videos[row]->thumbnailUrl()), thumbnail);
    return cell;
}

void HVVideosVC::tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) {
    TouchEventManager::trackTouchEvent("-[HVVideosVC tableView:didSelectRowAtIndexPath:]");
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= m_videos.size())
        return;
    const auto video = m_videos[row];
    // Age-restricted videos are not played from the product page.
    if (video->isAgeRestricted())
        return;
    std::weak_ptr<HVVideosVC> weak = std::static_pointer_cast<HVVideosVC>(shared_from_this());
    // The closure holds a weak pointer, so an exit notification after the controller is gone does
    // nothing.
    m_exitObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::MoviePlayer::kWillExitFullscreenNotification, [weak] {
            if (auto self = weak.lock())
                self->doneButtonClick();
        });
    // A cover left from an earlier tap is removed first, so only the newest row carries one.
    if (m_moviePlayerView)
        m_moviePlayerView->removeFromSuperview();
    m_moviePlayer = std::make_shared<platform::MoviePlayer>(video->urlString(), m_opener);
    m_moviePlayer->prepareToPlay();
    // The black cover is added only when the table returns a cell for the row; the movie plays
    // either way.
    if (auto cell = tableView.cellForRowAtIndexPath(indexPath)) {
        m_moviePlayerView = std::make_shared<platform::View>(cell->bounds());
        m_moviePlayerView->setBackgroundColor(platform::Color::blackColor());
        cell->contentView()->addSubview(m_moviePlayerView);
    }
    m_moviePlayer->play();
    // Without a segment controller the page is not told and no view is recorded; the view is
    // recorded only when the container has a product.
    if (auto container = m_segmentController.lock()) {
        if (auto page = container->delegate())
            page->segmentControllerPushingViewController();
        if (container->product())
            AnalyticsEventFactory::productViewVideoForProductId(container->product()->productID(),
                                                                video->urlString());
    }
}

void HVVideosVC::doneButtonClick() {
    if (m_moviePlayer)
        m_moviePlayer->stop();
    if (m_moviePlayerView) {
        m_moviePlayerView->setHidden(true);
        m_moviePlayerView->removeFromSuperview();
    }
    // Replaces the stored token with an empty one, dropping the exit observer that the row tap
    // kept.
    m_exitObserver = platform::ObserverToken();
}
