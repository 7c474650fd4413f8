#pragma once

#include <optional>
#include <span>

#include "platform/Bitmap.h"
#include "resources/EmbeddedFiles.h"

namespace vexmora {

// The program's bitmap resource of a number (resources/bitmaps/NNN.bmp, compiled in); nothing
// when there is no such bitmap or its file cannot be read. Decoded afresh at every call.
std::optional<Bitmap> LoadBitmapByNumber(int number);

// The same over another table of files, such as a test's own.
std::optional<Bitmap> LoadBitmapByNumber(std::span<const EmbeddedFile> files, int number);

}  // namespace vexmora
