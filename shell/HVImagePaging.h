#pragma once
// What a screen asks of the full-screen image pager ("sImageScrollerViewController" of
// "Popup~iphone") before it presents it: the pictures and the page to open at. The pager lives in the
// shop's folder, which the other features do not include, so they find this with a dynamic_cast on the
// screen they instantiated. The pager keeps its own copy of the list.
#include <string>
#include <vector>

class HVImagePaging {
public:
    virtual ~HVImagePaging() = default;

    // `images` are picture addresses; `index` the page shown first (clamped to the list).
    virtual void initalizeWithImages(const std::vector<std::string>& images, int index) = 0;
};
