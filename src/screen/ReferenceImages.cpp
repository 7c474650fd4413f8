#include "screen/ReferenceImages.h"

#include "recog/BitmapResources.h"

namespace vexmora {

ReferenceImages::ReferenceImages(Loader loader) : m_loader(std::move(loader)) {
    if (!m_loader)
        m_loader = [](int number) { return LoadBitmapByNumber(number); };
}

const CxImage* ReferenceImages::Get(int number) {
    const auto known = m_images.find(number);
    if (known != m_images.end())
        return known->second.get();
    std::unique_ptr<CxImage> image;
    if (const std::optional<Bitmap> bitmap = m_loader(number)) {
        image = std::make_unique<CxImage>();
        if (!image->CreateFromBitmap(*bitmap))
            image.reset();
    }
    return m_images.emplace(number, std::move(image)).first->second.get();
}

}  // namespace vexmora
