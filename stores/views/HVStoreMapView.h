#pragma once
// The map the store screens show: the platform's map projection with our own drawing of a town under the
// pins (blocks, parks, water, streets and main roads), made up from the map position alone so it
// stays put while the map moves and draws the same at every visit. No map data is fetched.
#include "platform/ui/MapView.h"

class HVStoreMapView : public platform::MapView {
public:
    explicit HVStoreMapView(const platform::Rect& frame = {});
    std::string className() const override { return "HVStoreMapView"; }

    void draw(platform::GraphicsContext& context, const platform::Rect& rect) override;
};
