#pragma once

#include <QIcon>
#include <QImage>

namespace vexmora {

// The program's pictures by resource number. Everything the widgets draw is loaded through
// these two functions, so the place the pictures come from can change in one spot.

// Bitmap resource `number` (resources/bitmaps/N.bmp), or a null image when there is none.
QImage LoadBitmapResource(int number);
// Icon resource `number` (resources/icons/N.png), or a null icon when there is none.
QIcon LoadIconResource(int number);

}  // namespace vexmora
