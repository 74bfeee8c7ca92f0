// The facade's picture operations: address repair, then the image loader, with the "no image"
// placeholder standing in for anything that cannot be shown.
#include "core/service/ImageURLRepair.h"
#include "core/service/ImageViewLoads.h"
#include "core/service/PlaceholderImage.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ImageView.h"

platform::ImagePtr ServiceFacade::noImageImg() {
    // While absent this asks for it again, at most one download at a time and with a back-off
    // after failures, since every view without a picture reads it.
    return m_placeholder->image();
}

void ServiceFacade::downloadNoImageImg() {
    m_placeholder->download();
}

void ServiceFacade::loadImageFromURL(const std::optional<std::string>& url,
                                     const std::shared_ptr<platform::ImageView>& imageView) {
    if (!imageView)
        return;
    const std::uint64_t ticket = m_imageViewLoads->begin(imageView);
    std::weak_ptr<ServiceFacade> weakSelf = weak_from_this();
    std::weak_ptr<platform::ImageView> weakView = imageView;
    const platform::ImageView* key = imageView.get();
    auto loads = m_imageViewLoads;
    // Shows `image`, or the placeholder when null, if the view still exists and wants this load.
    auto show = [weakSelf, weakView, key, loads, ticket](platform::ImagePtr image) {
        if (!loads->finish(key, ticket))
            return;
        auto view = weakView.lock();
        if (!view)
            return;
        if (!image) {
            auto self = weakSelf.lock();
            image = self ? self->noImageImg() : nullptr;
        }
        view->setImage(std::move(image));
    };

    const auto address = ImageURLRepair::requestURL(url, true);
    if (!address) {
        platform::DispatchQueue::main().async([show] { show(nullptr); });
        return;
    }
    // No placeholder while the picture loads: a reused view must not keep showing its old picture.
    if (platform::isMainThread())
        imageView->setImage(nullptr);
    m_imageLoader->loadImageFromURL(
        *address,
        [show](platform::ImagePtr image, const std::optional<platform::HttpResponse>&) {
            // A cache hit answers on the caller's thread; the view is only touched on the main one.
            platform::runOnMain([show, image] { show(image); });
        },
        [show](const platform::NetError&, const std::optional<platform::HttpResponse>&) {
            platform::runOnMain([show] { show(nullptr); });
        });
}

void ServiceFacade::loadImageFromURL(const std::string& url, ImageLoader::Success onSuccess,
                                     ImageLoader::Failure /*onFailure*/) {
    const auto address = ImageURLRepair::requestURL(url, false);
    if (!address) {
        if (onSuccess)
            onSuccess(noImageImg(), std::nullopt);
        return;
    }
    std::weak_ptr<ServiceFacade> weakSelf = weak_from_this();
    m_imageLoader->loadImageFromURL(
        *address, onSuccess,
        [weakSelf, onSuccess](const platform::NetError&,
                              const std::optional<platform::HttpResponse>& response) {
            auto self = weakSelf.lock();
            if (onSuccess)
                onSuccess(self ? self->noImageImg() : nullptr, response);
        });
}

void ServiceFacade::loadHomeBannerImageFromURL(const std::string& url, ImageLoader::Success onSuccess,
                                               ImageLoader::Failure onFailure) {
    const auto address = ImageURLRepair::requestURL(url, false);
    if (!address) {
        if (onSuccess)
            onSuccess(noImageImg(), std::nullopt);
        return;
    }
    m_imageLoader->loadImageFromURL(*address, std::move(onSuccess), std::move(onFailure));
}

void ServiceFacade::clearImageCache() {
    // The transport keeps no response cache of its own, so the loader's two caches are all there is.
    m_imageLoader->clearImageCache();
}
