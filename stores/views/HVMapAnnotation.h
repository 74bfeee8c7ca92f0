#pragma once
// The pin of one store on a map: its coordinate, title and subtitle, the store's number and, on the
// store locator's map, the store's index in its list. annotationView() makes the view that draws it:
// the home-store picture when the pin is the signed-in customer's home store, the plain pin otherwise.
#include "core/util/GeoCoordinate.h"
#include "platform/ui/Annotation.h"

#include <memory>
#include <string>

class HVAnnotationView;

class HVMapAnnotation : public platform::Annotation, public std::enable_shared_from_this<HVMapAnnotation> {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kReuseIdentifier = "HVMapAnnotation";
    static constexpr const char* kHomeStoreImage = "icon_homestore";
    static constexpr const char* kPinImage = "icon_mapannotation";

    static std::shared_ptr<HVMapAnnotation> initWithTitle(const std::string& title, GeoCoordinate location);
    static std::shared_ptr<HVMapAnnotation>
    initWithTitle(const std::string& title, const std::string& subtitle, GeoCoordinate location);
    explicit HVMapAnnotation(Private) {}

    // A new view for this pin, with the home-store picture when the customer's home store has this
    // pin's store number (the pin's home flag follows).
    std::shared_ptr<HVAnnotationView> annotationView();
    // The image name a pin of this store number gets for the signed-in customer.
    static std::string imageNameForStoreNumber(const std::string& storeNumber);

    // platform::Annotation
    platform::Coordinate coordinate() const override {
        return {m_coordinate.latitude, m_coordinate.longitude};
    }
    std::string title() const override { return m_title; }
    std::string subtitle() const override { return m_subtitle; }

    void setCoordinate(GeoCoordinate value) { m_coordinate = value; }
    void setTitle(std::string value) { m_title = std::move(value); }
    void setSubtitle(std::string value) { m_subtitle = std::move(value); }
    // The store's index in the locator's list (0 unless the locator sets it).
    int storeId() const { return m_storeId; }
    void setStoreId(int value) { m_storeId = value; }
    // The store number ("" until set).
    const std::string& storeIdString() const { return m_storeIdString; }
    void setStoreIdString(std::string value) { m_storeIdString = std::move(value); }
    bool isHomeStoreAnnotationView() const { return m_isHomeStoreAnnotationView; }
    void setIsHomeStoreAnnotationView(bool value) { m_isHomeStoreAnnotationView = value; }
    bool isCallOutShowing() const { return m_isCallOutShowing; }
    void setIsCallOutShowing(bool value) { m_isCallOutShowing = value; }
    std::shared_ptr<HVAnnotationView> callout() const { return m_callout.lock(); }
    void setCallout(std::weak_ptr<HVAnnotationView> value) { m_callout = std::move(value); }

private:
    GeoCoordinate m_coordinate;
    std::string m_title;
    std::string m_subtitle;
    int m_storeId = 0;
    std::string m_storeIdString;
    bool m_isHomeStoreAnnotationView = false;
    bool m_isCallOutShowing = false;
    std::weak_ptr<HVAnnotationView> m_callout;
};
