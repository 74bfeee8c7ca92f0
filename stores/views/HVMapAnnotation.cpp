/*
 * Builds store map annotations from a title, an optional subtitle and a coordinate, and makes
 * their pin views. The pin picture is the home-store image only when the annotation's store ID is
 * non-empty and equals the home store in the current user's profile; otherwise it is the plain
 * pin. Each call to annotationView creates a new view and records which picture it chose.
 */
#include "stores/views/HVMapAnnotation.h"

#include "stores/views/HVAnnotationView.h"

#include "core/model/Store.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "platform/ui/Image.h"

std::shared_ptr<HVMapAnnotation> HVMapAnnotation::initWithTitle(const std::string& title,
                                                                GeoCoordinate location) {
    // The short form is the full form with an empty subtitle.
    return initWithTitle(title, "", location);
}

std::shared_ptr<HVMapAnnotation> HVMapAnnotation::initWithTitle(const std::string& title,
                                                                const std::string& subtitle,
                                                                GeoCoordinate location) {
    auto annotation = std::make_shared<HVMapAnnotation>(Private{});
    annotation->m_title = title;
    annotation->m_subtitle = subtitle;
    annotation->m_coordinate = location;
    return annotation;
}

std::string HVMapAnnotation::imageNameForStoreNumber(const std::string& storeNumber) {
    // Any missing link in the facade, user, profile and home store chain gives the plain pin.
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    auto profile = user ? user->profile() : nullptr;
    auto home = profile ? profile->homeStore() : nullptr;
    // An empty number never matches: a pin without a store is never the home store.
    if (home && !storeNumber.empty() && home->storeId() == storeNumber)
        return kHomeStoreImage;
    return kPinImage;
}

std::shared_ptr<HVAnnotationView> HVMapAnnotation::annotationView() {
    // A new view on every call, owned together with this annotation through shared_from_this,
    // which the shared_ptr made in initWithTitle allows.
    auto view = std::make_shared<HVAnnotationView>(shared_from_this(), kReuseIdentifier);
    view->setUserInteractionEnabled(true);
    const std::string name = imageNameForStoreNumber(m_storeIdString);
    // Recomputed on each call, so it follows the home store as of the latest view built.
    m_isHomeStoreAnnotationView = name == kHomeStoreImage;
    view->setImage(platform::Image::imageNamed(name));
    return view;
}
