#include "recog/BitmapResources.h"

#include "recog/BmpReader.h"

namespace vexmora {

std::optional<Bitmap> LoadBitmapByNumber(std::span<const EmbeddedFile> files, int number) {
    for (const EmbeddedFile& file : files) {
        if (file.number == number)
            return DecodeBmp(file.bytes);
    }
    return std::nullopt;
}

std::optional<Bitmap> LoadBitmapByNumber(int number) {
    return LoadBitmapByNumber(ProgramBitmaps(), number);
}

}  // namespace vexmora
