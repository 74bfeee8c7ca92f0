#pragma once
// The VIDEOS tab of the product page's media tabs: one row per product video, its picture as wide as
// the tab and half as high; a tap hands the video to the movie player (age-restricted videos are not
// played from here) and records the view.
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

class HVSegmentVC;
class Video;
namespace platform {
class MoviePlayer;
class URLOpener;
} // namespace platform

class HVVideosVC : public platform::ViewController,
                   public platform::TableViewDataSource,
                   public platform::TableViewDelegate {
public:
    static constexpr const char* kStoryboard = "Main~iphone";
    static constexpr const char* kIdentifier = "Product_Videos";
    static constexpr const char* kCellIdentifier = "ProductVideoCell";
    static constexpr int kThumbnailTag = 1;
    static constexpr double kFrameHeightPerVideo = 150;
    static constexpr double kHeaderRoom = 50;

    static std::shared_ptr<HVVideosVC> create();
    std::string className() const override { return "HVVideosVC"; }

    void setSegmentController(std::weak_ptr<HVSegmentVC> controller) {
        m_segmentController = std::move(controller);
    }
    // The "Videos" entries; null and empty ones are skipped.
    void setVideos(const platform::Json& videos);
    const std::vector<std::shared_ptr<Video>>& videos() const { return m_videos; }
    // The player's leaving full screen.
    void doneButtonClick();

    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::MoviePlayer>& moviePlayer() const { return m_moviePlayer; }
    // The view that stands for the playing movie inside the tapped row.
    const std::shared_ptr<platform::View>& moviePlayerView() const { return m_moviePlayerView; }
    // The opener the player hands videos to (nullptr: the shared one).
    void setURLOpener(platform::URLOpener* opener) { m_opener = opener; }

    // TableViewDataSource, TableViewDelegate
    int tableViewNumberOfRowsInSection(platform::TableView&, int section) override;
    std::shared_ptr<platform::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    std::weak_ptr<HVSegmentVC> m_segmentController;
    std::vector<std::shared_ptr<Video>> m_videos;
    bool m_hasList = false;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::MoviePlayer> m_moviePlayer;
    std::shared_ptr<platform::View> m_moviePlayerView;
    platform::ObserverToken m_exitObserver;
    platform::URLOpener* m_opener = nullptr;
};
