#pragma once
// A map drawn as a plain projection (no tiles) with annotation views on it. The visible area is a
// map rect that keeps the view's aspect; regions, centres and fitted rects are turned into it. Panning
// moves the map and reports region-did-change when the finger lifts; annotation views are built for
// the annotations in view through the delegate, reused by identifier.
#include "platform/ui/Annotation.h"
#include "platform/ui/AnnotationView.h"
#include "platform/ui/View.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

class MapView;
class PanGestureRecognizer;

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    // Null: the default pin.
    virtual std::shared_ptr<AnnotationView> mapViewViewForAnnotation(MapView&,
                                                                     const std::shared_ptr<Annotation>&) {
        return nullptr;
    }
    virtual void mapViewRegionWillChange(MapView&, bool animated) {}
    virtual void mapViewRegionDidChange(MapView&, bool animated) {}
    virtual void mapViewDidSelectAnnotationView(MapView&, AnnotationView&) {}
    virtual void mapViewDidDeselectAnnotationView(MapView&, AnnotationView&) {}
    virtual void mapViewDidUpdateUserLocation(MapView&, const UserLocationAnnotation&) {}
};

class MapView : public View {
public:
    static constexpr double kAnimationDuration = 0.3;

    explicit MapView(const Rect& frame = {});
    ~MapView() override;
    std::string className() const override { return "MapView"; }

    void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { m_delegate = std::move(delegate); }

    CoordinateRegion region() const { return regionForMapRect(m_visible); }
    // Shows at least the region (widened to the view's aspect).
    void setRegion(const CoordinateRegion& region, bool animated = false);
    Coordinate centerCoordinate() const { return coordinateForMapPoint(m_visible.center()); }
    void setCenterCoordinate(Coordinate center, bool animated = false);
    Rect visibleMapRect() const { return m_visible; }
    void setVisibleMapRect(const Rect& rect, bool animated = false);
    // Fits the rect inside the view less the padding (in points).
    void setVisibleMapRect(const Rect& rect, const EdgeInsets& padding, bool animated);
    // Fits every given annotation with some padding.
    void showAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations, bool animated);

    void addAnnotation(std::shared_ptr<Annotation> annotation);
    void addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
    void removeAnnotation(const std::shared_ptr<Annotation>& annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
    std::vector<std::shared_ptr<Annotation>> annotations() const;
    // The view of an annotation in view, or null.
    std::shared_ptr<AnnotationView> viewForAnnotation(const std::shared_ptr<Annotation>& annotation) const;
    std::shared_ptr<AnnotationView>
    dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier);
    void selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
    void deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
    std::vector<std::shared_ptr<Annotation>> selectedAnnotations() const;

    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows);
    const std::shared_ptr<UserLocationAnnotation>& userLocation() const { return m_userLocation; }
    // The location source feeds this.
    void updateUserLocation(Coordinate coordinate);
    bool isUserLocationVisible() const;

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isZoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled) { m_zoomEnabled = enabled; }

    Point convertCoordinateToPoint(Coordinate coordinate, const View* view) const;
    Coordinate convertPointToCoordinate(Point point, const View* view) const;

    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    void applyVisible(const Rect& rect, bool animated);
    Rect fitted(const Rect& rect, const EdgeInsets& padding) const;
    void placeAnnotationViews();
    void handlePan();
    void tapped(AnnotationView& view);

    std::weak_ptr<MapViewDelegate> m_delegate;
    Rect m_visible;
    std::vector<std::shared_ptr<Annotation>> m_annotations;
    std::map<const Annotation*, std::shared_ptr<AnnotationView>> m_views;
    std::map<std::string, std::vector<std::shared_ptr<AnnotationView>>> m_pool;
    std::vector<const Annotation*> m_selected;
    std::shared_ptr<UserLocationAnnotation> m_userLocation;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    Rect m_panStart;
    bool m_showsUserLocation = false;
    bool m_scrollEnabled = true;
    bool m_zoomEnabled = true;
};

} // namespace platform
