#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/Bitmap.h"
#include "recog/CxImage.h"
#include "screen/ImageSearch.h"

namespace vexmora {

// The reference images of the game's elements (landmarks, probe images, tile markers), loaded
// by number. Each is decoded once and kept as an image buffer ready for the template search;
// the resources never change while the program runs.
class ReferenceImages {
public:
    using Loader = std::function<std::optional<Bitmap>(int number)>;

    // Loads through the given function; by default the program's embedded bitmaps.
    explicit ReferenceImages(Loader loader = {});

    // The image of a number, or null when it cannot be loaded (a search for it then fails).
    const CxImage* Get(int number);
    // The search anchors of a number's image, chosen when it was loaded; null when it is not
    // loaded or not a 24-bit image.
    const SearchAnchors* Anchors(int number);

private:
    struct Entry {
        std::unique_ptr<CxImage> image;
        std::optional<SearchAnchors> anchors;
    };
    const Entry& Load(int number);

    Loader m_loader;
    std::map<int, Entry> m_images;
};

}  // namespace vexmora
