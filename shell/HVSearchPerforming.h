#pragma once
// What the shell asks of the product search screen once it has made one from "Pop_Up_Search_ID" of
// "Popup~iphone" (and loaded its view): run a preset search. The search screen lives in the shop's
// folder, which the shell does not include, so the shell finds this with a dynamic_cast on the screen
// it instantiated.
#include <string>
#include <vector>

class HVSearchPerforming {
public:
    virtual ~HVSearchPerforming() = default;

    // A search for `term` sorted by `sortBy` ("priceAscending", "priceDescending", "releaseDate"; any
    // other key, the empty one too, sorts by popularity), restricted by `filters`, each a facet name
    // and a value joined by a colon ("Platform:Nova 5"). `forShop` titles the screen "SHOP".
    virtual void performSearchWithSearchTerm(const std::string& term, const std::string& sortBy,
                                             const std::vector<std::string>& filters, bool forShop) = 0;

    // A search by one facet value alone, with no term: the value named `categoryName` of the facet
    // named `filterName` ("Condition" and "Pre-Owned"), both matched ignoring case. `forShop` titles
    // the screen "SHOP".
    virtual void performSearchFilterCategoryName(const std::string& filterName, const std::string& categoryName,
                                                 bool forShop) = 0;
};
