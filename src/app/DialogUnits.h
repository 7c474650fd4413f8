#pragma once

#include <QRect>

namespace vexmora {

// Dialog units of the program's dialogs (8-point dialog font) as logical pixels: 4 horizontal
// units are 6 pixels, 8 vertical units are 13 pixels.
inline int DialogUnitsX(int units) {
    return units * 6 / 4;
}
inline int DialogUnitsY(int units) {
    return units * 13 / 8;
}
inline QRect DialogUnitsRect(int x, int y, int width, int height) {
    return QRect(DialogUnitsX(x), DialogUnitsY(y), DialogUnitsX(width), DialogUnitsY(height));
}

}  // namespace vexmora
