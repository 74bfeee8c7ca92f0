#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// Filled by the sheets' constructors before main() runs; a function-local list so that the order
// in which files are initialised does not matter.
std::vector<void (*)(std::vector<Artwork>&)>& sheets() {
    static std::vector<void (*)(std::vector<Artwork>&)> list;
    return list;
}

std::vector<void (*)(std::vector<Artwork>&)>& sampleSheets() {
    static std::vector<void (*)(std::vector<Artwork>&)> list;
    return list;
}

std::vector<Artwork> collect(const std::vector<void (*)(std::vector<Artwork>&)>& adders) {
    std::vector<Artwork> list;
    for (auto add : adders)
        add(list);
    return list;
}

} // namespace

ArtworkSheet::ArtworkSheet(void (*add)(std::vector<Artwork>&)) {
    sheets().push_back(add);
}

std::vector<Artwork> allArtwork() {
    return collect(sheets());
}

SampleArtworkSheet::SampleArtworkSheet(void (*add)(std::vector<Artwork>&)) {
    sampleSheets().push_back(add);
}

std::vector<Artwork> allSampleArtwork() {
    return collect(sampleSheets());
}

} // namespace artwork
