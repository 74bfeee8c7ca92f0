#pragma once
// Something placed on the map: a coordinate with a title and subtitle for its callout.
#include "platform/ui/MapGeometry.h"

#include <string>

namespace platform {

class Annotation {
public:
    virtual ~Annotation() = default;
    virtual Coordinate coordinate() const = 0;
    virtual std::string title() const { return {}; }
    virtual std::string subtitle() const { return {}; }
};

class PointAnnotation : public Annotation {
public:
    PointAnnotation() = default;
    PointAnnotation(Coordinate coordinate, std::string title, std::string subtitle = {})
        : m_coordinate(coordinate), m_title(std::move(title)), m_subtitle(std::move(subtitle)) {}
    Coordinate coordinate() const override { return m_coordinate; }
    void setCoordinate(Coordinate coordinate) { m_coordinate = coordinate; }
    std::string title() const override { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    std::string subtitle() const override { return m_subtitle; }
    void setSubtitle(std::string subtitle) { m_subtitle = std::move(subtitle); }

private:
    Coordinate m_coordinate;
    std::string m_title;
    std::string m_subtitle;
};

// Where the user is; the map shows it while showsUserLocation is on.
class UserLocationAnnotation : public PointAnnotation {
public:
    UserLocationAnnotation() { setTitle("Current Location"); }
};

} // namespace platform
