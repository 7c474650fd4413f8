#include "screen/ReferenceImages.h"

#include "recog/BitmapResources.h"

namespace vexmora {

ReferenceImages::ReferenceImages(Loader loader) : m_loader(std::move(loader)) {
    if (!m_loader)
        m_loader = [](int number) { return LoadBitmapByNumber(number); };
}

const ReferenceImages::Entry& ReferenceImages::Load(int number) {
    const auto known = m_images.find(number);
    if (known != m_images.end())
        return known->second;
    Entry entry;
    if (const std::optional<Bitmap> bitmap = m_loader(number)) {
        entry.image = std::make_unique<CxImage>();
        if (!entry.image->CreateFromBitmap(*bitmap))
            entry.image.reset();
    }
    if (entry.image && !entry.image->IsPaletted())
        entry.anchors = ChooseSearchAnchors(*entry.image);
    return m_images.emplace(number, std::move(entry)).first->second;
}

const CxImage* ReferenceImages::Get(int number) {
    return Load(number).image.get();
}

const SearchAnchors* ReferenceImages::Anchors(int number) {
    const Entry& entry = Load(number);
    return entry.anchors ? &*entry.anchors : nullptr;
}

}  // namespace vexmora
