#pragma once

#include <QImage>

#include "platform/Bitmap.h"

namespace vexmora {

// A copy of the bitmap's pixels as an opaque RGB32 image; a null image for an empty bitmap.
QImage ToQImage(const Bitmap& bitmap);

}  // namespace vexmora
