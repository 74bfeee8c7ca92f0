#pragma once
// One banner of the home screen's carousel: image, call-to-action text and what a tap does.
#include "platform/foundation/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Image;
}

// What a tap on a banner does.
enum class PromoType : int {
    Search = 0,      // search for the text in url
    FacetSearch = 1, // search restricted to the facet value `filter` of `category` (built-in banners only)
    WebExternal = 2, // open url in the browser
    TradeCenter = 3, // go to the trade-in tab (built-in banners only)
    None = 4,
};

class Promo {
public:
    Promo() = default;

    // The configuration's "HomeBanners" list; display orders are the list positions (0 first).
    // Entries that are not objects are left out.
    static std::vector<std::shared_ptr<Promo>> parsePromosWithNewJSON(const platform::Json& list);
    // The older banner list ("_id", "uri", "uriType", "displayOrder"...).
    static std::vector<std::shared_ptr<Promo>> parsePromosWithJSON(const platform::Json& list);
    // nullptr for anything that is not an object.
    static std::shared_ptr<Promo> initWithNewJSON(const platform::Json& json, int displayOrder);
    static std::shared_ptr<Promo> initWithJSON(const platform::Json& json);

    // "web-external" -> WebExternal, "search" -> Search (ignoring case), anything else None.
    static PromoType parsePromoType(std::string_view text);
    // "search", "web-external", "internal" or "unknown" (for the banner-tap analytics event).
    std::string promoTypeStr() const;

    const std::string& promoId() const { return m_promoId; }
    void setPromoId(std::string value) { m_promoId = std::move(value); }
    const std::string& callToAction() const { return m_callToAction; }
    void setCallToAction(std::string value) { m_callToAction = std::move(value); }
    const std::string& imgURL() const { return m_imgURL; }
    void setImgURL(std::string value) { m_imgURL = std::move(value); }
    // The banner's picture once it has been loaded (the image loader answers on the main queue).
    std::shared_ptr<const platform::Image> image() const { return m_image; }
    void setImage(std::shared_ptr<const platform::Image> value) { m_image = std::move(value); }
    const std::string& name() const { return m_name; }
    void setName(std::string value) { m_name = std::move(value); }
    const std::string& url() const { return m_url; }
    void setUrl(std::string value) { m_url = std::move(value); }
    PromoType type() const { return m_type; }
    void setType(PromoType value) { m_type = value; }
    bool isActive() const { return m_isActive; }
    void setIsActive(bool value) { m_isActive = value; }
    int displayOrder() const { return m_displayOrder; }
    void setDisplayOrder(int value) { m_displayOrder = value; }
    const std::string& filter() const { return m_filter; }
    void setFilter(std::string value) { m_filter = std::move(value); }
    const std::string& category() const { return m_category; }
    void setCategory(std::string value) { m_category = std::move(value); }

private:
    std::string m_promoId;
    std::string m_callToAction;
    std::string m_imgURL;
    std::shared_ptr<const platform::Image> m_image;
    std::string m_name;
    std::string m_url;
    PromoType m_type = PromoType::None;
    bool m_isActive = false;
    int m_displayOrder = 0;
    std::string m_filter;
    std::string m_category;
};
